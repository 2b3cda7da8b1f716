#!/usr/bin/env python3
"""Checks that the Lua wrappers stay findable: one wrapper per file, named after it.

    python3 scripts/check-wrappers.py [ROOT]     (default: the repository this script is in)

Under ROOT/binding/wraps it fails (exit 1) when:
  - a .cpp outside a folder binding/wraps/<area>/ (only those folders are built);
  - a .cpp that defines no wrapper or more than one, or one not named like the file
    (Game_MsgHandlerWrap lives in Game_MsgHandlerWrap.cpp);
  - a header that defines a wrapper (a header holds what the wrappers of its folder share);
  - a wrapper that has no line in binding/wraps/WrapList.inc, or a line there whose
    wrapper no file defines, or a wrapper listed twice.
A wrapper is defined by VELMORA_LUA_WRAPPER(Name, ...), or, where its Register does more
than register the table, by VELMORA_DECLARE_LUA_WRAP(Name) and its own Register.
Every finding names the file.
"""

import os
import re
import sys

WRAPS = os.path.join("binding", "wraps")
WRAP_LIST = os.path.join(WRAPS, "WrapList.inc")
SOURCE = (".cpp", ".cc")
HEADER = (".h", ".hpp", ".inc", ".ipp")

DEFINITION = re.compile(r"^\s*(?:VELMORA_LUA_WRAPPER\(\s*(\w+)\s*,|VELMORA_DECLARE_LUA_WRAP\(\s*(\w+)\s*\))")
LISTED = re.compile(r'^\s*VELMORA_LUA_(?:WRAP|PRELOAD)\(\s*"[^"]*"\s*,\s*(\w+)\s*[,)]')


def without_comments(text):
    """The text with its comments blanked out (line numbers kept)."""
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def definitions(path):
    """[(line number, wrapper name)] that the file defines."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = without_comments(f.read())
    found = []
    for number, line in enumerate(text.split("\n"), 1):
        m = DEFINITION.match(line)
        if m:
            found.append((number, m.group(1) or m.group(2)))
    return found


def listed(path):
    """[(line number, wrapper name)] that WrapList.inc registers."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = without_comments(f.read())
    return [(n, m.group(1)) for n, line in enumerate(text.split("\n"), 1) if (m := LISTED.match(line))]


def check(root):
    """Every finding as one line of text; none when the rule holds."""
    findings = []
    defined = {}  # wrapper name -> file that defines it
    top = os.path.join(root, WRAPS)
    for folder, dirs, files in os.walk(top):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in sorted(files):
            full = os.path.join(folder, name)
            path = os.path.relpath(full, root)
            stem, suffix = os.path.splitext(name)
            if suffix in HEADER:
                for number, wrapper in definitions(full):
                    findings.append(f"{path}:{number}: defines {wrapper} in a header; "
                                    f"give it its own file {wrapper}.cpp")
                continue
            if suffix not in SOURCE:
                continue
            if os.path.dirname(os.path.relpath(full, top)) == "":
                findings.append(f"{path}: a wrapper file belongs in a folder binding/wraps/<area>/")
            found = definitions(full)
            if not found:
                findings.append(f"{path}: defines no wrapper; a helper the folder's wrappers share "
                                "goes in a header of the folder")
            elif len(found) > 1:
                names = ", ".join(w for _, w in found)
                findings.append(f"{path}: defines {len(found)} wrappers ({names}); one file per wrapper, "
                                "named after it")
            for number, wrapper in found:
                if wrapper in defined:
                    findings.append(f"{path}:{number}: {wrapper} is defined in {defined[wrapper]} too")
                    continue
                defined[wrapper] = path
                if len(found) == 1 and wrapper != stem:
                    findings.append(f"{path}:{number}: defines {wrapper}; name the file {wrapper}{suffix}")

    wrap_list = os.path.join(root, WRAP_LIST)
    registered = {}
    for number, wrapper in listed(wrap_list) if os.path.isfile(wrap_list) else []:
        if wrapper in registered:
            findings.append(f"{WRAP_LIST}:{number}: {wrapper} is listed already (line {registered[wrapper]})")
            continue
        registered[wrapper] = number
        if wrapper not in defined:
            findings.append(f"{WRAP_LIST}:{number}: no file under {WRAPS} defines {wrapper}")
    for wrapper, path in sorted(defined.items()):
        if wrapper not in registered:
            findings.append(f"{path}: {wrapper} has no line in {WRAP_LIST}")
    return findings


def main(argv):
    here = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    root = os.path.abspath(argv[1] if len(argv) > 1 else here)
    findings = check(root)
    for line in findings:
        print("check-wrappers: " + line, file=sys.stderr)
    if findings:
        print(f"check-wrappers: {len(findings)} finding(s)", file=sys.stderr)
        return 1
    print("check-wrappers: one wrapper per file, each named after its wrapper and listed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
