#!/usr/bin/env python3
"""Runs the source checks of tools/ on small trees beside this file.

Each *_bad tree carries one fault per line listed below, each *_good tree
the same folders with every include or picture as it should be. A check that
passes a bad tree, names a fault wrongly or stops with a traceback fails here.
"""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.dirname(HERE)


def run(check, tree):
    result = subprocess.run(
        [sys.executable, os.path.join(TOOLS, check), os.path.join(HERE, tree, "src")],
        capture_output=True, text=True, check=False)
    return result.returncode, result.stdout, result.stderr


class IncludeFloors(unittest.TestCase):
    def test_a_tree_whose_includes_go_down_passes(self):
        code, out, err = run("check_include_floors.py", "floors_good")
        self.assertEqual((code, err), (0, ""), out)

    def test_every_fault_of_the_bad_tree_is_named(self):
        code, out, err = run("check_include_floors.py", "floors_bad")
        self.assertEqual((code, err), (1, ""), out)
        faults = [
            # angled, relative and beside the includer: all resolve into src/
            ('src/records/Kunde.cpp:1:', "includes <controls/Feld.h> of the higher controls"),
            ('src/records/Angebot.cpp:1:',
             'includes "../controls/Feld.h" of the higher controls'),
            ('src/documents/Formular.cpp:1:',
             'includes "gui/Formulareditor.h" of the higher documents/gui'),
            ('src/documents/Formular.h:3:', 'includes "Programmstart.h" of the higher src/'),
            # Qt's include root is on the core's path, so these would compile
            ('src/platform/Knopfhilfe.cpp:2:', "widget header: platform (floor 0, core) "
                                               "includes <QtWidgets/QPushButton>"),
            ('src/preferences/Prefs.h:3:', "widget header: preferences (floor 1, core) "
                                           "includes <QtWidgets>"),
            ("folder cycle controls -> records -> controls", ""),
            ("folder cycle editors -> masterdata_editors -> editors", ""),
            # the compiler would read these, the line alone does not say what
            ('src/records/Makro.cpp:2:', "an include through a macro"),
            ('src/records/Fortgesetzt.cpp:2:', "an include continued over lines"),
            # the build compiles no folder below a core area and its gui/
            ("src/records/teil:", "a folder below a core area, which no library compiles"),
            # a window writes through the data floor, also in joined literals
            ('src/masterdata_editors/Papier.cpp:6:',
             'SQL that writes in a window floor: masterdata_editors (floor 12, area windows) '
             'holds "Update Papiere set"'),
            ('src/masterdata_editors/Papier.cpp:11:', 'holds "Delete from"'),
        ]
        lines = out.splitlines()
        for where, what in faults:
            with self.subTest(where=where):
                self.assertTrue(any(l.startswith(where) and what in l for l in lines), out)
        named = [l for l in lines if l.startswith("src/")]
        self.assertEqual(len(named), 11, out)


class Bildnamen(unittest.TestCase):
    def test_a_tree_whose_pictures_are_resources_passes(self):
        code, out, err = run("check_bildnamen.py", "pictures_good")
        self.assertEqual((code, out, err), (0, "", ""))

    def test_every_fault_of_the_bad_tree_is_named(self):
        code, out, err = run("check_bildnamen.py", "pictures_bad")
        self.assertEqual((code, err), (1, ""), out)
        self.assertEqual(
            sorted(out.splitlines()),
            sorted([
                "Bilder.qrc: bilder/Fehlt.bmp does not exist",
                "editors/Knopf.cpp:2: no resource carries Minus.bmp",
                # named, and its pictures still checked after the bad byte
                "controls/Alt.cpp:1: not UTF-8 (byte 0xe4)",
                "controls/Alt.cpp:3: no resource carries Ohne.png",
            ]))


if __name__ == "__main__":
    unittest.main()
