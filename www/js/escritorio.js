// Desktop bridge: builds ZeltoDesktop over the host API when the host injected its page facts,
// keeps one active window per client, shows the daily notice and sends outside links to the host.
(function () {
  'use strict';
  var HECHOS = window.ZELTO_ESCRITORIO;
  if (!HECHOS || !HECHOS.token) return;

  var CLAVE_AVISOS = 'zelto.avisospc';
  var CLAVE_DIA = 'zelto.avisopc.dia';
  var TEXTOS = {
    es: ['Zelto está abierto en otra ventana.', 'Usar esta ventana'],
    en: ['Zelto is open in another window.', 'Use this window'],
    pt: ['O Zelto está aberto em outra janela.', 'Usar esta janela'],
  };

  // Never throws: every failure comes back as {ok: false, error}. `datos` may be a Blob that already
  // holds the JSON (a large file's delivery, made in pieces).
  function api(ruta, datos) {
    return fetch('/api/' + ruta, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Zelto': HECHOS.token },
      body: datos instanceof Blob ? datos : JSON.stringify(datos == null ? {} : datos),
      cache: 'no-store',
    }).then(function (r) {
      if (!r.ok) return { ok: false, error: 'HTTP ' + r.status };
      return r.json();
    }).catch(function (e) {
      return { ok: false, error: String((e && e.message) || e) };
    });
  }

  function leerJSON(clave) {
    try { return JSON.parse(localStorage.getItem(clave) || 'null'); } catch (e) { return null; }
  }

  function dos(n) { return (n < 10 ? '0' : '') + n; }

  function hoyLocal(d) {
    return d.getFullYear() + '-' + dos(d.getMonth() + 1) + '-' + dos(d.getDate());
  }

  function revisarAviso() {
    var cfg = leerJSON(CLAVE_AVISOS);
    if (!cfg || cfg.activo !== true) return;
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return;
    var ahora = new Date();
    var dia = hoyLocal(ahora);
    var texto = cfg.mapa && cfg.mapa[dia];
    if (!texto) return;
    var hora = Number(cfg.hora) || 8;
    var minuto = Number(cfg.minuto) || 0;
    if (ahora.getHours() * 60 + ahora.getMinutes() < hora * 60 + minuto) return;
    try {
      if (localStorage.getItem(CLAVE_DIA) === dia) return;
      localStorage.setItem(CLAVE_DIA, dia);
    } catch (e) { return; }
    try {
      var n = new Notification(cfg.titulo || 'Zelto Préstamos', { body: String(texto), icon: 'icono.png', tag: 'zelto-' + dia });
      n.onclick = function () { window.focus(); n.close(); };
    } catch (e) { /* notifications unavailable: no notice */ }
  }

  window.ZeltoDesktop = {
    escritorio: true,
    token: HECHOS.token,
    api: api,
    version: function () { return HECHOS.version || ''; },
    huellaDisponible: function () { return 'no'; },
    autenticar: function () {},
    ajustesUbicacion: function () {},
    ubicar: function () {
      setTimeout(function () {
        if (typeof window.__nativo === 'function') window.__nativo('ubicacion', { error: 'pc' });
      }, 30);
    },
    pedirNotificaciones: function () {
      if (typeof Notification !== 'undefined' && Notification.permission === 'default') {
        try { Notification.requestPermission(); } catch (e) { /* refused: no notices */ }
      }
    },
    copiar: function (t) {
      try {
        var p = navigator.clipboard.writeText(String(t));
        if (p && p.catch) p.catch(function () {});
      } catch (e) { /* errors ignored */ }
    },
    abrir: function (url) { return api('abrir', { url: url }); },
    correo: function (para, asunto, cuerpo) {
      var url = 'mailto:' + encodeURIComponent(para || '') + '?subject=' + encodeURIComponent(asunto || '')
        + '&body=' + encodeURIComponent(cuerpo || '');
      return api('abrir', { url: url });
    },
    idioma: function (l) { return api('idioma', { lang: l }); },
    archivo: function (accion, nombre, mime, b64, texto, telefono, correo, asunto) {
      return api('archivo', {
        accion: accion, nombre: nombre, mime: mime, b64: b64,
        texto: texto, telefono: telefono, correo: correo, asunto: asunto,
      }).then(function (r) {
        if (!r || r.ok !== true) return '';
        return r.ruta || 'ok';
      });
    },
    avisos: function (json, hora, minuto, activo, titulo) {
      var mapa = {};
      if (json) { try { mapa = JSON.parse(json) || {}; } catch (e) { mapa = {}; } }
      try {
        localStorage.setItem(CLAVE_AVISOS, JSON.stringify({ mapa: mapa, hora: hora, minuto: minuto, activo: activo, titulo: titulo }));
      } catch (e) { /* storage full: the previous settings stay */ }
      revisarAviso();
    },
    info: function () { return api('info'); },
    servidor: function (activo, id, nombre, pares) {
      return api('sync/config', { activo: activo, id: id, nombre: nombre, pares: pares || [] });
    },
    firewall: function () { return api('firewall'); },
    carpeta: function () { return api('carpeta'); },
  };

  setTimeout(revisarAviso, 4000);
  setInterval(revisarAviso, 60000);

  // The newest window wins; the others stop writing so two windows never change the same records.
  function pausarVentana() {
    window.ZELTO_INACTIVA = true;
    var l = (document.documentElement.lang || 'es').slice(0, 2);
    var t = TEXTOS[l] || TEXTOS.es;
    var panel = document.createElement('div');
    panel.className = 'inactiva';
    panel.setAttribute('style', 'min-height:100vh;display:flex;flex-direction:column;align-items:center;'
      + 'justify-content:center;gap:16px;padding:24px;text-align:center;font-family:Archivo,system-ui,sans-serif');
    var icono = document.createElement('img');
    icono.src = 'icono.png';
    icono.width = 72;
    icono.height = 72;
    icono.alt = '';
    var linea = document.createElement('b');
    linea.textContent = t[0];
    var boton = document.createElement('button');
    boton.type = 'button';
    boton.className = 'btn primary';
    boton.textContent = t[1];
    boton.addEventListener('click', function () { location.reload(); });
    panel.append(icono, linea, boton);
    document.body.replaceChildren(panel);
  }

  try {
    var mio = Date.now().toString(36) + Math.random().toString(36).slice(2, 8);
    var canal = new BroadcastChannel('zelto-ventana');
    canal.onmessage = function (ev) {
      var d = ev.data;
      if (d && d.nueva && d.nueva !== mio && !window.ZELTO_INACTIVA) pausarVentana();
    };
    canal.postMessage({ nueva: mio });
  } catch (e) { /* no broadcast channel: every window stays active */ }

  // Outside addresses open in the system's programs, never inside the app window.
  var EXTERNA = /^(https?:|mailto:|tel:)/i;
  document.addEventListener('click', function (ev) {
    var a = ev.target && ev.target.closest ? ev.target.closest('a[href]') : null;
    if (!a) return;
    var url = a.href;
    if (!EXTERNA.test(url) || url === location.origin || url.indexOf(location.origin + '/') === 0) return;
    ev.preventDefault();
    api('abrir', { url: url });
  }, true);

  window.open = function (url) {
    if (url) api('abrir', { url: String(url) });
    return null;
  };
})();
