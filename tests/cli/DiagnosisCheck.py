#!/usr/bin/env python3
"""The diagnosis as the tool words it, where the tool's own handling of the
text shows: a NUL byte cannot cross the module's C strings and goes in as DEL,
a byte no designation holds either, so the result is the DEL's; the message
names the NUL. Expected values come from the cases on the Wren default
profile: D with a number that is no digit at its first byte is refused as a
name (0x1802001), at a later byte as a number (0x1802002); ER<n>\\ is the block
head, refused whole when it is no block number."""
import json, subprocess, sys, unittest

import ToolRun

TOOL = sys.argv.pop(1)
NAME_ERROR, NUMBER_ERROR = 0x1802001, 0x1802002


def run(args, data):
    result = subprocess.run([TOOL] + args, input=data, capture_output=True,
                            timeout=60)
    return ToolRun.finished(result, args)


class NulNamed(unittest.TestCase):
    # text, result, position, length, the quote that opens the message
    CASES = [
        (b"D1\x00", NUMBER_ERROR, 2, 1, '"\\x00" is a character'),
        (b"D1\x00\x7f", NUMBER_ERROR, 2, 1, '"\\x00" is a character'),
        (b"D\x7f\x00", NAME_ERROR, 1, 1, '"\\x7F" is a character'),  # a DEL keeps its name
        (b"ER\x7f\x00\\R0", NAME_ERROR, 0, 4, '"ER\\x7F\\x00" is no block prefix'),
    ]

    def test_json_message_names_the_nul(self):
        data = b"".join(text + b"\n" for text, *_ in self.CASES)
        result = run(["convert", "--json", "-q"], data)
        self.assertEqual(result.returncode, 1, result.stderr)
        items = [json.loads(line) for line in result.stdout.splitlines()]
        self.assertEqual(len(items), len(self.CASES))
        for (text, code, position, length, opening), item in zip(self.CASES, items):
            with self.subTest(text=text):
                self.assertEqual(item["result"], code)
                self.assertEqual((item["position"], item["length"]), (position, length))
                self.assertTrue(item["message"].startswith(opening), item["message"])

    def test_table_message_names_the_nul(self):
        result = run(["convert", "-q"], b"D1\x00\n")
        self.assertEqual(result.returncode, 1, result.stderr)
        row = result.stdout.splitlines()[1]
        self.assertIn(b'"\\x00" is a character that no designation holds.', row)
        self.assertNotIn(b"\\x7F", row)


if __name__ == "__main__":
    ToolRun.skip_listed("DiagnosisCheck", globals())
    unittest.main()
