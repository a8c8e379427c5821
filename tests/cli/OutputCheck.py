#!/usr/bin/env python3
"""Where the results go: a reader that goes away or a device that is full
stops the tool at its next write, with status 2 (quietly for a closed pipe);
-o FILE writes the results to a file. On the Wren default profile D is a word
device from 0x8800, two bytes a point, so D100 is at 0x88C8 (35016)."""
import json, os, re, subprocess, sys, tempfile, threading, unittest

import ToolRun

TOOL = sys.argv.pop(1)
D100 = 0x8800 + 2 * 100
FORMS = ([], ["--csv"], ["--json"])


def run(args, data=b"", **kwargs):
    result = subprocess.run([TOOL] + args, input=data, capture_output=True,
                            timeout=60, **kwargs)
    return ToolRun.finished(result, args)


def feed_until_closed(pipe, chunk, limit):
    """Writes chunk after chunk until the reader closes the pipe or limit bytes
    have gone; answers the bytes the reader took."""
    fed = 0
    try:
        while fed < limit:
            fed += pipe.write(chunk)
    except BrokenPipeError:
        pass
    finally:
        pipe.close()
    return fed


class ReaderGoesAway(unittest.TestCase):
    def test_endless_input_into_head_ends(self):
        # yes D100 | kocpu convert | head -1: the write after head has gone
        # fails with EPIPE, and the tool ends there without a word.
        for form in FORMS:
            source = subprocess.Popen(["yes", "D100"], stdout=subprocess.PIPE)
            tool = subprocess.Popen([TOOL, "convert"] + form, stdin=source.stdout,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            source.stdout.close()
            try:
                first = tool.stdout.readline()
                tool.stdout.close()
                status = tool.wait(timeout=20)
                self.assertEqual(status, 2, form)
                self.assertEqual(tool.stderr.read(), b"", form)
                if form == ["--json"]:
                    self.assertEqual(json.loads(first)["address"], D100)
            finally:
                for process in (tool, source):
                    if process.poll() is None:
                        process.kill()
                    process.wait()
                tool.stderr.close()

    def test_full_device_stops_the_reading(self):
        # 64 MB offered to a tool writing to /dev/full, on standard input and
        # through --file of a named pipe: the first block of results fails, so
        # the tool reads a few blocks of input (its buffer and the pipe's) and
        # stops.
        offered = 64 << 20
        chunk = b"D100\nX1F\nXG0\n" * 4096
        folder = tempfile.TemporaryDirectory()
        fifo = os.path.join(folder.name, "tags")
        os.mkfifo(fifo)
        for form in FORMS + (["--file", fifo],):
            with open("/dev/full", "wb") as full:
                tool = subprocess.Popen([TOOL, "convert"] + form, stdin=subprocess.PIPE,
                                        stdout=full, stderr=subprocess.PIPE, bufsize=0)
                if "--file" in form:
                    tool.stdin.close()
                fed = [0]

                def feed():
                    # Opening the named pipe waits for the tool to open it.
                    pipe = open(fifo, "wb", buffering=0) if "--file" in form else tool.stdin
                    fed[0] = feed_until_closed(pipe, chunk, offered)

                feeder = threading.Thread(target=feed, daemon=True)
                feeder.start()
                try:
                    status = tool.wait(timeout=30)
                finally:
                    if tool.poll() is None:
                        tool.kill()
                        tool.wait()
                    feeder.join(timeout=30)
                message = ToolRun.lf(tool.stderr.read(), what="standard error")
                tool.stderr.close()
            self.assertEqual(status, 2, form)
            self.assertEqual(message, b"kocpu: cannot write standard output: No space left on device\n",
                             form)
            self.assertLess(fed[0], 4 << 20, form)
        folder.cleanup()


class OutputFile(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.folder.name, "results")

    def tearDown(self):
        self.folder.cleanup()

    def read(self):
        with open(self.path, "rb") as results:
            return results.read()

    def test_paths_beyond_ascii(self):
        # Paths are taken as typed, in UTF-8, for every file the tool opens:
        # Windows hands a program its arguments in another code page unless
        # it asks for them whole.
        folder = self.folder.name
        tags, profile = os.path.join(folder, "tägs.txt"), os.path.join(folder, "prôfile.toml")
        with open(tags, "wb") as f:
            f.write(b"D100\n")
        with open(profile, "wb") as f:
            f.write(run(["profile", "--template", "wren"]).stdout)
        results = os.path.join(folder, "résultats.txt")
        picture = os.path.join(folder, "kärta.svg")
        result = run(["--profile", profile, "convert", "--file", tags, "-q", "-o", results])
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(results, "rb") as f:
            self.assertIn(b"0x0088C8", f.read())
        self.assertEqual(run(["map", "--svg", picture]).returncode, 0)
        with open(picture, "rb") as f:
            self.assertIn(b"<svg ", f.read(200))

    def test_results_go_to_the_file(self):
        # The file holds what standard output would have; standard output is
        # empty and the summary stays on standard error. The option works
        # before and after the subcommand, in its short and long spelling.
        cases = [
            ["-o", self.path, "convert", "D100", "XG0"],
            ["convert", "--json", "D100", "XG0", "--output", self.path],
            ["--csv", "convert", "D100", "XG0", "-o", self.path],
            ["map", "--json", "-o", self.path],
            ["--version", "-o", self.path],
        ]
        for args in cases:
            with open(self.path, "wb") as old:
                old.write(b"an older and longer text that -o must not leave behind\n" * 100)
            result = run(args)
            without = [a for a in args if a not in ("-o", "--output", self.path)]
            expected = run(without)
            self.assertEqual(result.returncode, expected.returncode, args)
            self.assertEqual(result.stdout, b"", args)
            written = ToolRun.lf(self.read(), what="the -o file", csv="--csv" in args)
            self.assertEqual(written, expected.stdout, args)
            self.assertEqual(result.stderr, expected.stderr, args)
        run(["convert", "--json", "-q", "D100", "-o", self.path])
        self.assertEqual(json.loads(self.read())["address"], D100)

    def test_dash_is_standard_output(self):
        result = run(["convert", "--json", "-q", "D100", "-o", "-"])
        self.assertEqual(result.returncode, 0)
        self.assertEqual(json.loads(result.stdout)["address"], D100)
        self.assertFalse(os.path.exists("-"))

    def test_unusable_paths_are_named(self):
        cases = [
            (os.path.join(self.folder.name, "no", "such", "folder"), "No such file or directory"),
            (self.folder.name, "Is a directory"),
        ]
        for path, reason in cases:
            result = run(["convert", "D100", "-o", path])
            self.assertEqual(result.returncode, 2, path)
            self.assertEqual(result.stdout, b"", path)
            self.assertEqual(result.stderr.decode(),
                             "kocpu: cannot open '%s' for writing: %s\n" % (path, reason))

    def test_every_subcommand_offers_it(self):
        top = run(["--help"]).stdout.decode()
        names = re.findall(r"^  ([a-z][\w-]*)  ", top.split("Subcommands:", 1)[1], re.M)
        self.assertIn("convert", names)
        for name in [None] + names:
            text = run(([name] if name else []) + ["--help"]).stdout.decode()
            self.assertRegex(text.split("Global options:", 1)[-1], r"-o,--output FILE", name)

    def test_failed_write_names_the_file(self):
        for args in (["convert", "D100"], ["map"]):
            result = run(args + ["-o", "/dev/full"])
            self.assertEqual(result.returncode, 2, args)
            self.assertEqual(result.stderr, b"kocpu: cannot write '/dev/full': No space left on device\n",
                             args)


if __name__ == "__main__":
    ToolRun.skip_listed("OutputCheck", globals())
    unittest.main()
