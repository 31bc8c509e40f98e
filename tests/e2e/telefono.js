// A phone profile for browser tests and benchmarks: Chromium serving the client without the desktop's
// facts, with a stand-in of the phone bridge whose `red` and `buscarPc` make real HTTP requests from
// the test process (as the phone app's native side would), and the pairing made the way the PC's
// pairing sheet and the phone's scan make it.
import { lanzarChromium, cargar, sinHechos, conModulos } from './arnes.js';

// `red.retraso`: ms before each greeting (to watch a run in progress); `red.busqueda`: the addresses
// of "the Wi-Fi network" the search tries.
export async function perfilTelefono({ ancho = 390, alto = 800, modelo = 'Moto G', red = {} } = {}) {
  const ctx = await lanzarChromium({ ancho, alto });
  await ctx.exposeFunction('__redPrueba', async (metodo, url, cuerpo, ms) => {
    if (url.endsWith('/zelto/hola') && red.retraso) await new Promise((ok) => setTimeout(ok, red.retraso));
    try {
      const r = await fetch(url, { method: metodo, body: metodo === 'POST' ? cuerpo : undefined, signal: AbortSignal.timeout(ms) });
      return { status: r.status, cuerpo: await r.text() };
    } catch {
      return { status: 0, cuerpo: '' };
    }
  });
  await ctx.exposeFunction('__buscarPrueba', async (puerto) => {
    const ips = [];
    for (const ip of red.busqueda || []) {
      try {
        const r = await fetch(`http://${ip}:${puerto}/zelto/hola`, { signal: AbortSignal.timeout(1500) });
        if (r.ok) ips.push(ip);
      } catch { /* nothing there */ }
    }
    return ips;
  });
  await ctx.addInitScript((m) => {
    window.ZeltoAndroid = {
      modelo: () => m,
      red(id, metodo, url, cuerpo, ms) { window.__redPrueba(metodo, url, cuerpo, ms).then((r) => window.__nativo('red_' + id, r)); },
      buscarPc(id, puerto) { window.__buscarPrueba(puerto).then((ips) => window.__nativo('buscar_' + id, { ips })); },
    };
  }, modelo);
  const page = ctx.pages()[0] || await ctx.newPage();
  await sinHechos(page);
  await cargar(page);
  return { ctx, page };
}

const MODULOS = {
  par: '/js/sync/par.js', canal: '/js/sync/canal.js', vin: '/js/sync/vincular.js', sync: '/js/sync/estado.js',
  cripto: '/js/core/cripto.js',
};

// The PC makes a pairing and serves it; the phone takes what the QR carries, with the PC on 127.0.0.1.
// `codigo` replaces the code the phone gets (a wrong one). Gives the QR's data and the host's answer.
export async function vincular(pc, tel, { codigo, auto = false } = {}) {
  const qr = await conModulos(pc, MODULOS, async (m) => {
    const cod = m.cripto.CR.codigo();
    const { id } = await m.canal.datosPar(cod);
    const s = m.par.sincro();
    s.pares = m.par.conTelefonoNuevo(s.pares, { id, codigo: cod }, Date.now());
    s.servidor = true;
    await m.par.guardarSincro();
    await m.vin.activarServidor();
    return { codigo: cod, id, pcId: m.par.disp().id, nombre: m.par.disp().nombre, info: m.vin.SERVIDOR.info };
  });
  await conModulos(tel, MODULOS, async (m, q) => {
    const { id } = await m.canal.datosPar(q.codigo);
    const s = m.par.sincro();
    s.pares = m.par.conPc(s.pares, { id, codigo: q.codigo, hosts: ['127.0.0.1'], puerto: 47812, pcId: q.pcId, nombre: q.nombre }, Date.now());
    s.auto = q.auto;
    await m.par.guardarSincro();
  }, { ...qr, auto, codigo: codigo || qr.codigo });
  return qr;
}
