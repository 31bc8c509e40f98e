// Phone numbers for WhatsApp: the typed number with the country calling code in front, and the
// click-to-chat address built from it.
import { LOC, META } from './estado.js';
import { PAISES } from '../core/catalogos.js';

// `codigo`: the calling code (digits), `nl`: the country's national number length.
export function numeroWa(texto, codigo, nl) {
  const t = String(texto ?? '').trim();
  const dig = t.replace(/\D/g, '');
  if (!dig) return '';
  if (t.startsWith('+')) return dig;
  if (dig.startsWith('00')) return dig.slice(2);
  const cod = String(codigo ?? '').replace(/\D/g, '');
  const local = dig.replace(/^0+/, '');
  if (cod && local.length <= (nl || 9)) return cod + local;
  return dig;
}

export function telWa(texto) {
  const pais = PAISES[LOC.pais] || {};
  const codigo = (META.ajustes && META.ajustes.paisWa) || pais.tel;
  return numeroWa(texto, codigo, pais.digitos);
}

export function waLink(telefono, mensaje) {
  const n = telWa(telefono);
  if (!n) return '';
  return `https://wa.me/${n}?text=${encodeURIComponent(mensaje ?? '')}`;
}
