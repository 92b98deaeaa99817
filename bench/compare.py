#!/usr/bin/env python3
"""Sentences per second of jacassine-grammar sample beside two other random-sentence generators.

Writes one benchmark grammar in three formats (ours, PolyGen's, Tracery's JSON), has each program
make the same number of sentences into /dev/null, and prints sentences per second and the ratios.
Each is timed from start to exit, best of --repeat runs. Ours includes the finishing pass.

Needs: polygen (Debian package), node and npm, which it installs when they are missing
(scripts/install-deps.sh --bench); Tracery (npm package tracery-grammar) is installed into
build/tracery on first use, never into the repo.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The benchmark grammar, shaped like the shipped sample grammar: about 60 rules and 1,500
# distinct words, word lists of 20 to 80 entries under rules that nest four or five deep. An
# alternative is a list of words and rule names (names start with a capital); words are joined
# with spaces, and "." and "," are glued to what comes before.
def make_grammar(scale=1.0):
    import random
    rng = random.Random(7)
    syllables = ("ba be bi bo bu ca ce ci co cu da de di do du fa fe fi fo la le li lo lu "
                 "ma me mi mo mu na ne ni no pa pe pi po ra re ri ro ru sa se si so ta te "
                 "ti to tu va ve vi vo cha che chi gron plu bri tra quo").split()
    seen = set()

    def words(count, ending=""):
        count = max(2, round(count * scale))
        out = []
        while len(out) < count:
            w = "".join(rng.choice(syllables) for _ in range(rng.randint(2, 3))) + ending
            if w not in seen:
                seen.add(w)
                out.append(w)
        return [[w] for w in out]

    g = {
        "S": [["Sujet", "VerbeT", "Objet", "."], ["Sujet", "Intrans", "Lieu", "."],
              ["Moment", ",", "Sujet", "VerbeT", "Objet", "."],
              ["Sujet", "et", "Sujet", "VerbeP", "Objet", "Lieu", "."],
              ["Sujet", "Intrans", "Sub", "."], ["Question"], ["Exclam"], ["Dialogue"],
              ["Sujet", "VerbeT", "Compte", "Moment", "."],
              ["selon", "Prenom", ",", "Sujet", "Intrans", "Adverbe", "."],
              ["Lieu", ",", "Sujet", "VerbeT", "Objet", "Sub", "."],
              ["Sujet", "Intrans", "Adverbe", "."]],
        "Sujet": [["GNM"], ["GNF"], ["Prenom"], ["Prenom", ",", "Metier", "de", "Ville", ","],
                  ["GNM", "Couleur"], ["GNF", "Couleur"]],
        "GNM": [["DetM", "NomM"], ["DetM", "NomM", "AdjM"], ["DetM", "AdjM", "NomM"],
                ["DetM", "Metier"]],
        "GNF": [["DetF", "NomF"], ["DetF", "NomF", "AdjF"], ["DetF", "AdjF", "NomF"],
                ["DetF", "Animal"]],
        "DetM": [[w] for w in "le un ce mon ton son notre votre".split()],
        "DetF": [[w] for w in "la une cette ma ta sa notre votre".split()],
        "NomM": [["NomM1"], ["NomM2"], ["NomM3"], ["NomM4"]],
        "NomF": [["NomF1"], ["NomF2"], ["NomF3"], ["NomF4"]],
        "AdjM": [["AdjM1"], ["AdjM2"], ["AdjM3"]], "AdjF": [["AdjF1"], ["AdjF2"], ["AdjF3"]],
        "VerbeT": [["VerbeT1"], ["VerbeT2"], ["VerbeT3"], ["VerbeT4"]],
        "VerbeP": [["VerbeP1"], ["VerbeP2"], ["VerbeP3"]],
        "Intrans": [["Intrans1"], ["Intrans2"], ["Intrans3"]],
        "Objet": [["GNM"], ["GNF"], ["Prenom"], ["GNM", "de", "Prenom"], ["Compte"]],
        "Lieu": [["dans", "GNM"], ["sous", "GNF"], ["à", "Ville"], ["près", "de", "Prenom"],
                 ["au", "bord", "de", "GNF"]],
        "Moment": [["Temps"], ["ce", "Temps", "-", "là"], ["chaque", "Temps"],
                   ["depuis", "Nombre", "Temps"]],
        "Sub": [["parce", "que", "Sujet", "Intrans"], ["quand", "Sujet", "VerbeT", "Objet"],
                ["pendant", "que", "Sujet", "Intrans", "Adverbe"], ["comme", "GNM", "AdjM"]],
        "Question": [["pourquoi", "Sujet", "Intrans", "-t-il", "?"],
                     ["qui", "VerbeT", "Objet", "Lieu", "?"],
                     ["est-ce", "que", "Sujet", "VerbeT", "Objet", "?"]],
        "Exclam": [["Interj", "!", "Sujet", "Intrans", "Adverbe", "!"],
                   ["quel", "NomM", "AdjM", "!"], ["quelle", "NomF", "AdjF", "!"]],
        "Dialogue": [["«", "Interj", "!", "»", ",", "dit", "Prenom", "."],
                     ["«", "Sujet", "VerbeT", "Objet", "»", ",", "murmure", "GNF", "."]],
        "Compte": [["Nombre", "Animal"], ["Nombre", "Metier", "AdjM"]],
    }
    for i in range(1, 5):
        g[f"NomM{i}"] = words(50)
        g[f"NomF{i}"] = words(50, "e")
        g[f"VerbeT{i}"] = words(40, "e")
    for i in range(1, 4):
        g[f"AdjM{i}"] = words(30, "al")
        g[f"AdjF{i}"] = words(30, "ale")
        g[f"VerbeP{i}"] = words(40, "ent")
        g[f"Intrans{i}"] = words(40, "it")
    for name, count, ending in (("Prenom", 80, "o"), ("Ville", 80, "ville"), ("Adverbe", 80, "ment"),
                                ("Metier", 60, "eur"), ("Animal", 60, "on"), ("Couleur", 40, "âtre"),
                                ("Nombre", 30, "ante"), ("Temps", 50, "ier"), ("Interj", 40, "h")):
        g[name] = words(count, ending)
    return g


GRAMMAR = make_grammar()  # --short-lists replaces it
GLUED = {".", ","}


def is_rule(token):
    return token[0].isupper() and token in GRAMMAR


def ours():
    lines = ["; Benchmark grammar (bench/compare.py)"]
    for name, alternatives in GRAMMAR.items():
        lines.append("[Phrase]" if name == "S" else f"[{name}]")
        for alternative in alternatives:
            items = []
            for i, token in enumerate(alternative):
                if token not in GLUED and i > 0:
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
            alts.append(" ".join(t if is_rule(t) else
                                 ("^ " if t in GLUED else "") + json.dumps(t, ensure_ascii=False)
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
                if token not in GLUED and i > 0:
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


def install_peers():
    """The other generators' programs, from Debian, the first time this runs on a machine."""
    if not all(shutil.which(p) or os.path.exists(f"/usr/games/{p}") for p in ("polygen", "node", "npm")):
        subprocess.run([os.path.join(ROOT, "scripts/install-deps.sh"), "--bench"], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", default=os.path.join(ROOT, "build/linux/bin/jacassine-grammar"))
    parser.add_argument("-n", type=int, default=200_000)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--work", default=os.path.join(ROOT, "build/bench-compare"))
    parser.add_argument("--short-lists", action="store_true",
                        help="word lists a fifth as long (PolyGen's time grows with the length of a "
                             "rule's list, ours does not)")
    args = parser.parse_args()
    if args.short_lists:
        global GRAMMAR
        GRAMMAR = make_grammar(0.2)

    install_peers()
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
        text = text.decode("cp1252" if few[0] == args.tool else "utf-8")
        print(f"{name}: " + " | ".join(text.splitlines()))
    words = {w for alternatives in GRAMMAR.values() for a in alternatives for w in a if not is_rule(w)}
    print(f"benchmark grammar: {len(GRAMMAR)} rules, {len(words)} distinct words")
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
