// Byte chunks: joined, and compressed by the platform's own compressor as they come.

export function unirBytes(trozos) {
  let total = 0;
  for (const t of trozos) total += t.length;
  const out = new Uint8Array(total);
  let o = 0;
  for (const t of trozos) {
    out.set(t, o);
    o += t.length;
  }
  return out;
}

// Chunks (any iterable, a generator too) written into the compressor while its output is read, so they
// are never joined first. null when the platform has no compressor for `formato`; a stream failure rejects.
export async function comprimir(formato, trozos) {
  let cs;
  try {
    cs = new CompressionStream(formato);
  } catch {
    return null;
  }
  const salida = new Response(cs.readable).arrayBuffer();
  salida.catch(() => {});
  const w = cs.writable.getWriter();
  for (const t of trozos) await w.write(t);
  await w.close();
  return new Uint8Array(await salida);
}
