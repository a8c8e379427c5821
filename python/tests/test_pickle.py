"""Results and exceptions pickle and come back equal, as a process pool sends them."""

import pickle

import pytest

import kocpu

PROTOCOLS = range(pickle.HIGHEST_PROTOCOL + 1)


class Tag(str):
    """A designation of a str subclass, as a host's own tag type may be."""


# result of the Wren CPU object                          why
RESULTS = [
    (lambda cpu: cpu.convert("D100"),                   "a Conversion"),
    (lambda cpu: cpu.convert(b"K4M0"),                  "a Conversion of bytes"),
    (lambda cpu: cpu.convert(Tag("X1F")),               "a Conversion of a str subclass"),
    (lambda cpu: cpu.diagnose("d100"),                  "a refusal with a suggestion"),
    (lambda cpu: cpu.diagnose("D1020", 8),              "a refusal with the points available"),
    (lambda cpu: cpu.diagnose(b"D\xff"),                "a refusal of bytes that are no UTF-8"),
    (lambda cpu: cpu.where(0x8400)[0],                  "a Location"),
    (lambda cpu: cpu.memory_map()[0],                   "an Area"),
    (lambda cpu: cpu.blocks()[0],                       "a Block"),
    (lambda cpu: cpu.device_code(0xA8, number=100),     "a DeviceCode"),
    (lambda cpu: cpu.convert_many(["D100", "xx"])[0],   "a batch's Conversion"),
    (lambda cpu: cpu.convert_many(["D100", "xx"])[1],   "a batch's Diagnosis"),
]


@pytest.mark.parametrize("make,why", RESULTS)
def test_results_pickle_round_trip_equal(wren, make, why):
    result = make(wren)
    for protocol in PROTOCOLS:
        back = pickle.loads(pickle.dumps(result, protocol))
        assert type(back) is type(result), why
        assert back == result and hash(back) == hash(result), why
        assert repr(back) == repr(result), why
        if hasattr(result, "designation"):
            assert type(back.designation) is type(result.designation), why


def test_a_pickle_of_a_result_needs_its_own_fields():
    restore = kocpu._kocpu._value_restore
    d = kocpu.Cpu("wren").convert("D100")
    fields = tuple(d._asdict().values())
    assert restore(kocpu.Conversion, fields) == d
    with pytest.raises(ValueError, match="fields"):
        restore(kocpu.Conversion, fields[:-1])
    with pytest.raises(TypeError):
        restore(int, fields)


def _raised(call):
    with pytest.raises(kocpu.KocpuError) as caught:
        call()
    return caught.value


def _closed():
    cpu = kocpu.Cpu("wren")
    cpu.close()
    cpu.convert("D0")


# call that raises                                             why
FAILURES = [
    (lambda: kocpu.Cpu("wren").convert("D1024"),               "a DesignationError"),
    (lambda: kocpu.Cpu("wren").device_code(0xC6, number=5),    "a DeviceCodeError"),
    (lambda: kocpu.radix("12a", 10),                           "a RadixError"),
    (lambda: kocpu.Cpu("sparrow"),                             "a FamilyError"),
    (lambda: kocpu.Cpu.from_profile("/nonexistent/cpu.toml"),  "a ProfileError"),
    (_closed,                                                  "a KocpuError"),
]


@pytest.mark.parametrize("call,why", FAILURES)
def test_exceptions_pickle_as_themselves(call, why):
    error = _raised(call)
    back = pickle.loads(pickle.dumps(error))
    assert type(back) is type(error), why
    assert (str(back), back.result, back.result_name) == (
        str(error), error.result, error.result_name), why
    assert vars(back) == vars(error), why
