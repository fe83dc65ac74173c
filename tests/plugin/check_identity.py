#!/usr/bin/env python3
"""Loads the built plug-in through the render host and checks what a host sees.
A VST2 is also asked directly, as a host asks it, for what the host reads into
memory of its own: the pins' and the program's names, each in a buffer with
guard bytes after the field's end, which must stay as they were. It is then
handed texts to set parameters by that are no UTF-8, under glibc's malloc
checking where there is one, so that a write past a buffer the plug-in took for
the text stops the process."""

import argparse
import ast
import ctypes
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from idle_wakeup_checks import load_vst2  # noqa: E402


def describe(render, plugin):
    result = subprocess.run([render, "--plugin", plugin, "--info"],
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        sys.exit("render --info failed (%d): %s" % (result.returncode, result.stderr))
    info = {}
    for line in result.stdout.splitlines():
        key, sep, value = line.partition(": ")
        if sep:
            info[key] = value
    return info


EFF_CLOSE, EFF_STRING_TO_PARAMETER, EFF_GET_PROGRAM_NAME_INDEXED = 1, 27, 29
EFF_GET_INPUT_PROPERTIES, EFF_GET_OUTPUT_PROPERTIES = 33, 34
GUARD = b"\xa5" * 16


class PinProperties(ctypes.Structure):
    # As the 2.4 interface lays it out.
    _fields_ = [("label", ctypes.c_char * 64), ("flags", ctypes.c_int32), ("arrangementType", ctypes.c_int32),
                ("shortLabel", ctypes.c_char * 8)]


# A host's bytes that are no UTF-8, each long enough that a buffer measured
# short of them is written far past: a lone continuation byte and a lead byte
# without its continuation (both decode as a terminating zero), a short form
# of zero and a run of overlong forms (shorter decoded than they are).
BROKEN_TEXTS = [b"1\x80" + b"5" * 300, b"2\xe0" + b"5" * 300, b"3\xe0\x80" + b"5" * 300,
                b"4\xc0\x80" + b"5" * 300, b"\xc1\xbf" * 150 + b"5"]
MALLOC_DEBUG = "/lib/x86_64-linux-gnu/libc_malloc_debug.so.0"


def drawn_texts(count, seed=62):
    """Host texts drawn from number characters and every byte that is no
    ASCII, none of them zero."""
    draw = random.Random(seed)
    alphabet = b"0123456789.-+e " + bytes(range(0x80, 0x100))
    return [bytes(draw.choice(alphabet) for _ in range(draw.randint(1, 300))) for _ in range(count)]


def is_utf8(text):
    try:
        text.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


def field_text(raw):
    """The text of a fixed field, or None when no zero ends it inside the field."""
    end = raw.find(b"\0")
    return None if end < 0 else raw[:end].decode("utf-8", "replace")


def field_of(memory, name):
    field = getattr(PinProperties, name)
    return field_text(memory.raw[field.offset:field.offset + field.size])


def ask_vst2(path):
    """In a process of its own: opens the effect and prints one line per
    answer (what, return value, text or texts, whether the guard held)."""
    kept = load_vst2(path)
    effect, dispatcher = kept[2], kept[3]
    size = ctypes.sizeof(PinProperties)
    for opcode, what in ((EFF_GET_OUTPUT_PROPERTIES, "output"), (EFF_GET_INPUT_PROPERTIES, "input")):
        for index in range(3):
            memory = ctypes.create_string_buffer(b"\xa5" * (size + len(GUARD)), size + len(GUARD))
            result = dispatcher(effect, opcode, index, 0, memory, 0.0)
            print("%s pin %d\t%d\t%r\t%r\t%s" % (
                what, index, result, field_of(memory, "label"), field_of(memory, "shortLabel"),
                memory.raw[size:] == GUARD))
    for index in range(2):
        memory = ctypes.create_string_buffer(b"\xa5" * 256, 256)
        result = dispatcher(effect, EFF_GET_PROGRAM_NAME_INDEXED, index, 0, memory, 0.0)
        print("program %d\t%d\t%r" % (index, result, field_text(bytes(memory.raw))))
    # AEffect: after the dispatcher, process, setParameter, getParameter and
    # the number of programs, the number of parameters.
    pointer = ctypes.sizeof(ctypes.c_void_p)
    get_parameter = ctypes.CFUNCTYPE(ctypes.c_float, ctypes.c_void_p, ctypes.c_int32)(
        ctypes.c_void_p.from_address(effect + 4 * pointer).value)
    count = ctypes.c_int32.from_address(effect + 5 * pointer + 4).value
    draw = random.Random(62)
    texts = [(text, index) for index in (0, count - 1) for text in BROKEN_TEXTS]
    texts += [(text, draw.randrange(count)) for text in drawn_texts(200)]
    for number, (text, index) in enumerate(texts):
        before = get_parameter(effect, index)
        dispatcher(effect, EFF_STRING_TO_PARAMETER, index, 0, ctypes.create_string_buffer(text), 0.0)
        print("text %d\t%d\t%r\t%r\t%r" % (number, index, before, get_parameter(effect, index), text))
    dispatcher(effect, EFF_CLOSE, 0, 0, None, 0.0)
    sys.stdout.flush()
    os._exit(0)


def check_vst2_answers(plugin):
    """The pins a host reads: the two output pins of the "Output" bus, every
    label ended inside its field and nothing written past the struct; no input
    pin. The one program: a name a host can list, or none (the host names it)."""
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        if os.path.exists(MALLOC_DEBUG):
            env.update(LD_PRELOAD=MALLOC_DEBUG, GLIBC_TUNABLES="glibc.malloc.check=3")
        result = subprocess.run([sys.executable, os.path.abspath(__file__), "--ask-vst2", plugin],
                                env=env, capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        return ["asking the VST2 failed (%d): %s" % (result.returncode, result.stderr[-2000:])]
    answers, texts = {}, []
    for line in result.stdout.splitlines():
        what, _, rest = line.partition("\t")
        if what.startswith("text "):
            texts.append(rest.split("\t"))
        else:
            answers[what] = rest.split("\t")
    pins = {"output pin 0": "Output L", "output pin 1": "Output R"}
    failures = []
    for what, fields in sorted(answers.items()):
        if " pin " not in what:
            continue
        returned, label, short, guard_held = fields
        if guard_held != "True":
            failures.append("%s: written past the end of the pin properties" % what)
        if "None" in (label, short):
            failures.append("%s: a label not ended inside its field (%s, %s)" % (what, label, short))
        if what not in pins:
            if returned != "0":
                failures.append("%s: answered %s for a pin that does not exist" % (what, returned))
            continue
        expected = pins[what]
        if (returned, label) != ("1", repr(expected)):
            failures.append("%s: answered %s, %s, not 1, %r" % (what, returned, label, expected))
        if short != "None" and not expected.startswith(ast.literal_eval(short)):
            failures.append("%s: short label %s is not the label's start" % (what, short))
    returned, name = answers.get("program 0", ["?", "?"])
    if returned == "1" and name in ("''", "None"):
        failures.append("program 0: named %s, which a host lists as an empty entry" % name)
    if answers.get("program 1", ["?"])[0] != "0":
        failures.append("program 1: answered for a program that does not exist")
    if len(answers) != 8:
        failures.append("asking the VST2 gave %d answers, not 8: %s" % (len(answers), result.stdout))
    return failures + check_broken_texts(texts)


def check_broken_texts(texts):
    """Every text was taken without harm (the process went on) and left the
    value a host reads inside 0 to 1; one that is no UTF-8 (each fixed one,
    most drawn ones) set nothing."""
    expected = 2 * len(BROKEN_TEXTS) + 200
    failures = [] if len(texts) == expected else ["%d texts set, not %d" % (len(texts), expected)]
    for index, before, after, text in texts:
        value = float(after)
        if not 0.0 <= value <= 1.0:
            failures.append("parameter %s is %s after the text %s" % (index, after, text))
        if not is_utf8(ast.literal_eval(text)) and after != before:
            failures.append("parameter %s went from %s to %s for the text %s" % (index, before, after, text))
    return failures


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--ask-vst2":
        ask_vst2(sys.argv[2])
    parser = argparse.ArgumentParser()
    parser.add_argument("--render", required=True)
    parser.add_argument("--plugin", required=True)
    parser.add_argument("--format", choices=["vst3", "vst2"], required=True)
    parser.add_argument("--expected-params", type=int, required=True)
    args = parser.parse_args()

    info = describe(args.render, args.plugin)

    expected = {
        "name": "Zel-Quintara2",
        "accepts midi": "true",
        "produces midi": "true",
        "is midi effect": "false",
        "parameters": str(args.expected_params),
    }
    if args.format == "vst3":
        # A VST2 host sees the outputs as pins, not named buses.
        expected.update({
            "format": "VST3",
            "vendor": "Zelvane",
            "version": "1.4.61",
            "input buses": "0",
            "output buses": "1",
            "output bus 1 name": "Output",
            "output bus 1 channels": "2",
            "output bus 1 layout": "Stereo",
        })
    else:
        expected.update({"format": "VST2", "vendor": "Zelvane", "input buses": "0"})

    failures = ["%s: expected %r, got %r" % (key, want, info.get(key))
                for key, want in expected.items() if info.get(key) != want]
    # VST2 carries the version as a number that JUCE prints with four parts.
    if args.format == "vst2" and info.get("version") not in ("1.4.61", "1.4.61.0"):
        failures.append("version: expected 1.4.61, got %r" % info.get("version"))
    if args.format == "vst2":
        failures += check_vst2_answers(args.plugin)
    if failures:
        print("\n".join(failures))
        print("--- render --info said:")
        print("\n".join("%s: %s" % kv for kv in info.items()))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
