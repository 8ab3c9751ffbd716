#!/bin/sh
# Times the RTF converter (build/bench/rtf2html) against `unrtf --html --nopict`
# with hyperfine on five generated 10 MB documents: plain paragraphs, formatting
# runs, escaped text (\'xx and \u), tables, and an office-style document.
# Usage: bench/rtf-compare.sh [build folder]
set -e
build=${1:-build}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make-rtf-samples.py" "$work"
for f in paragraphs runs escapes tables office; do
    echo "== $f.rtf ($(du -h "$work/$f.rtf" | cut -f1))"
    hyperfine --warmup 1 --runs 5 --style basic \
        "$build/bench/rtf2html $work/$f.rtf > /dev/null" \
        "unrtf --html --nopict $work/$f.rtf > /dev/null"
done
