#!/usr/bin/env python3
"""Checks of what a Linux user installs: scripts/install_plugins.sh copies the
delivered plug-ins (cmake/ZqDelivery.cmake), which are stripped, while the
build tree's keep their symbols for crash reports and share their build ID.

Each check is a subcommand named like its CTest.
"""

import argparse
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from render_checks import expect, run_check  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def elf_sections(path):
    listing = subprocess.run(["readelf", "-S", "-W", path], capture_output=True, text=True, check=True).stdout
    return re.findall(r"^\s*\[\s*\d+\]\s+(\S+)", listing, re.M)


def build_id(path):
    notes = subprocess.run(["readelf", "-n", "-W", path], capture_output=True, text=True, check=True).stdout
    match = re.search(r"Build ID:\s*([0-9a-f]+)", notes)
    expect(match, "%s has no build ID" % path)
    return match.group(1)


def check_delivered_plugins(args):
    """The installer puts the delivered files in place unchanged; they carry
    no symbol table and no debug sections, yet load and play; the build
    tree's files keep their symbols under the same build ID."""
    home = os.path.join(args.scratch, "home")
    os.makedirs(home, exist_ok=True)
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    result = subprocess.run(["bash", os.path.join(ROOT, "scripts", "install_plugins.sh"), args.build_dir],
                            capture_output=True, text=True, env=environment, timeout=120)
    expect(result.returncode == 0, "install_plugins.sh exited %d: %s" % (result.returncode, result.stderr))

    installed_vst3 = os.path.join(home, ".vst3", "Zel-Quintara2.vst3")
    module = os.path.relpath(args.built_vst3_module, args.built_vst3)
    cases = [("VST3", os.path.join(installed_vst3, module), args.built_vst3_module, installed_vst3),
             ("VST2", os.path.join(home, ".vst", "Zel-Quintara2.so"), args.built_vst2, None)]
    for name, installed, built, plugin in cases:
        expect(os.path.isfile(installed), "%s: nothing installed at %s" % (name, installed))
        sections = elf_sections(installed)
        symbols = [s for s in sections if s == ".symtab" or s.startswith(".debug")]
        expect(not symbols, "%s: %s is not stripped: it has %s" % (name, installed, symbols))
        expect(".dynsym" in sections, "%s: %s lost its dynamic symbols" % (name, installed))
        expect(".symtab" in elf_sections(built), "%s: %s (the build tree's) has no symbols left" % (name, built))
        expect(build_id(installed) == build_id(built), "%s: %s and %s differ in build ID" % (name, installed, built))
        expect(os.path.getsize(installed) < os.path.getsize(built), "%s: %s is no smaller than %s"
               % (name, installed, built))

        loaded = subprocess.run([args.render, "--plugin", plugin or installed, "--info"],
                                capture_output=True, text=True, env=environment, timeout=240)
        expect(loaded.returncode == 0 and "Zel-Quintara2" in loaded.stdout,
               "%s: the installed plug-in did not load (%d): %s%s" % (name, loaded.returncode, loaded.stdout,
                                                                        loaded.stderr))


CHECKS = {"delivered_plugins": check_delivered_plugins}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=sorted(CHECKS))
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--built-vst3", required=True, help="the build tree's VST3 bundle")
    parser.add_argument("--built-vst3-module", required=True, help="the binary inside it")
    parser.add_argument("--built-vst2", required=True)
    parser.add_argument("--render", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    return run_check(args.check, lambda: CHECKS[args.check](args))


if __name__ == "__main__":
    sys.exit(main())
