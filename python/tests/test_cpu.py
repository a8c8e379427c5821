"""The CPU object: families, profiles, settings and its life."""

import gc
import os

import pytest

import kocpu


def test_families_are_the_seven_models():
    assert kocpu.FAMILIES == ("wren", "finch", "lark", "heron", "egret", "plover", "robin")


def test_unknown_family_names_the_families():
    with pytest.raises(kocpu.FamilyError, match="wren") as caught:
        kocpu.Cpu("sparrow")
    assert isinstance(caught.value, ValueError)


def test_profile_points_bound_the_designations(profile_file):
    path = profile_file('family = "wren"\n[points]\nd = 100\n')
    with kocpu.Cpu.from_profile(path) as cpu:
        assert cpu.family == "wren" and cpu.source == str(path)
        assert cpu.convert("D99").address == 0x8800 + 2 * 99
        assert cpu.diagnose("D100").result == kocpu.ResultDeviceNumberError
        assert cpu.settings["points"]["d"] == 100
        # A key the profile leaves out takes its absent value: no X points.
        assert cpu.settings["points"]["xy"] == 0
        assert not cpu.diagnose("X0").accepted


@pytest.mark.parametrize("text,message", [
    ('family = "wren"\n[points]\nd = 100\ndd = 3\n', r"cpu\.toml:4: key 'points\.dd'"),
    ('family = "wren"\n[points\n', r"cpu\.toml:2"),
    ('[points]\nd = 1\n', r"cpu\.toml"),
])
def test_profile_errors_name_file_line_and_key(profile_file, text, message):
    path = profile_file(text)
    with pytest.raises(kocpu.ProfileError, match=message):
        kocpu.Cpu.from_profile(str(path))


def test_missing_profile_is_a_profile_error(tmp_path):
    with pytest.raises(kocpu.ProfileError, match="cannot open"):
        kocpu.Cpu.from_profile(tmp_path / "absent.toml")


def test_settings_are_the_default_profile(family_cpu):
    settings = family_cpu.settings
    assert settings["family"] == family_cpu.family
    assert settings["cpu"]["cpu_code"] > 0
    settings["cpu"]["cpu_code"] = -1  # a copy: the object is not changed
    assert family_cpu.settings["cpu"]["cpu_code"] > 0


def test_wren_default_settings_read_back():
    # The Wren default profile: cpu_code 152, cassette_protect 0x04, D 1024.
    settings = kocpu.Cpu("wren").settings
    assert (settings["cpu"]["cpu_code"], settings["cpu"]["cassette_protect"],
            settings["points"]["d"], settings["parameters"]["status_latch_data"]) == (
        152, 0x04, 1024, True)
    assert kocpu.Cpu("lark").settings["blocks"]["present"] == [1, 2, 3, 4, 10, 11, 12, 29, 30]


def test_context_manager_deletes_the_object():
    before = kocpu._kocpu._live_objects()
    with kocpu.Cpu("heron") as cpu:
        assert kocpu._kocpu._live_objects() == before + 1
    assert kocpu._kocpu._live_objects() == before
    assert cpu.closed and "closed" in repr(cpu)
    with pytest.raises(kocpu.KocpuError, match="closed"):
        cpu.convert("D0")
    cpu.close()  # closing twice is harmless


def test_collection_deletes_the_object():
    before = kocpu._kocpu._live_objects()
    cpu = kocpu.Cpu("egret")
    assert kocpu._kocpu._live_objects() == before + 1
    del cpu
    gc.collect()
    assert kocpu._kocpu._live_objects() == before


def test_a_batch_keeps_its_object_past_close():
    before = kocpu._kocpu._live_objects()
    with kocpu.Cpu("wren") as cpu:
        batch = cpu.convert_many(["D100", "D5000"])
    assert kocpu._kocpu._live_objects() == before + 1
    assert batch[0].address == 0x8800 + 200 and not batch[1].accepted
    del batch
    gc.collect()
    assert kocpu._kocpu._live_objects() == before


def test_an_iterator_keeps_its_batch_and_ends_for_good():
    before = kocpu._kocpu._live_objects()
    with kocpu.Cpu("wren") as cpu:
        items = iter(cpu.convert_many(["D100", "D5000", "D101"]))
    gc.collect()
    assert next(items).address == 0x8800 + 200
    assert [item.designation for item in items] == ["D5000", "D101"]
    with pytest.raises(StopIteration):
        next(items)
    # Exhausted, it lets the batch and its CPU object go.
    gc.collect()
    assert kocpu._kocpu._live_objects() == before


def test_a_long_batch_of_every_kind_of_text():
    # Texts are read a part of the list at a time; over several parts, with
    # str that is ASCII or not, a lone surrogate and bytes, each item answers
    # what it answers alone. D100 on Wren lies at 0x8800 + 200.
    kinds = ["D100", "D\u00e9", "D\udc80", b"D100", b"D1\xff", "X1F", "ER1\\R100", "", "M9000"]
    texts = [kinds[index % len(kinds)] for index in range(5000)]
    with kocpu.Cpu("wren") as cpu:
        batch = cpu.convert_many(texts)
        alone = {}
        for kind in kinds:
            try:
                alone[kind] = cpu.convert(kind)
            except kocpu.DesignationError as error:
                alone[kind] = error.diagnosis
        assert alone["D100"].address == alone[b"D100"].address == 0x8800 + 200
        assert len(batch) == len(texts)
        results, addresses = batch.results.tolist(), batch.addresses.tolist()
        for index in (0, 1, 2, 3, 4, 1023, 1024, 1025, 2048, 4999):
            expected = alone[texts[index]]
            assert batch[index] == expected, index
            accepted = isinstance(expected, kocpu.Conversion)
            assert (results[index], addresses[index]) == (
                (0, expected.address) if accepted else (expected.result, 0))
        assert batch.accepted == sum(isinstance(alone[text], kocpu.Conversion) for text in texts)
        # A text that is neither str nor bytes, far into the list, is refused
        # as the first one would be.
        with pytest.raises(TypeError, match="str or bytes"):
            cpu.convert_many(texts[:3000] + [100] + texts[:10])


def test_help_documents_the_interface():
    text = kocpu.Cpu.convert.__doc__ + kocpu.Cpu.convert_many.__doc__ + kocpu.__doc__
    assert "DesignationError" in text and "Batch" in text


@pytest.mark.parametrize("family", [None, b"wren", 3, ["wren"]])
def test_a_family_that_is_no_str_is_a_type_error_naming_the_families(family):
    with pytest.raises(TypeError, match="str, one of wren, finch, .*robin") as caught:
        kocpu.Cpu(family)
    assert not isinstance(caught.value, kocpu.FamilyError)


def test_a_family_name_that_is_no_text_is_an_unknown_family():
    with pytest.raises(kocpu.FamilyError, match=r"'wren\\udc80'"):
        kocpu.Cpu("wren\udc80")


class _PathOf:
    """A path-like object of a host's own, neither str nor pathlib."""

    def __init__(self, path):
        self._path = path

    def __fspath__(self):
        return self._path


@pytest.mark.parametrize("spell", [
    lambda path: path,                          # pathlib.Path
    lambda path: str(path),
    lambda path: bytes(path),
    lambda path: _PathOf(str(path)),
    lambda path: _PathOf(bytes(path)),
])
def test_a_profile_is_read_from_any_path_like(profile_file, spell):
    path = profile_file('family = "heron"\n')
    with kocpu.Cpu.from_profile(spell(path)) as cpu:
        assert (cpu.family, cpu.source) == ("heron", str(path))


def test_a_profile_file_name_that_is_no_utf8_reads_and_comes_back(tmp_path):
    # A Linux file name is bytes; the source gives it back as os does, so
    # that it opens the same file again.
    path = os.path.join(os.fsencode(tmp_path), b"cpu-\xff.toml")
    with open(path, "w") as file:
        file.write('family = "lark"\n')
    with kocpu.Cpu.from_profile(path) as cpu:
        assert os.fsencode(cpu.source) == path and cpu.family == "lark"
        assert repr(cpu).startswith("<kocpu.Cpu lark (")
    with pytest.raises(kocpu.ProfileError, match=r"\\xff"):
        kocpu.Cpu.from_profile(path + b".absent")


@pytest.mark.parametrize("path,error", [
    (3, TypeError),
    (None, TypeError),
    ("cpu\0.toml", ValueError),     # would open cpu, a file of another name
])
def test_a_profile_path_that_names_no_file_is_refused(path, error):
    with pytest.raises(error):
        kocpu.Cpu.from_profile(path)
