// Wraps a PNG in an ICO container (one entry holding the PNG as it is, which Windows reads since
// Vista) for the icon resource of Zelto.exe. Run: node scripts/ico.mjs www/icono.png build-win/zelto.ico
import { Buffer } from 'node:buffer';
import fs from 'node:fs';
import process from 'node:process';

const [origen, destino] = process.argv.slice(2);
if (!origen || !destino) throw new Error('uso: node scripts/ico.mjs ENTRADA.png SALIDA.ico');
const png = fs.readFileSync(origen);
const FIRMA = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
if (png.length < 33 || !png.subarray(0, 8).equals(FIRMA) || png.toString('latin1', 12, 16) !== 'IHDR') {
  throw new Error(`${origen} no es un PNG`);
}
const ancho = png.readUInt32BE(16);
const alto = png.readUInt32BE(20);
if (ancho > 256 || alto > 256) throw new Error(`${origen}: ${ancho}×${alto}, un ícono mide a lo sumo 256×256`);

const cabecera = Buffer.alloc(6 + 16);
cabecera.writeUInt16LE(0, 0); // reserved
cabecera.writeUInt16LE(1, 2); // 1 = icon
cabecera.writeUInt16LE(1, 4); // one image
// 256 is written as 0 in the entry's one-byte sizes
cabecera.writeUInt8(ancho % 256, 6);
cabecera.writeUInt8(alto % 256, 7);
cabecera.writeUInt8(0, 8); // no palette
cabecera.writeUInt8(0, 9);
cabecera.writeUInt16LE(1, 10); // colour planes
cabecera.writeUInt16LE(32, 12); // bits per pixel
cabecera.writeUInt32LE(png.length, 14);
cabecera.writeUInt32LE(cabecera.length, 18);
fs.writeFileSync(destino, Buffer.concat([cabecera, png]));
