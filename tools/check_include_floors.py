#!/usr/bin/env python3
"""Checks that the folders of src/ include each other only downwards.

Every folder stands on a floor. A file may include a header of its own floor
or of a lower one, never of a higher one, and no chain of includes may lead
from a folder back to itself (on one floor either). The GUI-free core stands
below every folder with widgets, so it can never include one, nor a header of
Qt's widget library: Qt's include root is on the core's path for QtCore and
QtGui, so <QtWidgets/...> would compile there.

An include names the file the compiler takes: a quoted one is looked up beside
the including file first, then in src/; an angled one in src/. What neither
finds is a library's header, unless it names a folder of src/ (a header the
build generates). An include whose header this check cannot read off its own
line, one naming a macro or continued over lines with a backslash, is refused.

The build compiles a core area's own folder and its gui/ folder, nothing
deeper: any other folder below a core area is refused. The window floors
write no SQL: a writing statement (Insert, Update, Delete, Replace) in a
string literal there belongs in a named function of database/.

Usage: check_include_floors.py [SRC_DIR]   (default: src beside this script)
Exits 1 and names every offending include, 0 when there is none.
"""

import collections
import os
import re
import sys

# The GUI-free core, lowest first.
CORE_FLOORS = {
    "platform": 0,
    "preferences": 1,
    "database": 2,
    "documents": 3,
    "records": 4,
    # The services on top of the records.
    "costing": 5,
    "exchange": 5,
    "lists": 5,
    "support": 5,
}

# The windows, each floor above the whole core.
KIT = 10  # platform/gui: the control set
CONTROLS = 11  # controls: composite controls and window bases
AREA_WINDOWS = 12  # the windows of one area each
APP = 13  # app: menus, start screen, client switch, the application object
MAIN = 14  # src/*.cpp: main() and the start-up that knows every area

FLOORS = dict(CORE_FLOORS)
FLOORS.update({
    "platform/gui": KIT,
    "controls": CONTROLS,
    "editors": AREA_WINDOWS,
    "masterdata_editors": AREA_WINDOWS,
    "costing_windows": AREA_WINDOWS,
    "app": APP,
    "": MAIN,
})
for area in CORE_FLOORS:
    if area != "platform":
        FLOORS[area + "/gui"] = AREA_WINDOWS

FLOOR_NAMES = {KIT: "kit", CONTROLS: "controls", AREA_WINDOWS: "area windows", APP: "app",
               MAIN: "main"}

# Folders of src/ that hold no code.
NO_CODE = {"resources"}

INCLUDE = re.compile(r'^\s*#\s*include\b\s*(?:"([^"]+)"|<([^>]+)>)?')

# A statement that writes, anywhere in a string literal (or in literals that
# stand side by side, which the compiler joins).
WRITING_SQL = re.compile(
    r"\b(?:insert\s+(?:or\s+\w+\s+)?into|replace\s+into|delete\s+from|update\s+\S+\s+set)\b",
    re.IGNORECASE)
# Comments, character and string literals, raw ones included, in the order
# they stand; the text between them is code.
TOKEN = re.compile(
    r"""//[^\n]*|/\*.*?\*/|R"([^(\s]*)\((.*?)\)\1"|"((?:\\.|[^"\\\n])*)"|'(?:\\.|[^'\\\n])*'""",
    re.DOTALL)


def folder_of(rel):
    """The folder a path below src/ belongs to ("" for src/ itself)."""
    parts = rel.split("/")
    if len(parts) == 1:
        return ""
    if len(parts) >= 3 and parts[1] == "gui":
        return parts[0] + "/gui"
    return parts[0]


def resolve(src, top_folders, dirpath, included, quoted):
    """The path below src/ that an include names, or None for a library's
    header."""
    places = [dirpath, src] if quoted else [src]
    for place in places:
        path = os.path.normpath(os.path.join(place, included))
        rel = os.path.relpath(path, src).replace(os.sep, "/")
        if rel.split("/")[0] != ".." and os.path.isfile(path):
            return rel
    rel = os.path.normpath(included).replace(os.sep, "/")
    if "/" in rel and rel.split("/")[0] in top_folders:
        return rel
    return None


def logical_lines(text):
    """The lines as the compiler reads them after joining every line that
    ends in a backslash with the next: (first line number, text, joined)."""
    lines = text.split("\n")
    number = 0
    while number < len(lines):
        first = number
        line = lines[number]
        while line.endswith("\\") and number + 1 < len(lines):
            number += 1
            line = line[:-1] + lines[number]
        yield first + 1, line, number > first
        number += 1


def string_literals(text):
    """The string literals of a source, those that stand side by side joined
    as the compiler joins them: (line number, contents)."""
    literals = []
    last_end = None
    for match in TOKEN.finditer(text):
        token = match.group(0)
        if token.startswith(("//", "/*", "'")):
            last_end = None
            continue
        contents = match.group(2) if match.group(2) is not None else match.group(3)
        # Only blanks between this literal and the one before: one literal.
        if last_end is not None and not text[last_end:match.start()].strip():
            literals[-1] = (literals[-1][0], literals[-1][1] + contents)
        else:
            literals.append((text.count("\n", 0, match.start()) + 1, contents))
        last_end = match.end()
    return literals


def widget_header(included):
    """True for a header of Qt's widget library named by its module folder."""
    return included == "QtWidgets" or included.startswith("QtWidgets/")


def floor_text(folder):
    floor = FLOORS[folder]
    name = folder or "src/"
    if floor in FLOOR_NAMES:
        return f"{name} (floor {floor}, {FLOOR_NAMES[floor]})"
    return f"{name} (floor {floor}, core)"


def shortest_cycle(graph, component):
    """One shortest cycle inside a strongly connected component, as a list of
    folders that starts and ends with the same one."""
    members = set(component)
    best = None
    for start in sorted(component):
        previous = {start: None}
        queue = collections.deque([start])
        found = None
        while queue and found is None:
            node = queue.popleft()
            for nxt in sorted(graph[node] & members):
                if nxt == start:
                    found = node
                    break
                if nxt not in previous:
                    previous[nxt] = node
                    queue.append(nxt)
        if found is None:
            continue
        path = list(reversed(path_to(previous, found))) + [start]
        if best is None or len(path) < len(best):
            best = path
    return best


def path_to(previous, node):
    """The nodes from node back to the start of a breadth-first search."""
    path = []
    while node is not None:
        path.append(node)
        node = previous[node]
    return path


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    src = os.path.normpath(src)
    top_folders = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}

    errors = []
    for name in sorted(top_folders - NO_CODE):
        for folder in (name, name + "/gui"):
            if os.path.isdir(os.path.join(src, folder)) and folder not in FLOORS:
                errors.append(f"src/{folder}: folder without a floor; give it one in "
                              f"tools/{os.path.basename(__file__)}")
    # The build globs a core area and its gui/ folder, not the folders below.
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        rel = os.path.relpath(dirpath, src).replace(os.sep, "/")
        parts = rel.split("/")
        if parts[0] not in CORE_FLOORS or len(parts) < 2 or parts[1:] == ["gui"]:
            continue
        if any(f.endswith((".cpp", ".h")) for f in filenames):
            errors.append(f"src/{rel}: a folder below a core area, which no library "
                          f"compiles: its files belong in src/{parts[0]}/ or "
                          f"src/{parts[0]}/gui/")

    edges = collections.defaultdict(list)  # (from, to) -> ["file:line -> include"]
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for filename in sorted(filenames):
            if not filename.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, filename)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            source = folder_of(rel)
            if source not in FLOORS:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if FLOORS[source] >= KIT:
                for number, literal in string_literals(text):
                    found = WRITING_SQL.search(literal)
                    if found:
                        errors.append(f"src/{rel}:{number}: SQL that writes in a window floor: "
                                      f"{floor_text(source)} holds \"{found.group(0)}\"; "
                                      f"write through a named function of database/")
            for number, line, joined in logical_lines(text):
                match = INCLUDE.match(line)
                if not match:
                    continue
                where = f"src/{rel}:{number}"
                if joined:
                    errors.append(f"{where}: an include continued over lines: write it on "
                                  f"one line")
                    continue
                if match.group(1) is None and match.group(2) is None:
                    errors.append(f"{where}: an include through a macro: name the header")
                    continue
                quoted = match.group(1) is not None
                included = match.group(1) if quoted else match.group(2)
                spelled = f'"{included}"' if quoted else f"<{included}>"
                target_rel = resolve(src, top_folders, dirpath, included, quoted)
                if target_rel is None:
                    if source in CORE_FLOORS and widget_header(included):
                        errors.append(f"{where}: the GUI-free core includes a widget "
                                      f"header: {floor_text(source)} includes {spelled}")
                    continue
                target = folder_of(target_rel)
                if target == source or target not in FLOORS:
                    continue
                edges[(source, target)].append(f"{where}: #include {spelled}")
                if FLOORS[target] > FLOORS[source]:
                    kind = ("the GUI-free core includes a window folder"
                            if source in CORE_FLOORS and target not in CORE_FLOORS else
                            "upward include")
                    errors.append(f"{where}: {kind}: {floor_text(source)} includes "
                                  f"{spelled} of the higher {floor_text(target)}")

    # Folder cycles: strongly connected components of the folder graph.
    graph = collections.defaultdict(set)
    for source, target in edges:
        graph[source].add(target)
    index, low, stack, on_stack, cycles = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                cycles.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    for component in cycles:
        path = shortest_cycle(graph, component)
        names = " -> ".join(c or "src/" for c in path)
        errors.append(f"folder cycle {names}, through:")
        for source, target in zip(path, path[1:]):
            hits = edges[(source, target)]
            errors.extend(f"    {hit}" for hit in hits[:3])
            if len(hits) > 3:
                errors.append(f"    ... and {len(hits) - 3} more from {source or 'src/'} "
                              f"to {target or 'src/'}")

    if errors:
        print("\n".join(errors))
        upward = sum(1 for e in errors if "of the higher" in e)
        widgets = sum(1 for e in errors if "includes a widget header" in e)
        writes = sum(1 for e in errors if "SQL that writes" in e)
        print(f"include floors: {upward} upward include(s), {widgets} widget header(s) in "
              f"the core, {len(cycles)} folder cycle(s), {writes} writing statement(s) in "
              f"the window floors")
        return 1
    print("include floors: no upward include, no widget header in the core, no folder cycle, "
          "no writing statement in the window floors")
    return 0


if __name__ == "__main__":
    sys.exit(main())
