// Media in Chromium against the real host: cropping one 12-megapixel camera frame to the identity card's
// guide, scaling it to 1600 px and writing the JPEG and its thumbnail (target under 300 ms); the fingerprint
// filter and the paper signature on their largest pictures; and the page's memory with 500 client
// thumbnails kept in memory (target under 50 MB). Runs itself inside a private network namespace.
import { aislarEnRed, abrir, enApp } from '../tests/e2e/arnes.js';

aislarEnRed(import.meta.url);

const ms = (x) => `${x.toFixed(1)} ms`;
const mb = (x) => `${(x / 1048576).toFixed(1)} MB`;

const z = await abrir({ ancho: 1280, alto: 800 });
try {
  const { page } = z;
  const tiempos = await page.evaluate(async () => {
    const { escalar, escalarRapido, miniDe, realzarHuella, firmaDeFoto } = await import('/js/media/lienzo.js');
    const { ventanaGuia, recorteVideo, OPC_CAM } = await import('/js/media/imagen.js');
    // a 4000 × 3000 frame with texture everywhere, so the encoder has real work
    const cuadro = Object.assign(document.createElement('canvas'), { width: 4000, height: 3000 });
    const g = cuadro.getContext('2d');
    const ruido = g.createImageData(4000, 3000);
    let s = 7;
    for (let i = 0; i < ruido.data.length; i += 4) {
      s = (s * 1103515245 + 12345) & 0x7fffffff;
      const v = (i / 4) % 4000 / 16 + (s >> 24);
      ruido.data[i] = v; ruido.data[i + 1] = v * 0.8; ruido.data[i + 2] = 255 - v; ruido.data[i + 3] = 255;
    }
    g.putImageData(ruido, 0, 0);
    const mediana = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    const medir = async (fn, n = 7) => { const xs = []; for (let i = 0; i < n; i++) { const t = performance.now(); await fn(); xs.push(performance.now() - t); } return mediana(xs); };
    const o = OPC_CAM.ci_a;
    const r = recorteVideo(ventanaGuia(o.guia, 1280, 800), o.margen, 1280, 800, 4000, 3000);
    let tam = '';
    // the shutter's path: crop and resize in one step, then the JPEG and the thumbnail
    const foto = await medir(async () => {
      const c = await escalarRapido(cuadro, r.x, r.y, r.w, r.h, o.max);
      const data = c.toDataURL('image/jpeg', o.q);
      miniDe(c);
      tam = `${c.width}×${c.height}, ${(data.length * 0.75 / 1024).toFixed(0)} KB`;
    });
    // the plain drawing helper on the same frame, whole
    const todo = await medir(() => { const c = escalar(cuadro, 0, 0, 4000, 3000, 1600); c.toDataURL('image/jpeg', 0.82); miniDe(c); });
    const huella = escalar(cuadro, 0, 0, 4000, 3000, 1100);
    const realce = await medir(() => realzarHuella(huella), 5);
    // a white sheet with a pen wave, at the 1600 px the pad converts
    const papel = Object.assign(document.createElement('canvas'), { width: 1600, height: 600 });
    const p = papel.getContext('2d');
    p.fillStyle = '#eee'; p.fillRect(0, 0, 1600, 600);
    p.strokeStyle = '#222'; p.lineWidth = 6; p.beginPath();
    for (let x = 200; x < 1400; x += 4) p.lineTo(x, 300 + 120 * Math.sin(x / 70));
    p.stroke();
    const firma = await medir(() => firmaDeFoto(papel), 5);
    return { foto, tam, todo, realce, firma };
  });
  console.log(`12-megapixel frame → card crop scaled to 1600 px, JPEG 0.86 and thumbnail (median of 7): ${ms(tiempos.foto)} (target < 300 ms) [${tiempos.tam}]`);
  console.log(`12-megapixel frame whole → 1600 px by drawing, JPEG 0.82 and thumbnail (median of 7): ${ms(tiempos.todo)}`);
  console.log(`fingerprint enhancement of a 1100 × 825 photo (median of 5): ${ms(tiempos.realce)}`);
  console.log(`paper signature 1600 × 600 → ink (median of 5): ${ms(tiempos.firma)}`);

  // 500 clients, each with a face thumbnail of its own (260 × 195 JPEG 0.72, textured like a photo)
  const cdp = await z.ctx.newCDPSession(page);
  const monton = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    return (await cdp.send('Runtime.getHeapUsage')).usedSize;
  };
  await enApp(page);
  const antes = await monton();
  const tamMini = await page.evaluate(async () => {
    const { S } = await import('/js/app/estado.js');
    const { guardar, guardarFoto } = await import('/js/app/almacen.js');
    const { miniDe } = await import('/js/media/lienzo.js');
    const c = Object.assign(document.createElement('canvas'), { width: 1000, height: 750 });
    const g = c.getContext('2d');
    let total = 0;
    for (let i = 0; i < 500; i++) {
      for (let k = 0; k < 60; k++) {
        g.fillStyle = `hsl(${(i * 37 + k * 11) % 360} 50% ${30 + (k * 7) % 50}%)`;
        g.fillRect((k * 97 + i * 13) % 1000, (k * 53 + i * 7) % 750, 120, 90);
      }
      const mini = miniDe(c);
      total += mini.length;
      const id = `cl${i}`;
      const fid = await guardarFoto('rostro', id, mini, mini);
      await guardar('clientes', { id, codigo: `CL-${i}`, nombre: `Cliente ${i}`, docs: { rostro: fid } });
    }
    // only the thumbnails stay in memory: the photos themselves are read from the database when shown
    return { n: Object.keys(S.minis).length, media: total / 500 };
  });
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.pantalla && document.documentElement.dataset.pantalla !== 'cargando');
  await enApp(page);
  await page.evaluate(async () => {
    const { UI } = await import('/js/app/estado.js');
    const { render } = await import('/js/app/dibujo.js');
    UI.tab = 'clientes';
    render();
  });
  const despues = await monton();
  const cargadas = await page.evaluate(async () => Object.keys((await import('/js/app/estado.js')).S.minis).length);
  console.log(`page heap with ${cargadas} thumbnails in memory (avg ${(tamMini.media / 1024).toFixed(1)} KB as text) and the clients tab drawn: ${mb(despues)} (target < 50 MB); the same page without them: ${mb(antes)}`);
} finally {
  await z.cerrar();
}
