#!/usr/bin/env python3
"""Writes the five 10 MB RTF documents of bench/rtf-compare.sh into a folder."""
import os
import random
import sys

SIZE = 10 * 1024 * 1024
WORDS = ("Turnier Anmeldung Spieler Blinds Level Pause Gewinn Punkte Tisch Sitz "
         "Bestätigung Rückfrage Größe Übersicht").split()
HEAD = r"{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}}" \
       r"{\colortbl;\red255\green0\blue0;\red0\green128\blue0;}" + "\n"


def word(rng):
    w = rng.choice(WORDS)
    return "".join(c if ord(c) < 128 else "\\'%02x" % ord(c.encode("cp1252")) for c in w)


def fill(path, piece):
    rng = random.Random(20261213)
    with open(path, "w", encoding="ascii") as f:
        f.write(HEAD)
        written = len(HEAD)
        while written < SIZE:
            s = piece(rng)
            f.write(s)
            written += len(s)
        f.write("}")


def paragraphs(rng):
    return " ".join(word(rng) for _ in range(12)) + "\\par\n"


def runs(rng):
    return "".join("{\\%s %s}" % (rng.choice(["b", "i", "ul", "cf1", "f1", "fs28", "strike"]), word(rng))
                   for _ in range(6)) + " text\\par\n"


def escapes(rng):
    return "".join("\\'%02x\\u%d?" % (rng.randrange(0xa0, 0x100), rng.randrange(0x100, 0x3000))
                   for _ in range(10)) + "\\par\n"


def tables(rng):
    cells = "".join("\\pard\\intbl %s\\cell" % word(rng) for _ in range(4))
    return "\\trowd\\trgaph108\\clbrdrl\\brdrs\\cellx1440\\cellx2880\\cellx4320\\cellx5760" + cells + "\\row\n"


def office(rng):
    return ("\\pard\\plain\\s0\\ql\\sb120\\sa120\\f0\\fs22 {\\rtlch\\ltrch\\loch %s %s} "
            "{\\*\\bkmkstart a}{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt %s}}{\\b\\cf2 %s}\\par\n"
            % (word(rng), word(rng), word(rng), word(rng)))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, piece in (("paragraphs", paragraphs), ("runs", runs), ("escapes", escapes),
                        ("tables", tables), ("office", office)):
        fill(os.path.join(out, name + ".rtf"), piece)


if __name__ == "__main__":
    main()
