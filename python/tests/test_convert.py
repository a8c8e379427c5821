"""Single designations: convert, diagnose and the errors they raise."""

import gc
import os
import weakref

import pytest

import kocpu

# D100 lies at the D area's base plus two bytes a word; the bases are those of
# each family's device table, and every default profile gives D at least 1024
# points.
D_BASES = [
    ("wren", 0x008800),
    ("finch", 0x008800),
    ("lark", 0x084000),
    ("heron", 0x096800),
    ("egret", 0x096800),
]


@pytest.mark.parametrize("family,base", D_BASES)
def test_word_device_address_is_base_plus_two_bytes_a_word(family, base):
    with kocpu.Cpu(family) as cpu:
        d = cpu.convert("D100")
    assert (d.address, d.type, d.number, d.name, d.radix) == (base + 200, 2, 100, "D", 10)
    assert (d.unit, d.form) == ("word", "plain")


# text      type word    unit    form    number  name  radix   why
WREN_CASES = [
    ("D100",   0x00000002, "word", "plain", 100,  "D",  10),  # plain word device
    ("X1F",    0x00000005, "bit",  "plain", 0x1F, "X",  16),  # Wren's X has unit 5, hex numbers
    ("K4M0",   0x00010401, "bit",  "K4",    0,    "M",  10),  # digit designation: count in bits 8-15
    ("D100.F", 0x00020F02, "word", ".F",    100,  "D",  10),  # bit F of a word
    ("D9000",  0x00000002, "word", "plain", 9000, "D",  10),  # SD reached through D, named D
]


@pytest.mark.parametrize("text,type_word,unit,form,number,name,radix", WREN_CASES)
def test_wren_designations(wren, text, type_word, unit, form, number, name, radix):
    d = wren.convert(text)
    assert (d.type, d.unit, d.form, d.number, d.name, d.radix) == (
        type_word, unit, form, number, name, radix)
    assert d.designation == text


def test_x_is_unit_one_on_finch():
    with kocpu.Cpu("finch") as cpu:
        assert cpu.convert("X10").type == 1


def test_new_robin_converts_its_fixed_counts():
    with kocpu.Cpu("robin") as cpu:
        assert cpu.convert("ED100").address == 0xC00000 + 200


# text      count  result                           why
REFUSALS = [
    ("D1024",  None, kocpu.ResultDeviceNumberError,  "first number past the 1024 points of D"),
    ("xA0",    None, kocpu.ResultDeviceNameError,    "names are case-sensitive"),
    ("",       None, kocpu.ResultDeviceNameError,    "empty text"),
    ("D100",   1000, kocpu.ResultDevicePointsError,  "only 924 points follow D100"),
    ("D100\0", None, None,                           "a NUL is part of the text, not its end"),
    (b"D1\xff", None, None,                          "a byte no designation holds"),
]


@pytest.mark.parametrize("text,count,result,why", REFUSALS)
def test_refusal_raises_with_the_diagnosis(wren, text, count, result, why):
    with pytest.raises(kocpu.DesignationError) as caught:
        wren.convert(text, count)
    error = caught.value
    diagnosis = wren.diagnose(text, count)
    assert not diagnosis.accepted
    if result is not None:
        assert error.result == result == diagnosis.result
    assert error.result != 0
    assert error.result_name == diagnosis.result_name and error.result_name.startswith("Result")
    assert (error.reason, error.position, error.length, error.message, error.suggestion) == (
        diagnosis.reason, diagnosis.position, diagnosis.length, diagnosis.message,
        diagnosis.suggestion)
    assert isinstance(error, kocpu.KocpuError) and isinstance(error, ValueError)


def test_points_error_tells_the_points_that_fit(wren):
    # D has 1024 points: 924 from D100 on.
    assert wren.diagnose("D100", 1000).available == 924
    assert wren.convert("D100", 924).address == 0x8800 + 200


def test_word_access_needs_a_multiple_of_sixteen(wren):
    assert wren.convert("M5").number == 5
    assert wren.diagnose("M5").accepted
    refused = wren.diagnose("M5", word_access=True)
    assert refused.result == kocpu.ResultDeviceNumberError
    assert wren.diagnose("M16", word_access=True).accepted


def test_accepted_diagnosis_has_no_fault(wren):
    d = wren.diagnose("D100")
    assert (d.result, d.result_name, d.accepted, d.position, d.length, d.available) == (
        0, "ResultSuccess", True, None, 0, None)


@pytest.mark.parametrize("count,error", [(-1, ValueError), (2**31, ValueError),
                                         (True, TypeError), ("5", TypeError)])
def test_count_outside_the_record_is_refused_before_the_call(wren, count, error):
    with pytest.raises(error):
        wren.convert("D100", count)


@pytest.mark.parametrize("text", [None, 100, ["D100"]])
def test_designation_must_be_text(wren, text):
    with pytest.raises(TypeError):
        wren.convert(text)


def test_bytes_and_str_agree(wren):
    assert wren.convert(b"D100").address == wren.convert("D100").address
    assert wren.convert(b"D100").designation == b"D100"


def test_lone_surrogate_is_refused_not_raised_as_unicode_error(wren):
    assert not wren.diagnose("D\udc80").accepted


def test_results_are_frozen_and_compare_by_value(wren):
    a, b = wren.convert("D100"), wren.convert("D100")
    assert a == b and hash(a) == hash(b) and a != wren.convert("D101")
    with pytest.raises(AttributeError):
        a.address = 0
    assert repr(a).startswith("Conversion(designation='D100', address=0x0088C8")
    assert a._asdict()["number"] == 100


def test_lower_case_name_is_diagnosed_with_a_suggestion(wren):
    d = wren.diagnose("d100")
    assert (d.reason, d.reason_name, d.suggestion) == (
        kocpu.ReasonLowerCase, "ReasonLowerCase", "D100")
    assert (d.position, d.length) == (0, 1)


@pytest.mark.parametrize("text,suggestion", [
    ("sm9000", "SM9000"),   # every letter of the name, not the first alone
    ("tn5", "TN5"),
])
def test_lower_case_suggestion_capitalises_the_whole_name(wren, text, suggestion):
    d = wren.diagnose(text)
    assert (d.reason, d.suggestion) == (kocpu.ReasonLowerCase, suggestion)


@pytest.mark.parametrize("text,reason,position", [
    ("XG0", kocpu.ReasonDigitRadix, 1),     # G is no hexadecimal digit
    ("K9M0", kocpu.ReasonDigitCount, 1),    # digit counts are K1 to K8
    ("D0.G", kocpu.ReasonBitNumber, 3),     # bit numbers are .0 to .F
])
def test_reason_and_position(wren, text, reason, position):
    d = wren.diagnose(text)
    assert (d.reason, d.position) == (reason, position)
    assert d.reason_name == kocpu.REASONS[reason]


def test_reasons_hold_every_reason_number_under_its_name():
    # The reasons run from 0 (accepted) to 22 (the device name could not be
    # stored) without a gap; each is a module constant under its own name.
    assert kocpu.ReasonNoMemory == 22 and kocpu.REASONS[22] == "ReasonNoMemory"
    assert sorted(kocpu.REASONS) == list(range(23))
    assert (kocpu.REASONS[0], kocpu.REASONS[21]) == ("ReasonAccepted", "ReasonTextInvalid")
    for number, name in kocpu.REASONS.items():
        assert getattr(kocpu, name) == number


@pytest.mark.parametrize("text", ["D\u00e95", "\u00e9D100", "D1\u00e9", "\u00e9\u00e9"])
def test_position_counts_characters_of_a_str(wren, text):
    # The module counts bytes of UTF-8; the user's str counts characters, and a
    # character partly at fault is at fault as a whole.
    raw = text.encode()
    in_bytes, in_text = wren.diagnose(raw), wren.diagnose(text)
    assert in_bytes.position is not None
    start = len(raw[:in_bytes.position].decode("utf-8", "ignore"))
    end = len(raw[:in_bytes.position + in_bytes.length].decode("utf-8", "replace"))
    assert (in_text.position, in_text.length) == (start, end - start)


# call                                                          why
BAD_CALLS = [
    (lambda cpu: cpu.convert(),                                   "text is required"),
    (lambda cpu: cpu.convert("D100", 1, 2),                       "two positional arguments at most"),
    (lambda cpu: cpu.convert("D100", points=1),                   "unknown keyword"),
    (lambda cpu: cpu.convert("D100", text="D100"),                "text given twice"),
    (lambda cpu: cpu.diagnose("D100", None, True),                "word_access is keyword-only"),
    (lambda cpu: kocpu.Cpu.convert("wren", "D100"),               "self that is no Cpu"),
    (lambda cpu: kocpu.Cpu.__new__(kocpu.Cpu).convert("D100"),    "a Cpu never initialised"),
    (lambda cpu: kocpu.Cpu.__new__(kocpu.Cpu).diagnose("D100"),   "a Cpu never initialised"),
]


def _bare(cls):
    return cls.__new__(cls)


# Every other way into an object made by __new__ alone, which holds no C++
# object: each must raise, none may reach the memory it does not have.
UNINITIALISED = [
    lambda: _bare(kocpu.Cpu).family,
    lambda: _bare(kocpu.Cpu).source,
    lambda: _bare(kocpu.Cpu).settings,
    lambda: _bare(kocpu.Cpu).closed,
    lambda: _bare(kocpu.Cpu).close(),
    lambda: _bare(kocpu.Cpu).__exit__(None, None, None),
    lambda: repr(_bare(kocpu.Cpu)),
    lambda: _bare(kocpu.Cpu).convert_many(["D100"]),
    lambda: _bare(kocpu.Cpu).where(0x88C8),
    lambda: _bare(kocpu.Cpu).memory_map(),
    lambda: _bare(kocpu.Cpu).blocks(),
    lambda: _bare(kocpu.Cpu).write_protected(0, 1),
    lambda: _bare(kocpu.Cpu).device_code(0xA8),
    lambda: len(_bare(kocpu.Batch)),
    lambda: _bare(kocpu.Batch)[0],
    lambda: _bare(kocpu.Batch)[0:1],
    lambda: iter(_bare(kocpu.Batch)),
    lambda: _bare(kocpu.Batch).results,
    lambda: _bare(kocpu.Batch).accepted,
    lambda: repr(_bare(kocpu.Batch)),
]


@pytest.mark.parametrize("call", UNINITIALISED)
def test_objects_never_initialised_raise(call):
    with pytest.raises(TypeError):
        call()


@pytest.mark.parametrize("call,why", BAD_CALLS)
def test_wrong_calls_raise_type_error(wren, call, why):
    with pytest.raises(TypeError):
        call(wren)


def test_arguments_by_keyword_equal_by_position(wren):
    assert wren.convert(text="D100", count=4) == wren.convert("D100", 4)
    assert wren.diagnose(count=4, text="M1", word_access=True) == wren.diagnose(
        "M1", 4, word_access=True)
    assert wren.diagnose("M1", word_access=True).reason == kocpu.ReasonWordAccess


def test_result_objects_are_made_only_by_the_module(wren):
    with pytest.raises(TypeError):
        kocpu.Conversion()
    with pytest.raises(AttributeError):
        wren.convert("D100").extra = 1
    with pytest.raises(AttributeError):
        wren.diagnose("d100").message = ""


def test_a_result_in_a_reference_cycle_is_collected(wren):
    # A designation of a str subclass can refer back to its result; the
    # collector must see through the result to free the pair.
    class Tag(str):
        pass

    tag = Tag("D100")
    tag.conversion = wren.convert(tag)
    assert tag.conversion.designation is tag
    alive = weakref.ref(tag)
    del tag
    gc.collect()
    assert alive() is None


@pytest.mark.parametrize("texts", ["D100", b"D100", bytearray(b"D100")])
def test_one_text_as_the_list_is_a_type_error(wren, texts):
    # Iterated, it would be four designations of one character each.
    with pytest.raises(TypeError, match="convert takes a single designation"):
        wren.convert_many(texts)


def test_every_item_says_whether_it_was_accepted(wren):
    batch = wren.convert_many(["D100", "xx", b"K4M0", "D1024"])
    assert [item.accepted for item in batch] == [True, False, True, False]
    assert wren.convert("X1F").accepted is True
    assert [item.accepted for item in batch] == [result == 0 for result in batch.results]


def test_result_codes_and_reasons_are_exported_and_typed():
    # Every code and reason of the extension is a name of the package, in
    # __all__ (so that a star import and a type checker see it) and declared
    # an int in the stub.
    stub = open(os.path.join(os.path.dirname(kocpu.__file__), "_kocpu.pyi")).read()
    names = [name for name in dir(kocpu._kocpu) if name.startswith(("Result", "Reason"))]
    assert "ResultDeviceNameError" in names and "ReasonNoMemory" in names
    for name in names:
        assert name in kocpu.__all__, name
        assert getattr(kocpu, name) == getattr(kocpu._kocpu, name)
        assert f"\n{name}: int\n" in stub, name
    star = {}
    exec("from kocpu import *", star)
    assert star["ResultDeviceNumberError"] == 0x1802002
