"""Keeps a sound server telling its clients that a sink changed, as fast as it answers: the sink is
muted and unmuted again and again over one connection (as a held volume key does, only faster).
Every client that watches the server's sinks (Qt's audio engine does) gets an event and asks about
the sink each time, so its connection is always busy. Runs until it is killed.

    sink_flood.py SINK_NAME [PAUSE_MS]    (the server from PULSE_SERVER)

PAUSE_MS between two changes (default 0) keeps the server from falling behind on a small machine:
each client asks back for every change, and a server that cannot keep up answers nobody.
"""
import ctypes
import sys
import time

READY, FAILED, TERMINATED = 4, 5, 6
RUNNING = 0

pa = ctypes.CDLL("libpulse.so.0")
p = ctypes.c_void_p
for name, res, args in [
    ("pa_mainloop_new", p, []),
    ("pa_mainloop_get_api", p, [p]),
    ("pa_mainloop_iterate", ctypes.c_int, [p, ctypes.c_int, p]),
    ("pa_context_new", p, [p, ctypes.c_char_p]),
    ("pa_context_connect", ctypes.c_int, [p, ctypes.c_char_p, ctypes.c_int, p]),
    ("pa_context_get_state", ctypes.c_int, [p]),
    ("pa_context_set_sink_mute_by_name", p, [p, ctypes.c_char_p, ctypes.c_int, p, p]),
    ("pa_operation_get_state", ctypes.c_int, [p]),
    ("pa_operation_unref", None, [p]),
]:
    f = getattr(pa, name)
    f.restype, f.argtypes = res, args

loop = pa.pa_mainloop_new()
context = pa.pa_context_new(pa.pa_mainloop_get_api(loop), b"sink-flood")
if pa.pa_context_connect(context, None, 0, None) < 0:
    sys.exit("sink_flood: cannot connect")
while pa.pa_context_get_state(context) != READY:
    if pa.pa_context_get_state(context) in (FAILED, TERMINATED):
        sys.exit("sink_flood: the server refused the connection")
    pa.pa_mainloop_iterate(loop, 1, None)
sink = sys.argv[1].encode()
pause = float(sys.argv[2]) / 1000 if len(sys.argv) > 2 else 0
print("sink_flood: flooding", sys.argv[1], flush=True)
while True:
    ops = [pa.pa_context_set_sink_mute_by_name(context, sink, mute, None, None) for mute in (1, 0)]
    for op in ops:
        if not op:
            sys.exit("sink_flood: the server dropped the connection")
        while pa.pa_operation_get_state(op) == RUNNING:
            if pa.pa_mainloop_iterate(loop, 1, None) < 0:
                sys.exit("sink_flood: the server dropped the connection")
        pa.pa_operation_unref(op)
        if pause:
            time.sleep(pause)
