// The one place that reads the clock: everything that needs "now" asks here, so tests can fix the time
// (node:test's mock timers or the browser's clock control).

export const ahoraMs = () => Date.now();
export const ahoraFecha = () => new Date(Date.now());
