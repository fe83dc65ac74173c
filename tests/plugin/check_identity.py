#!/usr/bin/env python3
"""Loads the built plug-in through the render host and checks what a host sees."""

import argparse
import subprocess
import sys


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


def main():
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
    if failures:
        print("\n".join(failures))
        print("--- render --info said:")
        print("\n".join("%s: %s" % kv for kv in info.items()))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
