"""The wrapper file check on small trees, and on this repository's own wrappers."""

import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-wrappers.py")
spec = importlib.util.spec_from_file_location("check_wrappers", SCRIPT)
wrappers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(wrappers)


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, "binding", "wraps", path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def wrap(name):
    return f"VELMORA_LUA_WRAPPER({name},\n  Lua::StaticLib<\"Game.X\">)\n"


def listing(*names):
    return "// Module Game\n" + "".join(f'VELMORA_LUA_WRAP("Game", {n})\n' for n in names)


# Every case: the files under binding/wraps, and a piece of each expected finding (none: it passes).
DECLARED = ("namespace { using T = Lua::Class<A, void, \"Game.A\">; }\n"
            "VELMORA_DECLARE_LUA_WRAP(Game_AWrap);\n"
            "void Game_AWrap::Register(Lua::LuaState& L) { T::Register(L); }\n")
CASES = [
    ("one wrapper per file, a shared header, a preloaded and a declared wrapper",
     {"WrapList.inc": listing("Game_AWrap") + 'VELMORA_LUA_PRELOAD("Game.B", Game_BWrap, B)\n',
      "a/Game_AWrap.cpp": '#include "binding/wraps/a/ALua.h"\n' + DECLARED,
      "a/ALua.h": "#pragma once\n// VELMORA_LUA_WRAPPER(Game_CWrap, ...) in a comment defines nothing\n",
      "a/Game_BWrap.cpp": "// The B.\n" + wrap("Game_BWrap"), "a/CMakeLists.txt": ""},
     []),
    ("two wrappers in one file",
     {"WrapList.inc": listing("Game_AWrap", "Game_BWrap"), "a/Game_AWrap.cpp": wrap("Game_AWrap") + "\n" + wrap("Game_BWrap")},
     ["a/Game_AWrap.cpp: defines 2 wrappers (Game_AWrap, Game_BWrap)"]),
    ("a file named after something else",
     {"WrapList.inc": listing("Game_AWrap"), "a/AWraps.cpp": DECLARED},
     ["a/AWraps.cpp:2: defines Game_AWrap; name the file Game_AWrap.cpp"]),
    ("a source file with no wrapper, a wrapper in a header, one outside an area folder",
     {"WrapList.inc": listing("Game_AWrap", "Game_BWrap"), "a/Helpers.cpp": "int x;\n",
      "a/Game_AWrap.h": wrap("Game_AWrap"), "Game_BWrap.cpp": wrap("Game_BWrap")},
     ["Game_BWrap.cpp: a wrapper file belongs in a folder binding/wraps/<area>/",
      "a/Game_AWrap.h:1: defines Game_AWrap in a header",
      "a/Helpers.cpp: defines no wrapper",
      "WrapList.inc:2: no file under binding/wraps defines Game_AWrap"]),
    ("a wrapper not listed, a listed one that no file defines, one listed twice, one defined twice",
     {"WrapList.inc": listing("Game_AWrap", "Game_CWrap", "Game_AWrap"), "a/Game_AWrap.cpp": wrap("Game_AWrap"),
      "a/Game_BWrap.cpp": wrap("Game_BWrap"), "b/Game_BWrap.cpp": wrap("Game_BWrap")},
     ["b/Game_BWrap.cpp:1: Game_BWrap is defined in binding/wraps/a/Game_BWrap.cpp too",
      "WrapList.inc:3: no file under binding/wraps defines Game_CWrap",
      "WrapList.inc:4: Game_AWrap is listed already (line 2)",
      "a/Game_BWrap.cpp: Game_BWrap has no line in binding/wraps/WrapList.inc"]),
]


class CheckTest(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, files)
                findings = wrappers.check(root)
                self.assertEqual(len(findings), len(expected), findings)
                for piece, finding in zip(expected, findings):
                    self.assertIn(piece, finding)

    def test_the_repository_keeps_one_wrapper_per_file(self):
        run = subprocess.run([sys.executable, "-B", SCRIPT, ROOT], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    unittest.main()
