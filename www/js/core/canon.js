// Canonical text of a value: the same text for equal content whatever the key order, private
// ("_") keys left out. Two record versions are equal when their canonical texts are equal.

export function canon(v) {
  if (Array.isArray(v)) return '[' + v.map(canon).join(',') + ']';
  if (v !== null && typeof v === 'object') {
    const claves = Object.keys(v).filter((k) => !k.startsWith('_')).sort();
    return '{' + claves.map((k) => JSON.stringify(k) + ':' + canon(v[k])).join(',') + '}';
  }
  // JSON gives undefined for undefined and functions: both count as null.
  const t = JSON.stringify(v);
  return t === undefined ? 'null' : t;
}

const texto = (v) => {
  const t = JSON.stringify(v);
  return t === undefined ? 'null' : t;
};
const privada = (k) => k.startsWith('_');

// Whether two values have the same canonical text, without building either: a merge compares tens of
// thousands of unchanged records, and this walks each once and stops at the first difference.
export function igualCanon(a, b) {
  if (a === b) return true;
  const oa = a !== null && typeof a === 'object';
  const ob = b !== null && typeof b === 'object';
  if (!oa || !ob) return !oa && !ob && texto(a) === texto(b);
  const la = Array.isArray(a);
  if (la !== Array.isArray(b)) return false;
  if (la) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (!igualCanon(a[i], b[i])) return false;
    return true;
  }
  let n = 0;
  for (const k of Object.keys(a)) {
    if (privada(k)) continue;
    if (!Object.hasOwn(b, k) || !igualCanon(a[k], b[k])) return false;
    n++;
  }
  for (const k of Object.keys(b)) if (!privada(k)) n--;
  return n === 0;
}
