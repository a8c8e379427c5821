#!/usr/bin/env python3
"""The tool's answers where a single call of the module would mislead: write
protection across the windows of the module's checks. Expected values are
worked out from the switches of each case: cassette switch bit i guards the
i-th 16 KB from 0x20000 (bit 7: 0x3C000-0x43FFF) and is compared only for a
part within 0x20000-0x43FFF; CPU code 161 has the one range 0x10000-0x13FFF,
guarded when the switches are exactly 1; the Kite switches (bit 5:
0xA0000-0xAFFFF and 0x800000-0x80FFFF) are compared within
0x10000-0xBBFFFF, by WriteProtectCheck as well on CPU codes 130 to 133."""
import json, os, re, shlex, shutil, subprocess, sys, tempfile, unittest

import ToolRun

TOOL = sys.argv.pop(1)


def run(args, data=b""):
    result = subprocess.run([TOOL] + args, input=data, capture_output=True,
                            timeout=60)
    return ToolRun.finished(result, args)


class Profiles:
    """Profile files in a folder of the test run's own."""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory()

    def path(self, name, text):
        path = os.path.join(self.folder.name, name + ".toml")
        with open(path, "w") as file:
            file.write(text)
        return path


PROFILES = Profiles()
LARK_BIT2 = PROFILES.path("lark_bit2", 'family = "lark"\n[cpu]\ncpu_code = 146\n'
                          'cassette_protect = 0x04\n')
LARK_BIT7 = PROFILES.path("lark_bit7", 'family = "lark"\n[cpu]\ncpu_code = 146\n'
                          'cassette_protect = 0x80\n')
LARK_FREE = PROFILES.path("lark_free", 'family = "lark"\n[cpu]\ncpu_code = 146\n')
WREN_161 = PROFILES.path("wren_161", 'family = "wren"\n[cpu]\ncpu_code = 161\n'
                         'cassette_protect = 1\n')
WREN_131 = PROFILES.path("wren_131", 'family = "wren"\n[cpu]\ncpu_code = 131\n')
KITE = ('family = "heron"\n[cpu]\ncpu_code = {code}\ncassette_protect = 0\nkite_protect = 0x20\n'
        '[system_data_3]\nmemory_cassette_information_3_flag = {flag}\n')
HERON_130 = PROFILES.path("heron_130", KITE.format(code=130, flag=1))
HERON_146 = PROFILES.path("heron_146", KITE.format(code=146, flag=1))
HERON_UNARMED = PROFILES.path("heron_unarmed", KITE.format(code=130, flag=2))

PROTECTED, FREE, UNCHECKED = "write protected", "not protected", "not checked"
W, K = "WriteProtectCheck", "KiteWriteProtectCheck"


def protect(profile, first, last, form="--json"):
    return run(["--profile", profile, "protect", hex(first), hex(last), form])


class ProtectAcrossWindows(unittest.TestCase):
    # profile, first, last, status, answer,
    #   parts as (first, last, [(check, answer)]): no checks where none compares
    CASES = [
        # the module alone calls these ranges free: they begin or end outside
        # the cassette window
        (LARK_BIT2, 0x1F000, 0x29000, 1, PROTECTED,
         [(0x1F000, 0x1FFFF, []), (0x20000, 0x29000, [(W, PROTECTED)])]),
        (LARK_BIT7, 0x40000, 0x44000, 1, PROTECTED,
         [(0x40000, 0x43FFF, [(W, PROTECTED)]), (0x44000, 0x44000, [])]),
        (LARK_BIT2, 0, 0xFFFFFF, 1, PROTECTED,
         [(0, 0x1FFFF, []), (0x20000, 0x43FFF, [(W, PROTECTED)]), (0x44000, 0xFFFFFF, [])]),
        # inside the window: the module's answer as it is
        (LARK_BIT2, 0x2C000, 0x2CFFF, 0, FREE, [(0x2C000, 0x2CFFF, [(W, FREE)])]),
        (LARK_FREE, 0x20000, 0x43FFF, 0, FREE, [(0x20000, 0x43FFF, [(W, FREE)])]),
        # free where it was checked, but one byte lies outside: not cleared
        (LARK_FREE, 0x1FFFF, 0x20000, 1, UNCHECKED,
         [(0x1FFFF, 0x1FFFF, []), (0x20000, 0x20000, [(W, FREE)])]),
        # CPU code 161: the fixed range alone, the cassette window not at all
        (WREN_161, 0x10000, 0x14000, 1, PROTECTED,
         [(0x10000, 0x13FFF, [(W, PROTECTED)]), (0x14000, 0x14000, [])]),
        (WREN_161, 0x20000, 0x20FFF, 1, UNCHECKED, [(0x20000, 0x20FFF, [])]),
        # CPU code 131 hands on to a Kite check Wren lacks: the module's own
        # "not supported" for every part within the Kite window
        (WREN_131, 0x30000, 0x30001, 1, UNCHECKED,
         [(0x30000, 0x30001, [(W, UNCHECKED)])]),
        # Heron, CPU code 130: both checks compare the Kite window
        (HERON_130, 0x800000, 0x800001, 1, PROTECTED,
         [(0x800000, 0x800001, [(W, PROTECTED), (K, PROTECTED)])]),
        (HERON_130, 0, 0xFFFFFF, 1, PROTECTED,
         [(0, 0xFFFF, []),
          (0x10000, 0x1FFFF, [(W, FREE), (K, FREE)]),
          (0x20000, 0x43FFF, [(W, FREE), (K, FREE)]),
          (0x44000, 0xBBFFFF, [(W, PROTECTED), (K, PROTECTED)]),
          (0xBC0000, 0xFFFFFF, [])]),
        # CPU code 146 does not hand on: only the Kite check compares there
        (HERON_146, 0xA8000, 0xA8FFF, 1, PROTECTED, [(0xA8000, 0xA8FFF, [(K, PROTECTED)])]),
        # Kite memories not armed: the Kite check answers free
        (HERON_UNARMED, 0xA8000, 0xA8FFF, 0, FREE,
         [(0xA8000, 0xA8FFF, [(W, FREE), (K, FREE)])]),
    ]

    def test_parts_in_json(self):
        for profile, first, last, status, answer, parts in self.CASES:
            case = (os.path.basename(profile), hex(first), hex(last))
            result = protect(profile, first, last)
            self.assertEqual(result.returncode, status, case)
            document = json.loads(result.stdout)
            self.assertEqual((document["first"], document["last"], document["answer"]),
                             (first, last, answer), case)
            rows = [(row["first"], row["last"], row.get("check"), row["answer"])
                    for row in document["checks"]]
            expected = []
            for part_first, part_last, checks in parts:
                expected += [(part_first, part_last, check, said) for check, said in checks] or \
                    [(part_first, part_last, None, UNCHECKED)]
            self.assertEqual(rows, expected, case)
            # every row not judged says why
            for row in document["checks"]:
                self.assertEqual("message" in row, row["answer"] == UNCHECKED, case)
            summary = "kocpu: 0x%06X-0x%06X: %s" % (first, last, answer)
            unchecked = ["0x%06X-0x%06X" % (f, l) for f, l, checks in parts
                         if not checks or any(said == UNCHECKED for _, said in checks)]
            if unchecked:
                summary += "; not checked: " + ", ".join(unchecked)
            self.assertEqual(result.stderr.decode(), summary + "\n", case)

    def test_table_and_csv_carry_the_same_parts(self):
        result = protect(LARK_BIT2, 0x1F000, 0x29000, "--csv")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.decode().splitlines(), [
            "first,last,check,result,answer,message",
            "0x01F000,0x01FFFF,,,not checked,"
            "no protect check of this CPU compares these addresses",
            "0x020000,0x029000,WriteProtectCheck,0x1802008,write protected,",
        ])
        table = protect(LARK_BIT2, 0x1F000, 0x29000, "--color=never")
        self.assertEqual(table.returncode, 1)
        lines = table.stdout.decode().splitlines()
        self.assertEqual(lines[0].split(), ["FIRST", "LAST", "CHECK", "RESULT", "ANSWER", "MESSAGE"])
        self.assertEqual(lines[1].split()[:5], ["0x01F000", "0x01FFFF", "-", "-", "not"])
        self.assertEqual(lines[2].split()[:5],
                         ["0x020000", "0x029000", W, "0x1802008", "write"])
        self.assertEqual(len(lines), 3)
        quiet = run(["--profile", LARK_BIT2, "-q", "protect", "0x1F000", "0x29000"])
        self.assertEqual((quiet.returncode, quiet.stderr), (1, b""))

    def test_first_above_last_is_a_usage_error(self):
        for first, last in ((5, 4), (0x20001, 0x20000)):
            result = protect(LARK_FREE, first, last)
            self.assertEqual(result.returncode, 2, (first, last))
            self.assertEqual(result.stdout, b"")
            self.assertTrue(result.stderr.startswith(b"kocpu: FIRST "), result.stderr)
        # one address is a range
        self.assertEqual(protect(LARK_BIT2, 0x28000, 0x28000).returncode, 1)


class Radix(unittest.TestCase):
    """A radix of 10 takes the digits 0-9, any other the hexadecimal digits;
    the number is then read up to the first character that is no digit of
    the radix (radix 0: octal after a leading 0, else decimal), a value past
    2147483647 given as 2147483647."""

    # text, radix, result, value, what the message or warning must say (None: no warning)
    CASES = [
        ("100", 10, 0, 100, None),
        ("100", 16, 0, 256, None),
        ("ff", 16, 0, 255, None),
        ("012", 0, 0, 10, None),                 # a leading 0 reads octal
        ("10", 36, 0, 36, None),
        ("2147483647", 10, 0, 2147483647, None),
        ("2147483648", 10, 0, 2147483647, "clamped"),
        ("FFFFFFFF", 16, 0, 2147483647, "clamped"),
        ("19", 8, 0, 1, "character 2, '9'"),     # passes the hexadecimal class, no octal digit
        ("08", 0, 0, 0, "character 2, '8'"),
        ("12a", 10, 0x1802002, None, "character 3, 'a', is not a decimal digit"),
        ("A1", 10, 0x1802001, None, "first character, 'A', is not a decimal digit"),
        ("0x10", 16, 0x1802002, None, "character 2, 'x', is not a hexadecimal digit"),
        ("1\u00e9", 10, 0x1802002, None, "character 2, '\u00e9', is not"),
    ]

    def test_values_messages_and_warnings(self):
        for text, radix, code, value, said in self.CASES:
            case = (text, radix)
            result = run(["radix", "--radix", str(radix), "--json", "--", text])
            self.assertEqual(result.returncode, 0 if code == 0 else 1, case)
            item = json.loads(result.stdout)["radix"][0]
            self.assertEqual((item["result"], item.get("value")), (code, value), case)
            if code != 0:
                self.assertIn(said, item["message"], case)
                self.assertTrue(item["message"].startswith(
                    "'%s' is not a number in radix %d: " % (text, radix)), case)
                self.assertNotIn("warning", item, case)
            elif said is None:
                self.assertNotIn("warning", item, case)
                self.assertNotIn("message", item, case)
            else:
                self.assertIn(said, item["warning"], case)

    def test_warning_in_every_form(self):
        csv_run = run(["radix", "--radix", "8", "--csv", "19"])
        self.assertEqual(csv_run.returncode, 0)
        header, row = csv_run.stdout.decode().splitlines()
        self.assertEqual(header, "text,radix,result,value,message,warning")
        self.assertTrue(row.startswith("19,8,ok,1,,\"the number ends before character 2"), row)
        table = run(["radix", "--radix", "8", "19"])
        self.assertEqual(table.returncode, 0)
        self.assertIn("  warning: the number ends before character 2", table.stdout.decode())
        self.assertEqual(table.stdout.decode().splitlines()[0].split(),
                         ["TEXT", "RADIX", "RESULT", "VALUE", "MESSAGE"])

    def test_radixes_the_module_does_not_convert_are_usage_errors(self):
        for radix in ("37", "1", "-1", "100"):
            result = run(["radix", "--radix", radix, "5"])
            self.assertEqual(result.returncode, 2, radix)
            self.assertEqual(result.stdout, b"", radix)
            self.assertTrue(result.stderr.startswith(b"kocpu: --radix"), result.stderr)
        for radix in ("0", "2", "36"):
            self.assertEqual(run(["radix", "--radix", radix, "1"]).returncode, 0, radix)


class Devices(unittest.TestCase):
    def test_points_up_to_where_the_names_change(self):
        # 9200 points of M, L and S: M's numbers stop at 9000, where the
        # designation names SM, while L and S go on; 2043 points of X and Y
        # (0x0 to 0x7FA), a count that is no multiple of 8.
        profile = PROFILES.path("wren_points", 'family = "wren"\n[points]\nmls = 9200\n'
                                'xy = 2043\n')
        result = run(["--profile", profile, "devices", "--json"])
        self.assertEqual(result.returncode, 0, result.stderr)
        points = {device["device"]: device["points"]
                  for device in json.loads(result.stdout)["devices"]}
        self.assertEqual([points[name] for name in "MLSXY"], [9000, 9200, 9200, 2043, 2043])


class Where(unittest.TestCase):
    """Wren: D from 0x8800, two bytes a point; X from 0x8000, eight bits a
    point of two bytes."""

    def items(self, args, status, data=b""):
        result = run(["where", "--json", "-q"] + args, data)
        self.assertEqual(result.returncode, status, args)
        return [json.loads(line) for line in result.stdout.splitlines()]

    def test_items_carry_a_result_and_a_numeric_address(self):
        items = self.items(["0x88C9", "0x8006", "zz", "0x1000000", "0xFFFFFF"], 1)
        self.assertEqual([item["text"] for item in items],
                         ["0x88C9", "0x8006", "zz", "0x1000000", "0xFFFFFF"])
        # (address, result, designation)
        self.assertEqual([(i.get("address"), i["result"], i.get("designation")) for i in items], [
            (0x88C9, 0, "D100"),                    # the high byte of D100
            (0x8006, 0, "X18"),                     # the fourth eight bits: X18-X1F
            (None, 0x1802001, None),                # no number
            (None, 0x1802001, None),                # past three bytes
            (0xFFFFFF, 0x1802001, None),            # nothing is stored there
        ])
        for item in items:
            self.assertEqual(item["result_hex"], "0x%07X" % item["result"], item)
            self.assertEqual(item["result_name"],
                             "ResultSuccess" if item["result"] == 0 else "ResultDeviceNameError")
            self.assertIsInstance(item.get("address", 0), int, item)
            self.assertEqual("message" in item, item["result"] != 0, item)

    def test_every_field_of_an_item(self):
        # The Wren default profile: a cassette of 0x18000 bytes from 0x20000
        # (top 0x38000), 1024 words of comments at its top, 4096 words of file
        # registers below them: R0 at 0x38000 - 2 x (1024 + 4096) = 0x35800,
        # R261 at 0x35A0A. The smallest area holding the byte is named: the
        # file registers and the comments, not the cassette around them.
        items = self.items(["0x35A0B", "0x37A0B", "0x8400"], 0)
        self.assertEqual(items[0], {
            "text": "0x35A0B", "address": 0x35A0B, "result": 0, "designation": "R261",
            "number": 261, "points": 1, "byte": "high", "area": "file registers",
            "area_start": 0x35800, "area_offset": 0x20B, "result_hex": "0x0000000",
            "result_name": "ResultSuccess"})
        self.assertEqual(items[1], {
            "text": "0x37A0B", "address": 0x37A0B, "result": 0, "area": "comments",
            "area_start": 0x37800, "area_offset": 0x20B,
            "message": "no device point is stored at this address", "result_hex": "0x0000000",
            "result_name": "ResultSuccess"})
        # M, L and S share their base: the first is the item, the others its message.
        shared = [items[2].get(key) for key in ("designation", "number", "points", "message")]
        self.assertEqual(shared, ["M0", 0, 8, "also L0, S0"])

    def test_csv_keeps_the_text_apart(self):
        result = run(["where", "--csv", "-q", "0x88C8", "zz"])
        self.assertEqual(result.returncode, 1)
        rows = result.stdout.decode().splitlines()
        self.assertEqual(rows[0].split(",")[:4], ["text", "address", "result", "designation"])
        self.assertEqual(rows[1].split(",")[:4], ["0x88C8", "0x0088C8", "ok", "D100"])
        self.assertEqual(rows[2].split(",")[:3], ["zz", "", "0x1802001"])

    def test_lines_of_a_list(self):
        items = self.items([], 1, b"0x88C8\nnope\n")
        self.assertEqual([(i["line"], i["result"]) for i in items], [(1, 0), (2, 0x1802001)])

    def test_the_help_examples_find_something(self):
        text = run(["where", "--help"]).stdout.decode()
        examples = re.findall(r"^  (kocpu .*)$", text.split("Examples:", 1)[1], re.M)
        self.assertTrue(examples)
        for example in examples:
            args = shlex.split(example)[1:]
            result = run(args + ([] if "--json" in args else ["--json"]))
            self.assertEqual(result.returncode, 0, example)
            for line in result.stdout.splitlines():
                item = json.loads(line)
                self.assertTrue("designation" in item or "area" in item, (example, item))


class FamiliesThatDiffer(unittest.TestCase):
    """Robin lays out file registers and blocks 1-3 (its default block map)
    but converts no R or ER designation; Wren converts R0 and ER1-ER3."""

    def document(self, family, command):
        result = run(["--family", family, command, "--json"])
        self.assertEqual(result.returncode, 0, (family, command))
        return json.loads(result.stdout)

    def converts(self, family, designation):
        return run(["--family", family, "-q", "convert", designation]).returncode == 0

    def test_map_notes_the_file_registers_no_designation_reaches(self):
        for family, noted in (("robin", True), ("wren", False), ("lark", False)):
            self.assertEqual(self.converts(family, "R0"), not noted, family)
            areas = self.document(family, "map")["areas"]
            registers = [area for area in areas if area["area"] == "file registers"]
            self.assertEqual(len(registers), 1, family)
            self.assertEqual("note" in registers[0], noted, family)
            if noted:
                self.assertIn("R0 does not convert", registers[0]["note"])
            self.assertEqual([a["area"] for a in areas if "note" in a],
                             ["file registers"] if noted else [], family)
        table = run(["--family", "robin", "map"]).stdout.decode().splitlines()
        self.assertTrue(table[0].rstrip().endswith("NOTE"), table[0])
        self.assertIn("R0 does not convert", [l for l in table if l.startswith("file registers ")][0])
        self.assertNotIn("NOTE", run(["map"]).stdout.decode().splitlines()[0])

    def test_blocks_note_the_blocks_no_designation_reaches(self):
        self.assertFalse(self.converts("robin", "ER1\\R100"))
        blocks = self.document("robin", "blocks")["blocks"]
        present = [b["block"] for b in blocks if b.get("map") == "present"]
        self.assertEqual(present, [1, 2, 3])
        for block in blocks[:3]:
            self.assertIn("address", block)
            self.assertIn("no designation", block["note"], block)
        # where the designation converts, or is refused for its number, no note
        for family in ("wren", "lark", "heron"):
            blocks = self.document(family, "blocks")["blocks"]
            self.assertFalse([b for b in blocks if "note" in b], family)
            self.assertTrue([b for b in blocks if b["result"] == 0], family)
        csv_rows = run(["--family", "robin", "blocks", "--csv"]).stdout.decode().splitlines()
        self.assertTrue(csv_rows[0].endswith(",message,note"), csv_rows[0])


FAMILIES = ["wren", "finch", "lark", "heron", "egret", "plover", "robin"]


class BashCompletion(unittest.TestCase):
    """The script the tool prints, driven as bash drives it: COMP_WORDS and
    COMP_CWORD set, the function called, COMPREPLY read back."""

    @classmethod
    def setUpClass(cls):
        result = run(["--completion", "bash"])
        assert result.returncode == 0
        cls.script = result.stdout.decode()
        cls.folder = tempfile.TemporaryDirectory()
        for name in ("tags.txt", "tab.csv", "my tags.txt", "other.toml"):
            open(os.path.join(cls.folder.name, name), "w").close()

    def complete(self, *words):
        driver = ('eval "$KOCPU_COMPLETION"; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); '
                  '_kocpu; printf "%s\\n" "${COMPREPLY[@]}"')
        result = subprocess.run(["bash", "--norc", "--noprofile", "-c", driver, "bash"] +
                                list(words), capture_output=True, timeout=30, cwd=self.folder.name,
                                env=dict(os.environ, KOCPU_COMPLETION=self.script))
        self.assertEqual(result.returncode, 0, (words, result.stderr))
        self.assertEqual(result.stderr, b"", words)
        return sorted(line for line in result.stdout.decode().split("\n") if line)

    def test_option_values(self):
        # words, what is offered
        cases = [
            (["kocpu", "--family", ""], sorted(FAMILIES)),
            (["kocpu", "convert", "--family", "h"], ["heron"]),
            (["kocpu", "profile", "--template", "r"], ["robin"]),
            (["kocpu", "--color", "a"], ["always", "auto"]),
            (["kocpu", "where", "--color", "=", "n"], ["never"]),   # --color=n
            (["kocpu", "check", "--access-mode", ""], ["any", "word"]),
            (["kocpu", "--completion", ""], ["bash", "fish", "zsh"]),
            # a value no list names: nothing of the option words
            (["kocpu", "convert", "--count", ""], []),
        ]
        for words, offered in cases:
            self.assertEqual(self.complete(*words), offered, words)

    def test_file_names(self):
        for words, offered in [
            (["kocpu", "convert", "--file", "ta"], ["tab.csv", "tags.txt"]),
            (["kocpu", "check", "--file", "my"], ["my tags.txt"]),     # one word, blank and all
            (["kocpu", "--profile", "o"], ["other.toml"]),
            (["kocpu", "map", "--svg", "t"], ["tab.csv", "tags.txt"]),
            (["kocpu", "where", "--file", "=", "ot"], ["other.toml"]),  # --file=ot
        ]:
            self.assertEqual(self.complete(*words), offered, words)

    def test_commands_and_options(self):
        self.assertEqual(self.complete("kocpu", "conv"), ["convert"])
        self.assertEqual(self.complete("kocpu", "check", "--acc"), ["--access-mode"])
        # --access-mode is check's alone
        self.assertEqual(self.complete("kocpu", "convert", "--acc"), [])
        self.assertEqual(self.complete("kocpu", "map", "--s"), ["--svg"])


class OtherShells(unittest.TestCase):
    """zsh and fish are not run here; their scripts carry the same values."""

    def test_values_and_files_in_zsh_and_fish(self):
        zsh = run(["--completion", "zsh"]).stdout.decode()
        self.assertIn("'*--family=[", zsh)
        self.assertIn(":(%s)'" % " ".join(FAMILIES), zsh)
        self.assertIn(":(auto always never)'", zsh)
        self.assertRegex(zsh, r"'\*--file=\[[^]]*\]:FILE:_files'")
        fish = run(["--completion", "fish"]).stdout.decode()
        self.assertRegex(fish, r"-l family -r -f -a '%s'" % " ".join(FAMILIES))
        self.assertRegex(fish, r"__fish_seen_subcommand_from convert' -l file -r -F")
        self.assertRegex(fish, r"__fish_seen_subcommand_from check' -l access-mode -r -f -a 'word any'")
        for shell, text in (("zsh", zsh), ("fish", fish)):
            self.assertIn("access-mode", text, shell)


def man_page():
    result = run(["--man"])
    assert result.returncode == 0
    return result.stdout.decode()


class ManPage(unittest.TestCase):
    SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "COMMANDS", "TAG LISTS", "OUTPUT",
                "PROFILES", "EXIT STATUS", "ENVIRONMENT", "EXAMPLES"]

    def test_renders_without_warnings(self):
        page = man_page().encode()
        renderers = [["groff", "-man", "-Tutf8", "-ww", "-z"]]
        if shutil.which("man"):
            renderers.append(["man", "--warnings", "-l", "-"])
        for command in renderers:
            if not shutil.which(command[0]):
                continue
            result = subprocess.run(command, input=page, capture_output=True, timeout=60,
                                    env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING=""))
            self.assertEqual(result.returncode, 0, command)
            self.assertEqual(result.stderr, b"", command)
        self.assertTrue(shutil.which("groff"), "groff renders the page")

    def test_sections(self):
        titles = re.findall(r"^\.SH (.+)$", man_page(), re.M)
        self.assertEqual([t.strip('"') for t in titles], self.SECTIONS)

    def test_global_options_are_described_once(self):
        page = man_page()
        description = run(["--help"]).stdout.decode()
        for option in ("--family", "--color"):
            said = re.search(r"^  %s \S+\s+(\S+ \S+ \S+)" % option, description, re.M).group(1)
            self.assertEqual(page.count(said.replace("-", "\\-")), 1, option)

    def test_every_field_of_the_items_is_described(self):
        output = re.search(r"^\.SH OUTPUT\n(.*?)^\.SH ", man_page(), re.M | re.S).group(1)
        described = set(re.findall(r"\\fB([a-z_]+)", output)) | set(
            re.findall(r"^\.B ([a-z_]+)", output, re.M))
        for field in ("designation result address type unit form number available message "
                      "result_hex result_name reason reason_name position length suggestion "
                      "warning line file columns name radix text points byte area area_start "
                      "area_offset").split():
            self.assertIn(field, described, field)
        # and every member the tool writes for a mix of items
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as tags:
            tags.write("D100\nD1023\nXG0\nd100\n")
            tags.flush()
            seen = set()
            for args in (["convert", "--count", "8", "D100", "D1020", "-", "--file", tags.name],
                         ["check", "K4M0", "M5", "--access-mode", "word", "--file", tags.name],
                         ["where", "0x88C8", "zz", "0xFFFFFF", "--file", tags.name]):
                result = run(["--json", "-q"] + args, b"D\xff\n")
                self.assertIn(result.returncode, (0, 1), args)
                for line in result.stdout.splitlines():
                    seen |= set(json.loads(line))
        self.assertIn("designation_hex", seen)
        for member in seen:
            # NAME_utf8 and NAME_hex stand beside the text they report on
            field = member if member == "result_hex" else re.sub(r"_(utf8|hex)$", "", member)
            self.assertIn(field, described, member)


if __name__ == "__main__":
    ToolRun.skip_listed("CommandsCheck", globals())
    unittest.main()
