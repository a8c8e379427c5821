"""The batch path against a host's own loop, side by side in one run.

1,000,000 designations through Cpu.convert_many with every address read back
through the column, against DeviceConvert in a plain C++ loop over the same
list (kocpu_c_loop, built beside the package); then the per-call cost of
Cpu.convert and of reading batch items.
Usage: PYTHONPATH=<build>/python python3 batch.py [designations]

The columns and the tuple of texts are megabytes each; the C library's
allocator would map fresh pages for every run and hand them back after it,
and the page faults would be timed with the batch. The script runs itself
with an allocator that keeps its pages, as a host converting batch after
batch finds it.
"""

import array
import os
import subprocess
import sys
import time

import kocpu

TEXTS = ["D100", "X1F", "K4M0", "D100.F", "M9000", "ER1\\R100", "R0", "W1A", "SD10", "TN5",
         "Y7FF", "B3F", "M5000", "D1023", "XG0", "d100"]


def best(runs, work):
    times = []
    for _ in range(runs):
        start = time.perf_counter_ns()
        work()
        times.append(time.perf_counter_ns() - start)
    return min(times)


KEPT_PAGES = "glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=134217728"


def main():
    if os.environ.get("GLIBC_TUNABLES") != KEPT_PAGES:
        os.execve(sys.executable, [sys.executable] + sys.argv,
                  dict(os.environ, GLIBC_TUNABLES=KEPT_PAGES))
    size = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    texts = [TEXTS[index % len(TEXTS)] for index in range(size)]
    cpu = kocpu.Cpu("wren")
    sums = {}

    def batch_run():
        batch = cpu.convert_many(texts)
        addresses = array.array("I", batch.addresses)  # every address, read back
        sums["batch"] = sum(addresses)  # a refused designation's address is 0

    loop = os.path.join(os.path.dirname(os.path.dirname(kocpu.__file__)), "kocpu_c_loop")
    if not os.path.exists(loop):
        raise SystemExit(f"no {loop}: build the target kocpu_c_loop")
    batch = best(5, batch_run)
    answer = subprocess.run([loop, "wren"], input="\n".join(texts) + "\n", capture_output=True,
                            text=True, check=True)
    c_loop, sums["c"] = (int(field) for field in answer.stdout.split())
    if sums["batch"] != sums["c"]:
        raise SystemExit(f"the batch and the C loop disagree: {sums}")
    ratio = batch / c_loop
    print(f"{size} designations, best of 5")
    print(f"  C loop (DeviceConvert)               {c_loop / size:7.1f} ns per designation")
    print(f"  convert_many + addresses column      {batch / size:7.1f} ns per designation"
          f"   {ratio:.2f}x the C loop (limit 3x)")

    few = texts[:100_000]
    items = cpu.convert_many(few)
    accepted = [text for text, result in zip(few, items.results) if result == 0]
    convert = best(3, lambda: [cpu.convert(text) for text in accepted])
    print(f"  Cpu.convert, one call                {convert / len(accepted):7.1f} ns per call")
    iterate = best(3, lambda: [item for item in items])
    print(f"  iterating batch items                {iterate / len(few):7.1f} ns per item")
    if ratio > 3:
        raise SystemExit("convert_many is past 3x the C loop")


if __name__ == "__main__":
    main()
