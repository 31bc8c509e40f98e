// Renders www/icono.png (256 × 256): the brand mark of the page header (the safe) in the brand's colours
// on a rounded square, drawn by Chromium from the SVG in www/index.html. Run: node scripts/icono.js
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const RAIZ = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const pagina = fs.readFileSync(path.join(RAIZ, 'www/index.html'), 'utf8');
const marca = /<div class="marca">(<svg[\s\S]*?<\/svg>)/.exec(pagina);
if (!marca) throw new Error('no se encontró la marca en www/index.html');
// the header draws it 2 units thick on a 30-unit box; at this size a little thicker reads better
const svg = marca[1].replace('class="ico"', 'width="188" height="188"').replace('stroke-width="2"', 'stroke-width="2.3"');

const html = `<!doctype html><html><head><style>
html, body { margin: 0; background: transparent; }
.fondo { width: 256px; height: 256px; border-radius: 56px; background: #0B4F43; color: #F4FAF8;
  display: flex; align-items: center; justify-content: center; }
.fondo svg circle { stroke: #D8B15E; }
</style></head><body><div class="fondo">${svg}</div></body></html>`;

const nav = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
try {
  const page = await nav.newPage({ viewport: { width: 256, height: 256 } });
  await page.setContent(html);
  await page.locator('.fondo').screenshot({ path: path.join(RAIZ, 'www/icono.png'), omitBackground: true });
} finally {
  await nav.close();
}
