#!/usr/bin/env python3
"""Tag lists as real exports bring them: lines past the record limit, quotes
that never close, several files with headers of their own, a byte-order mark,
semicolon and tab delimiters, blank rows, header-less lists whose rows differ
in width, and the usage mistakes of the list options. Expected values come
from the cases: on the Wren default profile D is a word device from 0x8800,
two bytes a point, so D100 is at 0x88C8; a refused record has the result
0x1802001 (ResultDeviceNameError). A line or record holds at most 65,536
bytes."""
import csv as csvmodule, io, json, os, shutil, subprocess, sys, tempfile, unittest

import ToolRun

TOOL = sys.argv.pop(1)
D100 = 0x8800 + 2 * 100
NAME_ERROR = 0x1802001
LIMIT = 65536


def run(args, data=b"", **kwargs):
    result = subprocess.run([TOOL] + args, input=data, capture_output=True,
                            timeout=60, **kwargs)
    return ToolRun.finished(result, args)


def json_items(result):
    return [json.loads(line) for line in result.stdout.decode("utf-8").splitlines()]


def csv_table(result):
    """The header and the rows of CSV output; every row as wide as the header."""
    rows = list(csvmodule.reader(io.StringIO(result.stdout.decode("utf-8"), newline="")))
    for row in rows[1:]:
        assert len(row) == len(rows[0]), (rows[0], row)
    return rows[0], [dict(zip(rows[0], row)) for row in rows[1:]]


class Folder(unittest.TestCase):
    """Each test may write lists into a folder of its own."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="kocpu-lists-")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def write(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as f:
            f.write(data)
        return path


class LongLines(Folder):
    def test_plain_line_past_the_limit_is_refused_not_cut(self):
        # Cut at the limit, the first line would read as D100: the X behind
        # the spaces makes it no designation. One byte fewer is within the
        # limit and D100 it is.
        over = b"D100" + b" " * (LIMIT - 4) + b"X"
        at = b"D100" + b" " * (LIMIT - 4)
        data = over + b"\nD200\n" + at + b"\n"
        for command in ("convert", "check"):
            result = run([command, "--json", "-q"], data)
            self.assertEqual(result.returncode, 1, command)
            items = json_items(result)
            self.assertEqual([i["line"] for i in items], [1, 2, 3], command)
            self.assertEqual(items[0]["designation"], "D100")
            self.assertEqual(items[0]["result"], NAME_ERROR)
            self.assertIn(str(LIMIT + 1), items[0]["message"])
            self.assertNotIn("reason", items[0])
            self.assertEqual([items[1]["result"], items[2]["result"]], [0, 0], command)
        table = run(["convert", "-q"], data)
        self.assertEqual(table.returncode, 1)
        rows = table.stdout.decode().splitlines()
        self.assertEqual(len(rows), 4)
        self.assertIn(str(LIMIT + 1), rows[1])
        csv = run(["convert", "--csv", "-q"], data)
        self.assertEqual(csv.returncode, 1)
        _, rows = csv_table(csv)
        self.assertEqual([(r["designation"], r["result"]) for r in rows],
                         [("D100", "0x1802001"), ("D200", "ok"), ("D100", "ok")])

    def test_comment_past_the_limit_keeps_its_designation(self):
        # The designation ends at the # within the line's first bytes; what
        # follows is comment, however long.
        result = run(["convert", "--json", "-q"], b"D100 # " + b"x" * 100000 + b"\n")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(json_items(result)[0]["address"], D100)

    def test_cut_that_drops_a_closing_quote_swallows_nothing(self):
        # The closing quote of line 2 lies past the limit: the records after
        # it are read as they are.
        data = (b'tag,device\nP1,"D100' + b"x" * 70000 + b'"\nP2,D1\nP3,D2\n')
        result = run(["convert", "--column", "device", "--json", "-q"], data)
        self.assertEqual(result.returncode, 1)
        items = json_items(result)
        self.assertEqual([(i["line"], i["result"]) for i in items],
                         [(2, NAME_ERROR), (3, 0), (4, 0)])
        self.assertIn("bytes long", items[0]["message"])
        self.assertLessEqual(len(items[0]["designation"]), 64, "shown whole")
        self.assertTrue(items[0]["designation"].startswith('P1,"D100'))

    def test_endless_line_is_not_held(self):
        # A 60 MB line and a short one behind it, with address space capped
        # far below the line's size.
        if os.environ.get("KOCPU_SANITIZED"):
            self.skipTest("a sanitizer build reserves more address space than the cap")
        path = self.write("endless.txt", b"D" * 60000000 + b"\nD100\n")
        result = subprocess.run(["sh", "-c", 'ulimit -v 65536; exec "$0" "$@"', TOOL, "convert",
                                 "--json", "-q", "--file", path],
                                capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 1, result.stderr)
        items = json_items(result)
        self.assertEqual([(i["line"], i["result"]) for i in items], [(1, NAME_ERROR), (2, 0)])
        self.assertIn("60000000", items[0]["message"])


class Quotes(unittest.TestCase):
    def test_quote_that_never_closes_refuses_its_record_alone(self):
        # line 2 opens a quote that nothing closes: the list ends first.
        data = b'tag,device\nP1,"D100\nP2,D1\nP3,D2\n'
        for command in ("convert", "check"):
            result = run([command, "--column", "device", "--json", "-q"], data)
            self.assertEqual(result.returncode, 1, command)
            items = json_items(result)
            self.assertEqual([(i["line"], i["result"]) for i in items],
                             [(2, NAME_ERROR), (3, 0), (4, 0)], command)
            self.assertIn("quote", items[0]["message"])
            self.assertEqual(items[0]["designation"], 'P1,"D100')

    def test_quote_open_past_the_record_limit(self):
        # 20,000 lines of 5 bytes (100,000 bytes) behind an open quote: it
        # cannot close within a record, and they are read as records again.
        data = b'tag,device\nP1,"D100\n' + b"x,D5\n" * 20000
        result = run(["convert", "--column", "device", "--csv", "-q"], data)
        self.assertEqual(result.returncode, 1)
        _, rows = csv_table(result)
        self.assertEqual(len(rows), 20001)
        self.assertEqual((rows[0]["line"], rows[0]["result"]), ("2", "0x1802001"))
        self.assertIn(str(LIMIT), rows[0]["message"])
        self.assertEqual([r["line"] for r in rows[1:]], [str(n) for n in range(3, 20003)])
        self.assertEqual({r["designation"] for r in rows[1:]}, {"D5"})

    def test_quoted_field_over_lines_is_one_record(self):
        data = b'tag,device,note\nP1,D100,"north\nend, ""A"""\nP2,D1,x\n'
        result = run(["convert", "--column", "device", "--csv", "-q"], data)
        self.assertEqual(result.returncode, 0)
        _, rows = csv_table(result)
        self.assertEqual([(r["line"], r["note"]) for r in rows],
                         [("2", 'north\nend, "A"'), ("4", "x")])

    def test_where_refuses_a_faulted_record(self):
        data = b'address\n"0x8800\n' + b"#" + b"x" * 70000 + b"\n" + b"z" * 70000 + b"\n0x88C8\n"
        result = run(["where", "--column", "address", "--csv", "-q"], data)
        self.assertEqual(result.returncode, 1)
        _, rows = csv_table(result)
        # the long comment line is skipped; the long line is refused
        self.assertEqual([r["line"] for r in rows], ["2", "4", "5"])
        self.assertIn("quote", rows[0]["message"])
        self.assertIn("70000", rows[1]["message"])
        self.assertEqual(rows[2]["designation"], "D100")


class Files(Folder):
    def test_each_file_header_read_and_matched_by_name(self):
        # The second file has the columns in another order, names in another
        # case, lacks "comment" and adds "zone".
        first = self.write("a.csv", b"tag,device,comment\nP1,D100,east\n")
        second = self.write("b.csv", b"Zone,DEVICE,Tag\nz9,D101,P2\n")
        result = run(["convert", "--column", "device", "--csv", "-q", "--file", first, "--file",
                      second])
        self.assertEqual(result.returncode, 0, result.stderr)
        header, rows = csv_table(result)
        self.assertEqual(header[-2:], ["tag", "comment"])
        self.assertNotIn("Zone", header)
        self.assertEqual([(r["designation"], r["line"], r["tag"], r["comment"]) for r in rows],
                         [("D100", "2", "P1", "east"), ("D101", "2", "P2", "")])
        self.assertEqual(rows[1]["address"], "0x0088CA")

    def test_numbered_column_with_headers(self):
        first = self.write("a.csv", b"device,tag,zone\nD100,P1,z1\n")
        second = self.write("b.csv", b"device,zone,tag\nD1,z2,P2\n")
        result = run(["convert", "--column", "1", "--header", "--csv", "-q", "--file", first,
                      "--file", second])
        self.assertEqual(result.returncode, 0, result.stderr)
        _, rows = csv_table(result)
        self.assertEqual([(r["designation"], r["tag"], r["zone"]) for r in rows],
                         [("D100", "P1", "z1"), ("D1", "P2", "z2")])

    def test_a_later_file_without_the_column_keeps_earlier_output(self):
        first = self.write("a.csv", b"tag,device\nP1,D100\n")
        second = self.write("b.csv", b"tag,address\nP2,D1\n")
        for form in ([], ["--csv"], ["--json"]):
            result = run(["convert", "--column", "device", "--file", first, "--file", second]
                         + form)
            self.assertEqual(result.returncode, 2, form)
            self.assertIn(b"D100", result.stdout, form)
            message = result.stderr.decode()
            self.assertTrue(message.startswith("kocpu: --column: no column 'device'"), message)
            self.assertIn("b.csv", message)

    def test_names_fixed_before_designations_from_the_command_line(self):
        # D1 comes first, from the command line; the file's header still
        # names the columns, and every row is as wide as the header.
        path = self.write("a.csv", b"tag,device\nP1,D100\n")
        result = run(["convert", "--column", "device", "--csv", "-q", "D1", "--file", path])
        self.assertEqual(result.returncode, 0)
        header, rows = csv_table(result)
        self.assertEqual(header[-1], "tag")
        self.assertEqual([(r["designation"], r["tag"]) for r in rows],
                         [("D1", ""), ("D100", "P1")])


class ByteOrderMark(Folder):
    BOM = b"\xef\xbb\xbf"

    def test_plain_list(self):
        data = self.BOM + b"D100\nD1\n"
        for source in (["-"], ["--file", self.write("tags.txt", data)]):
            result = run(["convert", "--json", "-q"] + source, data)
            self.assertEqual(result.returncode, 0, source)
            self.assertEqual([i["designation"] for i in json_items(result)], ["D100", "D1"])

    def test_csv_header_of_each_file(self):
        first = self.write("a.csv", self.BOM + b"Device,Tag\nD100,p1\n")
        second = self.write("b.csv", self.BOM + b"Tag,Device\np2,D1\n")
        result = run(["convert", "--column", "Device", "--csv", "-q", "--file", first, "--file",
                      second])
        self.assertEqual(result.returncode, 0, result.stderr)
        header, rows = csv_table(result)
        self.assertEqual(header[-1], "Tag")
        self.assertEqual([(r["designation"], r["Tag"]) for r in rows], [("D100", "p1"), ("D1", "p2")])

    def test_only_at_the_start(self):
        # A mark inside the list is no mark: that line is no designation.
        result = run(["convert", "--json", "-q"], b"D1\n" + self.BOM + b"D100\n")
        self.assertEqual(result.returncode, 1)
        self.assertNotEqual(json_items(result)[1]["result"], 0)


class Delimiters(unittest.TestCase):
    # data, options, the designations and the "note" column read
    CASES = [
        # semicolon found from the header; the comma in a value is text
        (b"tag;device;note\nP1;D100;1,5\nP2;D1;\"a;b\"\n", [], ["D100", "D1"], ["1,5", "a;b"]),
        # tab found from the header
        (b"tag\tdevice\tnote\nP1\tD100\tx y\n", [], ["D100"], ["x y"]),
        # commas inside quotes do not count: two semicolons outside win
        (b'"a,b,c";device;note\nP1;D100;n\n', [], ["D100"], ["n"]),
        # given by name and as the character, over what the header holds
        (b"a,b;device;note\nx,y;D100;n\n", ["--delimiter", "semicolon"], ["D100"], ["n"]),
        (b"a,b;device;note\nx,y;D100;n\n", ["--delimiter", ";"], ["D100"], ["n"]),
        (b"t,u\tdevice\tnote\nP1\tD100\tn,m\n", ["--delimiter", "tab"], ["D100"], ["n,m"]),
        (b"t,u\tdevice\tnote\nP1\tD100\tn,m\n", ["--delimiter", "\t"], ["D100"], ["n,m"]),
        # header names: case and blanks around them do not count
        (b" Tag , DEVICE , Note \nP1,D100,n\n", [], ["D100"], ["n"]),
    ]

    def test_delimiters(self):
        for data, options, designations, notes in self.CASES:
            result = run(["convert", "--column", "device", "--csv", "-q"] + options, data)
            self.assertEqual(result.returncode, 0, (data, result.stderr))
            header, rows = csv_table(result)
            note = [name for name in header if name.strip().lower() == "note"][0]
            self.assertEqual([r["designation"] for r in rows], designations, data)
            self.assertEqual([r[note] for r in rows], notes, data)
            self.assertEqual(rows[0]["address"], "0x0088C8", data)

    def test_blank_rows_skipped(self):
        # Rows of nothing but delimiters and blanks are empty rows of a
        # spreadsheet, skipped like blank lines.
        data = b"tag;device\n;\n ; \n\nP1;D100\n;;\r\n\t\nP2;D1\n"
        result = run(["convert", "--column", "device", "--csv", "-q"], data)
        self.assertEqual(result.returncode, 0, result.stderr)
        _, rows = csv_table(result)
        self.assertEqual([(r["designation"], r["line"]) for r in rows], [("D100", "5"), ("D1", "8")])


class LineEnds(unittest.TestCase):
    def test_crlf_lists_read_as_lf_lists(self):
        # A list saved on Windows ends its lines in CRLF: the CR is no part of
        # a designation, a comment's end or the last column's value, in plain
        # and CSV lists, in every form.
        lists = [
            (["convert"], b"D100\nX1F # pump\n\nXG0\n \nD1024\n"),
            (["convert", "--column", "device"],
             b"Tag;Device;Comment\nPump 1;D100;speed\nValve;D10000;open\n\n"),
            (["check", "--column", "2", "--header"], b"tag,device\nP1,K4M0\nP2,d100\n"),
            (["where", "--column", "address"], b"address,note\n0x88C8,\"a, b\"\n0x8006,x\n"),
        ]
        for args, data in lists:
            crlf = data.replace(b"\n", b"\r\n")
            for form in ([], ["--csv"], ["--json"]):
                expected = run(args + form, data)
                result = run(args + form, crlf)
                self.assertEqual(result.returncode, expected.returncode, (args, form))
                self.assertEqual(result.stdout, expected.stdout, (args, form))
                self.assertEqual(result.stderr, expected.stderr, (args, form))


class HeaderlessLists(unittest.TestCase):
    def test_rows_wider_than_the_first(self):
        # The names come from the first record (one field: none pass
        # through) and stay: a later, wider record neither grows them nor
        # breaks a line.
        data = b"D100\nD200,x\n"
        result = run(["convert", "--column", "1", "--json", "-q"], data)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual([i["address"] for i in json_items(result)], [D100, D100 + 200])
        csv = run(["convert", "--column", "1", "--csv", "-q"], data)
        self.assertEqual(csv.returncode, 0)
        header, rows = csv_table(csv)
        self.assertNotIn("column2", header)
        self.assertEqual(len(rows), 2)

    def test_names_from_the_first_record(self):
        data = b"D1,a,b\nD2,c\n"
        result = run(["convert", "--column", "1", "--csv", "-q"], data)
        self.assertEqual(result.returncode, 0)
        header, rows = csv_table(result)
        self.assertEqual(header[-2:], ["column2", "column3"])
        self.assertEqual([(r["column2"], r["column3"]) for r in rows], [("a", "b"), ("c", "")])


class Mistakes(Folder):
    def test_usage_errors(self):
        folder = self.folder
        # options, data, what the message holds
        cases = [
            (["--column", "", "D1"], b"", "--column"),
            (["--column", " ", "D1"], b"", "--column"),
            (["--header", "D1"], b"", "--header"),
            (["--delimiter", "comma", "D1"], b"", "--delimiter"),
            (["--column", "1", "--delimiter", "pipe"], b"D1\n", "--delimiter: 'pipe'"),
            # past the last column of the header, and of the first record
            (["--column", "3", "--header"], b"a,b\nD1,x\n", "column 3"),
            (["--column", "3"], b"\n,\nD1,x\n", "column 3"),
            (["--column", "devise"], b"tag,device,comment\nP1,D1,x\n",
             "'tag', 'device', 'comment'; did you mean 'device'?"),
            (["--file", folder], b"", "'%s': Is a directory" % folder),
            (["--file", os.path.join(folder, "none.txt")], b"", "none.txt"),
        ]
        for options, data, message in cases:
            result = run(["convert"] + options, data)
            self.assertEqual(result.returncode, 2, options)
            self.assertEqual(result.stdout, b"", options)
            text = result.stderr.decode()
            self.assertTrue(text.startswith("kocpu: "), text)
            self.assertIn(message, text, options)

    def test_standard_input_that_cannot_be_read(self):
        directory = os.open(self.folder, os.O_RDONLY)
        try:
            result = subprocess.run([TOOL, "convert", "-"], stdin=directory, capture_output=True,
                                    timeout=60)
        finally:
            os.close(directory)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr.decode(),
                         "kocpu: cannot read standard input: Is a directory\n")


class Warnings(Folder):
    def test_values_and_columns_not_passed_through(self):
        first = self.write("a.csv", b"tag,device\nP1,D100\n")
        second = self.write("b.csv", b"device,zone\nD1,z\n")
        result = run(["convert", "--column", "device", "--json", "-q", "--file", first,
                      "--file", second])
        self.assertEqual(result.returncode, 0)
        items = json_items(result)
        self.assertNotIn("warning", items[0])
        self.assertIn("'tag'", items[1]["warning"])
        self.assertIn("'zone'", items[1]["warning"])
        wider = run(["convert", "--column", "1", "--json", "-q"], b"D1,a\nD2,b,c\nD3,d,\n")
        self.assertEqual(wider.returncode, 0)
        self.assertEqual(["warning" in i for i in json_items(wider)], [False, True, False])


if __name__ == "__main__":
    ToolRun.skip_listed("ListReadingCheck", globals())
    unittest.main()
