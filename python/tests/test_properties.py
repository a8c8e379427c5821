"""Properties over generated designations: batches, diagnoses, lookups."""

import pytest
from hypothesis import given, strategies as st

import kocpu

CPUS = {family: kocpu.Cpu(family) for family in kocpu.FAMILIES}

# Designation-shaped text: a device name, maybe a digit prefix or a bit
# suffix, a number in either radix; plus anything at all.
names = st.sampled_from(["X", "Y", "M", "L", "S", "B", "F", "D", "W", "R", "A", "Z", "V",
                         "SM", "SD", "TS", "TC", "TN", "CS", "CC", "CN", "EM", "ED", "d", "x"])
numbers = st.one_of(st.integers(0, 20000).map(str),
                    st.integers(0, 0x3FFF).map(lambda n: format(n, "X")))
designations = st.one_of(
    st.builds(lambda n, d: n + d, names, numbers),
    st.builds(lambda k, n, d: f"K{k}{n}{d}", st.integers(0, 9), names, numbers),
    st.builds(lambda n, d, b: f"{n}{d}.{b}", names, numbers, st.sampled_from("0123456789ABCDEFG")),
    st.builds(lambda b, d: f"ER{b}\\R{d}", st.integers(0, 300), numbers),
    st.builds(lambda b, d: f"EM{b}\\EM{d}", st.integers(0, 5), numbers),
)
anything = st.one_of(designations, st.text(max_size=24), st.binary(max_size=24))
families = st.sampled_from(kocpu.FAMILIES)
counts = st.one_of(st.none(), st.integers(0, 70000))


@given(families, anything, counts)
def test_any_text_gives_a_conversion_or_a_diagnosis(family, text, count):
    cpu = CPUS[family]
    diagnosis = cpu.diagnose(text, count)
    assert isinstance(diagnosis, kocpu.Diagnosis)
    try:
        conversion = cpu.convert(text, count)
    except kocpu.DesignationError as error:
        # A diagnosis agrees with convert: the same refusal, the same reason.
        assert not diagnosis.accepted
        assert (error.result, error.reason, error.position) == (
            diagnosis.result, diagnosis.reason, diagnosis.position)
    else:
        assert isinstance(conversion, kocpu.Conversion)
        assert diagnosis.accepted and diagnosis.reason == 0
        # The byte it names holds device points, each listed one converting
        # back to it.
        locations = cpu.where(conversion.address)
        assert locations
        for location in locations:
            back = cpu.convert(location.designation)
            assert back.address + location.byte_offset == conversion.address


@given(families, st.lists(anything, max_size=20), counts)
def test_batch_equals_item_by_item(family, texts, count):
    cpu = CPUS[family]
    batch = cpu.convert_many(texts, count)
    assert len(batch) == len(texts)
    results, addresses = batch.results.tolist(), batch.addresses.tolist()
    for index, (text, item) in enumerate(zip(texts, batch)):
        try:
            expected = cpu.convert(text, count)
        except kocpu.DesignationError:
            expected = cpu.diagnose(text, count)
            assert (results[index], addresses[index]) == (expected.result, 0)
        else:
            assert (results[index], addresses[index]) == (0, expected.address)
            assert batch.types[index] == expected.type and batch.numbers[index] == expected.number
        assert item == expected == batch[index - len(texts)]


@given(families, designations)
def test_where_names_the_designation_or_one_sharing_its_address(family, text):
    cpu = CPUS[family]
    try:
        conversion = cpu.convert(text)
    except kocpu.DesignationError:
        return
    locations = cpu.where(conversion.address)
    assert locations
    # Every designation named converts back to the byte looked up (a word
    # device's high byte is the point's address plus one).
    for location in locations:
        back = cpu.convert(location.designation)
        assert back.address + location.byte_offset == conversion.address
    if conversion.form == "plain":
        # The device itself is among them: a word device by its number, a bit
        # device by the span of points the byte holds.
        def holds(location):
            back = cpu.convert(location.designation)
            if back.unit != conversion.unit:
                return False
            if conversion.unit == "word":
                return back.number == conversion.number
            return location.number <= conversion.number < location.number + location.points
        assert any(holds(location) for location in locations), locations
