#!/usr/bin/env python3
"""Relay figures against the real host: a page long-polling over the host API and phones posting to
the sync port. Prints the round-trip latency for a small body, the time and rate for one 100 MiB
body, and the host's peak resident memory while four 120 MiB bodies are relayed at once."""
import http.client
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

BIN = sys.argv[1]
PUERTO_SYNC = 47999
PAR = "0123456789ab"
MIB = 1024 * 1024


def arrancar():
    carpeta = tempfile.mkdtemp(prefix="zelto-bench-")
    entorno = dict(os.environ, LOCALAPPDATA=carpeta, HOME=carpeta, ZELTO_PUERTO_SYNC=str(PUERTO_SYNC))
    proc = subprocess.Popen([BIN, "--sin-ventana", "--portable"], env=entorno, stderr=subprocess.DEVNULL)
    instancia = os.path.join(carpeta, "ZeltoRorizedod", "instancia.json")
    for _ in range(200):
        try:
            with open(instancia) as f:
                token = json.load(f)["token"]
            api(token, "sync/config", {"activo": True, "pares": [PAR]})
            return proc, token
        except (OSError, ValueError, KeyError):
            time.sleep(0.02)
    raise SystemExit("the host did not start")


def api(token, ruta, cuerpo=None, metodo="POST", plazo=60):
    c = http.client.HTTPConnection("127.0.0.1", 47811, timeout=plazo)
    datos = None if cuerpo is None else json.dumps(cuerpo)
    c.request(metodo, "/api/" + ruta, body=datos, headers={"X-Zelto": token})
    r = c.getresponse()
    leido = r.read()
    c.close()
    return r.status, leido


class Pagina(threading.Thread):
    """The page's relay loop: answers each request with `contestar(cuerpo)`."""

    def __init__(self, token, contestar):
        super().__init__(daemon=True)
        self.token, self.contestar = token, contestar

    def run(self):
        try:
            self.bucle()
        except OSError:
            pass  # the host was stopped

    def bucle(self):
        while True:
            estado, leido = api(self.token, "sync/esperar", metodo="GET")
            if estado != 200:
                continue
            pedido = json.loads(leido)
            del leido
            respuesta = self.contestar(pedido.pop("cuerpo"))
            api(self.token, "sync/responder", {"id": pedido["id"], "estado": 200, "cuerpo": respuesta})


def telefono(cuerpo):
    c = http.client.HTTPConnection("127.0.0.1", PUERTO_SYNC, timeout=300)
    c.request("POST", "/zelto/sync", body=cuerpo)
    r = c.getresponse()
    datos = r.read()
    c.close()
    return r.status, datos


def pico(proc):
    with open(f"/proc/{proc.pid}/status") as f:
        for linea in f:
            if linea.startswith("VmHWM:"):
                return int(linea.split()[1]) / 1024
    return 0.0


def principal():
    proc, token = arrancar()
    Pagina(token, lambda cuerpo: "ok:" + cuerpo[-8:]).start()
    pequeño = (PAR + ".pequeño-sellado").encode()
    telefono(pequeño)
    tiempos = []
    for _ in range(200):
        t0 = time.perf_counter()
        estado, _ = telefono(pequeño)
        tiempos.append((time.perf_counter() - t0) * 1000)
        assert estado == 200
    tiempos.sort()
    print(f"relay round trip, small body: median {statistics.median(tiempos):.2f} ms, "
          f"p95 {tiempos[int(len(tiempos) * 0.95)]:.2f} ms over {len(tiempos)}")

    grande = (PAR + ".").encode() + b"A" * (100 * MIB - 13)
    t0 = time.perf_counter()
    estado, _ = telefono(grande)
    segundos = time.perf_counter() - t0
    assert estado == 200
    print(f"100 MiB body phone -> page -> phone: {segundos:.2f} s ({100 / segundos:.0f} MiB/s)")
    del grande
    proc.kill()
    proc.wait()

    # A fresh host for the memory figure: four 120 MiB bodies in flight at once, echoed back whole.
    proc, token = arrancar()
    base = pico(proc)
    Pagina(token, lambda cuerpo: cuerpo).start()
    cuerpo = (PAR + ".").encode() + b"B" * (120 * MIB - 13)
    resultados = []
    hilos = [threading.Thread(target=lambda: resultados.append(telefono(cuerpo))) for _ in range(4)]
    t0 = time.perf_counter()
    for h in hilos:
        h.start()
    for h in hilos:
        h.join()
    segundos = time.perf_counter() - t0
    assert [e for e, d in resultados] == [200] * 4 and all(len(d) == len(cuerpo) for e, d in resultados)
    maximo = pico(proc)
    print(f"four 120 MiB bodies relayed and echoed at once: {segundos:.1f} s, host peak RSS {maximo:.0f} MiB "
          f"(idle {base:.0f} MiB; {maximo / 480:.2f} x the 480 MiB in flight, target under 3 x)")
    proc.kill()
    proc.wait()


principal()
