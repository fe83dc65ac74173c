#!/usr/bin/env python3
"""How often the built plug-in's threads wake while a host has it loaded and
no editor is open: the plug-in is loaded into a process of its own (through
ctypes, so no host toolkit adds threads), on a display as in a host, and the
voluntary context switches of each of its threads are counted over a few
seconds. The check fails when they add up to more than the bound.

    idle_wakeup_checks.py vst3|vst2 --plugin FILE --scratch DIR
    idle_wakeup_checks.py hidden --host EDITORHOST --plugin FILE.vst3 --scratch DIR

The bound: JUCE alone with the same parameters (the floor fixture) wakes
about 27 times a second (its timer thread's 100 ms look and the value-tree
state's timer, the message thread's wait ending after 100 ms when nothing
comes). With nothing due and no blocks to come, the deferred jobs' timer
looks only every 500 ms (about 8 wake-ups more): 35 measured. 60 leaves room
for a loaded machine; a job timer ticking every 30 ms at rest alone costs
about 130 a second, and a message thread that polls every millisecond about
870.

"hidden" runs tools/editorhost with the editor closed, then with an editor
open in a window the host has unmapped (as Ardour hides a plug-in's window
and keeps its editor), and compares the wake-ups of the plug-in's timer
thread (the later of the process's two JUCE timer threads: the host is a
JUCE application too, whose VST3 hosting keeps a 60 Hz timer of its own):
an editor nobody sees must cost about what no editor costs. A window's frame
timer left at the display's rate (100 Hz under Xvfb) cost the thread about
430 wake-ups a second more, about four a frame (the wait for the frame, a
millisecond's top-up wait where the counter rounds down, the wait for the
message thread to run it); asleep, its look four times a second and the
editor's own slow timers add about 15. Shown again, the editor must have
drawn within 0.3 s. The figures with the window shown and of the whole
process are printed beside them.
"""

import argparse
import ctypes
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from realtime_checks import module_file  # noqa: E402

BOUND_PER_SECOND = 60
# Wake-ups a second a hidden editor may add to the plug-in's timer thread.
HIDDEN_EDITOR_EXTRA = 120
# An editor shown again has drawn within this.
SHOWN_AGAIN_DRAWN_SECONDS = 0.3
SETTLE_SECONDS = 1.5
MEASURE_SECONDS = 5.0

# IComponent's interface ID as the VST3 SDK spells it on Linux (not COM's byte order).
ICOMPONENT_IID = bytes.fromhex("E831FF31F2D54301928EBBEE25697802")


def load_vst3(path):
    """A component of the bundle's first class, as a host makes one; the
    objects are kept alive by the returned tuple."""
    lib = ctypes.CDLL(path)
    if hasattr(lib, "ModuleEntry"):
        lib.ModuleEntry.restype = ctypes.c_bool
        lib.ModuleEntry.argtypes = [ctypes.c_void_p]
        if not lib.ModuleEntry(ctypes.c_void_p(lib._handle)):
            raise RuntimeError("ModuleEntry failed")
    lib.GetPluginFactory.restype = ctypes.c_void_p
    factory = lib.GetPluginFactory()
    if not factory:
        raise RuntimeError("no plug-in factory")
    table = ctypes.cast(ctypes.c_void_p.from_address(factory).value, ctypes.POINTER(ctypes.c_void_p))
    # IPluginFactory: FUnknown's three, getFactoryInfo, countClasses, getClassInfo, createInstance.
    get_class_info = ctypes.CFUNCTYPE(ctypes.c_int32, ctypes.c_void_p, ctypes.c_int32, ctypes.c_char_p)(table[5])
    create_instance = ctypes.CFUNCTYPE(ctypes.c_int32, ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p,
                                       ctypes.POINTER(ctypes.c_void_p))(table[6])
    info = ctypes.create_string_buffer(16 + 4 + 32 + 64)
    if get_class_info(factory, 0, info) != 0:
        raise RuntimeError("no class 0")
    component = ctypes.c_void_p()
    if create_instance(factory, info.raw[:16], ICOMPONENT_IID, ctypes.byref(component)) != 0 or not component:
        raise RuntimeError("the factory made no component of class 0")
    return lib, factory, component


HOST_CALLBACK = ctypes.CFUNCTYPE(ctypes.c_ssize_t, ctypes.c_void_p, ctypes.c_int32, ctypes.c_int32,
                                 ctypes.c_ssize_t, ctypes.c_void_p, ctypes.c_float)
DISPATCHER = ctypes.CFUNCTYPE(ctypes.c_ssize_t, ctypes.c_void_p, ctypes.c_int32, ctypes.c_int32,
                              ctypes.c_ssize_t, ctypes.c_void_p, ctypes.c_float)


def load_vst2(path):
    """The effect opened (effOpen), as a host opens it; no editor."""
    lib = ctypes.CDLL(path)
    audio_master_version = 1
    callback = HOST_CALLBACK(lambda effect, opcode, index, value, ptr, opt:
                             2400 if opcode == audio_master_version else 0)
    lib.VSTPluginMain.restype = ctypes.c_void_p
    lib.VSTPluginMain.argtypes = [HOST_CALLBACK]
    effect = lib.VSTPluginMain(callback)
    if not effect:
        raise RuntimeError("VSTPluginMain made no effect")
    # AEffect: a 32-bit magic number, then (aligned) the dispatcher.
    dispatcher = DISPATCHER(ctypes.c_void_p.from_address(effect + ctypes.sizeof(ctypes.c_void_p)).value)
    eff_open = 0
    dispatcher(effect, eff_open, 0, 0, None, 0.0)
    return lib, callback, effect, dispatcher


def hold_loaded(plugin):
    """The child: loads the plug-in, says so, and keeps it until stdin closes."""
    path = module_file(plugin)
    kept = load_vst3(path) if os.path.isdir(plugin) else load_vst2(path)
    print("ready", flush=True)
    sys.stdin.read()
    del kept
    os._exit(0)


def thread_switches(pid, with_main=False):
    """{thread id: (name, voluntary context switches)} of the process, its
    main thread (the child's own, asleep on stdin) left out unless asked for."""
    threads = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        if int(tid) == pid and not with_main:
            continue
        try:
            with open("/proc/%d/task/%s/comm" % (pid, tid)) as f:
                name = f.read().strip()
            with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                count = next(int(line.split()[1]) for line in f if line.startswith("voluntary_ctxt_switches"))
        except (FileNotFoundError, ProcessLookupError):
            continue
        threads[int(tid)] = (name, count)
    return threads


def measure(args):
    from xwindow import XDisplay

    home = os.path.join(args.scratch, "home")
    os.makedirs(os.path.join(home, ".config"), exist_ok=True)
    with XDisplay() as display:
        env = dict(display.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        child = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--hold", "--plugin", args.plugin],
                                 env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            if child.stdout.readline().strip() != "ready":
                raise RuntimeError("the plug-in did not load")
            time.sleep(SETTLE_SECONDS)
            before, started = thread_switches(child.pid), time.monotonic()
            time.sleep(MEASURE_SECONDS)
            after, seconds = thread_switches(child.pid), time.monotonic() - started
        finally:
            child.stdin.close()
            try:
                child.wait(10)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()

    total = print_rates(before, after, seconds)
    print("all threads      %7.1f wake-ups/s (bound %d)" % (total, BOUND_PER_SECOND))
    if total > BOUND_PER_SECOND:
        raise SystemExit("the idle plug-in's threads wake %.0f times a second, more than %d"
                         % (total, BOUND_PER_SECOND))


def print_rates(before, after, seconds):
    """Prints each thread's wake-ups a second; answers their sum."""
    total = 0.0
    for tid, (name, count) in sorted(after.items()):
        rate = (count - before.get(tid, (name, 0))[1]) / seconds
        total += rate
        print("%-16s %7.1f wake-ups/s" % (name, rate))
    return total


def plugin_timer_thread(pid):
    """The thread id of the plug-in's JUCE timer thread: of the threads so
    named, the one started last (the host's starts before it loads a plug-in)."""
    def started(tid):
        with open("/proc/%d/task/%d/stat" % (pid, tid)) as f:
            return int(f.read().rsplit(")", 1)[1].split()[19])
    timers = [tid for tid, (name, _) in thread_switches(pid, True).items() if name == "JUCE Timer"]
    if len(timers) != 2:
        raise RuntimeError("expected the host's and the plug-in's timer threads, found %d" % len(timers))
    return max(timers, key=started)


def measure_hidden_editor(args):
    from xwindow import EditorHost, XDisplay, wait_for

    plugin_rates, process_rates = {}, {}
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, os.path.join(args.scratch, "home")) as host:
        timer_thread = plugin_timer_thread(host.proc.pid)

        def measure_case(case):
            time.sleep(SETTLE_SECONDS)
            before, started = thread_switches(host.proc.pid, True), time.monotonic()
            time.sleep(MEASURE_SECONDS)
            after, seconds = thread_switches(host.proc.pid, True), time.monotonic() - started
            print("-- %s" % case)
            process_rates[case] = print_rates(before, after, seconds)
            plugin_rates[case] = (after[timer_thread][1] - before[timer_thread][1]) / seconds
            print("the process      %7.1f wake-ups/s, the plug-in's timer thread %.1f"
                  % (process_rates[case], plugin_rates[case]))

        host.ask("editor 0")
        measure_case("no editor")
        host.ask("editor 1")
        picture = display.settled_screenshot().crop(*host.editor_view())
        host.ask("shown 0 0")
        measure_case("editor hidden")
        # Shown again, the editor draws at once what it showed before.
        host.ask("shown 0 1")
        window_id = host.ask("window 0")[0].split()[1]
        wait_for(lambda: "IsViewable" in subprocess.run(["xwininfo", "-id", window_id], env=display.env, check=True,
                                                        stdout=subprocess.PIPE, text=True).stdout,
                 what="the window to show again")
        time.sleep(SHOWN_AGAIN_DRAWN_SECONDS)
        view = host.editor_view()
        drawn = display.screenshot().crop(*view)
        if drawn.pixels != picture.pixels:
            picture.write_png(os.path.join(args.scratch, "before-hidden.png"))
            drawn.write_png(os.path.join(args.scratch, "shown-again.png"))
            raise SystemExit("%.1f s after its window was shown again the editor differs from before in %r"
                             % (SHOWN_AGAIN_DRAWN_SECONDS, drawn.changed_area(picture)))
        measure_case("editor shown")

    bound = plugin_rates["no editor"] + HIDDEN_EDITOR_EXTRA
    print("the plug-in's timer thread: no editor %.0f, editor hidden %.0f (bound %.0f), editor shown %.0f wake-ups/s"
          % (plugin_rates["no editor"], plugin_rates["editor hidden"], bound, plugin_rates["editor shown"]))
    if plugin_rates["editor hidden"] > bound:
        raise SystemExit("with its editor hidden the plug-in's timer thread wakes %.0f times a second, more than %.0f"
                         " (no editor: %.0f)" % (plugin_rates["editor hidden"], bound, plugin_rates["no editor"]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("format", nargs="?", choices=["vst3", "vst2", "hidden"])
    parser.add_argument("--plugin", required=True)
    parser.add_argument("--host", help="tools/editorhost, for hidden")
    parser.add_argument("--scratch")
    parser.add_argument("--hold", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.hold:
        hold_loaded(args.plugin)
    args.plugin, args.scratch = os.path.abspath(args.plugin), os.path.abspath(args.scratch)
    if args.host:
        args.host = os.path.abspath(args.host)
    shutil.rmtree(args.scratch, ignore_errors=True)
    os.makedirs(args.scratch)
    if args.format == "hidden":
        measure_hidden_editor(args)
    else:
        measure(args)


if __name__ == "__main__":
    main()
