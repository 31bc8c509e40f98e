// Keyboard focus across redraws: every screen and sheet is rebuilt as new markup, so a focused control is
// remembered by what it is (id, or tag and data attributes, and its rank among its look-alikes) and found
// again in the new markup.

const ENFOCABLES = 'a[href], button, input, select, textarea, [tabindex], summary';

// The controls Tab reaches inside `raiz`, in page order (of a group of radio buttons, only the one Tab stops at).
export function enfocables(raiz) {
  if (!raiz) return [];
  const radios = new Set();
  return [...raiz.querySelectorAll(ENFOCABLES)].filter((el) => {
    if (el.tabIndex < 0 || el.disabled || el.closest('[inert], [hidden]') || !el.getClientRects().length) return false;
    if (el.type !== 'radio' || !el.name) return true;
    const grupo = [...raiz.querySelectorAll(`input[type="radio"][name="${CSS.escape(el.name)}"]`)];
    const parada = grupo.find((r) => r.checked) || grupo[0];
    if (el !== parada || radios.has(el.name)) return false;
    radios.add(el.name);
    return true;
  });
}

// A description of `el` that survives a redraw, or null for nothing worth returning to.
export function localizar(el) {
  if (!el || !el.isConnected || el === document.body || el === document.documentElement) return null;
  let sel = el.tagName.toLowerCase();
  if (el.id) sel = '#' + CSS.escape(el.id);
  else for (const a of el.attributes) if (a.name.startsWith('data-')) sel += `[${a.name}="${CSS.escape(a.value)}"]`;
  const iguales = [...document.querySelectorAll(sel)];
  return { el, sel, i: Math.max(0, iguales.indexOf(el)) };
}

// The element a description points to now: the same one while it is still in the page, else its
// counterpart in the new markup, else nothing.
export function hallar(loc) {
  if (!loc) return null;
  if (loc.el.isConnected && !loc.el.closest('[inert]')) return loc.el;
  const iguales = [...document.querySelectorAll(loc.sel)].filter((el) => !el.closest('[inert]'));
  return iguales[loc.i] || iguales[0] || null;
}

export function enfocar(el) {
  if (!el) return false;
  el.focus({ preventScroll: true });
  return document.activeElement === el;
}

// True when nothing in particular holds the focus (it fell back to the page after a redraw).
export const focoPerdido = () => !document.activeElement || document.activeElement === document.body
  || !document.activeElement.isConnected;
