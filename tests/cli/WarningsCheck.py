#!/usr/bin/env python3
"""Warnings on designations the module accepts but reads otherwise than
written, --strict, --only, the causes in the summary and a negative --count,
run as processes. Expected values come from the cases: a device name alone is
read as its number 0 (one character once a Kd prefix and a .b suffix are off),
a bit suffix drops a digit prefix, ER and a block number with leading zeros is
that block, and Robin reads the number of a block head EMk\\ as atol does (no
digits: block 0). On the Wren default profile D is a word device from 0x8800,
two bytes a point, with 1024 points."""
import csv as csvmodule, io, json, sys, unittest

import ToolRun

import subprocess

TOOL = sys.argv.pop(1)
D0 = 0x8800
DEVICE_NAME_ERROR = 0x1802001


def run(args, data=b""):
    result = subprocess.run([TOOL] + args, input=data, capture_output=True,
                            timeout=60)
    return ToolRun.finished(result, args)


def items_of(result):
    return [json.loads(line) for line in result.stdout.splitlines()]


def summary_of(result):
    lines = result.stderr.decode().splitlines()
    return lines[-1] if lines else ""


# family, designation, the warning expected (None: accepted without one)
CASES = [
    ("wren", "D", "no number after D: read as D0"),
    ("wren", "M", "no number after M: read as M0"),
    ("wren", "X", "no number after X: read as X0"),
    ("wren", "D.F", "no number after D: read as D0.F"),  # the suffix stays
    ("wren", "ER01\\R100", "block ER01 is block 1: read as ER1\\R100"),
    ("wren", "ER001\\R5", "block ER001 is block 1: read as ER1\\R5"),
    ("wren", "K4D100.1", "digit prefix K4 dropped for the bit suffix: read as D100.1"),
    # two causes, each with the whole reading, joined
    ("wren", "K4D.1", "digit prefix K4 dropped for the bit suffix: read as D0.1; "
                      "no number after D: read as D0.1"),
    ("wren", "D100", None),
    ("wren", "K4M0", None),  # a digit prefix the form keeps
    ("wren", "D100.F", None),
    ("wren", "ER1\\R100", None),
    ("wren", "SM9000", None),  # the same point as M9000, as the name says
    ("wren", "Xa0", None),  # hexadecimal digits in either case
    ("plover", "W", "no number after W: read as W0"),
    ("plover", "X100", None),
    ("robin", "EM\\EM5", "block head EM is block 0: read as EM0\\EM5"),
    ("robin", "EM03\\EM5", "block head EM03 is block 3: read as EM3\\EM5"),
    ("robin", "EM 3\\EM5", "block head EM 3 is block 3: read as EM3\\EM5"),
    ("robin", "EM3x\\EM5", "block head EM3x is block 3: read as EM3\\EM5"),
    ("robin", "EM3\\EM5", None),
    ("robin", "EM0\\EM5", None),
]


class Warnings(unittest.TestCase):
    def test_each_case_in_convert_and_check(self):
        # convert asks the module for the reading, check has it: both agree.
        for family in ("wren", "plover", "robin"):
            cases = [c for c in CASES if c[0] == family]
            texts = [c[1] for c in cases]
            for command in ("convert", "check"):
                result = run(["--family", family, command, "--json"] + texts)
                self.assertEqual(result.returncode, 0, (family, command, result.stderr))
                items = items_of(result)
                self.assertEqual([i["designation"] for i in items], texts)
                for (_, text, warning), item in zip(cases, items):
                    self.assertEqual(item["result"], 0, (command, text))
                    self.assertEqual(item.get("warning"), warning, (command, text))

    def test_refused_designation_draws_none(self):
        # ER1\R has no number behind R and is refused, not read as R0.
        for command in ("convert", "check"):
            result = run([command, "--json", "ER1\\R", "K4M"])
            self.assertEqual(result.returncode, 1)
            for item in items_of(result):
                self.assertNotEqual(item["result"], 0)
                self.assertNotIn("warning", item)

    def test_shown_in_every_form(self):
        warning = "no number after D: read as D0"
        # JSON: the member only where there is one.
        result = run(["convert", "--json", "D", "D100"])
        self.assertEqual(result.returncode, 0)
        first, second = items_of(result)
        self.assertEqual((first["address"], first["warning"]), (D0, warning))
        self.assertNotIn("warning", second)
        # CSV: a column right after the suggestion, empty without a warning.
        for command in ("convert", "check"):
            result = run([command, "--csv", "D", "D100"])
            self.assertEqual(result.returncode, 0)
            header, first, second = csvmodule.reader(io.StringIO(result.stdout.decode()))
            at = header.index("warning")
            self.assertEqual(header[at - 1], "suggestion")
            self.assertEqual((first[at], second[at]), (warning, ""))
            self.assertEqual(len(first), len(header))
        # The table: in the message of the accepted item.
        result = run(["convert", "D", "D100"])
        self.assertEqual(result.returncode, 0)
        rows = result.stdout.decode().splitlines()
        self.assertTrue(rows[1].endswith("  warning: " + warning), rows[1])
        self.assertTrue(rows[2].endswith("  -"), rows[2])
        self.assertIn(", 1 warning", summary_of(result))

    def test_csv_list_and_plain_list_alike(self):
        # A cell cut short in an export, read from a CSV list with a header.
        data = b"tag,device\nP1,D\nP2,D100\n"
        result = run(["convert", "--column", "device", "--json"], data)
        self.assertEqual(result.returncode, 0)
        items = items_of(result)
        self.assertEqual([i.get("warning") for i in items],
                         ["no number after D: read as D0", None])
        self.assertEqual([i["line"] for i in items], [2, 3])


class Strict(unittest.TestCase):
    def test_warning_becomes_a_refusal(self):
        texts = ["D", "D100", "ER01\\R5"]
        self.assertEqual(run(["convert", "--json"] + texts).returncode, 0)
        for command in ("convert", "check"):
            result = run([command, "--strict", "--json"] + texts)
            self.assertEqual(result.returncode, 1, command)
            lone, plain, block = items_of(result)
            for item, warning in ((lone, "no number after D: read as D0"),
                                  (block, "block ER01 is block 1: read as ER1\\R5")):
                # A script that reads the result sees a refusal, and the
                # warning that made it.
                self.assertEqual(item["result"], DEVICE_NAME_ERROR, command)
                self.assertEqual(item["result_name"], "ResultDeviceNameError")
                self.assertEqual((item["message"], item["warning"]), (warning, warning))
                for key in ("address", "name", "number", "reason", "position"):
                    self.assertNotIn(key, item)
            self.assertEqual(plain["result"], 0)
            self.assertEqual(summary_of(result),
                             "kocpu: 3 items, 1 accepted, 2 refused (2 warning)")

    def test_table_shows_the_warning_as_the_message(self):
        result = run(["check", "--strict", "M"])
        self.assertEqual(result.returncode, 1)
        row = result.stdout.decode().splitlines()[1]
        self.assertTrue(row.startswith("M "), row)
        self.assertIn(" 0x1802001 ", row)
        self.assertTrue(row.endswith("  no number after M: read as M0"), row)


class Only(unittest.TestCase):
    # D1024 and D2000 lie past D's last point; XG0 has a digit that is not
    # hexadecimal; D is accepted with a warning.
    TEXTS = ["D100", "D1024", "XG0", "D", "D2000", "D1"]

    def test_only_one_kind_printed_all_counted(self):
        everything = run(["convert", "--json"] + self.TEXTS)
        self.assertEqual(everything.returncode, 1)
        for only, accepted in (("accepted", True), ("refused", False)):
            for form in (["--json"], ["--csv"], []):
                result = run(["convert", "--only", only] + form + self.TEXTS)
                self.assertEqual(result.returncode, 1, (only, form))
                self.assertEqual(summary_of(result), summary_of(everything))
                if form == ["--json"]:
                    shown = [i["designation"] for i in items_of(result)]
                else:
                    rows = result.stdout.decode().splitlines()[1:]
                    shown = [r.split(",")[0] if form else r.split()[0] for r in rows]
                expected = [t for t in self.TEXTS if (t in ("D100", "D", "D1")) == accepted]
                self.assertEqual(shown, expected, (only, form))

    def test_check_and_where(self):
        result = run(["check", "--only", "refused", "--json", "M5", "M16", "K4M5",
                      "--access-mode", "word"])
        self.assertEqual(result.returncode, 1)
        self.assertEqual([i["designation"] for i in items_of(result)], ["M5"])
        # where: 0x88C8 holds D100; 0x000001 holds no device point.
        result = run(["where", "--only", "accepted", "--json", "0x88C8", "0x1"])
        self.assertEqual(result.returncode, 1)
        self.assertEqual([i["designation"] for i in items_of(result)], ["D100"])
        self.assertIn("2 items, 1 accepted, 1 refused", summary_of(result))

    def test_nothing_to_print(self):
        result = run(["convert", "--only", "refused", "--csv", "D100"])
        self.assertEqual((result.returncode, result.stdout), (0, b""))
        self.assertEqual(run(["convert", "--only", "some", "D100"]).returncode, 2)


class Summary(unittest.TestCase):
    def test_causes_most_frequent_first(self):
        result = run(["convert", "--json"] + Only.TEXTS)
        self.assertEqual(result.returncode, 1)
        items = items_of(result)
        # Both out-of-range items share their reason, which leads.
        range_reason = items[1]["reason_name"]
        self.assertEqual(items[4]["reason_name"], range_reason)
        self.assertEqual(summary_of(result),
                         "kocpu: 6 items, 3 accepted, 3 refused (2 {}, 1 {}), 1 warning"
                         .format(range_reason, items[2]["reason_name"]))

    def test_plain_summary_unchanged_and_quiet(self):
        result = run(["convert", "D100", "D1"])
        self.assertEqual(summary_of(result), "kocpu: 2 items, 2 accepted, 0 refused")
        self.assertEqual(run(["convert", "-q", "D", "XG0"]).stderr, b"")


class Count(unittest.TestCase):
    def test_negative_count_is_a_usage_error(self):
        for command in ("convert", "check"):
            for count in ("-5", "-1"):
                result = run([command, "--count", count, "D0"])
                self.assertEqual(result.returncode, 2, (command, count))
                self.assertEqual(result.stdout, b"")
                message = result.stderr.decode()
                self.assertTrue(message.startswith("kocpu: "), message)
                self.assertIn("--count " + count, message)

    def test_zero_and_positive_counts_still_taken(self):
        # 924 points of D fit from 100; 925 do not.
        result = run(["convert", "--json", "--count", "0", "D100"])
        self.assertEqual((result.returncode, items_of(result)[0]["result"]), (0, 0))
        result = run(["convert", "--json", "--count", "925", "D100"])
        self.assertEqual((result.returncode, items_of(result)[0]["available"]), (1, 924))


if __name__ == "__main__":
    ToolRun.skip_listed("WarningsCheck", globals())
    unittest.main()
