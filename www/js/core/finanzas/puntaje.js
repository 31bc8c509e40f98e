// Client score from 0 to 100 and its grade, from the analyses of the client's loans.

export function calif(score) {
  if (score === null || score === undefined) return { k: 'N', t: 'Nuevo' };
  if (score >= 85) return { k: 'A', t: 'A · Excelente' };
  if (score >= 70) return { k: 'B', t: 'B · Bueno' };
  if (score >= 50) return { k: 'C', t: 'C · Regular' };
  return { k: 'D', t: 'D · Moroso' };
}

// Only instalment payments made while something was pending say how punctual the client is. It depends
// on the payments alone, so it is kept with their application while the grace days stay the same.
function puntualidad(a, gracia) {
  const ap = a.ap;
  if (ap && ap.puntualidad && ap.puntualidad.gracia === gracia) return ap.puntualidad;
  const r = { gracia, pagos: 0, puntuales: 0, sumaAtraso: 0 };
  for (const pg of a.pagos) {
    const d = a.det[pg.id];
    if (!d || d.tipo !== 'cuota' || d.atraso === undefined) continue;
    r.pagos++;
    r.sumaAtraso += d.atraso;
    if (d.atraso <= gracia) r.puntuales++;
  }
  if (ap) ap.puntualidad = r;
  return r;
}

export function puntaje(analisis, A) {
  const gracia = Number(A.diasGracia) || 0;
  let pagos = 0, puntuales = 0, sumaAtraso = 0, atrasoAct = 0, cancelados = 0, incumplidas = 0;
  for (const a of analisis) {
    const q = puntualidad(a, gracia);
    pagos += q.pagos;
    puntuales += q.puntuales;
    sumaAtraso += q.sumaAtraso;
    atrasoAct = Math.max(atrasoAct, a.atraso || 0);
    if (a.estado === 'Cancelado') cancelados++;
    for (const pr of a.promesas) if (pr.estado === 'Incumplida') incumplidas++;
  }
  const prom = pagos ? sumaAtraso / pagos : 0;
  let score = null;
  if (pagos || atrasoAct) {
    const parte = pagos ? puntuales / pagos : 1;
    const castigo = atrasoAct > gracia ? 15 + Math.min(15, atrasoAct / 2) : 0;
    const bruto = 100 - (1 - parte) * 45 - Math.min(25, prom * 2.5) - castigo
      + Math.min(10, cancelados * 5) - Math.min(15, incumplidas * 5);
    score = Math.min(100, Math.max(0, Math.floor(bruto + 0.5 + 1e-9)));
  }
  return { pagos, puntuales, prom, atrasoAct, cancelados, incumplidas, score, cal: calif(score) };
}
