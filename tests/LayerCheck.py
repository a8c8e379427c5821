#!/usr/bin/env python3
"""Holds the tree to its layers: every include of the module runs down.

The module's folders, lowest first, are text/, tables/, model/, layout/,
designation/, operand/, cpu/ and module/. A file may include its own folder,
any folder below it and the public header; nothing includes a folder above
its own, so no folder includes one that includes it back. A module source
in any other folder has no layer and is refused. The host kit (profile/),
the tool (cli/), the Python binding (python/src/) and the npm package's binding
(npm/src/) sit outside the module:
they include the public header and one another, never a module folder.

    LayerCheck.py ROOT      prints each include that runs the wrong way
    LayerCheck.py --self    checks the rules on a small planted tree
"""

import pathlib
import re
import sys
import tempfile

LAYERS = ["text", "tables", "model", "layout", "designation", "operand", "cpu", "module"]
RANK = {name: rank for rank, name in enumerate(LAYERS)}
PUBLIC = "kocpu"
OUTSIDE = ["profile", "cli", "python/src", "npm/src"]
# Folders of the tree that hold no module code and are never compiled into it.
NOT_MODULE = {"include", "tests", "fuzz", "bench", "examples", "scripts", "cmake", "python",
              "profile", "cli", "build", "node_modules", "web", "npm", "dotnet", "packaging"}
SOURCE = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def check(root):
    faults = []
    for folder in sorted(p for p in root.iterdir() if p.is_dir()):
        name = folder.name
        if name.startswith(".") or name.startswith("build") or name in NOT_MODULE:
            continue
        sources = [p for p in folder.rglob("*") if p.suffix in SOURCE]
        if not sources:
            continue
        if name not in RANK:
            faults.append(f"{name}/: module sources in a folder that is no layer")
            continue
        for source in sources:
            for target in includes(source):
                top = target.split("/", 1)[0]
                if "/" not in target or top == PUBLIC:
                    continue
                if top not in RANK:
                    faults.append(f"{source.relative_to(root)}: includes {target}, no layer")
                elif RANK[top] > RANK[name]:
                    faults.append(f"{source.relative_to(root)}: includes {target}, "
                                  f"a layer above {name}/")
    for outside in OUTSIDE:
        for source in sorted((root / outside).rglob("*")):
            if source.suffix not in SOURCE:
                continue
            for target in includes(source):
                if target.split("/", 1)[0] in RANK:
                    faults.append(f"{source.relative_to(root)}: includes {target}, "
                                  "inside the module")
    return faults


def self_check():
    """A tree with one fault of each kind, and the same tree mended."""
    planted = {
        "text/A.h": "",
        "tables/B.h": '#include "text/A.h"\n#include "kocpu/kocpu.h"\n',
        "layout/C.cpp": '#include "cpu/E.h"\n',          # runs up
        "cpu/E.h": '#include "layout/C.h"\n',
        "device/D.cpp": '#include "text/A.h"\n',          # no layer
        "designation/F.cpp": '#include "device/D.h"\n',   # includes no layer
        "profile/G.cpp": '#include "tables/B.h"\n',       # kit reaches in
    }
    with tempfile.TemporaryDirectory() as work:
        root = pathlib.Path(work)
        for name, text in planted.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        found = check(root)
        expected = ["layout/C.cpp: includes cpu/E.h", "device/: module sources",
                    "designation/F.cpp: includes device/D.h", "profile/G.cpp: includes tables/B.h"]
        missing = [e for e in expected if not any(f.startswith(e) for f in found)]
        if missing or len(found) != len(expected):
            print("the check misses or adds faults:", found)
            return 1
        (root / "layout/C.cpp").write_text('#include "model/M.h"\n')
        for name in ("device/D.cpp", "designation/F.cpp", "profile/G.cpp"):
            (root / name).unlink()
        if check(root):
            print("the mended tree is refused:", check(root))
            return 1
    return 0


def main():
    if sys.argv[1:] == ["--self"]:
        return self_check()
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    faults = check(pathlib.Path(sys.argv[1]))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
