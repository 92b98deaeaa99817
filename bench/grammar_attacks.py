#!/usr/bin/env python3
"""Hostile grammar and settings files against jacassine-grammar: time and peak memory of each.

The slow rows of the table of attacks (the quick ones are ctest's, in tests/robustness): figures,
not pass or fail. Usage: bench/grammar_attacks.py [TOOL]
"""
import itertools
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/linux/bin/jacassine-grammar")
SAMPLE = os.path.join(ROOT, "data/jacassine.gra")
LIMIT = 16 << 20  # the reader's limit on a grammar file


def run(args):
    """Seconds and peak resident memory (MB) of one run of the tool, its output thrown away."""
    # Through GNU time: a child of this script would count the script's own memory in its peak.
    with tempfile.NamedTemporaryFile("r") as figures:
        # An attack that still works (a build from before the limits) is stopped after a minute.
        status = subprocess.call(
            ["/usr/bin/time", "-q", "-f", "%e %M", "-o", figures.name, "timeout", "-s", "KILL",
             "60", TOOL] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seconds, kilobytes = figures.read().split()[-2:]
    return float(seconds), int(kilobytes) / 1024, status


def fnv_colliding_names(blocks, bits=20):
    """2^blocks header names whose 32-bit FNV-1a hashes share their low `bits` bits: pairs of
    four-letter blocks that collide from the same state, chained (a hash whose low bits depend
    only on low bits cannot tell the chains apart)."""
    mask = (1 << bits) - 1

    def feed(h, data):
        for b in data:
            h = ((h ^ b) * 16777619) & 0xFFFFFFFF
        return h

    h = feed(2166136261, b"[")
    pairs = []
    for _ in range(blocks):
        seen = {}
        for combo in itertools.product(b"abcdefghijklmnopqrstuvwxyz", repeat=4):
            block = bytes(combo)
            low = feed(h, block) & mask
            if low in seen:
                pairs.append((seen[low], block))
                break
            seen[low] = block
        h = feed(h, pairs[-1][0])
    return [b"[" + b"".join(choice) + b"]" for choice in itertools.product(*pairs)]


def rules_grammar(names):
    return b"[Phrase]\n " + names[-1] + b"\n" + b"".join(n + b'\n "x"\n' for n in names) + b";\n"


def rows(folder):
    def write(name, data):
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    crafted = fnv_colliding_names(16)
    width = len(crafted[0]) - 2
    plain = [b"[r%0*d]" % (width - 1, i) for i in range(len(crafted))]
    yield "load, crafted header names (old hash's collisions)", ["sample", write(
        "crafted.gra", rules_grammar(crafted)), "-n", "1"]
    yield "load, as many ordinary header names", ["sample", write(
        "plain.gra", rules_grammar(plain)), "-n", "1"]

    empty = write("empty.gra", b'[Phrase]\n "x"\n' + b"\n" * (5 << 20) + b";")
    yield "check, 5 MB of empty lines (one warning a line)", ["check", empty]
    chain = b"".join(b'[r%d]\n [r%d]+[r%d]+"x"\n' % (i, i + 1, i + 2) for i in range(480000))
    yield "check, 15 MB of rules", ["check", write(
        "rules.gra", b"[Phrase]\n [r0]\n" + chain + b'[r480000]\n "a"\n[r480001]\n "b"\n;')]
    yield "check, 8 MB of references to a missing rule", ["check", write(
        "missing.gra", b"[Phrase]\n " + b"[Zz]+" * ((8 << 20) // 5) + b'"x"\n;')]
    yield "check, a literal of 8 MB of slashes", ["check", write(
        "slashes.gra", b'[Phrase]\n "' + b"a/" * (4 << 20) + b'"\n;')]
    yield "check, the sample grammar", ["check", SAMPLE]

    literal = b"x le/l' 'homme " * ((LIMIT - 64) // 15)
    yield "sample, one alternative at the limit", ["sample", write(
        "one.gra", b'[Phrase]\n "' + literal + b'"\n;'), "-n", "1"]
    big = write("big.gra", b'[Phrase]\n "x')
    os.truncate(big, 200 << 20)
    yield "sample, one 200 MB alternative (refused)", ["sample", big, "-n", "1"]
    yield "sample, /dev/zero (refused)", ["sample", "/dev/zero", "-n", "1"]
    fifo = os.path.join(folder, "fifo.gra")
    os.mkfifo(fifo)
    yield "check, a FIFO nobody writes to (refused)", ["check", fifo]


def main():
    with tempfile.TemporaryDirectory(prefix="jacassine-attacks-") as folder:
        print("%-52s %9s %9s %9s %6s" % ("attack", "input MB", "seconds", "peak MB", "status"))
        for what, args in rows(folder):
            path = args[1]
            size = os.path.getsize(path) if os.path.isfile(path) else 0
            seconds, peak, status = run(args)
            print("%-52s %9.1f %9.2f %9.1f %6d" % (what, size / (1 << 20), seconds, peak, status))


if __name__ == "__main__":
    main()
