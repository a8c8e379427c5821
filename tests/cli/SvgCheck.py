"""The cassette picture of map --svg, one case per run: well-formed XML; every
cassette area of the map drawn at its address and to scale, with a hover
title naming it, its range and its size; the block slots that fit between the
top and bottom areas, present and absent ones told apart and numbered; the
protected ranges marked and their boundaries on the axis; an address label at
every 16 KB; every text inside the view box and clear of every other text;
an area without a label of its own reached by a leader line.

Usage: SvgCheck.py TOOL CASE   (run from the folder of this script)
       SvgCheck.py --cases      (the case names, as a CMake list)"""
import json
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"
CASSETTE_BASE = 0x20000
BLOCK = 0x4000
# The areas the map lists that lie inside the cassette.
CASSETTE_AREAS = ["parameters", "main program", "comments", "file registers",
                  "status latch file registers", "status latch data", "sampling trace"]
TITLE = re.compile(r"^(.+?)(?: \((present|absent)[^)]*\))?: "
                   r"0x([0-9A-F]{6})-0x([0-9A-F]{6}), (\d+) bytes$")
# A generous width per character for sans-serif text, as a share of the size.
CHARACTER_WIDTH = 0.6

# Each case: the tool's arguments, the block slots that fit between the top
# and bottom areas, the blocks present among them, the protected ranges.
# Sizes in KB below are the profile's (words count two bytes).
CASES = {
    # 0x18000 cassette, top 0x38000. Top areas 2 + 8 + 8 + 8 KB end block 1 at
    # 0x31800; parameters and main program end at 0x23000, so 3 slots fit, and
    # the free room of 58 KB holds 3 whole blocks. Switch 0x04: 0x28000 on.
    "wren": (["--family", "wren"], 3, {1, 2, 3}, [(0x28000, 0x2BFFF)]),
    # 0x24000 cassette; 4 + 16 + 16 + 8 + 8 KB on top end block 1 at 0x37000,
    # 4 + 16 KB at the bottom end at 0x25000: 4 slots, 72 KB free. Switches
    # 0x01 and 0x80: the first range and the last, 32 KB one.
    "finch": (["--family", "finch"], 4, {1, 2, 3, 4},
              [(0x20000, 0x23FFF), (0x3C000, 0x43FFF)]),
    # 2 + 16 + 8 + 8 KB on top: block 1 ends at 0x3B800; 4 + 30 KB at the
    # bottom end at 0x28800: 4 slots; the block map has 1 to 4.
    "lark": (["--family", "lark"], 4, {1, 2, 3, 4}, [(0x24000, 0x27FFF)]),
    # 4 + 16 + 8 + 8 KB on top: 4 slots; the block map has 1 and 2 only.
    "heron": (["--family", "heron"], 4, {1, 2}, [(0x20000, 0x23FFF)]),
    # 2 + 16 + 8 KB on top, 4 + 16 KB at the bottom: 6 slots, an empty map.
    "egret": (["--family", "egret"], 6, set(), []),
    # 0x10000 cassette: 1 + 4 KB on top, 4 + 8 KB at the bottom: 2 slots; the
    # family has no block designation and no block map, so none is present.
    "plover": (["--family", "plover"], 2, set(), []),
    # 2 + 16 KB on top, 4 + 16 KB at the bottom: 6 slots; the map has 1 to 3.
    "robin": (["--family", "robin"], 6, {1, 2, 3}, []),
    # Lark with a 0x18000 cassette, 2 + 8 KB on top and 4 + 8 KB at the
    # bottom: 4 slots; the map has block 1 (and 10, outside the cassette).
    "block_map": (["--profile", "profiles/sample.toml"], 4, {1}, []),
    # 0x24000 cassette with 1 KB areas: 1 + 1 + 1 + 8 + 8 KB on top end block 1
    # at 0x3F400; parameters, main program 1 KB, its micon 1 KB, sub program 1
    # 5 KB above the parameters and its micon end at 0x22000: 7 slots, and the
    # free room of 147456 - 3072 - 16384 - 6144 - 7168 bytes is 7 blocks.
    # Switch 0x80: the last range, 0x3C000 to the top.
    "small_areas": (["--profile", "profiles/small_areas.toml"], 7, set(range(1, 8)),
                    [(0x3C000, 0x43FFF)]),
}


def tool_run(tool, arguments):
    return subprocess.run([tool, *arguments], capture_output=True, check=True, timeout=30)


def picture_and_map(tool, arguments):
    with tempfile.NamedTemporaryFile(suffix=".svg") as file:
        done = tool_run(tool, [*arguments, "map", "--svg", file.name, "--json"])
        root = ElementTree.parse(file.name).getroot()
    areas = {row["area"]: row for row in json.loads(done.stdout)["areas"]}
    return root, areas


def classes(element):
    return set((element.get("class") or "").split())


def text_box(text):
    """(left, top, right, bottom) of a text element, estimated."""
    size = float(text.get("font-size"))
    width = CHARACTER_WIDTH * size * len(text.text or "")
    x, y = float(text.get("x")), float(text.get("y"))
    left = {"start": x, "middle": x - width / 2, "end": x - width}[text.get("text-anchor", "start")]
    return left, y - 0.8 * size, left + width, y + 0.25 * size


def rect_box(rect):
    x, y = float(rect.get("x")), float(rect.get("y"))
    return x, y, x + float(rect.get("width")), y + float(rect.get("height"))


def inside(inner, outer):
    return (inner[0] >= outer[0] and inner[1] >= outer[1]
            and inner[2] <= outer[2] and inner[3] <= outer[3])


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def texts_check(root):
    failures = []
    if root.get("viewBox") is None:
        failures.append("no viewBox: the picture's own width and height taken")
        view = [0, 0, float(root.get("width")), float(root.get("height"))]
    else:
        view = [float(number) for number in root.get("viewBox").split()]
    view_box = (view[0], view[1], view[0] + view[2], view[1] + view[3])
    boxes = [(text.text, text_box(text)) for text in root.iter(SVG + "text")]
    for label, box in boxes:
        if not inside(box, view_box):
            failures.append(f"text '{label}' at {box} outside the view box {view_box}")
    for index, (label, box) in enumerate(boxes):
        for other, other_box in boxes[index + 1:]:
            if overlap(box, other_box):
                failures.append(f"texts '{label}' and '{other}' overlap")
    return failures


def drawn_bands(root):
    """Every area and protected range group with its title read apart."""
    bands = []
    for group in root.iter(SVG + "g"):
        kind = classes(group)
        if not kind & {"area", "protected"}:
            continue
        title = group.find(SVG + "title")
        match = TITLE.match(title.text if title is not None else "")
        bands.append({"group": group, "kind": kind, "match": match,
                      "rect": group.find(SVG + "rect")})
    return bands


def leader_reaches(root, box):
    """A leader line starts at the band's right edge inside its height."""
    for line in root.iter(SVG + "line"):
        x, y = float(line.get("x1")), float(line.get("y1"))
        if abs(x - box[2]) < 0.5 and box[1] - 0.5 <= y <= box[3] + 0.5:
            return True
    return False


def band_label_check(root, band, short_name):
    """The band's name appears inside it, or in the label column with a leader."""
    box = rect_box(band["rect"])
    own = list(band["group"].iter(SVG + "text"))
    if own:
        failures = [f"label '{text.text}' sticks out of its band"
                    for text in own if not inside(text_box(text), box)]
        if not any((text.text or "").startswith(short_name) for text in own):
            failures.append(f"band of {short_name} does not name it")
        return failures
    column = [text.text for group in root.iter(SVG + "g") if "labels" in classes(group)
              for text in group.iter(SVG + "text")]
    if not any(text.startswith(short_name + " ") for text in column):
        return [f"{short_name}: no label inside the band or in the column"]
    if not leader_reaches(root, box):
        return [f"{short_name}: labelled in the column without a leader line"]
    return []


def axis_check(root, top, scale, bar_top, protected):
    failures = []
    ticks = {}
    for text in root.iter(SVG + "text"):
        if "tick" in classes(text):
            ticks[int(text.text, 16)] = text
    for address in range(CASSETTE_BASE, top + 1, BLOCK):
        if address not in ticks:
            failures.append(f"no axis label at {address:#x}")
        elif abs(float(ticks[address].get("y")) - 4 - (bar_top + (top - address) * scale)) > 1:
            failures.append(f"axis label {address:#x} not at its address")
    boundaries = {address for address, text in ticks.items() if "boundary" in classes(text)}
    expected = {address for first, last in protected for address in (first, last + 1)}
    if boundaries != expected:
        failures.append(f"protect boundaries on the axis {sorted(map(hex, boundaries))}, "
                        f"expected {sorted(map(hex, expected))}")
    return failures


def picture_check(root, areas, case):
    _, slots, present, protected = CASES[case]
    failures = texts_check(root)
    cassette = root.find(f".//{SVG}rect[@class='cassette']")
    top = CASSETTE_BASE + areas["memory cassette"]["size"]
    scale = float(cassette.get("height")) / areas["memory cassette"]["size"]
    bar_top = float(cassette.get("y"))
    failures += axis_check(root, top, scale, bar_top, protected)
    drawn, blocks, marked = {}, {}, []
    for band in drawn_bands(root):
        if band["match"] is None:
            failures.append(f"band {band['kind']} without a title of name, range and size")
            continue
        name, state, first, last, size = band["match"].groups()
        first, last, size = int(first, 16), int(last, 16), int(size)
        if size != last - first + 1:
            failures.append(f"{name}: title says {size} bytes for {first:#x}-{last:#x}")
        box = rect_box(band["rect"])
        if abs(box[3] - box[1] - size * scale) > 0.1 or \
                abs(box[1] - (bar_top + (top - last - 1) * scale)) > 0.1:
            failures.append(f"{name}: not drawn at its addresses to scale")
        if "protected" in band["kind"]:
            marked.append((first, last))
            continue
        if "block" in band["kind"]:
            number = int(band["group"].get("data-block"))
            blocks[number] = (state, band["rect"].get("fill"), band["kind"])
            short_name = f"block {number}"
        else:
            drawn[name] = first
            short_name = name
        failures += band_label_check(root, band, short_name)
    for name in CASSETTE_AREAS:
        if areas.get(name, {}).get("size", 0) == 0:
            continue
        if name not in drawn:
            failures.append(f"{name} not drawn")
        elif drawn[name] != areas[name]["address"]:
            failures.append(f"{name} drawn at {drawn[name]:#x}, "
                            f"map says {areas[name]['address']:#x}")
    if sorted(blocks) != list(range(1, slots + 1)):
        failures.append(f"block slots drawn {sorted(blocks)}, expected 1 to {slots}")
    for number, (state, fill, kind) in blocks.items():
        expected = "present" if number in present else "absent"
        if state != expected or expected not in kind:
            failures.append(f"block {number} drawn {state} ({kind}), expected {expected}")
    fills = {state: {fill for s, fill, _ in blocks.values() if s == state}
             for state in ("present", "absent")}
    if fills["present"] & fills["absent"]:
        failures.append("present and absent blocks drawn alike")
    if marked != protected:
        failures.append(f"protected ranges {marked}, expected {protected}")
    legend = [group for group in root.iter(SVG + "g") if "legend" in classes(group)]
    if not legend or len(list(legend[0].iter(SVG + "text"))) < 2:
        failures.append("no legend")
    return failures


def standard_output_check(tool):
    """--svg - writes the picture alone to standard output, the table nowhere,
    whatever output form is asked for; the same picture as into a file."""
    failures = []
    with tempfile.NamedTemporaryFile(suffix=".svg") as file:
        tool_run(tool, ["--family", "heron", "map", "--svg", file.name])
        in_file = open(file.name, "rb").read()
    for form in ([], ["--json"]):
        done = tool_run(tool, ["--family", "heron", "map", "--svg", "-", *form])
        try:
            root = ElementTree.fromstring(done.stdout)
        except ElementTree.ParseError as error:
            failures.append(f"--svg - {form}: standard output is not one XML document: {error}")
            continue
        if root.tag != SVG + "svg":
            failures.append(f"--svg - {form}: standard output is not an SVG picture")
        if done.stdout != in_file:
            failures.append(f"--svg - {form}: a picture other than the one written to a file")
    full = subprocess.run([tool, "map", "--svg", "-"], stdout=open("/dev/full", "wb"),
                          stderr=subprocess.PIPE, timeout=30)
    if full.returncode != 2 or not full.stderr:
        failures.append(f"--svg - to a full device: status {full.returncode}, "
                        f"message {full.stderr!r}")
    return failures


def main(tool, case):
    if case == "stdout":
        failures = standard_output_check(tool)
    else:
        root, areas = picture_and_map(tool, CASES[case][0])
        failures = [f"{case}: {failure}" for failure in picture_check(root, areas, case)]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--cases"]:
        # The build makes a test of each case, the standard output one last.
        print(";".join([*CASES, "stdout"]))
        sys.exit(0)
    sys.exit(main(sys.argv[1], sys.argv[2]))
