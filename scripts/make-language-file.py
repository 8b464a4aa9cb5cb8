#!/usr/bin/env python3
"""Writes data/SPRACHEN.TXT from the readable sources in data/texts/.

Each source (de.txt, en.txt, nl.txt; UTF-8) holds 400 lines "NNN<TAB>text" for the
texts 000 to 399 in order. A text that must end in blanks is closed with "|", which
is dropped (editors and reviews lose trailing blanks otherwise). The language file
holds the three blocks in that order, each line a 6-character prefix and the text,
in code page 437 with CR LF.

Usage: scripts/make-language-file.py write | --check
  write    writes data/SPRACHEN.TXT from the sources.
  --check  only verifies that data/SPRACHEN.TXT matches the sources (exit 1 if not).
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = [("de.txt", "D"), ("en.txt", "E"), ("nl.txt", "N")]
TEXT_COUNT = 400
MAX_TEXT = 65
OUTPUT = ROOT / "data" / "SPRACHEN.TXT"


def read_source(path):
    lines = path.read_text(encoding="utf-8").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) != TEXT_COUNT:
        sys.exit(f"{path}: {len(lines)} lines, expected {TEXT_COUNT}")
    texts = []
    for n, line in enumerate(lines):
        number, sep, text = line.partition("\t")
        if sep != "\t" or number != f"{n:03d}":
            sys.exit(f"{path}:{n + 1}: expected '{n:03d}<TAB>text'")
        if text.endswith("|"):
            text = text[:-1]
        elif text != text.rstrip():
            sys.exit(f"{path}:{n + 1}: trailing blank without closing '|'")
        try:
            encoded = text.encode("cp437")
        except UnicodeEncodeError as err:
            sys.exit(f"{path}:{n + 1}: not in code page 437: {err}")
        if len(encoded) > MAX_TEXT:
            sys.exit(f"{path}:{n + 1}: {len(encoded)} characters, at most {MAX_TEXT}")
        if any(b < 0x20 or b == 0x7F for b in encoded):
            sys.exit(f"{path}:{n + 1}: control character")
        texts.append(encoded)
    return texts


def build():
    out = bytearray()
    for name, letter in SOURCES:
        for n, text in enumerate(read_source(ROOT / "data" / "texts" / name)):
            out += f"{letter}{n:03d}: ".encode("ascii") + text + b"\r\n"
    return bytes(out)


USAGE = "usage: scripts/make-language-file.py write | --check"


def main():
    args = sys.argv[1:]
    if args in (["-h"], ["--help"]):
        print(__doc__.strip())
        return
    if args not in (["write"], ["--check"]):
        sys.exit(USAGE)
    data = build()
    if args == ["--check"]:
        if not OUTPUT.exists() or OUTPUT.read_bytes() != data:
            sys.exit(f"{OUTPUT} is out of date; run {sys.argv[0]} write")
        return
    OUTPUT.write_bytes(data)
    print(f"wrote {OUTPUT} ({len(data)} bytes)")


if __name__ == "__main__":
    main()
