// The legal limits shown to the lender: the cap check under a plan being typed, the notes on a saved loan,
// the warnings when a loaded variable cap has expired, and the home banner. Every figure comes from the
// legal profile functions and the loan analysis; nothing here computes a rate of its own.
import { html } from './html.js';
import { GANCHO } from './registro.js';
import { LOC } from '../app/estado.js';
import { AJ } from '../app/almacen.js';
import { pct, fdate, hoyStr, capital1 } from '../core/valores.js';
import { dePais, enPais } from '../core/region.js';
import { perfilLegal, moraMaxDiaria, moraConjunta, topeVencido, fmtTope } from '../leyes/topes.js';
import '../i18n/leyes.js';

const mensual = (x) => pct(x, 2);
export const diaria = (x) => pct(x, 3);

export { fmtTope };

export function refTope(pais = LOC.pais) {
  if (pais === 'BO') return 'art. 409 CC';
  const p = perfilLegal(pais);
  return (p && ((p.tope && p.tope.ref) || p.ref)) || '';
}

const refParen = (pais) => (perfilLegal(pais) && refTope(pais) ? ` (${refTope(pais)})` : '');

function nota(tono, contenido) {
  return html`<div class="nota-legal ${tono}">${contenido}</div>`;
}

export function avisoTopeVencido(A = AJ(), hoy = hoyStr()) {
  if (!topeVencido(A, hoy)) return '';
  return nota('warn', html`El tope legal cargado venció el ${fdate(A.topeHasta)}. Actualízalo en Ajustes → Parámetros con el último valor publicado.`);
}

// tm: typed monthly rate; m0: agreed daily late-charge rate; m: the rate that would apply.
export function notaTope(tm, m0, m, A = AJ(), pais = LOC.pais, hoy = hoyStr()) {
  const cap = Number(A.tasaMax) || 0;
  const perfil = perfilLegal(pais);
  if (!(cap > 0)) {
    const judicial = perfil && perfil.tope && perfil.tope.tipo === 'judicial';
    return judicial ? nota('info', html`${capital1(enPais(pais))} no hay una tasa máxima fija: el juez puede reducir los intereses excesivos${refParen(pais)}.`) : '';
  }
  const maxD = moraMaxDiaria(A, tm);
  const tope = fmtTope(cap, pais);
  if (pais === 'BO') {
    if (tm > cap + 1e-9) {
      return nota('bad', html`<b>${mensual(tm)} mensual supera el tope legal de ${tope}.</b> Art. 409 CC: se reduce automáticamente a esa tasa; el cobro en exceso puede considerarse usura (art. 413).`);
    }
    if (m > maxD + 1e-12) {
      return nota('warn', html`El interés está dentro del tope, pero <b>interés + mora (${mensual(tm + 30 * m)} mensual) superan el ${tope}</b>. El art. 410 CC considera interés todo recargo.`);
    }
    const cola = m < m0 - 1e-12 ? `. La mora se aplicará hasta ${diaria(m)} diario para no superarlo` : ', incluso sumando la mora';
    return nota('ok', html`Dentro del tope de ${tope} mensual (art. 409 CC)${cola}.`);
  }
  const legal = perfil ? 'legal' : 'configurado';
  const antes = avisoTopeVencido(A, hoy);
  if (tm > cap + 1e-9) {
    const cierre = perfil ? 'Cobrar por encima del tope puede considerarse usura.' : 'Verifica con tu abogado la tasa máxima permitida en tu país.';
    return html`${antes}${nota('bad', html`<b>${mensual(tm)} mensual supera el tope ${legal} de ${tope}${refParen(pais)}.</b> ${cierre}`)}`;
  }
  if (m > maxD + 1e-12) {
    const conj = moraConjunta(A) ? ` (interés + mora no pueden pasar de ${tope} mensual)` : '';
    return html`${antes}${nota('warn', html`El interés está dentro del tope, pero <b>la mora (${diaria(m)} diario) supera el máximo de ${diaria(maxD)} diario</b>${conj}.`)}`;
  }
  let cola = '';
  if (m < m0 - 1e-12) cola = `. La mora se aplicará hasta ${diaria(m)} diario para no superar el máximo`;
  else if (moraConjunta(A)) cola = ', incluso sumando la mora';
  return html`${antes}${nota('ok', html`Dentro del tope ${legal} de ${tope} mensual${refParen(pais)}${cola}.`)}`;
}

// The legal notes of a saved loan, from its analysis.
export function notasLegales(a, A = AJ(), pais = LOC.pais, hoy = hoyStr()) {
  const cap = Number(A.tasaMax) || 0;
  if (!(cap > 0)) return '';
  const tope = fmtTope(cap, pais);
  if (pais === 'BO') {
    if (a.moraLimitada && a.legalOk) {
      return nota('info', html`La mora pactada (${diaria(a.tasaPactada)} diario) se limita a ${diaria(a.tasaMora)} para que interés y mora no superen el ${tope} mensual (arts. 409 y 410 CC). Puedes cambiarlo en Ajustes → Parámetros.`);
    }
    if (!a.legalOk) {
      return nota('bad', html`<b>Tasa por encima del tope legal.</b> ${mensual(a.tm)} mensual supera el ${tope} del art. 409 CC; se reduce automáticamente a ese tope y el exceso puede considerarse usura (art. 413).`);
    }
    if (!a.legalMoraOk) {
      return nota('warn', html`Interés + mora equivalen a ${mensual(a.tm + 30 * a.tasaMora)} mensual y superan el ${tope} del art. 409 CC (art. 410: la mora se considera interés).`);
    }
    return '';
  }
  const perfil = perfilLegal(pais);
  const antes = avisoTopeVencido(A, hoy);
  let cuerpo = '';
  if (a.moraLimitada && a.legalOk) {
    cuerpo = nota('info', html`La mora pactada (${diaria(a.tasaPactada)} diario) se limita a ${diaria(a.tasaMora)} para respetar el máximo legal${refParen(pais)}. Puedes cambiarlo en Ajustes → Parámetros.`);
  } else if (!a.legalOk) {
    const cierre = perfil ? 'Cobrar por encima del tope puede considerarse usura.' : 'Verifica con tu abogado la tasa máxima permitida.';
    cuerpo = nota('bad', html`<b>Tasa por encima del tope ${perfil ? 'legal' : 'configurado'}.</b> ${mensual(a.tm)} mensual supera el ${tope}${refParen(pais)}. ${cierre}`);
  } else if (!a.legalMoraOk) {
    cuerpo = nota('warn', html`La mora de ${diaria(a.tasaMora)} diario supera el máximo permitido${refParen(pais)}.`);
  }
  return antes || cuerpo ? html`${antes}${cuerpo}` : '';
}

export function bannerTope(A = AJ(), hoy = hoyStr(), pais = LOC.pais) {
  if (!topeVencido(A, hoy)) return '';
  return html`<div class="banner-tope nota-legal warn"><span>El tope legal ${dePais(pais)} que tienes cargado venció el ${fdate(A.topeHasta)}: actualízalo con el último valor publicado.</span>
<button type="button" class="btn" data-act="goto" data-tab="ajustes" data-sub="parametros">Actualizar</button></div>`;
}

GANCHO.bannerTope = () => bannerTope();
