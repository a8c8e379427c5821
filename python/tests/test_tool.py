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
        number = generator.choice([str(generator.randrange(20000)),
                                   format(generator.randrange(0x4000), "X")])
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
    assert [row["designation"] for row in rows] == texts
    with kocpu.Cpu(family) as cpu:
        batch = cpu.convert_many(texts, count)
        for row, item in zip(rows, batch):
            assert row["result"] == batch.results[texts.index(row["designation"])]
            if row["result"] == 0:
                assert (row["address"], row["type"], row["unit"], row["form"], row["number"]) == (
                    item.address, item.type, item.unit, item.form, item.number)
            else:
                assert row["result"] == item.result
                # Fields the tool gives where it has them.
                for field in ("result_name", "reason", "position", "length", "message",
                              "suggestion", "available"):
                    if field in row and field != "message":
                        assert row[field] == getattr(item, field), field
