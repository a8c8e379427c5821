#!/usr/bin/env python3
"""The tool's writer as a process: lines written whole whatever the columns of
a list bring, JSON items that never repeat a key, a table whose size follows
its input, colour codes that never split a character. Expected values come
from the cases: on the Wren default profile D is a word device from 0x8800,
two bytes a point, so D1 is at 0x8802 and D100 at 0x88C8 (35016)."""
import csv as csvmodule, io, json, os, subprocess, sys, tempfile, unittest

import ToolRun

TOOL = sys.argv.pop(1)
D100 = 0x8800 + 2 * 100
# The convert command's own CSV columns.
CSV_FIELDS = ["designation", "result", "address", "type", "unit", "form", "number", "message",
              "reason_name", "position", "length", "suggestion", "warning", "line"]


def run(args, data=b""):
    result = subprocess.run([TOOL] + args, input=data, capture_output=True,
                            timeout=120)
    return ToolRun.finished(result, args)


def unique_keys(pairs):
    keys = [key for key, _ in pairs]
    if len(keys) != len(set(keys)):
        raise ValueError("a key twice: %r" % keys)
    return dict(pairs)


def json_items(out):
    return [json.loads(line, object_pairs_hook=unique_keys) for line in out.decode().splitlines()]


def csv_records(out):
    return list(csvmodule.reader(io.StringIO(out.decode(), newline="")))


class Columns(unittest.TestCase):
    def test_items_from_the_command_line_under_a_wide_header(self):
        # A header of 4,001 columns read from standard input, then designations
        # from the command line, which have no column values: each row has an
        # empty cell for every column (the rows once ran past the buffer).
        header = b"device" + b"," * 4000 + b"\n"
        result = run(["convert", "--csv", "--column", "device", "--", "-"] + ["D1"] * 20, header)
        self.assertEqual(result.returncode, 0, result.stderr)
        records = csv_records(result.stdout)
        self.assertEqual(len(records), 21)
        self.assertEqual(records[0], CSV_FIELDS + [""] * 4000)
        for record in records[1:]:
            self.assertEqual(record[:4], ["D1", "ok", "0x008802", "0x00000002"])
            self.assertEqual(record[len(CSV_FIELDS):], [""] * 4000)

    def test_a_record_wider_than_the_first(self):
        # The first record has no other column, so no line carries one; the
        # second's extra value is not written (JSON once crashed here and lost
        # every line, CSV wrote a row wider than its header).
        data = b"D100\nD200,x\n"
        result = run(["convert", "--column", "1", "--json"], data)
        self.assertEqual(result.returncode, 0, result.stderr)
        items = json_items(result.stdout)
        self.assertEqual([(i["designation"], i["address"]) for i in items],
                         [("D100", D100), ("D200", D100 + 200)])
        for item in items:
            self.assertNotIn("columns", item)
        result = run(["convert", "--column", "1", "--csv"], data)
        self.assertEqual(result.returncode, 0, result.stderr)
        records = csv_records(result.stdout)
        self.assertEqual(records[0], CSV_FIELDS)
        self.assertEqual([len(r) for r in records], [len(CSV_FIELDS)] * 3)

    def test_an_item_from_the_command_line_before_a_files_header(self):
        # Every line carries the same columns, those known at the first item;
        # the item from the command line has empty values for them (the JSON
        # names were once fixed before the header was read, and later items
        # read past them).
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "tags.csv")
        with open(path, "wb") as list_file:
            list_file.write(b"device,tag\nD100,t1\n")
        result = run(["convert", "--json", "--column", "device", "D1", "--file", path])
        self.assertEqual(result.returncode, 0, result.stderr)
        items = json_items(result.stdout)
        self.assertEqual([i["designation"] for i in items], ["D1", "D100"])
        columns = [i.get("columns", {}) for i in items]
        self.assertEqual(set(columns[0]), set(columns[1]))
        self.assertEqual(set(columns[0].values()) - {""}, set())
        result = run(["convert", "--csv", "--column", "device", "D1", "--file", path])
        self.assertEqual(result.returncode, 0, result.stderr)
        records = csv_records(result.stdout)
        self.assertEqual(len({len(r) for r in records}), 1, records)

    def test_six_columns_that_are_not_utf8(self):
        # Each keeps its bytes as hex (a room for four once lost the fifth's).
        names = ["a", "b", "c", "d", "e", "f"]
        data = (b"device," + ",".join(names).encode() + b"\n"
                + b"D100," + b",".join(b"\xff%d\x80" % i for i in range(6)) + b"\n")
        result = run(["convert", "--json", "--column", "device"], data)
        self.assertEqual(result.returncode, 0, result.stderr)
        [item] = json_items(result.stdout)
        self.assertEqual(item["address"], D100)
        for i, name in enumerate(names):
            self.assertIs(item["columns"][name + "_utf8"], False)
            self.assertEqual(item["columns"][name + "_hex"], "FF3%d80" % i)
        # CSV carries the bytes as they are.
        result = run(["convert", "--csv", "--column", "device"], data)
        self.assertEqual(result.stdout.splitlines()[1].split(b",")[-6:],
                         [b"\xff%d\x80" % i for i in range(6)])

    def test_columns_named_as_the_tools_own_members(self):
        # Columns named result, line and columns cannot stand for the tool's.
        data = b"device,result,line,columns\nXG0,r,l,c\nD100,r2,l2,c2\n"
        result = run(["convert", "--json", "--column", "device"], data)
        self.assertEqual(result.returncode, 1, result.stderr)
        items = json_items(result.stdout)
        self.assertEqual([(i["result"], i["line"]) for i in items], [(0x1802001, 2), (0, 3)])
        self.assertEqual(items[1]["columns"], {"result": "r2", "line": "l2", "columns": "c2"})
        self.assertEqual(list(items[0])[-1], "columns")

    def test_columns_whose_names_repeat(self):
        # A header naming a column twice, and one named as another's _utf8
        # member beside a value that is not UTF-8: every key once, the later
        # names numbered, the bytes of the bad value under its own name.
        data = b"device,a,a,b_utf8,b\nD100,1,2,3,\xff\n"
        result = run(["convert", "--json", "--column", "device"], data)
        self.assertEqual(result.returncode, 0, result.stderr)
        [item] = json_items(result.stdout)
        self.assertEqual(item["columns"], {"a": "1", "a_2": "2", "b_utf8": "3",
                                           "b_2": "\ufffd", "b_2_utf8": False, "b_2_hex": "FF"})


class Table(unittest.TestCase):
    def test_size_follows_the_input(self):
        # One 60,000-byte line, then 100,000 short ones: the long one is cut
        # in the table, and no later row is padded to it (this made 6 GB).
        data = b"D" * 60000 + b"\n" + b"D1\n" * 100000
        result = run(["convert"], data)
        self.assertEqual(result.returncode, 1, result.stderr[-200:])
        rows = result.stdout.count(b"\n")
        self.assertEqual(rows, 100002)
        self.assertLess(len(result.stdout), 2 * len(data) + 150 * rows)
        lines = result.stdout.decode().splitlines()
        # Designations are shown at most 40 characters wide.
        self.assertEqual(lines[1][:42], "D" * 39 + "\u2026  ")
        self.assertEqual(lines[2][:42], "D1" + " " * 40)
        # CSV and JSON carry the text whole.
        [item] = json_items(run(["convert", "--json"], b"D" * 60000 + b"\n").stdout)
        self.assertEqual(item["designation"], "D" * 60000)

    def test_colour_never_inside_a_character(self):
        # The fault is at the first byte of é (two bytes): the marked span is
        # the whole character, and the output stays UTF-8.
        result = run(["--color", "always", "convert", "D\u00e9100"])
        self.assertEqual(result.returncode, 1, result.stderr)
        row = result.stdout.decode("utf-8").splitlines()[1]
        self.assertTrue(row.startswith("D\x1b[1;4;31m\u00e9\x1b[0m100"), row)


if __name__ == "__main__":
    ToolRun.skip_listed("WriterCheck", globals())
    unittest.main()
