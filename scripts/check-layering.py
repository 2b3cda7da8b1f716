#!/usr/bin/env python3
"""Checks that the libraries depend on one another in one direction only.

    python3 scripts/check-layering.py [BUILD_DIR]     (default: build/debug)

BUILD_DIR must be configured already; the sources checked are the ones it was
configured from. The script asks CMake for the target graph of that tree (it re-runs
the configure step with --graphviz and CMake's file API), reads every #include of the
sources, and fails (exit 1) when:
  - the libraries' link graph has a cycle;
  - a target links one of a higher level (the levels are LEVELS below, bottom first,
    the same list as in DEVELOPERS.md);
  - a file includes a header of a target that its own target does not link, directly
    or through the targets it links;
  - two pieces of code include each other (a piece is a header with its .cpp), even
    inside one target.
Every finding names the file or the targets involved.

A header belongs to the library whose sources share its folder (or the nearest parent
folder that has one). Headers in folders that hold only executables (test fixtures,
benchmark helpers) belong to whoever includes them: their own includes are checked
as the includer's.
"""

import json
import os
import re
import subprocess
import sys
from dataclasses import dataclass, field

# Bottom first. A target may link targets of its own level or of lower ones.
LEVELS = [
    ("engine", "platform"),
    ("framework",),
    ("shell", "render", "battle", "ui", "device"),
    ("binding",),
    ("app", "tools", "examples", "tests", "bench", "fuzz"),
]

# Folders whose pieces already know each other in a circle, each one idea spread over
# a few files. A cycle inside one of these folders is let through; anywhere else it
# fails. The list only ever shrinks: take a folder out once its cycle is gone.
KNOWN_CYCLE_FOLDERS = {
    "engine/core": "the object model: objects, components, game objects, transforms, routines, the world",
    "engine/animation": "the animator and its controller",
    "platform/java": "the Java VM stand-in and the values it passes",
    "device/channel": "the channel agent and its Android side",
    "shell/lua": "the script loader and its asset source",
    "shell/scene": "scene switching and the level pool: a scene takes its levels from the pool, a level reads its cache settings from the scene manager",
    "ui/canvas": "the UI manager and its ordered canvases",
}

SOURCE_SUFFIXES = (".h", ".hpp", ".inc", ".ipp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


@dataclass
class Target:
    name: str
    kind: str  # "library" or "executable"
    folders: set = field(default_factory=set)  # folders of its sources, relative to the root
    sources: set = field(default_factory=set)  # its source files, relative to the root


@dataclass
class Model:
    targets: dict  # name -> Target, our own targets only
    links: dict  # name -> set of names: what each target links directly (our targets only)


def level_of_folder(folder):
    top = folder.split("/", 1)[0]
    for i, names in enumerate(LEVELS):
        if top in names:
            return i
    return None


def level_name(i):
    return "/".join(LEVELS[i])


# --- Reading the configured build tree -------------------------------------------------

def graph_file(build):
    return os.path.join(build, "layering", "targets.dot")


def export_graph(build):
    """Re-runs the configure step of `build` so that CMake writes the target graph
    (graphviz) and the file API's code model."""
    query = os.path.join(build, ".cmake", "api", "v1", "query", "codemodel-v2")
    os.makedirs(os.path.dirname(query), exist_ok=True)
    open(query, "a").close()
    os.makedirs(os.path.dirname(graph_file(build)), exist_ok=True)
    subprocess.run(["cmake", "--graphviz=" + graph_file(build), build], check=True, stdout=subprocess.DEVNULL)


def read_build(root, build):
    """The target graph that export_graph wrote: links from the graphviz file, each
    target's sources from the file API (interface libraries have none there)."""
    targets = {}
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    index = max(f for f in os.listdir(reply) if f.startswith("index-"))
    with open(os.path.join(reply, index)) as f:
        codemodel = json.load(f)["reply"]["codemodel-v2"]["jsonFile"]
    with open(os.path.join(reply, codemodel)) as f:
        configuration = json.load(f)["configurations"][0]
    for entry in configuration["targets"]:
        with open(os.path.join(reply, entry["jsonFile"])) as f:
            t = json.load(f)
        if t["type"] == "UTILITY":
            continue
        kind = "executable" if t["type"] == "EXECUTABLE" else "library"
        target = Target(t["name"], kind)
        for s in t.get("sources", []):
            if s.get("isGenerated"):
                continue
            path = s["path"] if os.path.isabs(s["path"]) else os.path.join(root, s["path"])
            path = os.path.relpath(os.path.normpath(path), root)
            # Files configured into the build tree are not sources of ours.
            if path.startswith("..") or not os.path.relpath(os.path.join(root, path), build).startswith(".."):
                continue
            target.sources.add(path)
            target.folders.add(os.path.dirname(path))
        targets[target.name] = target

    nodes, edges = read_graphviz(graph_file(build))
    for name, shape in nodes.items():
        # An interface library of ours is named after its folder (binding_glue is binding/glue).
        if shape == "pentagon" and name not in targets:
            folder = name.replace("_", "/")
            if level_of_folder(folder) is not None and os.path.isfile(os.path.join(root, folder, "CMakeLists.txt")):
                targets[name] = Target(name, "library", {folder})
    links = {name: set() for name in targets}
    for a, b in edges:
        if a in targets and b in targets and a != b:
            links[a].add(b)
    return Model(targets, links)


def read_graphviz(path):
    node = re.compile(r'^\s*"(node\d+)" \[ label = "([^"]+)", shape = (\w+)')
    edge = re.compile(r'^\s*"(node\d+)" -> "(node\d+)"')
    labels, nodes, edges = {}, {}, []
    with open(path) as f:
        for line in f:
            m = node.match(line)
            if m:
                labels[m.group(1)] = m.group(2)
                nodes[m.group(2)] = m.group(3)
                continue
            m = edge.match(line)
            if m:
                edges.append((m.group(1), m.group(2)))
    return nodes, [(labels[a], labels[b]) for a, b in edges if a in labels and b in labels]


# --- The checks ------------------------------------------------------------------------

def strongly_connected(graph):
    """Tarjan's components of a {node: set(successors)} graph, iteratively."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            v, successors = work[-1]
            advanced = False
            for w in successors:
                if w not in index:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    on_stack.add(w)
                    work.append((w, iter(sorted(graph.get(w, ())))))
                    advanced = True
                    break
                if w in on_stack:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                component = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    component.append(w)
                    if w == v:
                        break
                if len(component) > 1:
                    result.append(sorted(component))
    return result


def one_cycle(graph, members):
    """A shortest cycle through the first member, staying inside the component."""
    members = set(members)
    first = min(members)
    previous = {first: None}
    queue = [first]
    while queue:
        v = queue.pop(0)
        for w in sorted(graph.get(v, ())):
            if w not in members:
                continue
            if w == first:
                path = [v]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [first]
            if w not in previous:
                previous[w] = v
                queue.append(w)
    return [first]


def closure(links, name):
    seen, todo = set(), [name]
    while todo:
        for dep in links.get(todo.pop(), ()):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def scan_includes(root):
    """{file: [(line number, included file)]} for every source file under the levelled
    folders, with includes resolved from the root first, then from the file's folder.
    Includes that name no file of the tree (the standard library, packages) are left out."""
    result = {}
    tops = [name for names in LEVELS for name in names]
    for top in tops:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                found = []
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        for base in (root, os.path.join(root, os.path.dirname(path))):
                            candidate = os.path.normpath(os.path.join(base, m.group(2)))
                            if os.path.isfile(candidate):
                                found.append((number, os.path.relpath(candidate, root)))
                                break
                result[path] = found
    return result


def piece_cycles(includes):
    """Pieces (a header with its source file) that include each other: for each circle,
    its pieces, one cycle through them, and which file includes which along it."""
    def piece(path):
        return os.path.splitext(path)[0]

    piece_graph, why = {}, {}
    for path, found in includes.items():
        for _, included in found:
            a, b = piece(path), piece(included)
            if a != b:
                piece_graph.setdefault(a, set()).add(b)
                why.setdefault((a, b), f"{path} includes {included}")
    result = []
    for component in strongly_connected(piece_graph):
        cycle = one_cycle(piece_graph, component)
        steps = "; ".join(why[(cycle[i], cycle[i + 1])] for i in range(len(cycle) - 1))
        result.append((component, cycle, steps))
    return result


def check(root, model, includes=None, known_cycle_folders=None):
    """Every finding as one line of text; none when the layering holds."""
    findings = []
    if known_cycle_folders is None:
        known_cycle_folders = KNOWN_CYCLE_FOLDERS
    targets, links = model.targets, model.links
    if includes is None:
        includes = scan_includes(root)

    level = {}
    for t in targets.values():
        levels = {level_of_folder(f) for f in t.folders}
        if not t.folders:
            continue
        if None in levels:
            findings.append(f"target {t.name} has sources in {', '.join(sorted(t.folders))}, "
                            "a folder of no level: add it to the levels in scripts/check-layering.py and DEVELOPERS.md")
            continue
        level[t.name] = max(levels)

    for component in strongly_connected(links):
        cycle = one_cycle(links, component)
        findings.append(f"target cycle: {' -> '.join(cycle)} (the cycle's targets: {', '.join(component)})")

    for a in sorted(links):
        for b in sorted(links[a]):
            if a in level and b in level and level[b] > level[a]:
                findings.append(f"upward link: {a} ({level_name(level[a])}) links {b} ({level_name(level[b])})")

    # Who owns each file.
    source_owner = {}
    folder_libraries, folder_any = {}, {}
    for t in targets.values():
        for s in t.sources:
            source_owner.setdefault(s, set()).add(t.name)
        for f in t.folders:
            folder_any.setdefault(f, set()).add(t.name)
            if t.kind == "library":
                folder_libraries.setdefault(f, set()).add(t.name)

    def owners(path):
        if path in source_owner:
            return source_owner[path]
        folder = os.path.dirname(path)
        while folder:
            if folder in folder_libraries:
                return folder_libraries[folder]
            if folder in folder_any:
                return None  # executables only: the includer's own
            folder = os.path.dirname(folder)
        return None

    reach = {name: closure(links, name) for name in targets}

    def check_file(owner, path, via, seen):
        for number, included in includes.get(path, ()):
            theirs = owners(included)
            if theirs is None:
                if (owner, included) not in seen:
                    seen.add((owner, included))
                    check_file(owner, included, via + [included], seen)
                continue
            if owner in theirs or theirs & reach[owner]:
                continue
            where = f"{owner}" if len(via) == 1 else f"{owner}, through {' -> '.join(via)}"
            findings.append(f"{path}:{number}: includes {included} of {' or '.join(sorted(theirs))}, "
                            f"which is not linked by the including target ({where})")

    for path in sorted(includes):
        mine = owners(path)
        if mine is None:
            continue
        for owner in sorted(mine):
            check_file(owner, path, [path], set())

    for component, cycle, steps in piece_cycles(includes):
        folders = {os.path.dirname(p) for p in component}
        if len(folders) == 1 and folders.pop() in known_cycle_folders:
            continue
        others = sorted(set(component) - set(cycle))
        more = f"; also in the cycle: {', '.join(others)}" if others else ""
        findings.append(f"include cycle: {' -> '.join(cycle)} ({steps}{more})")
    return findings


def source_dir(build):
    """The source folder a configured build tree was made from (None when not configured)."""
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            for line in f:
                if line.startswith("CMAKE_HOME_DIRECTORY:"):
                    return os.path.normpath(line.split("=", 1)[1].strip())
    except OSError:
        pass
    return None


def main(argv):
    here = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    build = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(here, "build", "debug"))
    root = source_dir(build)
    if root is None:
        print(f"check-layering: {build} is not a configured build tree (run cmake --preset debug first)", file=sys.stderr)
        return 2
    export_graph(build)
    model = read_build(root, build)
    includes = scan_includes(root)
    findings = check(root, model, includes)
    for line in findings:
        print("check-layering: " + line, file=sys.stderr)
    circled = {os.path.dirname(c[0]) for c, _, _ in piece_cycles(includes)}
    for folder in sorted(set(KNOWN_CYCLE_FOLDERS) - circled):
        print(f"check-layering: note: {folder} has no include cycle any more; take it out of KNOWN_CYCLE_FOLDERS")
    if findings:
        print(f"check-layering: {len(findings)} finding(s); the levels, bottom first: "
              + "; ".join(", ".join(names) for names in LEVELS), file=sys.stderr)
        return 1
    print(f"check-layering: {len(model.targets)} targets, one direction, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
