#!/usr/bin/env python3
"""Command lines the tool cannot act on, and profiles too large or too deep
for it: each ends with status 2 and one line on standard error that starts
with "kocpu: " and names the option, argument or path at fault."""
import os, subprocess, sys, tempfile, unittest

import ToolRun

TOOL = sys.argv.pop(1)


def run(args, data=b"", timeout=60):
    result = subprocess.run([TOOL] + args, input=data, capture_output=True,
                            timeout=timeout)
    return ToolRun.finished(result, args)


class BadCommandLines(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.missing = os.path.join(self.folder.name, "no", "such")

    def tearDown(self):
        self.folder.cleanup()

    def assertUsage(self, args, named, data=b""):
        result = run(args, data)
        message = result.stderr.decode("utf-8", "replace")
        self.assertEqual(result.returncode, 2, (args, message))
        self.assertTrue(message.startswith("kocpu: "), (args, message))
        self.assertEqual(message.count("\n"), 1, (args, message))
        self.assertIn(named, message, args)
        self.assertEqual(result.stdout, b"", args)

    def test_each_names_what_is_wrong(self):
        folder, missing = self.folder.name, self.missing
        cases = [
            # args                                              named
            (["convert", "--count", "x", "D1"],                   "--count"),   # not a number
            (["convert", "--count", "99999999999", "D1"],         "--count"),   # past 32 bits
            (["convert", "--count"],                              "--count"),   # no value
            (["convert", "--header=x", "D1"],                     "--header"),  # a flag's value
            (["check", "--access-mode", "bytes", "D0"],           "--access-mode"),
            (["--color", "sometimes", "map"],                     "--color"),
            (["--completion", "tcsh"],                            "--completion"),
            (["convert", "--json", "--csv", "D1"],                "--csv"),
            (["convert", "--file"],                               "--file"),
            (["convert", "--file", missing],                      missing),
            (["convert", "--column", "0", "D1"],                  "--column"),
            (["map", "--svg"],                                    "--svg"),
            (["map", "--svg", os.path.join(missing, "x.svg")],    missing),
            (["map", "extra"],                                    "'extra'"),
            (["protect", "1"],                                    "last"),      # positional missing
            (["protect", "1", "2", "3", "4"],                     "'3' '4'"),   # in their order
            (["protect", "0x2G000", "0x2C000"],                   "0x2G000"),
            (["radix"],                                           "text"),
            (["radix", "12", "--radix", "x"],                     "--radix"),
            (["device-code"],                                     "--device"),
            (["device-code", "--device", "0x100"],                "--device"),
            (["--family", "sparrow", "map"],                      "--family"),
            (["profile", "--template", "sparrow"],                "--template"),
            (["--profile"],                                       "--profile"),
            (["--profile", missing, "map"],                       missing),
            (["--profile", folder, "map"],                        folder),
            (["-o"],                                              "--output"),
            (["-o", missing, "map"],                              missing),
            (["--output", folder, "map"],                         folder),
            (["conver", "D1"],                                    "'conver'"),
            (["convert", "--cout", "3", "D1"],                    "'--cout'"),
            ([],                                                  "subcommand"),
        ]
        for args, named in cases:
            with self.subTest(args=args):
                self.assertUsage(args, named)

    def test_control_bytes_in_an_argument_are_escaped(self):
        # An escape sequence that would set the terminal's title is shown as
        # text, whichever message quotes it.
        title = "\x1b]0;title\x07"
        for args in (["--family", title, "map"], ["--profile", title, "map"],
                     ["-o", os.path.join(self.missing, title), "map"], ["convert", "--" + title]):
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual(result.returncode, 2)
                self.assertIn(b"\\x1B]0;title\\x07", result.stderr)
                self.assertFalse(any(b < 0x20 and b != 0x0A or b == 0x7F for b in result.stderr))


class ProfilesTooLargeOrDeep(unittest.TestCase):
    """Profiles that overflowed the parser's stack (a segmentation fault) or
    that would be read without end; the limits are 1 MiB, 8 parts to a key and
    8 levels of nesting."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.folder.name, "cpu.toml")

    def tearDown(self):
        self.folder.cleanup()

    def refused(self, text):
        with open(self.path, "w") as profile:
            profile.write(text)
        result = run(["--profile", self.path, "map"])
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertEqual(result.stdout, b"")
        return result.stderr.decode()

    def test_each_refused_before_parsing(self):
        head = 'family = "wren"\n'
        cases = [
            # 100,000 parts (200 KB) crashed the tool in its main thread.
            (head + ".".join(["a"] * 100000) + " = 1\n", ":2: a dotted key of more than 8 parts"),
            (head + "[" + ".".join(["b"] * 100000) + "]\n", ":2: a dotted key of more than 8 parts"),
            # Within the parser's own limit of 256, not within a small stack.
            (head + "[blocks]\npresent = " + "[" * 200 + "]" * 200 + "\n",
             ":3: arrays and tables nested more than 8 deep"),
            # Inline tables nest as arrays do: nine deep, two lines down.
            (head + "\n\nx = { y = { z = { a = { b = { c = { d = { e = { f = { g = 1 } } } } } } } } }\n",
             ":4: arrays and tables nested more than 8 deep"),
            # Nesting spread over lines, each going on after a comma, counts
            # whole.
            (head + "x = [[[[[1\n" + ",[[[[[1\n" * 40 + "]" * 205 + "\n",
             ":3: arrays and tables nested more than 8 deep"),
            (head + "# padding\n" * (1024 * 1024 // 10), "larger than a profile may be"),
        ]
        for text, reason in cases:
            with self.subTest(reason=reason):
                self.assertEqual(self.refused(text), "kocpu: %s%s\n" % (
                    self.path, reason if reason.startswith(":") else ": " + reason +
                    " (at most 1048576 bytes)"))

    def test_array_left_open_is_the_parsers_to_report(self):
        # The sections after an array that never closes are not nesting: the
        # parser stops at the first of them with its own message.
        text = 'family = "wren"\n[blocks]\npresent = [1, 2\n' + "[cpu]\n" * 12
        self.assertEqual(self.refused(text), "kocpu: %s:4: not valid TOML: Error while parsing "
                         "array: expected comma or closing ']', saw '['\n" % self.path)

    def test_endless_profile_refused(self):
        # A profile read from a pipe that never ends is refused at the limit.
        source = subprocess.Popen(["yes", "# a comment"], stdout=subprocess.PIPE)
        try:
            result = subprocess.run([TOOL, "--profile", "/dev/stdin", "map"], stdin=source.stdout,
                                    capture_output=True, timeout=30)
        finally:
            source.kill()
            source.wait()
            source.stdout.close()
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr,
                         b"kocpu: /dev/stdin: larger than a profile may be (at most 1048576 bytes)\n")


if __name__ == "__main__":
    ToolRun.skip_listed("UsageCheck", globals())
    unittest.main()
