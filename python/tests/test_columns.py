"""The columns of a batch: arrays over every designation, taken whole by array and numpy."""

import array

import pytest

import kocpu

# Wren: D100 at 0x8800 + 2 * 100, a word (type 2); X1F, X's unit 5, number 0x1F;
# xx and D1024 refused (D has 1024 points).
TEXTS = ["D100", "xx", "X1F", "D1024"]


@pytest.fixture
def batch(wren):
    return wren.convert_many(TEXTS)


def test_columns_are_arrays_of_32_bit_items(batch):
    expected = {
        "results": ("I", [0, kocpu.ResultDeviceNameError, 0, kocpu.ResultDeviceNumberError]),
        "addresses": ("I", [0x8800 + 200, 0, batch[2].address, 0]),
        "types": ("i", [2, 0, 5, 0]),
        "numbers": ("i", [100, 0, 0x1F, 0]),
    }
    for name, (typecode, values) in expected.items():
        column = getattr(batch, name)
        assert isinstance(column, array.array) and column.itemsize == 4, name
        assert (column.typecode, column.tolist()) == (typecode, values), name
        # The same column on every read, not a new copy each time.
        assert getattr(batch, name) is column, name


def test_an_empty_batch_has_empty_columns(wren):
    batch = wren.convert_many([])
    assert (len(batch), batch.accepted, batch.addresses.tolist()) == (0, 0, [])


def test_array_takes_a_column_whole(batch):
    copy = array.array("I", batch.addresses)
    assert copy == batch.addresses and copy is not batch.addresses


def test_changing_a_column_changes_no_item(batch):
    # The columns are the caller's: the items are built from the designations.
    batch.addresses[0] = 7
    batch.results[1] = 0
    batch.addresses.append(1)
    assert batch[0].address == 0x8800 + 200 and not batch[1].accepted
    assert batch.accepted == 2 and len(batch) == 4


def test_a_column_goes_to_numpy_without_a_copy(batch):
    numpy = pytest.importorskip("numpy")
    view = numpy.asarray(batch.addresses)
    assert (view.dtype, view.tolist()) == (numpy.uint32, batch.addresses.tolist())
    # One memory: a write through the view shows in the column.
    view[1] = 0x1234
    assert batch.addresses[1] == 0x1234
    assert numpy.asarray(batch.numbers).dtype == numpy.int32
