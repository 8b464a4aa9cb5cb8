#!/usr/bin/env python3
"""Fails on any include that goes up against the folder order of the README's Layout section.

Folders are ranked in the order the Layout section lists them (src/<folder>/ lines); a file may
include its own folder and any folder listed before it, and nothing else: a call up the order
goes through a hook that app wires.

Usage: scripts/check-includes.py [ROOT]   (ROOT defaults to the repository)
"""

import pathlib
import re
import sys


def layout(readme):
    text = readme.read_text(encoding="utf-8")
    match = re.search(r"^## Layout\n(.*?)(?=^## |\Z)", text, re.M | re.S)
    if not match:
        sys.exit(f"{readme}: no Layout section")
    section = match.group(1)
    order = re.findall(r"^src/([a-z0-9_-]+)/\s", section, re.M)
    return {folder: rank for rank, folder in enumerate(order)}


def includes(src):
    pattern = re.compile(r'^\s*#\s*include\s+"(([a-z0-9_-]+)/[^"]+)"', re.M)
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h") or path.parent == src:
            continue
        rel = path.relative_to(src).as_posix()
        for match in pattern.finditer(path.read_text(encoding="utf-8", errors="replace")):
            yield rel, rel.split("/")[0], match.group(1), match.group(2)


def main():
    args = sys.argv[1:]
    if len(args) > 1 or (args and args[0].startswith("-")):
        sys.exit(__doc__.strip())
    root = pathlib.Path(args[0]) if args else pathlib.Path(__file__).resolve().parent.parent
    rank = layout(root / "README.md")
    src = root / "src"
    errors = []
    for folder in sorted(p.name for p in src.iterdir() if p.is_dir()):
        if folder not in rank:
            errors.append(f"src/{folder}/ is missing from the README's Layout section")
    for rel, own, header, target in includes(src):
        if own not in rank or target not in rank or rank[target] <= rank[own]:
            continue
        errors.append(f"src/{rel} includes {header}: {target}/ is above {own}/")
    for error in errors:
        print(error, file=sys.stderr)
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
