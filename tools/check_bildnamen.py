#!/usr/bin/env python3
"""Checks that every picture the code names is among the program's resources.

A window names its pictures by file name ("Plus.bmp"); the kit loads them
from the resource folder "bilder". A name that no resource file carries
loads nothing: the button stays blank and Qt complains at every use. So
every quoted picture name in the sources must be the alias of a file in
one of src/resources/*.qrc, and that file must exist.

Sources are UTF-8: the compiler reads them so, and a file in another
encoding would show its German texts garbled. Such a file is named too, and
its picture names are still checked.

Usage: check_bildnamen.py [SRC_DIR]   (default: src beside this script)
Exits 1 and names every missing picture and every source that is not UTF-8,
0 when there is none.
"""

import os
import re
import sys

BILDNAME = re.compile(r'"([A-Za-z0-9_.+-]+\.(?:bmp|png|jpg|gif|ico|svg))"')
EINTRAG = re.compile(r'<file\s+alias="([^"]+)"\s*>([^<]+)</file>')


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "src")
    resourcen = os.path.join(src, "resources")
    aliase = {}
    fehler = []
    for name in sorted(os.listdir(resourcen)):
        if not name.endswith(".qrc"):
            continue
        with open(os.path.join(resourcen, name), encoding="utf-8") as f:
            for alias, datei in EINTRAG.findall(f.read()):
                aliase[alias] = name
                if not os.path.isfile(os.path.join(resourcen, datei.strip())):
                    fehler.append(f"{name}: {datei.strip()} does not exist")
    for wurzel, _, dateien in os.walk(src):
        for datei in sorted(dateien):
            if not datei.endswith((".cpp", ".h")):
                continue
            pfad = os.path.join(wurzel, datei)
            rel = os.path.relpath(pfad, src)
            with open(pfad, "rb") as f:
                inhalt = f.read()
            try:
                text = inhalt.decode("utf-8")
            except UnicodeDecodeError as e:
                zeile = inhalt.count(b"\n", 0, e.start) + 1
                fehler.append(f"{rel}:{zeile}: not UTF-8 (byte 0x{inhalt[e.start]:02x})")
                text = inhalt.decode("utf-8", errors="replace")
            for nummer, zeile in enumerate(text.split("\n"), 1):
                for bild in BILDNAME.findall(zeile):
                    if bild not in aliase:
                        fehler.append(f"{rel}:{nummer}: no resource carries {bild}")
    for zeile in fehler:
        print(zeile)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
