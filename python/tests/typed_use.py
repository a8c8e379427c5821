"""A host script that uses every result type of kocpu with its types spelled out.

mypy --strict checks it against the package as installed (its stub and
py.typed), and the interpreter runs it: each value it asserts is worked out
from the Wren model (D at 0x8800, two bytes a word, 1024 points).
"""

from __future__ import annotations

import array
import pathlib
import pickle
import sys
import tempfile
from typing import Optional, Union

import kocpu


def first_refused(batch: kocpu.Batch) -> Optional[kocpu.Diagnosis]:
    for item in batch:
        if not item.accepted:
            assert isinstance(item, kocpu.Diagnosis)
            return item
    return None


def designation_of(item: Union[kocpu.Conversion, kocpu.Diagnosis]) -> str:
    text = item.designation
    return text if isinstance(text, str) else text.decode("ascii", "replace")


def main() -> None:
    with kocpu.Cpu("wren") as cpu:
        conversion: kocpu.Conversion = cpu.convert("D100", count=4)
        assert (conversion.address, conversion.unit, conversion.number) == (0x88C8, "word", 100)
        assert conversion.accepted and (conversion.name, conversion.radix) == ("D", 10)
        fields: dict[str, object] = conversion._asdict()
        assert fields["form"] == conversion.form == "plain"

        diagnosis: kocpu.Diagnosis = cpu.diagnose(b"d100", word_access=False)
        suggestion: Optional[str] = diagnosis.suggestion
        assert (diagnosis.result, suggestion) == (kocpu.ResultDeviceNameError, "D100")
        assert diagnosis.reason == kocpu.ReasonLowerCase and not diagnosis.accepted

        batch: kocpu.Batch = cpu.convert_many(["D100", "X1F", "xx"])
        assert len(batch) == 3 and batch.accepted == 2 and batch[2].accepted is False
        addresses: array.array[int] = batch.addresses
        results: list[int] = batch.results.tolist()
        assert addresses[0] == 0x88C8 and results == [0, 0, kocpu.ResultDeviceNameError]
        items: list[Union[kocpu.Conversion, kocpu.Diagnosis]] = batch[0:2]
        assert [designation_of(item) for item in items] == ["D100", "X1F"]
        refused = first_refused(batch)
        assert refused is not None and refused.designation == "xx"
        assert sum(batch.types) >= 0 and len(batch.numbers) == 3

        try:
            cpu.convert("D1024")
            raise AssertionError("D1024 lies past the last D point")
        except kocpu.DesignationError as error:
            why: kocpu.Diagnosis = error.diagnosis
            reason: Optional[int] = error.reason
            assert why.result == error.result == kocpu.ResultDeviceNumberError
            assert reason is not None and error.reason_name == kocpu.REASONS[reason]

        locations: list[kocpu.Location] = cpu.where(0x88C8)
        assert locations[0].designation == "D100" and locations[0].byte_offset == 0
        areas: list[kocpu.Area] = cpu.memory_map()
        assert all(isinstance(area.name, str) for area in areas)
        blocks: list[kocpu.Block] = cpu.blocks()
        assert blocks[0].number == 1 and blocks[-1].number == 256
        code: kocpu.DeviceCode = cpu.device_code(0xA8, number=100)
        assert code.text == "D100"
        print("write protected:", cpu.write_protected(0x2C000, 0x2C001))
        settings: dict[str, object] = cpu.settings
        assert settings["family"] == cpu.family == "wren"

        again: kocpu.Conversion = pickle.loads(pickle.dumps(conversion))
        assert again == conversion

    value: int = kocpu.radix("ff", 16)
    assert value == 255
    try:
        kocpu.radix("12a")
    except kocpu.RadixError as error:
        assert error.text == "12a" and error.result == kocpu.ResultDeviceNumberError
    try:
        kocpu.Cpu("sparrow")
    except kocpu.FamilyError as error:
        assert "wren" in str(error)

    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "cpu.toml"
        path.write_text('family = "heron"\n')
        with kocpu.Cpu.from_profile(path) as heron:
            assert heron.family == "heron" and heron.source == str(path)
        try:
            kocpu.Cpu.from_profile(path.with_name("absent.toml"))
        except kocpu.ProfileError as error:
            assert error.result is None
    families: tuple[str, ...] = kocpu.FAMILIES
    assert "wren" in families
    print("typed use: ok", file=sys.stderr)


if __name__ == "__main__":
    main()
