// The contract template check: data names the filling does not know, and braces left open.
import { html } from '../views/html.js';
import { NOMBRES_DATOS } from './contratos/index.js';

const DATO_LIBRE = /\{\{\s*([^}]*?)\s*\}\}/g;

// texto → { desconocidos: names in order of first appearance, sueltas: count of stray "{{" and "}}" }.
export function revisarPlantilla(texto) {
  const t = String(texto ?? '');
  const desconocidos = [];
  for (const m of t.matchAll(DATO_LIBRE)) {
    const nombre = m[1];
    // "{{a {{monto}}" is a brace left open before a datum, counted below, not a name
    if (nombre.includes('{')) continue;
    if (!NOMBRES_DATOS.has(nombre) && !desconocidos.includes(nombre)) desconocidos.push(nombre);
  }
  const resto = t.replace(DATO_LIBRE, (m, dentro) => (/[{}]/.test(dentro) ? m : ''));
  const sueltas = (resto.match(/\{\{/g) || []).length + (resto.match(/\}\}/g) || []).length;
  return { desconocidos, sueltas };
}

// The warning under the editor, or '' when the template is clean.
export function avisoPlantilla({ desconocidos, sueltas }) {
  if (!desconocidos.length && !sueltas) return '';
  return html`<p class="aviso-plantilla" role="status"><b>Revisa la plantilla:</b>
${desconocidos.length ? html` <span>estos datos no existen y quedarán tal cual en el contrato: </span>${desconocidos.map((n, i) => html`${i ? ' ' : ''}<code data-notr>{{${n}}}</code>`)}. ` : ''}${sueltas ? html` <span>hay llaves {{ o }} sin cerrar.</span>` : ''}</p>`;
}
