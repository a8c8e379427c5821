"""The memory map, blocks, write protection, device codes, lookups and digit text."""

import pytest

import kocpu


def test_memory_map_of_wren(wren):
    areas = {area.name: area for area in wren.memory_map()}
    # The main program follows the parameters by 4096 bytes.
    assert areas["main program"].address == areas["parameters"].address + 4096
    # The Wren default profile: a 4096-word main program.
    assert (areas["main program"].size, areas["main program"].unit) == (4096, "words")
    assert areas["main program"].query == "MainProgramAddressGet"
    assert all(isinstance(area, kocpu.Area) for area in areas.values())


def test_memory_map_on_every_family(family_cpu):
    areas = family_cpu.memory_map()
    assert areas and len({area.name for area in areas}) == len(areas)
    for area in areas:
        # An area known to be present has its address; where presence is not
        # known, no address is given either.
        if area.present is True:
            assert area.address is not None, area
        if area.present is None:
            assert area.address is None, area


# CPU code 152 (group G152), a cassette of type 6 (0x18000 bytes, top 0x38000),
# mode 1, 4096 words of main program, 4096 of file registers, 1024 of
# comments, the status latch data and the sampling trace (8192 bytes each).
WREN_AREAS = [
    ("parameters",                  0x20000, True),   # G152, modes other than 2 and 3
    ("main program",                0x21000, True),   # 4096 bytes after the parameters
    ("comments",                    0x37800, True),   # top - 2 x 1024
    ("status latch file registers", 0x35800, True),   # top - 2 x (1024 + 4096), no copy held
    ("status latch data",           0x33800, True),   # 8192 bytes below
    ("sampling trace",              0x31800, True),   # 8192 bytes below that
    ("run flag",                    0xA000,  True),   # G152's fixed entries
    ("memory cassette information 2", 0xD800, True),
    ("step run",                    None,    False),  # CPU 152 has no step run area
]


def test_memory_map_addresses_of_wren(wren):
    areas = {area.name: area for area in wren.memory_map()}
    assert [(name, areas[name].address, areas[name].present) for name, _, _ in WREN_AREAS] == \
        WREN_AREAS
    assert (areas["comments"].size, areas["comments"].unit) == (1024, "words")


def test_cpu_161_has_no_top_areas(profile_file):
    with profile_cpu(profile_file, 'family = "wren"\n[cpu]\ncpu_code = 161\n') as cpu:
        areas = {area.name: area for area in cpu.memory_map()}
    assert (areas["comments"].address, areas["comments"].present) == (0xC800, True)
    for name in ("sampling trace", "status latch data", "status latch file registers"):
        assert (areas[name].address, areas[name].present) == (None, False), name


def test_blocks_follow_the_block_map():
    # The Lark default profile marks blocks 1-4, 10-12, 29 and 30 present.
    with kocpu.Cpu("lark") as cpu:
        blocks = cpu.blocks()
    assert [block.number for block in blocks] == list(range(1, 257))
    present = [block.number for block in blocks if block.map == "present"]
    assert present == [1, 2, 3, 4, 10, 11, 12, 29, 30]
    for block in blocks:
        assert block.designation == f"ER{block.number}\\R0"
        if block.result == 0:
            assert block.address is not None


def profile_cpu(profile_file, text):
    return kocpu.Cpu.from_profile(profile_file(text))


# first     last      protected  why
HERON_RANGES = [
    (0xA8000, 0xA8FFF, True,  "the range kite protect 0x20 guards"),
    (0x800000, 0x800001, True, "the second range of the same bit"),
]


@pytest.mark.parametrize("first,last,protected,why", HERON_RANGES)
def test_heron_kite_protection(first, last, protected, why):
    # The Heron default profile: kite_protect 0x20, byte 51 of system data 3 = 1.
    with kocpu.Cpu("heron") as cpu:
        assert cpu.write_protected(first, last) is protected


def test_heron_kite_protection_needs_byte_51_set_to_one(profile_file):
    with profile_cpu(profile_file, 'family = "heron"\n[cpu]\ncpu_code = 130\nkite_protect = 0x20\n'
                     '[system_data_3]\nmemory_cassette_information_3_flag = 2\n') as cpu:
        assert cpu.write_protected(0xA8000, 0xA8FFF) is False


@pytest.mark.parametrize("first,last,protected", [
    (0x29000, 0x29FFF, True),
    (0x2B000, 0x2C000, True),
    (0x1F000, 0x29000, True),  # its part from 0x20000 meets the range bit 2 guards
    (0x2C000, 0x2CFFF, False),
])
def test_cassette_protection_of_cpu_code_146(profile_file, first, last, protected):
    with profile_cpu(profile_file, 'family = "lark"\n[cpu]\ncpu_code = 146\n'
                     'cassette_protect = 0x04\n') as cpu:
        assert cpu.write_protected(first, last) is protected


def test_unjudged_range_raises(profile_file):
    # CPU code 131 on Wren: the check has no table for it.
    with profile_cpu(profile_file, 'family = "wren"\n[cpu]\ncpu_code = 131\n') as cpu:
        with pytest.raises(kocpu.KocpuError) as caught:
            cpu.write_protected(0x30000, 0x30001)
    assert caught.value.result == kocpu.ResultNotSupported


def test_protection_addresses_are_checked(wren):
    with pytest.raises(ValueError):
        wren.write_protected(-1, 5)


# device  qualifier  number  modifiers  result code or None              why
DEVICE_CODES = [
    (0xA8, 0, 100, 0,      0x2000, "D100 is looked up as D"),
    (0xA8, 0, 100, 0x4001, 0x2000, "an index modifier does not change the device"),
    (0xA8, 0, 100, 0x100A, 0x2000, "nor does a bit number"),
    (0xC0, 0, 5,   0,      0x0800, "T5 with sub-kind C becomes TC"),
    (0xC1, 0, 5,   0,      0x0780, "sub-kind S becomes TS"),
    (0xC2, 0, 5,   0,      0x3800, "sub-kind N becomes TN"),
    (0xC3, 0, 5,   0,      0x0940, "C5 with sub-kind C becomes CC"),
    (0x9C, 0, 0xA0, 0,     0x0000, "X0A0 is looked up as X, never XA"),
    (0xC6, 0, 5,   0,      None,   "ST is no device of the model"),
    (0xA8, 0, 100, 0x0800, None,   "the @ mark names no device"),
    (0x90, 0, 0,   0x2300, None,   "K4M0: the digit count names no device"),
]


@pytest.mark.parametrize("device,qualifier,number,modifiers,code,why", DEVICE_CODES)
def test_device_code_on_wren(wren, device, qualifier, number, modifiers, code, why):
    if code is None:
        with pytest.raises(kocpu.DeviceCodeError) as caught:
            wren.device_code(device, qualifier, number, modifiers)
        assert caught.value.result == kocpu.ResultDeviceNameError
    else:
        assert wren.device_code(device, qualifier, number, modifiers).code == code


def test_device_code_text_and_heron_codes():
    with kocpu.Cpu("heron") as cpu:
        d = cpu.device_code(0xA8, number=100)
    assert (d.text, d.code) == ("D100", 0x3400)


@pytest.mark.parametrize("field", ["device", "qualifier", "modifiers", "extension_modifiers"])
def test_device_code_fields_are_checked(wren, field):
    arguments = {"device": 0xA8, field: 0x10000}
    with pytest.raises(ValueError):
        wren.device_code(**arguments)


def test_where_lists_every_device_sharing_a_byte(wren):
    # M, L and S share their base address 0x8400 on Wren.
    names = [location.designation for location in wren.where(0x8400)]
    assert {"M0", "L0", "S0"} <= set(names)
    assert wren.where(0x88C9)[0].byte_offset == 1  # the high byte of D100


# Every field of a Location: Wren spaces the bytes of a bit device two apart
# (X1F8 at 0x8000 + 2 x 0x1F8 / 8), and D100 takes 0x88C8 and 0x88C9.
WHERE_CASES = [
    (0x807E, [dict(designation="X1F8", number=0x1F8, points=8, byte_offset=0, unit="bit",
                   radix=16)]),
    (0x88C9, [dict(designation="D100", number=100, points=1, byte_offset=1, unit="word",
                   radix=10)]),
    (0x807F, []),  # the odd byte between two bytes of X
]


@pytest.mark.parametrize("address,expected", WHERE_CASES)
def test_where_gives_every_field(wren, address, expected):
    assert [location._asdict() for location in wren.where(address)] == expected


def test_blocks_give_every_field(profile_file):
    # Heron allows every block number and reads the map; a 0x24000-byte
    # cassette without top areas puts block k of 1 to 9 at 0x44000 - 0x4000 k.
    with profile_cpu(profile_file, 'family = "heron"\n[cpu]\ncassette_type = 0\n'
                     '[blocks]\npresent = [1, 2, 29]\nexcluded = [2]\n') as cpu:
        blocks = cpu.blocks()
    refused = dict(result=kocpu.ResultBlockNumberError, result_name="ResultBlockNumberError")
    assert [block._asdict() for block in blocks[:3]] == [
        dict(number=1, address=0x40000, designation="ER1\\R0", result=0,
             result_name="ResultSuccess", map="present"),
        dict(number=2, address=0x3C000, designation="ER2\\R0", map="excluded", **refused),
        dict(number=3, address=0x38000, designation="ER3\\R0", map="absent", **refused),
    ]
    assert blocks[28]._asdict() == dict(number=29, address=0x800000, designation="ER29\\R0",
                                         result=0, result_name="ResultSuccess", map="present")


def test_where_checks_its_address(wren):
    with pytest.raises(ValueError):
        wren.where(2**32)


# text          base  value or result                         why
RADIX_CASES = [
    ("100",        10, 100),
    ("100",        16, 256),
    ("ff",         16, 255),
    ("12a",        16, 298),
    ("2147483648", 10, 2147483647),                      # clamped, never wraps
    ("FFFFFFFF",   16, 2147483647),
    ("",           10, kocpu.ResultDeviceNameError),     # empty
    ("-1",         10, kocpu.ResultDeviceNameError),     # a sign is no digit
    ("A1",         10, kocpu.ResultDeviceNameError),     # bad first character
    ("12a",        10, kocpu.ResultDeviceNumberError),   # bad later character
    ("0x10",       16, kocpu.ResultDeviceNumberError),   # no prefix is read
    ("1\x002",     10, kocpu.ResultDeviceNumberError),   # a NUL is no digit, not an end
    # Any base but 10 checks the text against the hexadecimal digits, then
    # reads as far as the digits belong to the base.
    ("19",          8, 1),                               # 9 is no octal digit: read stops
    ("777",         8, 0o777),
    ("101",         2, 5),
    ("ff",          2, 0),                               # no binary digit at all: 0
    ("ff",         36, 15 * 36 + 15),
    ("7FFFFFFF",   36, 2147483647),                      # clamped in any base
    ("zz",         36, kocpu.ResultDeviceNameError),     # z is no hexadecimal digit
    ("1z",         36, kocpu.ResultDeviceNumberError),
    ("010",         0, 8),                               # base 0: a leading 0 reads octal
    ("10",          0, 10),
    ("1F",          0, 1),                               # ... else decimal, stopping at F
    ("0x10",        0, kocpu.ResultDeviceNumberError),   # no prefix, even in base 0
]


@pytest.mark.parametrize("text,base,expected", RADIX_CASES)
def test_radix(text, base, expected):
    if expected in (kocpu.ResultDeviceNameError, kocpu.ResultDeviceNumberError):
        with pytest.raises(kocpu.RadixError) as caught:
            kocpu.radix(text, base)
        assert caught.value.result == expected
    else:
        assert kocpu.radix(text, base) == expected


@pytest.mark.parametrize("base,error", [
    (1, ValueError),        # no digits to read in base 1
    (37, ValueError),       # past z
    (-16, ValueError),
    (2**40, ValueError),    # past any 32-bit base
    ("16", TypeError),
    (16.0, TypeError),
    (True, TypeError),
])
def test_radix_bases_that_read_no_digits_are_refused(base, error):
    with pytest.raises(error, match="base"):
        kocpu.radix("10", base)
