#!/usr/bin/env python3
"""Checks of a Windows build (x64 or x86): what its binaries export and
import, the machine and the version each declares, that the delivered
plug-ins are stripped, and, under Wine, that render.exe plays the delivered
plug-ins exactly as the Linux render plays the Linux ones, and that saved
states cross between the two.

Each check is a subcommand named like its CTest. The Windows tree writes the
paths of its artefacts to windows-artefacts.txt and those of the stripped
copies it delivers to delivered-artefacts.txt ("name path" lines).
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import render_checks  # noqa: E402
from render_checks import Session, expect, read_state_document  # noqa: E402

# The binutils of the tree's mingw-w64 (--mingw-triple).
OBJDUMP = "x86_64-w64-mingw32-objdump"
WINDRES = "x86_64-w64-mingw32-windres"

# Per mingw-w64 triple: the PE machine and the VST3 bundle's folder for it.
ARCHES = {
    "x86_64-w64-mingw32": {"machine": 0x8664, "vst3_folder": "x86_64-win"},
    "i686-w64-mingw32": {"machine": 0x14C, "vst3_folder": "x86-win"},
}

# DLLs that every Windows installation has; anything else (the compiler's
# runtime, zlib, libpng) would have to ship beside the plug-in.
SYSTEM_DLLS = {
    "advapi32", "bcrypt", "comctl32", "comdlg32", "crypt32", "d2d1", "d3d11", "dwmapi",
    "dwrite", "dxgi", "gdi32", "imm32", "kernel32", "msvcrt", "ntdll", "ole32", "oleaut32",
    "opengl32", "rpcrt4", "setupapi", "shcore", "shell32", "shlwapi", "ucrtbase", "user32",
    "uxtheme", "version", "winhttp", "wininet", "winmm", "ws2_32", "wsock32",
}

# A VST2 host looks for VSTPluginMain, an older one for main.
EXPORTS = {"vst3": {"GetPluginFactory", "InitDll", "ExitDll"}, "vst2": {"VSTPluginMain", "main"}}


def read_name_paths(path, names):
    paths = {}
    with open(path) as f:
        for line in f:
            name, _, value = line.strip().partition(" ")
            if name:
                paths[name] = value
    for name in names:
        expect(os.path.exists(paths.get(name, "")), "%s: no built %s (%s); build the Windows tree first"
               % (path, name, paths.get(name)))
    return paths


def read_artefacts(path, delivered_path=None):
    """The build tree's artefacts, and the delivered copies as "delivered_" ones."""
    artefacts = read_name_paths(path, ("vst3_bundle", "vst3", "vst2", "render", "platform_probe", "editorhost"))
    if delivered_path is None:
        return artefacts
    delivered = read_name_paths(delivered_path, ("vst3_bundle", "vst2"))
    artefacts["delivered_vst3_bundle"] = delivered["vst3_bundle"]
    artefacts["delivered_vst3"] = os.path.join(delivered["vst3_bundle"],
                                               os.path.relpath(artefacts["vst3"], artefacts["vst3_bundle"]))
    artefacts["delivered_vst2"] = delivered["vst2"]
    expect(os.path.isfile(artefacts["delivered_vst3"]), "no delivered VST3 module at %s" % artefacts["delivered_vst3"])
    return artefacts


def pe_tables(path):
    """The DLLs a PE file imports and the names it exports, from objdump -p."""
    listing = subprocess.run([OBJDUMP, "-p", path], capture_output=True, text=True, check=True).stdout
    imports, exports, in_names = [], [], False
    for line in listing.splitlines():
        text = line.strip()
        if text.startswith("DLL Name:"):
            imports.append(text.split(":", 1)[1].strip())
        elif text.startswith("[Ordinal/Name Pointer] Table"):
            in_names = True
        elif in_names:
            if not text.startswith("["):
                in_names = False
            else:
                exports.append(text.split("]", 1)[1].strip())
    return imports, exports


def is_system_dll(name):
    stem = name.lower().removesuffix(".dll")
    return stem in SYSTEM_DLLS or stem.startswith("api-ms-win-")


def version_resource(path):
    """The fixed version numbers and the strings of a PE file's version
    resource, as windres reads it back: ((1, 4, 61, 0), {"CompanyName": ...})."""
    result = subprocess.run([WINDRES, "-i", path, "-O", "rc"], capture_output=True, text=True)
    expect(result.returncode == 0, "%s: windres cannot read its resources: %s" % (path, result.stderr.strip()))
    numbers = re.search(r"^\s*FILEVERSION\s+(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", result.stdout, re.M)
    expect(numbers, "%s has no version resource" % path)
    strings = dict(re.findall(r'^\s*VALUE\s+"(\w+)",\s*"([^"]*)"', result.stdout, re.M))
    return tuple(int(n) for n in numbers.groups()), strings


def coff_header(path):
    """A PE file's bytes and where its COFF header starts."""
    with open(path, "rb") as f:
        data = f.read()
    (pe_offset,) = struct.unpack_from("<I", data, 0x3C)
    expect(data[:2] == b"MZ" and data[pe_offset:pe_offset + 4] == b"PE\0\0", "%s is not a PE file" % path)
    return data, pe_offset + 4


def pe_machine(path):
    data, coff = coff_header(path)
    return struct.unpack_from("<H", data, coff)[0]


def check_windows_binaries(artefacts, args):
    """Each binary is built for the tree's machine, the VST3 module in its
    bundle's folder for it; each plug-in exports its format's entry points,
    and nothing else, by their plain names (a __stdcall one keeps no "@n");
    the plug-ins and the tools import nothing but system DLLs; each, delivered copies included,
    declares the product's name, version and company."""
    arch = ARCHES[args.mingw_triple]
    expect(os.path.basename(os.path.dirname(artefacts["vst3"])) == arch["vst3_folder"],
           "the VST3 module is not in the bundle's %s folder: %s" % (arch["vst3_folder"], artefacts["vst3"]))
    version = tuple(int(n) for n in args.version.split(".")) + (0,) * (4 - len(args.version.split(".")))
    for name in ("vst3", "vst2", "render", "platform_probe", "editorhost", "delivered_vst3", "delivered_vst2"):
        machine = pe_machine(artefacts[name])
        expect(machine == arch["machine"], "%s is built for machine %#x, not %#x" % (artefacts[name], machine,
                                                                                  arch["machine"]))
        imports, exports = pe_tables(artefacts[name])
        foreign = [dll for dll in imports if not is_system_dll(dll)]
        expect(imports, "%s imports nothing: not a PE file read right" % artefacts[name])
        expect(not foreign, "%s imports DLLs that are not part of Windows: %s" % (artefacts[name], foreign))
        entries = EXPORTS.get(name.removeprefix("delivered_"))
        if entries is not None:
            expect(set(exports) == entries, "%s exports %s, not %s" % (artefacts[name], sorted(exports),
                                                                    sorted(entries)))

        numbers, strings = version_resource(artefacts[name])
        expect(numbers == version, "%s: file version %s, expected %s" % (artefacts[name], numbers, version))
        for key, value in (("ProductName", args.product_name), ("CompanyName", args.company_name),
                           ("ProductVersion", args.version), ("FileVersion", args.version)):
            expect(strings.get(key) == value,
                   "%s: %s is %r, expected %r" % (artefacts[name], key, strings.get(key), value))
        expect(strings.get("FileDescription"), "%s has no file description" % artefacts[name])


def coff_symbols(path):
    """A PE file's COFF symbol count, the strings of the string table that
    follows the symbols (where section names longer than eight characters
    live, symbols or not), and its section names."""
    data, coff = coff_header(path)
    pointer, count = struct.unpack_from("<II", data, coff + 8)
    strings = []
    if pointer:
        table = pointer + 18 * count
        (size,) = struct.unpack_from("<I", data, table)
        strings = [t.decode(errors="replace") for t in data[table + 4:table + size].split(b"\0") if t]
    listing = subprocess.run([OBJDUMP, "-h", path], capture_output=True, text=True, check=True).stdout
    sections = re.findall(r"^\s*\d+\s+(\S+)\s", listing, re.M)
    return count, strings, sections


def check_windows_delivered(artefacts, args):
    """The delivered plug-ins are stripped: no symbol table entries and no
    debug sections (a string table may stay, holding only the names of the
    sections the file keeps, as the x86 linker leaves it), and smaller than
    the build tree's, which keep their symbols for crash reports."""
    for name in ("vst3", "vst2"):
        built, delivered = artefacts[name], artefacts["delivered_" + name]
        count, strings, sections = coff_symbols(delivered)
        debug = [s for s in sections if s.startswith(".debug")]
        expect(count == 0, "%s is not stripped: it has %d symbols" % (delivered, count))
        expect(not debug, "%s is not stripped: it has %s" % (delivered, debug))
        names = [t for t in strings if t not in sections]
        expect(not names, "%s is not stripped: its string table holds %s" % (delivered, names[:10]))
        built_count, _, _ = coff_symbols(built)
        expect(built_count > 0, "%s (the build tree's) has no symbols left for crash reports" % built)
        expect(os.path.getsize(delivered) < os.path.getsize(built),
               "%s is no smaller than %s" % (delivered, built))


# Seconds a run may take, on either side: renders of one-sample blocks take
# minutes under Wine on a machine with every core busy.
SLOW_RUN_TIMEOUT = 900
# How long the prefix's server stays up after its last program ends.
WINESERVER_PERSISTENCE = 60
# Runs of a program that Wine failed to start, before the check gives up.
WINE_START_ATTEMPTS = 3


def keep_wineserver(wine, environment):
    """Starts the prefix's server, to stay up a while after each program ends,
    so the runs of a check (and of the checks beside it) share one server and
    no program has to start one. A program that starts the server and finds
    it failed ends with the server's status and no word (Wine's start_server),
    and on a busy machine each start of a server and of the prefix's own
    programs costs seconds. Where a server runs already, this does nothing."""
    wineserver = os.path.join(os.path.dirname(wine), "wineserver")
    subprocess.run([wineserver if os.path.exists(wineserver) else "wineserver", "-p%d" % WINESERVER_PERSISTENCE],
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=120, env=environment)


# Wine's own lines: its loader's, its server's, and its debug channels'. A
# channel's line has a thread's number before it once the thread is up, and
# none while the loader is still making the first thread.
WINE_OWN_LINE = re.compile(r"^(wine: |wine client error|([0-9a-f]+:)?(err|fixme|warn):)")


def wine_said_only_its_own(words):
    return all(WINE_OWN_LINE.match(line) for line in words.strip().splitlines())


def wine_did_not_start(result):
    """A program of ours always says why it fails. A failure with no word, or
    with only Wine's own words, is Wine's: it did not start the program."""
    return result.returncode != 0 and wine_said_only_its_own(result.stdout + result.stderr)


def run_captured(command, environment, timeout=SLOW_RUN_TIMEOUT):
    """Runs a program with its output in files, not pipes: a run that starts
    Wine's server hands the pipes on to Wine's background programs, which
    hold them open until the server goes (a minute after the last program),
    and a read to the end of a pipe would wait for them."""
    with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
        completed = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=out, stderr=err, text=True,
                                   timeout=timeout, env=environment)
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(command, completed.returncode, out.read(), err.read())


def run_under_wine(command, environment, timeout=SLOW_RUN_TIMEOUT):
    """Runs a program under Wine; a run that Wine did not start is made again,
    saying so. Any other failure is the program's and is returned as it is."""
    for attempt in range(1, WINE_START_ATTEMPTS + 1):
        result = run_captured(command, environment, timeout)
        if not wine_did_not_start(result):
            return result
        print("%s\nended with status %d and %s (attempt %d of %d): Wine did not start it"
              % (" ".join(command), result.returncode,
                 ("said only: " + result.stderr.strip()) if result.stderr.strip() else "no word",
                 attempt, WINE_START_ATTEMPTS), flush=True)
    return result


class WineSession(Session):
    """render.exe under Wine, with the paths it is given turned into Z: paths."""
    timeout = SLOW_RUN_TIMEOUT

    def __init__(self, wine, prefix, render, plugin, scratch):
        super().__init__(render, windows_path(plugin), scratch)
        self.wine = wine
        self.environment = wine_environment(prefix, errors=True)

    def run(self, *options):
        command = [self.wine, self.render, "--plugin", self.plugin, "--tempo", str(render_checks.BPM),
                   "--rate", str(render_checks.RATE)]
        command += [windows_path(o) if str(o).startswith("/") else str(o) for o in options]
        keep_wineserver(self.wine, self.environment)
        result = run_under_wine(command, self.environment)
        expect(result.returncode == 0,
               "%s\nexited %d: %s" % (" ".join(command), result.returncode, result.stderr))
        return result


def windows_path(path):
    return "Z:" + os.path.abspath(str(path)).replace("/", "\\")


class ParametersByIndex:
    """Mixed into a session on a VST2 plug-in: a VST2 host knows parameters only
    by index, so "--set ID=VALUE" becomes "--set INDEX=VALUE"."""

    def run(self, *options):
        options = list(options)
        for i in range(len(options) - 1):
            if options[i] == "--set":
                key, _, value = str(options[i + 1]).partition("=")
                expect(key in self.indices, "no parameter %s" % key)
                options[i + 1] = "%s=%s" % (self.indices[key], value)
        return super().run(*options)


class LinuxSession(Session):
    """The Linux render beside Wine's: it shares the busy machine."""
    timeout = SLOW_RUN_TIMEOUT


class LinuxVst2Session(ParametersByIndex, LinuxSession):
    pass


class WineVst2Session(ParametersByIndex, WineSession):
    pass


def parameter_indices(linux_render, linux_vst3, scratch):
    """Parameter ID to index, as the VST3 lists them."""
    lines = Session(linux_render, linux_vst3, scratch).run("--list-params").stdout.splitlines()
    return {fields[1]: fields[0] for fields in (line.split("\t") for line in lines)}


def sessions(artefacts, args, plugin_format):
    """A Linux and a Wine session on the same format, each in its own scratch folder."""
    linux_scratch, windows_scratch = os.path.join(args.scratch, "linux"), os.path.join(args.scratch, "windows")
    if plugin_format == "vst3":
        linux = LinuxSession(args.linux_render, args.linux_vst3, linux_scratch)
        windows = WineSession(args.wine, args.wine_prefix, artefacts["render"], artefacts["delivered_vst3_bundle"],
                              windows_scratch)
    else:
        linux = LinuxVst2Session(args.linux_render, args.linux_vst2, linux_scratch)
        windows = WineVst2Session(args.wine, args.wine_prefix, artefacts["render"], artefacts["delivered_vst2"],
                                  windows_scratch)
        linux.indices = windows.indices = parameter_indices(args.linux_render, args.linux_vst3, linux_scratch)
    return linux, windows


def same_output(linux, windows, name, *options):
    """Renders one case on both and expects the same events and the same MIDI file."""
    linux_lines, linux_midi = linux.render_to(name, *options)
    windows_lines, windows_midi = windows.render_to(name, *options)
    expect(linux_lines, "%s: the Linux build played nothing" % name)
    for index, (a, b) in enumerate(zip(linux_lines, windows_lines)):
        expect(a == b, "%s: event %d differs: Linux %r, Windows %r" % (name, index, a, b))
    expect(len(linux_lines) == len(windows_lines), "%s: Linux played %d events, Windows %d"
           % (name, len(linux_lines), len(windows_lines)))
    expect(linux_midi == windows_midi, "%s: the MIDI files differ" % name)


def default_cases(linux):
    """The default pattern on the first channel and on another; MIDI thru with
    an input file and a state."""
    cases = [("default", ["--bars", 4, "--block", 512]),
             ("default_channel4", ["--bars", 4, "--block", 512, "--set", "seq_midich=3"])]
    events = [(tick, bytes([message[0] | 0x0F]) + message[1:]) for tick, message in render_checks.input_notes()]
    input_path = render_checks.write_input(linux, "input16.mid", events)
    thru_state = render_checks.state_with_midi_thru(linux, True)
    cases.append(("thru", ["--midi-in", input_path, "--state", thru_state]))
    return cases


def mode_cases(linux):
    """The cases of the render_modes check."""
    return [("%s%d" % (mode[1], block), render_checks.mode_options(mode, block))
            for mode in render_checks.MODES for block in render_checks.MODE_BLOCKS]


def check_cases(cases):
    def check(artefacts, args):
        linux, windows = sessions(artefacts, args, args.format)
        for name, options in cases(linux):
            same_output(linux, windows, name, *options)
    return check


def check_windows_output_event_cap(artefacts, args):
    """The output event cap's check of the Linux tree, on the delivered plug-in
    under Wine: the host gets no more events a block than the format passes,
    and a flood loses no Note Off and starts no key twice."""
    _, windows = sessions(artefacts, args, args.format)
    render_checks.check_render_output_event_cap(windows)


def expect_same_document(expected_path, actual_path, what):
    expected_text, expected_root = read_state_document(expected_path)
    actual_text, actual_root = read_state_document(actual_path)
    for key, value in expected_root.attrib.items():
        expect(actual_root.get(key) == value, "%s: %s is %s, expected %s" % (what, key, actual_root.get(key), value))
    expect(expected_text == actual_text, "%s: the documents differ" % what)


def check_windows_state_exchange(artefacts, args):
    """A state saved by either build loads in the other and is saved back as
    the same document; both builds save the same document for the same settings."""
    linux, windows = sessions(artefacts, args, args.format)
    options = [o for key, value in render_checks.STATE_CHANGES.items() for o in ("--set", "%s=%s" % (key, value))]
    saved = {}
    for name, session in (("linux", linux), ("windows", windows)):
        saved[name] = session.path("%s-saved.state" % name)
        session.run("--bars", 0.01, "--save-state", saved[name], *options)

    _, root = read_state_document(saved["linux"])
    for key, value in render_checks.STATE_CHANGES.items():
        saved_as = render_checks.SAVED_AS.get(key, float(value))
        expect(float(root.get(key)) == saved_as, "Linux saved %s as %s, set %s" % (key, root.get(key), value))
    expect_same_document(saved["linux"], saved["windows"], "the same settings saved on Windows")

    for source, target, session in (("linux", "windows", windows), ("windows", "linux", linux)):
        loaded = session.path("%s-from-%s.state" % (target, source))
        session.run("--bars", 0.01, "--state", saved[source], "--save-state", loaded)
        expect_same_document(saved[source], loaded, "%s's state loaded on %s and saved" % (source, target))


def read_probe(lines):
    """platform_probe's report: a dictionary of its lines by their first word,
    with "face" lines as a list of (name, style, text width)."""
    report = {"face": []}
    for line in lines:
        kind, _, rest = line.partition(" ")
        if kind == "face":
            name, style, width = rest.split("|")
            report["face"].append((name, style, float(width)))
        else:
            report[kind] = rest
    return report


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    expect(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", "%s is not a PNG file" % path)
    return struct.unpack(">II", head[16:24])


def run_probe(name, command, environment, image, image_argument, wine=False):
    if wine:
        result = run_under_wine(command + [image_argument], environment)
    else:
        result = subprocess.run(command + [image_argument], capture_output=True, text=True, timeout=SLOW_RUN_TIMEOUT,
                                env=environment)
    expect(result.returncode == 0, "%s platform_probe exited %d: %s" % (name, result.returncode, result.stderr))
    report = read_probe(result.stdout.splitlines())
    expect("editor" in report and len(report["face"]) == 6 and "settings" in report,
           "%s platform_probe report incomplete: %r" % (name, result.stdout))
    editor = tuple(int(v) for v in report["editor"].split())
    width, height = png_size(image)
    expect(width == editor[0] and height > editor[1], "%s: %s is %dx%d for an editor of %dx%d"
           % (name, image, width, height, editor[0], editor[1]))
    return report


def check_windows_platform(artefacts, args):
    """What the Windows build meets under Wine, against the Linux build: the
    editor drawn at its size; each embedded typeface loaded from its data and
    laying out text as wide as on Linux once the platforms' reading of a
    font's height is allowed for (a typeface Windows failed to load would be
    replaced by a system font of other widths); the settings file in the
    user's application data and its fallback in all users'."""
    os.makedirs(args.scratch, exist_ok=True)
    linux_image, windows_image = (os.path.join(args.scratch, "platform-%s.png" % n) for n in ("linux", "windows"))
    linux = run_probe("linux", [args.linux_platform_probe], os.environ, linux_image, linux_image)
    environment = wine_environment(args.wine_prefix, errors=True)
    keep_wineserver(args.wine, environment)
    windows = run_probe("windows", [args.wine, artefacts["platform_probe"]], environment,
                        windows_image, windows_path(windows_image), wine=True)

    expect(windows["editor"] == linux["editor"], "editor size: Linux %s, Windows %s"
           % (linux["editor"], windows["editor"]))
    for (name, style, linux_width), (windows_name, _, windows_width) in zip(linux["face"], windows["face"]):
        font_file = os.path.join(FONTS, "%s-%s.ttf" % (name.replace(" ", ""), style))
        expected = linux_width / windows_height_ratio(font_file)
        expect(abs(windows_width - expected) <= 0.01 * expected,
               "typeface %s: text %.1f wide on Windows, %.1f expected from its %.1f on Linux"
               % (windows_name, windows_width, expected, linux_width))

    config_home = os.environ.get("XDG_CONFIG_HOME") or os.path.join(os.environ["HOME"], ".config")
    expect(linux["settings"] == os.path.join(config_home, "Zelvane", "Zel-Quintara2.ini"),
           "Linux settings file at %s" % linux["settings"])
    for key, folder in (("settings", "\\appdata\\roaming\\"), ("all-users-settings", "c:\\programdata\\")):
        path = windows[key].lower()
        expect(path.startswith("c:\\") and folder in path and path.endswith("\\zelvane\\zel-quintara2.ini"),
               "Windows %s file at %s" % (key, windows[key]))


FONTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "fonts")


def windows_height_ratio(path):
    """JUCE gives a font's height to its ascent plus descent: on Linux from the
    hhea table, on Windows from the OS/2 table's Windows ascent and descent. The
    same text is wider on Linux by the second over the first."""
    with open(path, "rb") as f:
        data = f.read()
    (count,) = struct.unpack(">H", data[4:6])
    tables = {}
    for i in range(count):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag] = offset
    ascender, descender = struct.unpack(">hh", data[tables[b"hhea"] + 4:tables[b"hhea"] + 8])
    win_ascent, win_descent = struct.unpack(">HH", data[tables[b"OS/2"] + 74:tables[b"OS/2"] + 78])
    return (win_ascent + win_descent) / (ascender - descender)


def check_windows_read_only_commands(artefacts, args):
    """--info and --list-params under Wine create, change or remove nothing in
    the prefix's user folders or all users' application data, whether the
    plug-in's settings file is missing (its folder too), there, or not
    readable as settings; the same plug-in rendering does write it there, so
    the check would see a write."""
    # A prefix of this check's own: other checks load the plug-in meanwhile.
    prefix = os.path.join(args.scratch, "wine-prefix")
    shutil.rmtree(prefix, ignore_errors=True)
    os.makedirs(args.scratch, exist_ok=True)
    shutil.copytree(args.wine_prefix, prefix, symlinks=True)
    environment = wine_environment(prefix, errors=True)
    plugin = windows_path(artefacts["vst3_bundle" if args.format == "vst3" else "vst2"])
    roots = [os.path.join(prefix, "drive_c", "users"), os.path.join(prefix, "drive_c", "ProgramData")]
    user_data = [folder for folder, _, _ in os.walk(roots[0]) if folder.endswith(os.path.join("AppData", "Roaming"))]
    expect(len(user_data) == 1, "the prefix has no single user's application data: %s" % user_data)
    user_folder = os.path.join(user_data[0], "Zelvane")
    settings, all_users = (os.path.join(f, "Zelvane", "Zel-Quintara2.ini") for f in (user_data[0], roots[1]))

    def run(*options):
        command = [args.wine, artefacts["render"], "--plugin", plugin] + list(options)
        keep_wineserver(args.wine, environment)
        result = run_under_wine(command, environment)
        expect(result.returncode == 0 and result.stdout, "%s failed (%d): %s"
               % (" ".join(options), result.returncode, result.stderr))

    def snapshot():
        """Every file (bytes and time) and folder (time) under the roots, links
        not followed; times to the 100 ns that Windows keeps."""
        entries = {}
        for root in roots:
            for folder, _, names in os.walk(root):
                entries[folder] = os.lstat(folder).st_mtime_ns // 100
                for name in names:
                    path = os.path.join(folder, name)
                    with open(path, "rb") as f:
                        entries[path] = (os.lstat(path).st_mtime_ns // 100, f.read())
        return entries

    def write(path, text, mtime_ns):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        os.utime(path, ns=(mtime_ns, mtime_ns))

    # Wine settles into a prefix at a new path on its first run.
    run("--help")
    # A time in the past, so a rewrite shows.
    old = 1500000000 * 10**9 + 123456700
    write(all_users, '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="colourmode" val="3"/>\n'
          '</PROPERTIES>\n', old)
    cases = [("no settings folder", None),
             ("a settings file", '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES/>\n'),
             ("a settings file that is not settings", "not settings\n")]
    for name, text in cases:
        shutil.rmtree(user_folder, ignore_errors=True)
        if text is not None:
            write(settings, text, old)
            os.utime(user_folder, ns=(old, old))
        before = snapshot()
        for command in ("--info", "--list-params"):
            run(command)
            after = snapshot()
            expect(after == before, "%s with %s changed %s" % (
                command, name, sorted(set(after) ^ set(before)) or [p for p in after if after[p] != before[p]]))

    run("--bars", "0.01", "--text", "-")
    expect(snapshot() != before, "a render left the settings file alone: the check would see nothing")


def wine_environment(prefix, errors=False):
    """errors: Wine writes its own errors on standard error. Without them a
    program that Wine fails to start can end with status 1 and no word."""
    environment = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all,err+all" if errors else "-all",
                       WINEDLLOVERRIDES="mscoree,mshtml=")
    # No display: the prefix draws through Wine's null driver.
    environment.pop("DISPLAY", None)
    return environment


def check_windows_prefix(artefacts, args):
    """A fresh Wine prefix for the other checks."""
    shutil.rmtree(args.wine_prefix, ignore_errors=True)
    os.makedirs(os.path.dirname(args.wine_prefix), exist_ok=True)
    os.makedirs(os.environ.get("HOME", args.scratch or "."), exist_ok=True)
    environment = wine_environment(args.wine_prefix)
    # Wine's null graphics driver: windows with no display. Without it Wine
    # makes no window at all, and JUCE's message window, which the plug-ins'
    # timers post to from their own thread, is missing.
    for command in (["wineboot", "--init"],
                    ["reg", "add", "HKCU\\Software\\Wine\\Drivers", "/v", "Graphics", "/d", "null", "/f"]):
        result = run_under_wine([args.wine] + command, environment, timeout=300)
        expect(result.returncode == 0, "wine %s failed (%d): %s" % (command[0], result.returncode, result.stderr))
    # The registry is on disk once the prefix's server has gone.
    wineserver = os.path.join(os.path.dirname(args.wine), "wineserver")
    subprocess.run([wineserver if os.path.exists(wineserver) else "wineserver", "-w"], timeout=120, env=environment)
    expect(os.path.isdir(os.path.join(args.wine_prefix, "drive_c", "windows")), "wineboot made no C: drive")
    # The checks that follow find their server running.
    keep_wineserver(args.wine, environment)


CHECKS = {
    "windows_prefix": check_windows_prefix,
    "windows_binaries": check_windows_binaries,
    "windows_delivered": check_windows_delivered,
    "windows_render_default": check_cases(default_cases),
    "windows_render_modes": check_cases(mode_cases),
    "windows_state_exchange": check_windows_state_exchange,
    "windows_output_event_cap": check_windows_output_event_cap,
    "windows_platform": check_windows_platform,
    "windows_read_only_commands": check_windows_read_only_commands,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=sorted(CHECKS))
    parser.add_argument("--artefacts", required=True, help="windows-artefacts.txt of the Windows tree")
    parser.add_argument("--delivered", required=True, help="delivered-artefacts.txt of the Windows tree")
    parser.add_argument("--product-name", required=True, help="what the version resources must declare")
    parser.add_argument("--company-name", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--format", choices=sorted(EXPORTS), default="vst3")
    parser.add_argument("--mingw-triple", choices=sorted(ARCHES), default="x86_64-w64-mingw32",
                        help="the Windows tree's compiler, whose binutils read its files")
    parser.add_argument("--linux-render")
    parser.add_argument("--linux-vst3")
    parser.add_argument("--linux-vst2")
    parser.add_argument("--linux-platform-probe")
    parser.add_argument("--wine", default="wine64")
    parser.add_argument("--wine-prefix")
    parser.add_argument("--scratch")
    args = parser.parse_args()
    global OBJDUMP, WINDRES
    OBJDUMP, WINDRES = args.mingw_triple + "-objdump", args.mingw_triple + "-windres"
    return render_checks.run_check(
        args.check, lambda: CHECKS[args.check](read_artefacts(args.artefacts, args.delivered), args))


if __name__ == "__main__":
    sys.exit(main())
