"""The layering check on small trees: what it finds, what it lets through, and the
target graph it reads from a configured CMake project."""

import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.normpath(os.path.join(HERE, "..", "..", "scripts", "check-layering.py"))
spec = importlib.util.spec_from_file_location("check_layering", SCRIPT)
layering = importlib.util.module_from_spec(spec)
spec.loader.exec_module(layering)
Target, Model = layering.Target, layering.Model


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def lib(name, *sources, folder=None):
    folders = {folder} if folder else {os.path.dirname(s) for s in sources}
    return Target(name, "library", folders, set(sources))


def exe(name, *sources):
    return Target(name, "executable", {os.path.dirname(s) for s in sources}, set(sources))


def inc(*paths):
    return "".join(f'#include "{p}"\n' for p in paths)


# Every case: the files, the targets, what each links, and a piece of each expected
# finding (none: the tree passes).
A = lib("engine_a", "engine/a/A.cpp")
B = lib("shell_b", "shell/b/B.cpp")
M = lib("framework_m", "framework/m/M.cpp")
BASE = {"engine/a/A.h": "", "engine/a/A.cpp": inc("engine/a/A.h"), "framework/m/M.h": "",
        "framework/m/M.cpp": inc("framework/m/M.h")}
CASES = [
    ("an include of a linked target",
     {**BASE, "shell/b/B.cpp": inc("engine/a/A.h", "vector")}, [A, B], {"shell_b": {"engine_a"}}, []),
    ("an include of a target linked through another",
     {**BASE, "shell/b/B.cpp": inc("engine/a/A.h")}, [A, B, M],
     {"shell_b": {"framework_m"}, "framework_m": {"engine_a"}}, []),
    ("an include of a target not linked names the file, the line and both targets",
     {**BASE, "shell/b/B.cpp": "// one\n" + inc("engine/a/A.h")}, [A, B], {},
     ["shell/b/B.cpp:2: includes engine/a/A.h of engine_a, which is not linked by the including target (shell_b)"]),
    ("a header of the including target's own folder",
     {**BASE, "shell/b/B.h": inc("engine/a/A.h"), "shell/b/B.cpp": inc("shell/b/B.h")}, [A, B], {},
     ["shell/b/B.h:1: includes engine/a/A.h of engine_a"]),
    ("an upward link",
     {**BASE, "shell/b/B.cpp": ""}, [A, B], {"engine_a": {"shell_b"}},
     ["upward link: engine_a (engine/platform) links shell_b (shell/render/battle/ui/device)"]),
    ("a link within one level",
     {**BASE, "shell/b/B.cpp": "", "ui/c/C.cpp": ""}, [B, lib("ui_c", "ui/c/C.cpp")], {"ui_c": {"shell_b"}}, []),
    ("a target cycle lists its targets",
     {**BASE, "shell/b/B.cpp": "", "ui/c/C.cpp": ""}, [B, lib("ui_c", "ui/c/C.cpp")],
     {"ui_c": {"shell_b"}, "shell_b": {"ui_c"}}, ["target cycle: shell_b -> ui_c -> shell_b"]),
    ("a test fixture header is checked as part of the test that includes it",
     {**BASE, "tests/t/Fixture.h": inc("framework/m/M.h"), "tests/t/T.cpp": inc("tests/t/Fixture.h")},
     [A, M, exe("t_tests", "tests/t/T.cpp")], {"t_tests": {"engine_a"}},
     ["tests/t/Fixture.h:1: includes framework/m/M.h of framework_m, which is not linked by the including "
      "target (t_tests, through tests/t/T.cpp -> tests/t/Fixture.h)"]),
    ("a header in a folder of no target belongs to the library of the nearest parent folder",
     {"binding/w/Shared.h": "", "binding/w/x/X.cpp": inc("binding/w/Shared.h")},
     [lib("binding_w", folder="binding/w"), lib("binding_w_x", "binding/w/x/X.cpp")], {},
     ["binding/w/x/X.cpp:1: includes binding/w/Shared.h of binding_w"]),
    ("two pieces of one target that include each other",
     {"shell/b/P.h": "", "shell/b/P.cpp": inc("shell/b/P.h", "shell/b/Q.h"), "shell/b/Q.h": "",
      "shell/b/Q.cpp": inc("shell/b/Q.h", "shell/b/P.h"), "shell/b/B.cpp": ""},
     [lib("shell_b", "shell/b/P.cpp", "shell/b/Q.cpp")], {},
     ["include cycle: shell/b/P -> shell/b/Q -> shell/b/P (shell/b/P.cpp includes shell/b/Q.h; "
      "shell/b/Q.cpp includes shell/b/P.h)"]),
    ("a target whose folder has no level",
     {"misc/x/X.cpp": ""}, [lib("misc_x", "misc/x/X.cpp")], {}, ["target misc_x has sources in misc/x, a folder of no level"]),
]


class CheckTest(unittest.TestCase):
    def test_cases(self):
        for name, files, targets, links, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, files)
                model = Model({t.name: t for t in targets}, {t.name: set(links.get(t.name, ())) for t in targets})
                findings = layering.check(root, model, known_cycle_folders={})
                self.assertEqual(len(findings), len(expected), findings)
                for piece, finding in zip(expected, findings):
                    self.assertIn(piece, finding)

    def test_a_cycle_inside_a_known_folder_passes_and_only_there(self):
        files = {"shell/b/P.h": "", "shell/b/P.cpp": inc("shell/b/Q.h"), "shell/b/Q.h": "",
                 "shell/b/Q.cpp": inc("shell/b/P.h"), "ui/c/R.h": inc("shell/b/P.h"), "ui/c/R.cpp": ""}
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, files)
            targets = [lib("shell_b", "shell/b/P.cpp", "shell/b/Q.cpp")]
            model = Model({t.name: t for t in targets}, {"shell_b": set()})
            self.assertEqual(layering.check(root, model, known_cycle_folders={"shell/b": "one idea"}), [])
            self.assertEqual(len(layering.check(root, model, known_cycle_folders={"ui/c": "other"})), 1)


PROJECT = {
    "CMakeLists.txt": """cmake_minimum_required(VERSION 3.25)
project(Mini CXX)
foreach(dir engine/a engine/i shell/b tests/t)
  add_subdirectory(${dir})
endforeach()
""",
    "engine/a/CMakeLists.txt": "add_library(engine_a STATIC A.cpp)\ntarget_include_directories(engine_a PUBLIC ${PROJECT_SOURCE_DIR})\n",
    "engine/a/A.h": "#pragma once\ninline int a() { return 1; }\n",
    "engine/a/A.cpp": inc("engine/a/A.h", "shell/b/B.h"),
    "engine/i/CMakeLists.txt": "add_library(engine_i INTERFACE)\n",
    "engine/i/I.h": "#pragma once\n",
    "shell/b/CMakeLists.txt": "add_library(shell_b STATIC B.cpp)\ntarget_link_libraries(shell_b PRIVATE engine_a engine_i)\n",
    "shell/b/B.h": "#pragma once\n",
    "shell/b/B.cpp": inc("shell/b/B.h", "engine/i/I.h"),
    "tests/t/CMakeLists.txt": "add_executable(t_tests T.cpp)\ntarget_link_libraries(t_tests PRIVATE shell_b)\n",
    "tests/t/T.cpp": inc("engine/a/A.h") + "int main() { return a() - 1; }\n",
}


@unittest.skipUnless(shutil.which("cmake") and shutil.which("ninja"), "needs cmake and ninja")
class BuildTreeTest(unittest.TestCase):
    def test_reads_the_target_graph_and_fails_with_the_findings(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, PROJECT)
            build = os.path.join(root, "build")
            subprocess.run(["cmake", "-S", root, "-B", build, "-G", "Ninja"], check=True, capture_output=True)
            layering.export_graph(build)
            model = layering.read_build(root, build)
            self.assertEqual(sorted(model.targets), ["engine_a", "engine_i", "shell_b", "t_tests"])
            self.assertEqual(model.targets["engine_i"].folders, {"engine/i"})
            self.assertEqual(model.targets["shell_b"].sources, {"shell/b/B.cpp"})
            self.assertEqual(model.targets["t_tests"].kind, "executable")
            self.assertEqual(model.links, {"engine_a": set(), "engine_i": set(), "shell_b": {"engine_a", "engine_i"},
                                           "t_tests": {"shell_b"}})

            run = subprocess.run([sys.executable, "-B", SCRIPT, build], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stderr)
            self.assertIn("engine/a/A.cpp:2: includes shell/b/B.h of shell_b, which is not linked by the "
                          "including target (engine_a)", run.stderr)
            self.assertEqual(run.stderr.count("check-layering: "), 2, run.stderr)  # the finding and the summary


if __name__ == "__main__":
    unittest.main()
