"""The cassette picture of map --svg: well-formed XML, every cassette area of
the map drawn at its address and to scale, the blocks that fit and no more,
and the protected ranges marked."""
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

NS = {"svg": "http://www.w3.org/2000/svg"}
LABEL = re.compile(r"^(.*) 0x([0-9A-F]{6})-0x([0-9A-F]{6})$")
# The areas the map lists that lie inside the cassette.
CASSETTE_AREAS = ["parameters", "main program", "comments", "file registers",
                  "status latch data", "sampling trace"]

# family: blocks that fit, protected ranges (first, last)
EXPECTED = {
    "wren": (3, [(0x28000, 0x2BFFF)]),
    "lark": (4, [(0x24000, 0x27FFF)]),
    "heron": (4, [(0x20000, 0x23FFF)]),
}


def picture(tool, family, folder):
    path = os.path.join(folder, f"{family}.svg")
    done = subprocess.run([tool, "--family", family, "map", "--svg", path, "--json"],
                          capture_output=True, text=True, check=True)
    areas = {row["area"]: row for row in json.loads(done.stdout)["areas"]}
    return ElementTree.parse(path).getroot(), areas


def bands(root):
    """(name, first, last, height, class) of every drawn area and protected range."""
    found = []
    for group in root.iterfind("svg:g", NS):
        rect = group.find("svg:rect", NS)
        label = LABEL.match(group.find("svg:text", NS).text)
        found.append((label.group(1), int(label.group(2), 16), int(label.group(3), 16),
                      float(rect.get("height")), group.get("class")))
    return found


def check(tool, family, folder):
    blocks, protected = EXPECTED[family]
    root, areas = picture(tool, family, folder)
    failures = []
    drawn_all = bands(root)
    drawn = {band[0]: band[1:] for band in drawn_all if band[4] == "area"}
    cassette = root.find("svg:rect[@class='cassette']", NS)
    scale = float(cassette.get("height")) / areas["memory cassette"]["size"]
    for name in CASSETTE_AREAS:
        if areas[name].get("size", 1) == 0:
            continue
        if name not in drawn:
            failures.append(f"{family}: {name} not drawn")
        elif drawn[name][0] != areas[name]["address"]:
            failures.append(f"{family}: {name} drawn at {drawn[name][0]:#x}, "
                            f"map says {areas[name]['address']:#x}")
    for name, first, last, height, _ in drawn_all:
        if abs(height - (last - first + 1) * scale) > 0.2:
            failures.append(f"{family}: {name} not to scale")
    fitted = sorted(int(name.split()[-1]) for name in drawn if name.startswith("extended"))
    if fitted != list(range(1, blocks + 1)):
        failures.append(f"{family}: blocks drawn {fitted}, expected 1 to {blocks}")
    marked = [(first, last) for _, first, last, _, kind in drawn_all if kind == "protected"]
    if marked != protected:
        failures.append(f"{family}: protected ranges {marked}, expected {protected}")
    return failures


def main(tool):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for family in EXPECTED:
            failures += check(tool, family, folder)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
