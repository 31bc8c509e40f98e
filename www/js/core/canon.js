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
