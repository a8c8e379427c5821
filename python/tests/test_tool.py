"""The binding and the kocpu tool agree on a generated corpus on every family."""

import json
import random
import subprocess

import pytest

import kocpu

NAMES = ["X", "Y", "M", "L", "S", "B", "F", "D", "W", "R", "A", "Z", "V", "SM", "SD", "TS",
         "TN", "CC", "EM", "ED", "d", "Q"]


def corpus(seed, size=300):
    generator = random.Random(seed)
    texts = []
    for _ in range(size):
        name = generator.choice(NAMES)
        # Small numbers too, which the families with few points accept.
        number = generator.choice([str(generator.randrange(20000)),
                                   format(generator.randrange(0x4000), "X"),
                                   str(generator.randrange(64))])
        shape = generator.randrange(5)
        if shape == 0:
            texts.append(f"K{generator.randrange(10)}{name}{number}")
        elif shape == 1:
            texts.append(f"{name}{number}.{generator.choice('0123456789ABCDEFG')}")
        elif shape == 2:
            texts.append(f"ER{generator.randrange(300)}\\R{number}")
        else:
            texts.append(name + number)
    return texts


@pytest.mark.parametrize("family", kocpu.FAMILIES)
@pytest.mark.parametrize("count", [None, 40])
def test_binding_and_tool_json_agree(tool, family, count):
    texts = corpus(f"{family}-{count}")
    command = [tool, "--family", family, "convert", "--json"]
    if count is not None:
        command += ["--count", str(count)]
    run = subprocess.run(command, input="\n".join(texts), capture_output=True, text=True,
                         timeout=60)
    assert run.returncode in (0, 1), run.stderr
    rows = [json.loads(line) for line in run.stdout.splitlines()]
    with kocpu.Cpu(family) as cpu:
        batch = cpu.convert_many(texts, count)
        assert len(rows) == len(batch) == len(texts)
        refused = 0
        for line, (text, row, item) in enumerate(zip(texts, rows, batch), start=1):
            # The whole item the binding gives, in the tool's terms: a field
            # the tool leaves out is one the binding has no value for, and a
            # field the tool gains and the binding lacks fails here.
            expected = {"designation": text, "line": line, "result": batch.results[line - 1]}
            if isinstance(item, kocpu.Conversion):
                expected.update(address=item.address, type=item.type, unit=item.unit,
                                form=item.form, number=item.number,
                                result_name=cpu.diagnose(text, count).result_name)
            else:
                refused += 1
                expected.update(result_name=item.result_name, reason=item.reason,
                                reason_name=item.reason_name, position=item.position,
                                length=item.length if item.position is not None else None,
                                message=item.message, suggestion=item.suggestion,
                                available=item.available)
                assert item.result == expected["result"] != 0
            # The result code as seven hexadecimal digits (29 bits at most).
            expected["result_hex"] = f"0x{expected['result']:07X}"
            expected = {key: value for key, value in expected.items() if value is not None}
            assert row == expected, text
        # The corpus exercises both sides on every family.
        assert 0 < refused < len(texts)
