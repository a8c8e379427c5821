"""What the tool's check scripts share about the tool under test.

The Windows tool (kocpu.exe under Wine, KOCPU_LINE_END=crlf) ends every line
it writes in CRLF, but for the man page, the completion scripts and the SVG
picture on standard output, which keep LF; finished() holds a run to that and
hands its streams on with LF ends, so that one check reads either tool.
KOCPU_SKIP lists checks a build leaves out, as Script.Class.method separated
by commas; tests/cli/CMakeLists.txt gives the reason for each."""
import os
import unittest

CRLF = os.environ.get("KOCPU_LINE_END") == "crlf"
SKIPPED = [name for name in os.environ.get("KOCPU_SKIP", "").split(",") if name]


def keeps_lf(args):
    """The outputs that are LF on every system: roff, shell scripts, SVG."""
    args = list(args)
    return ("--man" in args or "--completion" in args or
            any(a == "--svg" and b == "-" for a, b in zip(args, args[1:])))


def lf(data, crlf=True, what="standard output", csv=False):
    """The bytes with LF line ends, after checking that they end their lines
    as the tool under test must: CRLF (crlf) or LF alone. In CSV (csv) a line
    break inside a quoted cell is the cell's and is left as it is."""
    if not CRLF or not data:
        return data
    if not csv:
        if crlf:
            alone = data.replace(b"\r\n", b"").count(b"\n")
            if alone:
                raise AssertionError("%d lines of %s end in LF alone: %r"
                                     % (alone, what, data[:300]))
            return data.replace(b"\r\n", b"\n")
        if b"\r\n" in data:
            raise AssertionError("%s ends lines in CRLF where LF is kept: %r" % (what, data[:300]))
        return data
    kept, quoted, start = [], False, 0
    for at, byte in enumerate(data):
        if byte == 0x22:
            quoted = not quoted
        elif byte == 0x0A and not quoted:
            if data[at - 1:at] != b"\r":
                raise AssertionError("a record of %s ends in LF alone: %r"
                                     % (what, data[max(0, at - 100):at + 1]))
            kept.append(data[start:at - 1])
            start = at
    kept.append(data[start:])
    return b"".join(kept)


def finished(result, args):
    """A subprocess result with both streams checked and given LF ends."""
    kept = keeps_lf(args)
    result.stdout = lf(result.stdout, not kept, csv="--csv" in args and not kept)
    result.stderr = lf(result.stderr, what="standard error")
    return result


def skip_listed(script, namespace):
    """Marks the checks of this script that KOCPU_SKIP names as skipped; a name
    that matches no check is an error, so that the list cannot go stale."""
    for name in SKIPPED:
        owner, _, rest = name.partition(".")
        if owner != script:
            continue
        case, _, method = rest.partition(".")
        if case not in namespace or not hasattr(namespace[case], method):
            raise SystemExit("KOCPU_SKIP names %s, which %s does not have" % (name, script))
        setattr(namespace[case], method,
                unittest.skip("left out of this build: see KOCPU_SKIP in tests/cli/CMakeLists.txt")(
                    getattr(namespace[case], method)))
