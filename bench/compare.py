#!/usr/bin/env python3
"""Sentences per second of jacassine-grammar sample beside two other random-sentence generators.

Writes one benchmark grammar in three formats (ours, PolyGen's, Tracery's JSON), has each program
make the same number of sentences into /dev/null, and prints sentences per second and the ratios.
Each is timed from start to exit, best of --repeat runs. Ours includes the finishing pass.

Needs: polygen (Debian package, scripts/install-deps.sh), node and npm; Tracery
(npm package tracery-grammar) is installed into build/tracery on first use, never into the repo.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The benchmark grammar: rule -> alternatives; an alternative is a list of words and rule names
# (names start with a capital). Words are joined with spaces; "." is glued to what comes before.
NOM_M = "chat chien hibou arbre ordinateur facteur boulanger nuage crocodile violon parapluie " \
        "jardinier robot escargot pirate fromage tambour marin dragon professeur".split()
NOM_F = "souris girafe horloge étoile lune rivière fusée sorcière baleine trompette grenouille " \
        "princesse bicyclette tortue machine cerise forêt comète abeille marmite".split()
ADJ_M = "petit grand joli vieux curieux bavard rêveur timide ancien minuscule".split()
ADJ_F = "petite grande jolie vieille curieuse bavarde rêveuse timide ancienne minuscule".split()
PRENOM = "Marcel Josette Albert Lucienne Gaston Huguette Firmin Odette Anatole Simone".split()
VERBE = ("mange regarde attend imite chatouille dessine oublie écoute admire poursuit "
         "réveille console taquine salue invente").split()
VERBE_P = "mangent regardent attendent imitent dessinent oublient écoutent admirent " \
          "poursuivent saluent".split()
INTRANS = "dort chante rêve danse ronfle soupire rit boude".split()

GRAMMAR = {
    "S": [["Sujet", "Verbe", "Complement", "."], ["Sujet", "Intrans", "."],
          ["Sujet", "et", "Sujet", "VerbeP", "Complement", "."],
          ["parfois,", "Sujet", "Intrans", "Lieu", "."]],
    "Sujet": [["DetM", "NomM"], ["DetF", "NomF"], ["DetM", "NomM", "AdjM"],
              ["DetF", "NomF", "AdjF"], ["Prenom"]],
    "Complement": [["DetM", "NomM"], ["DetF", "NomF", "AdjF"], ["Lieu"]],
    "Lieu": [["dans", "DetM", "NomM"], ["sous", "DetF", "NomF"], ["près", "de", "Prenom"]],
    "DetM": [[w] for w in "le un ce mon".split()],
    "DetF": [[w] for w in "la une cette ma".split()],
    "NomM": [[w] for w in NOM_M], "NomF": [[w] for w in NOM_F],
    "AdjM": [[w] for w in ADJ_M], "AdjF": [[w] for w in ADJ_F],
    "Prenom": [[w] for w in PRENOM], "Verbe": [[w] for w in VERBE],
    "VerbeP": [[w] for w in VERBE_P], "Intrans": [[w] for w in INTRANS],
}


def is_rule(token):
    return token[0].isupper() and token in GRAMMAR


def ours():
    lines = ["; Benchmark grammar (bench/compare.py)"]
    for name, alternatives in GRAMMAR.items():
        lines.append("[Phrase]" if name == "S" else f"[{name}]")
        for alternative in alternatives:
            items = []
            for i, token in enumerate(alternative):
                if token != "." and i > 0:
                    items.append('" "')
                items.append(f"[{token}]" if is_rule(token) else f'"{token}"')
            lines.append(" " + "+".join(items))
    lines.append("; end")
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def polygen():
    lines = []
    for name, alternatives in GRAMMAR.items():
        alts = []
        for alternative in alternatives:
            alts.append(" ".join(t if is_rule(t) else ('^ "."' if t == "." else json.dumps(t, ensure_ascii=False))
                                 for t in alternative))
        lines.append(f"{name} ::= " + " | ".join(alts) + " ;")
    return ("\n".join(lines) + "\n").encode("utf-8")


def tracery():
    symbols = {}
    for name, alternatives in GRAMMAR.items():
        out = []
        for alternative in alternatives:
            text = ""
            for i, token in enumerate(alternative):
                if token != "." and i > 0:
                    text += " "
                text += f"#{token}#" if is_rule(token) else token
            out.append(text)
        symbols["origin" if name == "S" else name] = out
    return json.dumps(symbols, ensure_ascii=False).encode("utf-8")


TRACERY_RUNNER = """
const tracery = require(process.argv[2]);
const grammar = tracery.createGrammar(JSON.parse(require('fs').readFileSync(process.argv[3], 'utf8')));
const n = Number(process.argv[4]);
const out = [];
for (let i = 0; i < n; ++i) out.push(grammar.flatten('#origin#'));
process.stdout.write(out.join('\\n') + '\\n');
"""


def ensure_tracery(folder):
    module = os.path.join(folder, "node_modules", "tracery-grammar")
    if not os.path.isdir(module):
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["npm", "install", "--no-save", "--no-audit", "--no-fund", "--prefix", folder,
                        "tracery-grammar"], check=True, stdout=subprocess.DEVNULL)
    return module


def best_time(command, repeat):
    best = None
    for _ in range(repeat):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", default=os.path.join(ROOT, "build/linux/bin/jacassine-grammar"))
    parser.add_argument("-n", type=int, default=200_000)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--work", default=os.path.join(ROOT, "build/bench-compare"))
    args = parser.parse_args()

    os.makedirs(args.work, exist_ok=True)
    files = {}
    for name, maker in (("bench.gra", ours), ("bench.grm", polygen), ("bench.json", tracery)):
        files[name] = os.path.join(args.work, name)
        with open(files[name], "wb") as f:
            f.write(maker())
    polygen_exe = shutil.which("polygen") or "/usr/games/polygen"
    module = ensure_tracery(os.path.join(ROOT, "build/tracery"))
    runner = os.path.join(args.work, "tracery-run.js")
    with open(runner, "w") as f:
        f.write(TRACERY_RUNNER)

    n = str(args.n)
    commands = {
        "jacassine-grammar sample": [args.tool, "sample", files["bench.gra"], "-n", n, "--seed", "1", "--raw"],
        "PolyGen": [polygen_exe, "-X", n, "-seed", "1", files["bench.grm"]],
        "Tracery (node)": ["node", runner, module, files["bench.json"], n],
    }
    for name, command in commands.items():  # a glance at what each one makes
        few = command[:]
        few[few.index(n)] = "3"
        text = subprocess.run(few, check=True, stdout=subprocess.PIPE).stdout
        print(f"{name}: " + " | ".join(text.decode("utf-8", "replace" if name == "PolyGen" else "strict")
                                      if name != "jacassine-grammar sample" else text.decode("cp1252")
                                      for _ in [0]).replace("\n", " | ").rstrip(" |"))
    rates = {}
    for name, command in commands.items():
        seconds = best_time(command, args.repeat)
        rates[name] = args.n / seconds
        print(f"{name:26} {args.n} sentences in {seconds:8.3f} s: {rates[name]:12,.0f} sentences/s")
    ours_rate = rates["jacassine-grammar sample"]
    print(f"ratio to PolyGen: {ours_rate / rates['PolyGen']:8.1f}x (target 100x)")
    print(f"ratio to Tracery: {ours_rate / rates['Tracery (node)']:8.1f}x (target 50x)")


if __name__ == "__main__":
    sys.exit(main())
