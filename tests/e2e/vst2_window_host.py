#!/usr/bin/env python3
"""A VST2 host of the plain X kind (as Ardour hosts one): it makes a window of
its own, opens the editor into it (effEditOpen), sizes the window from
effEditGetRect and then, after a few idle calls, adds a margin of its own
below the editor (as Ardour's socket does), calls effEditIdle
every 40 ms on the thread that opened the editor, and answers
audioMasterSizeWindow by sizing its window to the size asked plus the same
margin. It never resizes the plug-in's window itself: a resize of its window
from outside reaches the plug-in only as that window's new size.

    vst2_window_host.py PLUGIN.so MARGIN

Prints "window ID" once the editor is open; ends when its input closes.
"""

import ctypes
import itertools
import os
import select
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from idle_wakeup_checks import DISPATCHER, HOST_CALLBACK  # noqa: E402


AUDIO_MASTER_VERSION, AUDIO_MASTER_SIZE_WINDOW, AUDIO_MASTER_CAN_DO = 1, 15, 37
EFF_OPEN, EFF_CLOSE, EFF_EDIT_GET_RECT, EFF_EDIT_OPEN, EFF_EDIT_CLOSE, EFF_EDIT_IDLE = 0, 1, 13, 14, 15, 19
IDLE_SECONDS = 0.04


class ERect(ctypes.Structure):
    _fields_ = [("top", ctypes.c_int16), ("left", ctypes.c_int16), ("bottom", ctypes.c_int16),
                ("right", ctypes.c_int16)]


def main():
    plugin, margin = sys.argv[1], int(sys.argv[2])
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 2 \
        + [ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    for name in ("XMapWindow", "XFlush", "XPending"):
        getattr(x11, name).argtypes = [ctypes.c_void_p] + ([ctypes.c_ulong] if name == "XMapWindow" else [])
    x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]

    display = x11.XOpenDisplay(None)
    # Black, as such a host's window is where nothing covers it.
    window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
    x11.XMapWindow(display, window)
    x11.XFlush(display)

    asked = []

    def callback(effect, opcode, index, value, ptr, opt):
        if opcode == AUDIO_MASTER_VERSION:
            return 2400
        if opcode == AUDIO_MASTER_CAN_DO:
            return 1 if ctypes.cast(ptr, ctypes.c_char_p).value == b"sizeWindow" else 0
        if opcode == AUDIO_MASTER_SIZE_WINDOW:
            # Done on the host's own thread, at its next turn, as a toolkit does.
            asked.append((index, value))
            return 1
        return 0

    host_callback = HOST_CALLBACK(callback)
    lib = ctypes.CDLL(plugin)
    lib.VSTPluginMain.restype = ctypes.c_void_p
    lib.VSTPluginMain.argtypes = [HOST_CALLBACK]
    effect = lib.VSTPluginMain(host_callback)
    dispatcher = DISPATCHER(ctypes.c_void_p.from_address(effect + ctypes.sizeof(ctypes.c_void_p)).value)
    dispatcher(effect, EFF_OPEN, 0, 0, None, 0.0)
    dispatcher(effect, EFF_EDIT_OPEN, 0, 0, ctypes.c_void_p(window), 0.0)
    rect = ctypes.POINTER(ERect)()
    dispatcher(effect, EFF_EDIT_GET_RECT, 0, 0, ctypes.byref(rect), 0.0)
    r = rect.contents
    # The editor's size first; the margin a moment later, as a toolkit's
    # layout gives its window the rest of the space after the first idle calls.
    x11.XResizeWindow(display, window, r.right - r.left, r.bottom - r.top)
    x11.XFlush(display)
    print("window %d" % window, flush=True)

    event = ctypes.create_string_buffer(192)
    for turn in itertools.count():
        if turn == 5:
            x11.XResizeWindow(display, window, r.right - r.left, r.bottom - r.top + margin)
            x11.XFlush(display)
        readable, _, _ = select.select([sys.stdin], [], [], IDLE_SECONDS)
        if readable and not sys.stdin.readline():
            break
        while x11.XPending(display):
            x11.XNextEvent(display, event)
        dispatcher(effect, EFF_EDIT_IDLE, 0, 0, None, 0.0)
        while asked:
            width, height = asked.pop(0)
            x11.XResizeWindow(display, window, width, height + margin)
            x11.XFlush(display)

    dispatcher(effect, EFF_EDIT_CLOSE, 0, 0, None, 0.0)
    dispatcher(effect, EFF_CLOSE, 0, 0, None, 0.0)
    sys.stdout.flush()
    os._exit(0)


if __name__ == "__main__":
    main()
