#!/usr/bin/env python3
"""Checks that every picture the code names is among the program's resources.

A window names its pictures by file name ("Plus.bmp"); the kit loads them
from the resource folder "bilder". A name that no resource file carries
loads nothing: the button stays blank and Qt complains at every use. So
every quoted picture name in the sources must be the alias of a file in
one of src/resources/*.qrc, and that file must exist.

Usage: check_bildnamen.py [SRC_DIR]   (default: src beside this script)
Exits 1 and names every missing picture, 0 when there is none.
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
            with open(pfad, encoding="utf-8") as f:
                for nummer, zeile in enumerate(f, 1):
                    for bild in BILDNAME.findall(zeile):
                        if bild not in aliase:
                            rel = os.path.relpath(pfad, src)
                            fehler.append(f"{rel}:{nummer}: no resource carries {bild}")
    for zeile in fehler:
        print(zeile)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
