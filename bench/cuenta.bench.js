// Times one unlock in Chromium against the real host: checking the password of an account with
// 150,000 PBKDF2 iterations and unwrapping its data key. Runs itself inside a private network
// namespace, since the host binds the shared fixed port.
import { aislarEnRed, abrir } from '../tests/e2e/arnes.js';

aislarEnRed(import.meta.url);

const z = await abrir();
try {
  const tiempos = await z.page.evaluate(async () => {
    const { nuevaCuenta, abrirCon } = await import('/js/app/cuenta.js');
    const { cuenta } = await nuevaCuenta('Banco', 'banco@correo.bo', 'clave-de-banco');
    const out = [];
    for (let i = 0; i < 7; i++) {
      const t = performance.now();
      const raw = await abrirCon('clave-de-banco', cuenta);
      out.push(performance.now() - t);
      if (!raw || raw.length !== 32) throw new Error('the password did not open the key');
    }
    return { iter: cuenta.iter, out };
  });
  const xs = [...tiempos.out].sort((a, b) => a - b);
  console.log(`unlock (${tiempos.iter} PBKDF2-SHA-256 iterations + AES-GCM unwrap), Chromium, 7 runs:`
    + ` median ${xs[3].toFixed(1)} ms, min ${xs[0].toFixed(1)} ms, max ${xs[6].toFixed(1)} ms`);
} finally {
  await z.cerrar();
}
