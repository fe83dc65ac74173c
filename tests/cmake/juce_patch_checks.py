#!/usr/bin/env python3
"""The JUCE patches applied at configure time (cmake/ZqJuce.cmake), through a
small project that declares JUCE's modules as the product does.

    juce_patch_checks.py --source SOURCE_DIR --scratch DIR
"""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import time

SYSTEM_MODULES = "/usr/share/juce/modules"


def tree_hashes(root):
    hashes = {}
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                hashes[os.path.relpath(path, root)] = hashlib.sha256(f.read()).hexdigest()
    return hashes


def patched_files(patch):
    with open(patch, encoding="utf-8", errors="replace") as f:
        return {line.split()[1].split("/", 1)[1] for line in f if line.startswith("+++ ")}


def configure(args, build, patch_dir, *options):
    result = subprocess.run(["cmake", "-S", os.path.join(args.source, "tests", "cmake", "juce_patch_project"),
                             "-B", build, "-DZQ_SOURCE_DIR=" + args.source, "-DZQ_JUCE_PATCH_DIR=" + patch_dir]
                            + list(options),
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return result.returncode, result.stdout


def modules_of(build):
    with open(os.path.join(build, "modules.txt")) as f:
        return f.read().split()


def patch_folder(args, name, patches):
    folder = os.path.join(args.scratch, name)
    os.makedirs(folder)
    for patch in patches:
        shutil.copy(patch, folder)
    return folder


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    shutil.rmtree(args.scratch, ignore_errors=True)
    os.makedirs(args.scratch)

    own = os.path.join(args.source, "cmake", "juce-patches")
    patches = sorted(os.path.join(own, p) for p in os.listdir(own) if p.endswith(".patch"))
    assert len(patches) >= 2, "expected the project's JUCE patches in %s" % own
    system_before = tree_hashes(SYSTEM_MODULES)

    # The project's patches: the copy differs from the system's modules in
    # exactly the files they name; the system's files stay as they were.
    build = os.path.join(args.scratch, "patched")
    code, out = configure(args, build, patch_folder(args, "all", patches))
    assert code == 0, out
    copy = os.path.join(build, "juce", "modules")
    assert modules_of(build) == [copy, copy], modules_of(build)
    named = set().union(*(patched_files(p) for p in patches))
    copied = tree_hashes(copy)
    assert set(copied) == set(system_before), "the copy holds other files than the system's modules"
    differing = {f for f in copied if copied[f] != system_before[f]}
    assert differing == named, "patched %r, the patches name %r" % (sorted(differing), sorted(named))
    assert tree_hashes(SYSTEM_MODULES) == system_before, "the system's modules changed"
    print("the project's patches: %d files patched in the copy, the system's modules untouched" % len(named))

    # One patch fewer in the same tree (the latest that names a file no other
    # patch names): that file is the system's again and newer than the build,
    # so what includes it is rebuilt; a file no patch names keeps its time, so
    # the rest is not.
    untouched = os.path.join(copy, "juce_core", "juce_core.h")
    dropped = []
    for taken in reversed(range(len(patches))):
        others = set().union(*(patched_files(p) for i, p in enumerate(patches) if i != taken))
        dropped = sorted(patched_files(patches[taken]) - others)
        if dropped:
            break
    assert dropped, "no patch names a file of its own"
    untouched_time = os.stat(untouched).st_mtime_ns
    built_at = time.time_ns()
    time.sleep(0.05)
    code, out = configure(args, build, patch_folder(args, "fewer", patches[:taken] + patches[taken + 1:]))
    assert code == 0, out
    for name in dropped:
        path = os.path.join(copy, name)
        assert tree_hashes(copy)[name] == system_before[name], name + " still patched"
        assert os.stat(path).st_mtime_ns > built_at, name + " restored with an old time: nothing would rebuild"
    assert os.stat(untouched).st_mtime_ns == untouched_time, "a file no patch names was copied again"
    print("a patch taken out: %s restored and dated now, the rest kept" % ", ".join(dropped))

    # A patch that no longer applies stops the configure and names itself;
    # the next configure tries again rather than taking a half-patched copy.
    stale = patch_folder(args, "stale", patches[:1])
    with open(os.path.join(stale, "9999-stale.patch"), "w", newline="") as f:
        f.write("Context that is not in JUCE's file.\n\n"
                "--- a/juce_core/juce_core.h\n+++ b/juce_core/juce_core.h\n"
                "@@ -1,3 +1,3 @@\n no such line one\n-no such line two\n+a change\n no such line three\n")
    for attempt in (1, 2):
        code, out = configure(args, os.path.join(args.scratch, "stale-build"), stale)
        assert code != 0, "configure %d went on past a patch that does not apply:\n%s" % (attempt, out)
        # CMake wraps its messages: words, not lines.
        assert "9999-stale.patch no longer applies" in " ".join(out.split()), out
    assert tree_hashes(SYSTEM_MODULES) == system_before, "the system's modules changed"
    print("a patch that no longer applies: the configure fails and names it, each time")

    # A tree's own folder of patches: taken by the tree that names it, after
    # everyone's; a folder that is not there stops the configure.
    trees = sorted(t for t in os.listdir(own) if os.path.isdir(os.path.join(own, t)))
    for tree in trees:
        tree_patches = sorted(os.path.join(own, tree, p) for p in os.listdir(os.path.join(own, tree)))
        build = os.path.join(args.scratch, "tree-" + tree)
        code, out = configure(args, build, own, "-DZQ_JUCE_PATCH_TREE=" + tree)
        assert code == 0, out
        copied = tree_hashes(os.path.join(build, "juce", "modules"))
        differing = {f for f in copied if copied[f] != system_before[f]}
        expected = set().union(*(patched_files(p) for p in patches + tree_patches))
        assert differing == expected, "tree %s patched %r, expected %r" % (tree, sorted(differing), sorted(expected))
        print("the %s tree: everyone's patches and its own %s"
              % (tree, ", ".join(os.path.basename(p) for p in tree_patches)))
    code, out = configure(args, os.path.join(args.scratch, "no-such-tree"), own, "-DZQ_JUCE_PATCH_TREE=no-such-tree")
    assert code != 0 and 'No JUCE patches for the tree "no-such-tree"' in " ".join(out.split()), out

    # No patch: the system's modules as they are, and no copy.
    build = os.path.join(args.scratch, "unpatched")
    code, out = configure(args, build, patch_folder(args, "none", []))
    assert code == 0, out
    assert modules_of(build) == [SYSTEM_MODULES, SYSTEM_MODULES], modules_of(build)
    assert not os.path.exists(os.path.join(build, "juce")), "a tree with no patch made a copy"
    print("no patch: the system's modules, no copy")


if __name__ == "__main__":
    try:
        main()
    except AssertionError as e:
        print("FAILED:", e)
        sys.exit(1)
