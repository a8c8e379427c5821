"""Profiles the TOML parser cannot take safely are refused, not crashed on.

The parser descends once per part of a dotted key and per nested array, so a
long enough chain used to overflow the stack and kill the interpreter: a few
kilobytes did it in a thread with a small stack. Each hostile load runs in a
child interpreter, so that a crash fails its case instead of ending the run.
"""

import subprocess
import sys
import textwrap

import pytest

import kocpu

# Loads the profile in the main thread and in a thread with a 64 KB stack, and
# prints what each got: the family, or the ProfileError's message.
_LOADER = textwrap.dedent("""
    import sys, threading
    import kocpu

    def load():
        try:
            print("loaded", kocpu.Cpu.from_profile(sys.argv[1]).family)
        except kocpu.ProfileError as error:
            print("refused", error)

    load()
    threading.stack_size(64 * 1024)
    thread = threading.Thread(target=load)
    thread.start()
    thread.join()
""")


def _load_in_child(path):
    result = subprocess.run([sys.executable, "-c", _LOADER, str(path)], capture_output=True,
                            text=True, timeout=60)
    assert result.returncode == 0, f"the interpreter ended with {result.returncode}: {result.stderr}"
    lines = result.stdout.splitlines()
    assert len(lines) == 2, result.stdout
    return lines


_HEAD = 'family = "wren"\n'


@pytest.mark.parametrize("text,line,what", [
    # 3,000 parts (6 KB) overflowed a 64 KB thread; 100,000 the main thread.
    (_HEAD + ".".join(["a"] * 3000) + " = 1\n", 2, "dotted key of more than 8 parts"),
    (_HEAD + ".".join(["a"] * 100000) + " = 1\n", 2, "dotted key of more than 8 parts"),
    # A table header is a dotted key as well.
    (_HEAD + "\n[" + ".".join(["p"] * 3000) + "]\n", 3, "dotted key of more than 8 parts"),
    # Quoted parts are parts.
    (_HEAD + ".".join(['"q"'] * 3000) + " = 1\n", 2, "dotted key of more than 8 parts"),
    # 200 nested arrays are within the parser's own limit, not within the stack.
    (_HEAD + "[blocks]\npresent = " + "[" * 200 + "]" * 200 + "\n", 3,
     "nested more than 8 deep"),
    (_HEAD + "x = " + "{a = " * 200 + "1" + "}" * 200 + "\n", 2, "nested more than 8 deep"),
    # The same depth spread over lines that each go on after a comma.
    (_HEAD + "x = [[[[[1\n" + ",[[[[[1\n" * 40 + "]" * 205 + "\n", 3, "nested more than 8 deep"),
], ids=["key_3000_parts", "key_100000_parts", "header_3000_parts", "quoted_3000_parts",
        "arrays_200_deep", "inline_tables_200_deep", "arrays_205_deep_over_lines"])
def test_deep_profile_refused_in_any_thread(tmp_path, text, line, what):
    path = tmp_path / "deep.toml"
    path.write_text(text)
    for seen in _load_in_child(path):
        assert seen.startswith(f"refused {path}:{line}: ") and what in seen, seen


def test_profile_at_the_limits_loads_in_a_small_stack(tmp_path):
    # A real profile's shapes at the largest the limits allow: an eight-part
    # key and arrays eight deep reach the parser, which answers with the
    # profile's own messages; a plain profile loads.
    at_limit = tmp_path / "limit.toml"
    at_limit.write_text(_HEAD + "a.b.c.d.e.f.g.h = 1\n")
    assert all("key 'a.b': unknown key" in seen for seen in _load_in_child(at_limit))
    nested = tmp_path / "nested.toml"
    nested.write_text(_HEAD + "[blocks]\npresent = " + "[" * 8 + "1" + "]" * 8 + "\n")
    assert all("expected an integer, found an array" in seen for seen in _load_in_child(nested))
    plain = tmp_path / "plain.toml"
    plain.write_text(_HEAD + "[points]\nd = 100\n[blocks]\npresent = [1, 2, 3]\n")
    assert _load_in_child(plain) == ["loaded wren", "loaded wren"]


def test_dots_and_brackets_in_strings_and_comments_do_not_count(profile_file):
    text = ("family = '''wren'''  # [[[[[[[[[[ a.b.c.d.e.f.g.h.i.j\n"
            '[points]\n'
            '"x.y.z.w.v.u.t.s.r" = 1\n')
    with pytest.raises(kocpu.ProfileError, match=r":3: key 'points\.x\.y\.z\.w\.v\.u\.t\.s\.r'"):
        kocpu.Cpu.from_profile(profile_file(text))


def test_profile_larger_than_a_megabyte_refused(tmp_path):
    path = tmp_path / "large.toml"
    path.write_text(_HEAD + ("# a comment line of sixty-four bytes, repeated to pass the limit\n"
                             * (1024 * 1024 // 64)))
    with pytest.raises(kocpu.ProfileError, match="larger than a profile may be"):
        kocpu.Cpu.from_profile(path)


def test_file_problems_say_what_is_wrong(tmp_path):
    with pytest.raises(kocpu.ProfileError, match="a directory, not a profile file"):
        kocpu.Cpu.from_profile(tmp_path)
    with pytest.raises(kocpu.ProfileError, match="cannot open the profile: No such file"):
        kocpu.Cpu.from_profile(tmp_path / "absent.toml")


def test_control_bytes_in_a_message_are_escaped(profile_file):
    # An escape sequence that would set a terminal's window title.
    path = profile_file('family = "\\u001b]0;title\\u0007"\n')
    with pytest.raises(kocpu.ProfileError) as caught:
        kocpu.Cpu.from_profile(path)
    message = str(caught.value)
    assert "unknown family '\\x1B]0;title\\x07'" in message
    assert not any(ord(c) < 0x20 or ord(c) == 0x7F for c in message)
