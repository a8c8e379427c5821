"""Write protection over ranges that cross the windows of the module's checks.

Cassette switch bit i guards the i-th 16 KB from 0x20000 and is compared only
for a part within 0x20000-0x43FFF; CPU code 161 has the one range
0x10000-0x13FFF, guarded when the switches are exactly 1; Kite bit 5 guards
0xA0000-0xAFFFF and 0x800000-0x80FFFF, compared within 0x10000-0xBBFFFF.
"""

import pytest

import kocpu

LARK = 'family = "lark"\n[cpu]\ncpu_code = 146\ncassette_protect = {bits}\n'
HERON = ('family = "heron"\n[cpu]\ncpu_code = {code}\ncassette_protect = 0\nkite_protect = 0x20\n'
         '[system_data_3]\nmemory_cassette_information_3_flag = 1\n')

# profile                    first     last      protected  why
ANSWERS = [
    (LARK.format(bits=0x04), 0x1F000, 0x29000, True, "the part from 0x20000 meets bit 2's range"),
    (LARK.format(bits=0x80), 0x40000, 0x44000, True, "the part up to 0x43FFF meets bit 7's"),
    (LARK.format(bits=0x04), 0, 0xFFFFFF, True, "the cassette window within it is asked"),
    (LARK.format(bits=0x04), 0x2C000, 0x2CFFF, False, "inside the window, past bit 2's range"),
    (HERON.format(code=146), 0xA8000, 0xA8FFF, True, "the Kite check alone compares it"),
    (HERON.format(code=130), 0x44000, 0xBBFFFF, True, "Kite bit 5's ranges lie in it"),
]


@pytest.mark.parametrize("profile,first,last,protected,why", ANSWERS)
def test_ranges_are_asked_part_by_part(profile_file, profile, first, last, protected, why):
    with kocpu.Cpu.from_profile(profile_file(profile)) as cpu:
        assert cpu.write_protected(first, last) is protected, why


# profile                    first     last      result code in the error, named parts
UNCHECKED = [
    # free where it was checked, one byte no check compares
    (LARK.format(bits=0), 0x1FFFF, 0x20000, None, ["0x01FFFF-0x01FFFF"]),
    # CPU code 161 does not compare the cassette window at all
    ('family = "wren"\n[cpu]\ncpu_code = 161\ncassette_protect = 1\n', 0x20000, 0x20FFF, None,
     ["0x020000-0x020FFF"]),
    # the module's own answer: CPU code 131 hands on to a Kite check Wren lacks
    ('family = "wren"\n[cpu]\ncpu_code = 131\n', 0x30000, 0x30001, kocpu.ResultNotSupported,
     ["0x030000-0x030001"]),
]


@pytest.mark.parametrize("profile,first,last,result,parts", UNCHECKED)
def test_a_part_no_check_judged_raises(profile_file, profile, first, last, result, parts):
    with kocpu.Cpu.from_profile(profile_file(profile)) as cpu:
        with pytest.raises(kocpu.KocpuError) as caught:
            cpu.write_protected(first, last)
    assert caught.value.result == result
    for part in parts:
        assert part in str(caught.value)


def test_a_protected_part_outweighs_an_unchecked_one(profile_file):
    # 0x1F000-0x1FFFF is not checked, but 0x28000 is bit 2's: refused all the same.
    with kocpu.Cpu.from_profile(profile_file(LARK.format(bits=0x04))) as cpu:
        assert cpu.write_protected(0x1F000, 0x28000) is True
        with pytest.raises(kocpu.KocpuError):
            cpu.write_protected(0x1F000, 0x27FFF)


def test_first_above_last_is_refused(wren):
    with pytest.raises(ValueError):
        wren.write_protected(0x20001, 0x20000)
