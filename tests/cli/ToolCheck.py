#!/usr/bin/env python3
"""The tool as a process, on what tag lists bring: streaming at any size,
output before the input ends, any byte in, failed writes, CSV lists, mistyped
names, and the man page against the help. Expected values come from the cases:
on the Wren default profile D is a word device from 0x8800, two bytes a point,
so D100 is at 0x88C8 (35016) and D1023 the last point; XG0 has a digit that is
not hexadecimal."""
import csv as csvmodule, io, json, os, re, select, shlex, subprocess, sys, time, unittest

import ToolRun

TOOL = sys.argv.pop(1)
D100 = 0x8800 + 2 * 100


def run(args, data=b"", **kwargs):
    result = subprocess.run([TOOL] + args, input=data, capture_output=True,
                            timeout=60, **kwargs)
    return ToolRun.finished(result, args)


class Streaming(unittest.TestCase):
    def test_large_list_in_small_memory(self):
        # 300,000 lines (several MB of results) with address space capped far
        # below what holding them would need; every line is accounted for.
        # A sanitizer build reserves far more address space than any cap
        # allows, so there the lines are only counted.
        lines = b"".join(b"D%d\n" % (i % 1024) if i % 10 else b"XG0\n" for i in range(300000))
        limit = "" if os.environ.get("KOCPU_SANITIZED") else "ulimit -v 65536; "
        for form in ([], ["--csv"], ["--json"]):
            result = subprocess.run(
                ["sh", "-c", limit + 'exec "$0" "$@" | wc -l', TOOL, "convert"] + form,
                input=lines, capture_output=True, timeout=120)
            rows = int(result.stdout.split()[0])
            self.assertEqual(rows, 300000 + (0 if form == ["--json"] else 1), form)
            self.assertIn(b"300000 items, 270000 accepted, 30000 refused", result.stderr)

    def test_result_before_input_ends(self):
        for form in ([], ["--json"]):
            tool = subprocess.Popen([TOOL, "convert"] + form, stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            try:
                tool.stdin.write(b"D100\n")
                tool.stdin.flush()
                ready, _, _ = select.select([tool.stdout], [], [], 10)
                self.assertTrue(ready, "no output while the input is still open")
                seen = os.read(tool.stdout.fileno(), 4096).decode()
                self.assertIn("0x0088C8" if not form else '"address":%d' % D100, seen)
                self.assertIsNone(tool.poll(), "the tool ended before its input did")
            finally:
                tool.stdin.close()
                tool.wait(timeout=10)

    def test_closed_pipe_ends_quietly(self):
        lines = b"D1\n" * 200000
        result = subprocess.run(["sh", "-c", '"$0" convert | head -1', TOOL], input=lines,
                                capture_output=True, timeout=60)
        self.assertEqual(result.stdout.count(b"\n"), 1)
        self.assertNotIn(b"cannot write", result.stderr)


class AnyByte(unittest.TestCase):
    DATA = b"D100\xff\nX1F\nD1\x00\nd100\n"

    def test_json_reads_back_and_good_lines_kept(self):
        for command in ("convert", "check"):
            result = run([command, "--json"], self.DATA)
            self.assertEqual(result.returncode, 1)
            items = [json.loads(line) for line in result.stdout.decode("utf-8").splitlines()]
            self.assertEqual([item["line"] for item in items], [1, 2, 3, 4])
            self.assertIs(items[0]["designation_utf8"], False)
            self.assertEqual(items[0]["designation_hex"], "44313030FF")
            self.assertEqual(items[1]["result"], 0)
            # the NUL survives, and D1 followed by it is not read as D1
            self.assertEqual(items[2]["designation"], "D1\x00")
            self.assertNotEqual(items[2]["result"], 0)
            self.assertEqual(items[3]["suggestion"], "D100")

    def test_csv_and_table_keep_every_line(self):
        csv = run(["convert", "--csv"], self.DATA).stdout
        self.assertEqual(csv.count(b"\n"), 5)
        self.assertIn(b"D1\x00,", csv)
        table = run(["convert"], self.DATA).stdout
        self.assertEqual(table.count(b"\n"), 5)
        self.assertIn(b"D1\\x00", table)  # control bytes shown, not sent to the terminal

    def test_a_byte_that_needs_care_at_every_place(self):
        # Texts are scanned several bytes at a time for bytes that need care;
        # each such byte at each place of texts of 1 to 20 bytes must come out
        # right in every form. The texts are D1...1 with one byte replaced.
        # (a tab or space at either end is trimmed as the blank around a tag)
        special = [0x00, 0x01, 0x1F, 0x22, 0x2C, 0x5C, 0x7F, 0xC3, 0xFF]
        texts = []
        for size in range(1, 21):
            for place in range(size):
                for byte in special:
                    text = bytearray(b"D" + b"1" * (size - 1))
                    text[place] = byte
                    texts.append(bytes(text))
        data = b"".join(text + b"\n" for text in texts)
        items = [json.loads(line) for line in run(["convert", "--json", "-q"], data).stdout.splitlines()]
        self.assertEqual(len(items), len(texts))
        for text, item in zip(texts, items):
            try:
                self.assertEqual(item["designation"], text.decode("utf-8"), text)
            except UnicodeDecodeError:
                self.assertEqual(item["designation_hex"], text.hex().upper(), text)
        out = run(["convert", "--csv", "-q"], data).stdout.decode("utf-8", "surrogateescape")
        rows = list(csvmodule.reader(io.StringIO(out, newline="")))[1:]
        self.assertEqual(len(rows), len(texts))
        for number, (text, row) in enumerate(zip(texts, rows), start=1):
            self.assertEqual(row[0].encode("utf-8", "surrogateescape"), text)
            self.assertEqual(row[-1], str(number))  # the line, last
        table = run(["convert", "-q"], data).stdout.split(b"\n")[1:-1]
        self.assertEqual(len(table), len(texts))
        for text, line in zip(texts, table):
            shown = b"".join(b"\\x%02X" % c if c < 0x20 or c == 0x7F else bytes([c]) for c in text)
            self.assertTrue(line.startswith(shown + b" "), (text, line[:40]))
            self.assertFalse(any(c < 0x20 or c == 0x7F for c in line), line)

    def test_long_lines_with_bad_bytes(self):
        # Texts whose escaped form and hex run past the output's line room go
        # out in pieces of their own; every line must still read back whole,
        # and the lines after them too. 40,000 bytes of "\xC3(" escape to
        # 80,000 and give 80,000 hex digits.
        bad = b"\xc3(" * 20000
        data = bad + b"\n" + b"D1" + b"1" * 30000 + b"\nX1F\n" + bad + b"\nD100\n"
        for command in ("convert", "check"):
            result = run([command, "--json", "-q"], data)
            self.assertEqual(result.returncode, 1, command)
            items = [json.loads(line) for line in result.stdout.splitlines()]
            self.assertEqual([item["line"] for item in items], [1, 2, 3, 4, 5], command)
            for item in (items[0], items[3]):
                self.assertIs(item["designation_utf8"], False)
                self.assertEqual(item["designation_hex"], bad.hex().upper())
                self.assertEqual(item["designation"], "\ufffd(" * 20000)
            self.assertNotEqual(items[1]["result"], 0)
            self.assertEqual([items[2]["result"], items[4]["result"]], [0, 0], command)
        csv = run(["convert", "--csv", "-q"], data).stdout.decode("utf-8", "surrogateescape")
        rows = list(csvmodule.reader(io.StringIO(csv, newline="")))[1:]
        self.assertEqual([row[0].encode("utf-8", "surrogateescape") for row in rows],
                         [bad, b"D1" + b"1" * 30000, b"X1F", bad, b"D100"])

    def test_odd_lists_read_back_alike_in_every_form(self):
        # Lists of long and short lines made of the pieces that need care,
        # plain and as CSV with a column of their own: every form keeps every
        # item, JSON lines parse, and JSON and CSV carry the same bytes.
        import random
        rnd = random.Random(20261223)
        pieces = [b"D100", b"X1F", b"ER1\\R100", b"\xc3(", b"\x00", b"\x01", b'"', b",",
                  b"\\", b"\xff", b"M", b" ", b"\t", "\u00e9".encode(), b"#", b"\r"]

        def line():
            out = bytearray()
            size = rnd.choice([1, 7, 60, 900, 9000, 40000])
            while len(out) < size:
                out += rnd.choice(pieces) * rnd.choice([1, 1, 50, 3000])
            return bytes(out[:size])

        for _ in range(12):
            lines = [line() for _ in range(rnd.randint(1, 4))]
            plain = rnd.random() < 0.5
            if plain:
                data, args = b"\n".join(lines) + b"\n", []
            else:
                name = line().replace(b"\n", b"")
                data, args = b"device," + name + b"\n" + b"\n".join(lines) + b"\n", ["--column",
                                                                                     "device"]
            for command in ("convert", "check"):
                json_run = run([command, "--json"] + args, data)
                csv_run = run([command, "--csv"] + args, data)
                table_run = run([command] + args, data)
                for result in (json_run, csv_run, table_run):
                    self.assertIn(result.returncode, (0, 1), result.stderr[-300:])
                summary = json_run.stderr.split(b" items")[0]
                self.assertEqual(summary, csv_run.stderr.split(b" items")[0])
                items = [json.loads(text) for text in json_run.stdout.splitlines()]
                self.assertEqual(str(len(items)).encode(), summary.split()[-1])
                out = csv_run.stdout.decode("utf-8", "surrogateescape")
                rows = list(csvmodule.reader(io.StringIO(out, newline="")))[1:]
                self.assertEqual(len(rows), len(items))
                self.assertEqual(table_run.stdout.count(b"\n"), len(items) + 1)
                for item, row in zip(items, rows):
                    cell = row[0].encode("utf-8", "surrogateescape")
                    if "designation_hex" in item:
                        self.assertEqual(item["designation_hex"], cell.hex().upper())
                    else:
                        self.assertEqual(item["designation"].encode(), cell)

    def test_documents_with_bad_bytes(self):
        result = run(["radix", "1\xff".encode("latin-1").decode("utf-8", "surrogateescape"),
                      "--json"])
        self.assertEqual(result.returncode, 1)
        json.loads(result.stdout)


class Failures(unittest.TestCase):
    def test_full_device(self):
        with open("/dev/full", "wb") as full:
            for args in (["convert", "D1"], ["map"], ["--version"]):
                result = subprocess.run([TOOL] + args, stdout=full, stderr=subprocess.PIPE,
                                        timeout=30)
                self.assertEqual(result.returncode, 2, args)
                self.assertIn(b"No space left", result.stderr)

    def test_mistakes_name_themselves(self):
        cases = [
            (["conver", "D1"], "unknown subcommand 'conver'; did you mean 'convert'?"),
            (["-x"], "unknown option '-x'"),
            (["convert", "--cout", "3", "D1"],
             "unknown option '--cout' for convert; did you mean '--count'?"),
            (["--jsn", "map"], "did you mean '--json'?"),
        ]
        for args, message in cases:
            result = run(args)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn(message, result.stderr.decode(), args)
        self.assertRegex(run(["--version"]).stdout.decode(), r"^kocpu \d+\.\d+\.\d+\n$")


class TagLists(unittest.TestCase):
    def test_comments_files_and_lines(self, tmp="tool_check_tags.txt"):
        with open(tmp, "wb") as f:
            f.write(b"# pumps\n\nD100  # pump 1\nD1024\n")
        try:
            result = run(["convert", "--json", "--file", tmp, "X1F"])
        finally:
            os.remove(tmp)
        items = [json.loads(line) for line in result.stdout.splitlines()]
        self.assertEqual([(i["designation"], i.get("line")) for i in items],
                         [("X1F", None), ("D100", 3), ("D1024", 4)])
        self.assertEqual(items[1]["address"], D100)
        self.assertEqual(items[2]["reason_name"], "ReasonNumberRange")
        self.assertIn("D1023", items[2]["message"])
        self.assertIn(b"3 items, 2 accepted, 1 refused", result.stderr)
        self.assertEqual(run(["convert", "--quiet", "D1"]).stderr, b"")

    def test_csv_column_by_name_and_number(self):
        data = b'tag,device,comment\nP1,"D100","main, east"\nP2,XG0,"say ""hi"""\n'
        result = run(["convert", "--column", "device", "--csv"], data)
        rows = result.stdout.decode().splitlines()
        self.assertTrue(rows[0].endswith(",line,tag,comment"))
        self.assertTrue(rows[1].startswith("D100,ok,0x0088C8,"))
        self.assertTrue(rows[1].endswith(',2,P1,"main, east"'))
        self.assertTrue(rows[2].endswith(',3,P2,"say ""hi"""'))
        items = [json.loads(line) for line in
                 run(["convert", "--column", "2", "--json"], data[data.index(b"\n") + 1:]).stdout
                 .splitlines()]
        self.assertEqual(items[0]["address"], D100)
        self.assertEqual(items[1]["columns"]["column3"], 'say "hi"')
        missing = run(["convert", "--column", "address"], data)
        self.assertEqual(missing.returncode, 2)
        self.assertIn(b"no column 'address'", missing.stderr)

    def test_long_column_names_and_values_pass_through(self):
        # A column's name comes from the list and may be as long as a record;
        # 30,000 control bytes escape to 180,000 in JSON. Every form keeps it
        # and every value.
        name = "\x01" * 30000
        data = b"device," + name.encode() + b"\nD100,x\nD101," + name.encode() + b"\n"
        items = [json.loads(line) for line in
                 run(["convert", "--column", "device", "--json", "-q"], data).stdout.splitlines()]
        self.assertEqual([(i["designation"], i["address"], i["columns"][name]) for i in items],
                         [("D100", D100, "x"), ("D101", D100 + 2, name)])
        out = run(["convert", "--column", "device", "--csv", "-q"], data).stdout.decode()
        rows = list(csvmodule.reader(io.StringIO(out, newline="")))
        self.assertEqual([rows[0][-1], rows[1][-1], rows[2][-1]], [name, "x", name])

    def test_quote_that_never_closes_keeps_memory_flat(self):
        # A quote opened on line 2 and never closed refuses that record alone;
        # the 4,000,000 lines (28 MB) behind it are read as records again and
        # must not be held.
        data = b'tag,device\nP1,"D100\n' + b"x,D100\n" * 4000000 + b"P2,D1\n"
        probe = ("import resource, subprocess, sys; "
                 "done = subprocess.run(sys.argv[1:], stdin=sys.stdin, stdout=subprocess.DEVNULL, "
                 "stderr=subprocess.PIPE); "
                 "print(done.returncode, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, "
                 "done.stderr.decode().strip())")
        result = subprocess.run([sys.executable, "-c", probe, TOOL, "convert", "--column", "device"],
                                input=data, capture_output=True, timeout=120)
        status, peak_kb, summary = result.stdout.decode().split(" ", 2)
        self.assertEqual(status, "1")
        self.assertIn("4000002 items, 4000001 accepted, 1 refused", summary)
        if not os.environ.get("KOCPU_SANITIZED"):
            self.assertLess(int(peak_kb), 24 * 1024, "the open record was held whole")


class Where(unittest.TestCase):
    def test_byte_of_d100(self):
        items = [json.loads(line) for line in
                 run(["where", "--json", hex(D100), hex(D100 + 1)]).stdout.splitlines()]
        self.assertEqual([(i["designation"], i["byte"]) for i in items],
                         [("D100", "low"), ("D100", "high")])


def man_section(page, title):
    """The text of one .SH section of the page, up to the next."""
    return re.search(r"^\.SH %s\n(.*?)(?=^\.SH |\Z)" % title, page, re.M | re.S).group(1)


class ManPage(unittest.TestCase):
    def options_in_help(self, args):
        text = run(args + ["--help"]).stdout.decode()
        return set(re.findall(r"^\s+(-{1,2}[\w-]+)", text, re.M)) | set(
            re.findall(r",\s*(--[\w-]+)", text))

    def test_every_option_of_the_help_is_in_the_page(self):
        page = run(["--man"]).stdout.decode()
        sections = [man_section(page, "OPTIONS")] + re.split(
            r"^\.SS ", man_section(page, "COMMANDS"), flags=re.M)[1:]
        def options(text):
            return set(n.replace("\\-", "-") for n in re.findall(r"\\fB((?:\\-)+[\w\\-]+)\\fR", text))
        self.assertEqual(options(sections[0]), self.options_in_help([]))
        commands = {s.split("\n", 1)[0].replace("\\-", "-"): s for s in sections[1:]}
        self.assertIn("convert", commands)
        for name, section in commands.items():
            self.assertEqual(options(section), self.options_in_help([name]), name)

    def test_every_subcommand_shows_the_global_options_and_an_example(self):
        page = run(["--man"]).stdout.decode().replace("\\-", "-").replace("\\e", "\\")
        names = re.findall(r"^\.SS (\S+)", man_section(page, "COMMANDS"), re.M)
        self.assertIn("map", names)
        for name in names:
            text = run([name, "--help"]).stdout.decode()
            globals_part = text.split("Global options:", 1)
            self.assertEqual(len(globals_part), 2, name)
            for option in ("--family", "--profile", "--json", "--csv", "--quiet", "--color"):
                self.assertIn(option, globals_part[1], name)
            examples = re.findall(r"^  (kocpu .*)$", text.split("Examples:", 1)[-1], re.M)
            self.assertTrue(any(re.search(r"\b%s\b" % name, e) for e in examples), name)
            for example in examples:
                self.assertIn(example, page, name)
                # An example that needs no file of the user's runs as it stands.
                if re.search(r"\.(toml|txt|csv|svg)\b", example):
                    continue
                result = run(shlex.split(example)[1:])
                self.assertIn(result.returncode, (0, 1), example)

    def test_completions(self):
        for shell in ("bash", "zsh", "fish"):
            text = run(["--completion", shell]).stdout.decode()
            self.assertIn("access-mode", text, shell)
            self.assertIn("json", text, shell)
            self.assertIn("where", text, shell)
        check = subprocess.run(["bash", "-n"], input=run(["--completion", "bash"]).stdout,
                               timeout=30)
        self.assertEqual(check.returncode, 0)


if __name__ == "__main__":
    ToolRun.skip_listed("ToolCheck", globals())
    unittest.main()
