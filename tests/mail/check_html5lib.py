#!/usr/bin/python3
"""The converter's pages parsed by html5lib (a conforming HTML parser): no
parse error but the missing doctype, and no element but the converter's own.

    check_html5lib.py SAMPLES_PROGRAM MUTATIONS SEED_FILE...

Runs SAMPLES_PROGRAM into a temporary folder and checks every page in it. A
failing page is reported with the RTF it came from (kept beside it)."""
import os
import subprocess
import sys
import tempfile

import html5lib

# The elements the converter writes; html5lib puts a tbody into every table.
OWN_ELEMENTS = {"html", "head", "meta", "title", "body", "p", "span", "br",
                "table", "tbody", "tr", "td", "img"}
ALLOWED_ERRORS = {"expected-doctype-but-got-start-tag"}


def check(path):
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        return ["not UTF-8: %s" % e]
    parser = html5lib.HTMLParser(namespaceHTMLElements=False)
    tree = parser.parse(text)
    problems = ["%s at %s %s" % (code, pos, vars_ or "")
                for pos, code, vars_ in parser.errors if code not in ALLOWED_ERRORS]
    foreign = sorted({el.tag for el in tree.iter() if isinstance(el.tag, str)} - OWN_ELEMENTS)
    if foreign:
        problems.append("foreign elements: %s" % ", ".join(foreign))
    return problems


def main():
    program, mutations, seeds = sys.argv[1], sys.argv[2], sys.argv[3:]
    failed = 0
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([program, out, mutations] + seeds, check=True)
        pages = sorted(p for p in os.listdir(out) if p.endswith(".html"))
        for page in pages:
            problems = check(os.path.join(out, page))
            if problems:
                failed += 1
                print("%s: %s" % (page, "; ".join(problems[:5])))
                rtf = os.path.join(out, page[:-5] + ".rtf")
                with open(rtf, "rb") as f:
                    print("  from: %r" % f.read()[:400])
        print("%d pages, %d with problems" % (len(pages), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
