#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets to fuzz/corpus/<target>/.

Each seed is one known case of the module: a designation with the object it
is converted on, a digit text with its radix, a device address record. The
layouts are those the targets read (see the comment at the top of each
target). Seeds are named after their case; run again after adding cases.
Files already there that this script did not write are kept (regression
seeds of findings go there by hand).
"""
import os
import re
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FAMILIES = ["wren", "finch", "lark", "heron", "egret", "plover", "robin"]


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    safe = re.sub(r"[^A-Za-z0-9.+-]", "_", name) or "empty"
    with open(os.path.join(folder, safe), "wb") as f:
        f.write(data)


# ---- designation_fuzz: text, a zero byte, family, count, access mode; the
#      remaining set-up fields keep the target's defaults.
def designation(family, text, count=-1, access_mode=1, cpu_code=None):
    data = text.encode("latin-1") + b"\0" + struct.pack("<Bii", FAMILIES.index(family), count, access_mode)
    if cpu_code is not None:
        data += struct.pack("<I", cpu_code)
    name = f"{family}-{text}"
    if count != -1:
        name += f"-count{count}"
    if access_mode != 1:
        name += f"-mode{access_mode}"
    if cpu_code is not None:
        name += f"-cpu{cpu_code}"
    write("designation_fuzz", name, data)


wren_cases = [
    "D100", "D1023", "D1024", "X1F", "XA0", "Xa0", "X1f", "XG0", "xA0", "x10", "d100", "X", "M",
    "D.5", "M9000", "M9255", "M9256", "SM9000", "SM5", "SD0", "D9000", "D12000", "K4M0", "K4M2032",
    "K4M2040", "K1M2044", "K2M2044", "K0M0", "K9M0", "KAM0", "K4M", "K4D0", "D100.F", "D100.10",
    "D100.G", "M0.1", "K4D0.1", "D100Z1", "D100 ", "DA", "D-1", " D100", "D1\\R0", "ER1\\R100",
    "ER1\\R8191", "ER1\\R8192", "ER1\\D0", "ER1\\R", "R5", "TN5", "T5", "", "ER\\R0", "er1\\R0",
    "E1\\R0", "ERA\\R0", "ER1A\\R0", "ER0\\R0", "ER257\\R0", "ER99999\\R0", "ER9\\R0", "ER10\\R0",
    "ER28\\R0", "ER29\\R0", "ER256\\R0", "ER010\\R5", "W1FF", "B0", "F0", "L100", "S0", "V0",
    "A0", "Z0", "TS0", "TC0", "CS0", "CN0", "CC0", "SB0", "000000000010",
]
for text in wren_cases:
    designation("wren", text)
for text, count in [("D100", 1000), ("D100", 924), ("K4X0", 1), ("D100.1", 1), ("Y7F0", 1),
                    ("Y7F1", 1), ("ER1\\R8000", 200), ("M0", 2147483647), ("D0", -2147483648),
                    ("M0", 128), ("M0", 129)]:
    designation("wren", text, count)
for text in ["M5", "M16", "K4M5", "D5"]:
    designation("wren", text, access_mode=0)
designation("wren", "ER0\\R0", cpu_code=160)
designation("wren", "ER300\\R0", cpu_code=161)
designation("wren", "ER1\\R0", cpu_code=148)
for family in ["finch", "lark", "heron"]:
    for text in ["X1F", "D100", "ER1\\R100", "R5", "M9000"]:
        designation(family, text)
for text in ["TN0", "D100", "B0", "W0", "M9000", "X0", "SM0"]:
    designation("egret", text)
for text in ["W180", "W1010", "W1ff", "W300", "W", "X48", "D100", "K4X0", "ER1\\W0", "w10",
             "W1\\W0", "X0.1", "Y0", "X", "Wg"]:
    designation("plover", text)
for text, count in [("W2F0", 32), ("X48", 8), ("X48", 7)]:
    designation("plover", text, count)
designation("plover", "X48", access_mode=0)
for text in ["EM100", "ED100", "EM3\\EM100", "ED3\\ED100", "EM\\EM5", "EM255\\EM8191",
             "ED255\\ED8191", "EM256\\EM0", "EM-1\\EM0", "EM65536\\EM0", "XY300\\EM0",
             "ED3\\EM100", "EM8192", "EM8191", "EM", "em100", "D100", "X0", "EM16", "E\\EM1",
             "EM +3\\EM0", "EM1\\EM2\\EM3"]:
    designation("robin", text)
for text, count in [("EM8000", 13), ("ED8000", 200)]:
    designation("robin", text, count)
designation("robin", "EM5", access_mode=0)


# ---- radix_fuzz: a radix selector (0 radix 10, 1 radix 16, 2 radix 8, 4 radix
#      0, 255 the four bytes after it), four bytes, the text.
RADIX_SELECTOR = {10: 0, 16: 1, 8: 2, 2: 3, 0: 4, 1: 5, 36: 6, 37: 7, -1: 8}


def radix(text, base):
    data = struct.pack("<Bi", RADIX_SELECTOR.get(base, 255), base) + text
    write("radix_fuzz", f"radix{base}-{text.decode('latin-1')}", data)


for text, base in [(b"", 10), (b"100", 10), (b"100", 16), (b"ff", 16), (b"FF", 16), (b"-1", 10),
                   (b"+1", 16), (b" 1", 10), (b"12a", 10), (b"12a", 16), (b"0x10", 16),
                   (b"A1", 10), (b"1A", 10), (b"2147483647", 10), (b"2147483648", 10),
                   (b"99999999999999999999", 10), (b"7FFFFFFF", 16), (b"FFFFFFFF", 16),
                   (b"19", 8), (b"000000000010", 10), (b"\x80", 10), (b"\xff", 16),
                   (b"010", 0), (b"zz", 36), (b"11", 2), (b"1", 1), (b"1", 37), (b"1", -1),
                   (b"1\x001", 10)]:
    radix(text, base)


# ---- operand_fuzz: the 10-byte device address record (device code,
#      qualifier, number low, number high, modifiers, extension modifiers),
#      then bytes the target writes behind the token stream's end.
def operand(name, device, qualifier=0, low=0, high=0, modifiers=0, extension=0):
    write("operand_fuzz", name, struct.pack("<BBHHHH", device, qualifier, low, high, modifiers, extension)
          + b"\xa5" * 8)


operand_cases = [
    ("D100", 0xA8, 0, 100), ("D100-high5", 0xA8, 0, 100, 5), ("X1F", 0x9C, 0, 0x1F),
    ("X0A0", 0x9C, 0, 0xA0), ("X0", 0x9C, 0, 0), ("TC5", 0xC0, 0, 5), ("TS5", 0xC1, 0, 5),
    ("TN5", 0xC2, 0, 5), ("CC5", 0xC3, 0, 5), ("CS5", 0xC4, 0, 5), ("CN5", 0xC5, 0, 5),
    ("ST5", 0xC6, 0, 5), ("ST5b", 0xC8, 0, 5), ("D100Z1", 0xA8, 0, 100, 0, 0x4001),
    ("D100.A", 0xA8, 0, 100, 0, 0x100A), ("K4M0", 0x90, 0, 0, 0, 0x2300),
    ("at-D100", 0xA8, 0, 100, 0, 0x0800), ("index2", 0xA8, 0, 100, 0, 0x8001),
    ("index3", 0xA8, 0, 100, 0, 0xC001), ("K4M0-index3", 0x90, 0, 0, 0, 0xE301),
    ("J2-W100", 0xB4, 0xF9, 0x100, 2), ("J2Z3-W100", 0xB4, 0xF9, 0x100, 2, 0, 0x4003),
    ("ZR100000", 0xA8, 0xB0, 0x86A0, 1), ("H0ABCD", 0xA8, 0xEB, 0xABCD), ("ZR-device50", 0x50, 0xB0, 1),
    ("qualifierE5", 0xA8, 0xE5, 1), ("qualifierA8", 0xA8, 0xA8, 100), ("device95", 0x95, 0, 1),
    ("deviceF0", 0xF0, 0, 1), ("deviceFA", 0xFA, 0, 1), ("qualifierFA", 0xA8, 0xFA, 1),
    ("J65535Z255-K8-SW0FFFF", 0xB5, 0xF9, 0xFFFF, 0xFFFF, 0x2700, 0x40FF),
    ("E-real", 0xA8, 0xEC, 0x0000, 0x3F80), ("E-infinite", 0xA8, 0xED, 0x0000, 0x7F80),
    ("K-signed", 0xA8, 0xE9, 0xFFFF, 0xFFFF), ("Q", 0xA8, 0xBF, 0x1234, 0x5678),
    ("string-DF", 0xDF, 0, 0x4142), ("string-EE", 0xEE, 0, 0x4142), ("K8-E8", 0xE8, 0, 0x8000),
    ("U3-G10", 0xAB, 0xF8, 10, 3), ("BL1-S0", 0x98, 0xFC, 0, 1), ("qualifierE3", 0xA8, 0xE3, 1),
    ("M9000-SM", 0x91, 0, 9000), ("R5", 0xAF, 0, 5), ("W1FF", 0xB4, 0, 0x1FF),
]
for case in operand_cases:
    operand(*case)


# ---- settings_fuzz: the set-up of FuzzSetup.h (family, count, access mode,
#      ten settings, system data 2, parameter record, system data 1, Plover
#      system data, system data 3, system data 6, block map), then the query
#      arguments (PI index, block number, block address, first and last
#      address, card information code, SetCpuData request, seven more).
def setup_bytes(family, cpu_code=0, romram=1, caset_type=1, caset_protect=0, kite=0, nestcpu=130,
                e2=0, status_latch=0, sd2=None, parameter=None, sd1=None, plover=None, sd3=None,
                sd6=None, block_map=None):
    def record(size, fields, raw):
        data = bytearray(size)
        for offset, value in fields:
            data[offset:offset + 2] = struct.pack("<H", value)
        for offset, value in (raw or {}).items():
            data[offset] = value
        return bytes(data)

    points = [(0, 2048), (2, 2048), (4, 2048), (6, 2048), (8, 256), (10, 256), (12, 1024),
              (14, 1024), (35, 256), (37, 256), (39, 1024)]
    ranges = [(1, 0x200), (3, 0x200), (5, 0x4000), (7, 0x10), (10, 0x100), (12, 0x2000),
              (14, 0x100), (16, 0x6000)]
    return (struct.pack("<Bii", FAMILIES.index(family), -1, 1)
            + struct.pack("<10I", cpu_code, nestcpu, romram, e2, caset_type, caset_protect, kite, 0,
                          status_latch, 0)
            + record(96, [], sd2) + record(96, [(4, 1024)], parameter) + record(41, points, sd1)
            + record(38, ranges, {9: 0x08, **(plover or {})}) + record(56, [], sd3)
            + record(16, [], sd6) + record(72, [], {0: 0x0E, **(block_map or {})}))


def settings(name, family, arguments=(1, 1, 0x20000, 0x20000, 0x23FFF, 0, 0x4B430001), **setup):
    write("settings_fuzz", f"{family}-{name}",
          setup_bytes(family, **setup) + struct.pack("<iiiiiII", *arguments))


for family in FAMILIES:
    settings("default", family)
for code in [161, 152, 154, 162, 163, 164, 146, 147, 148, 130, 131, 160]:
    settings(f"cpu{code}", "heron", cpu_code=code)
    settings(f"cpu{code}-mode2", "lark", cpu_code=code, romram=0)
settings("cpu161-mode3", "wren", cpu_code=161, romram=2)
settings("e2-mode3", "heron", e2=1)
settings("status-latch", "wren", status_latch=3, parameter={12: 3, 16: 0xFF})
settings("sub2-none", "wren", parameter={70: 0xFF, 71: 0xFF, 2: 0x10})
settings("capacity768", "wren", caset_type=4, sd2={9: 0x00, 10: 0x03})
settings("capacity1024", "lark", caset_type=0, sd2={9: 0x00, 10: 0x04})
settings("caset6", "lark", caset_type=6, block_map={1: 0xFF, 2: 0xFF})
settings("caset-above9", "lark", caset_type=10)
settings("sd2-addresses", "heron",
         sd2={i: (0x11 * (i % 16)) & 0xFF for i in range(36, 96)})
settings("sd3-addresses", "egret", sd3={i: (0x13 * i) & 0xFF for i in range(0, 56)},
         sd6={10: 0x34, 11: 0x12, 12: 0x05})
settings("kite-armed", "heron", kite=0x20, sd3={51: 1},
         arguments=(0, 1, 0x800000, 0xA8000, 0xA8FFF, 0, 0x4B430002))
settings("kite-armed-2", "robin", kite=0xFF, sd3={51: 2}, cpu_code=131,
         arguments=(0, 1, 0x800000, 0x800000, 0x800001, 0, 0x4B430003))
settings("cpu131-wren", "wren", cpu_code=131)
settings("protect161", "wren", cpu_code=161, caset_protect=1,
         arguments=(0, 1, 0x20000, 0x10000, 0x13FFF, 0, 0))
settings("protect-x80", "heron", cpu_code=146, caset_protect=0x80,
         arguments=(0, 1, 0x20000, 0x40000, 0x44000, 0, 0))
for index in [-1, 0, 3, 4, -2147483648, 2147483647]:
    settings(f"pi{index}", "lark", arguments=(index, 1, 0x20000, 0, 0, 0, 0))
for block in [0, 1, 9, 10, 28, 29, 256, 257, -1, -2147483648, 2147483647]:
    settings(f"block{block}", "lark", arguments=(0, block, 0x20000, 0, 0, 0, 0))
for address in [0x20000, 0x3C000, 0x38000, 0xE0000, 0xEC000, 0x800000, 0x804001, 0x83C000,
                -1, -2147483648, 2147483647]:
    settings(f"address{address:#x}", "heron", caset_type=6,
             arguments=(0, 1, address, 0, 0, 0, 0))
for code in [164, 0x1A4, 140, 130, 161, 0xFFFFFFFF]:
    settings(f"card{code}", "wren", cpu_code=147, arguments=(0, 1, 0, 0, 0, code, 0))
for request in [0x4B430001, 0x4B430002, 0x4B430003, 0, 0xFFFFFFFF]:
    settings(f"cpudata{request:#x}", "finch", arguments=(0, 1, 0, 0, 0, 0, request))
for first, last in [(-2147483648, 2147483647), (2147483647, -2147483648), (0x43FFF, 0x20000)]:
    settings(f"protect{first:#x}-{last:#x}", "robin", cpu_code=130, kite=0xFF, sd3={51: 1},
             caset_protect=0xFF, arguments=(0, 1, 0, first, last, 0, 0))
