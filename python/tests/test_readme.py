"""The README's Python example runs as written."""

import re


def test_readme_python_example_runs(readme, capsys):
    text = open(readme, encoding="utf-8").read()
    section = text[text.index("## Python"):]
    blocks = re.findall(r"```python\n(.*?)```", section, re.S)
    assert blocks, "the Python section has no python example"
    exec(compile(blocks[0], "README.md", "exec"), {})
    assert "ReasonNumberRange" in capsys.readouterr().out
