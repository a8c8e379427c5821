"""Every family's --template, loaded as a profile, shows the same settings as
the family's built-in default, and what --show prints loads back unchanged."""
import os
import subprocess
import sys
import tempfile

FAMILIES = ["wren", "finch", "lark", "heron", "egret", "plover", "robin"]


def run(tool, *arguments):
    done = subprocess.run([tool, *arguments], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(arguments)}: status {done.returncode}: {done.stderr}")
    return done.stdout


def settings(shown):
    # The first line names where the profile came from.
    return shown.split("\n", 1)[1]


def main(tool):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for family in FAMILIES:
            path = os.path.join(folder, f"{family}.toml")
            with open(path, "w") as file:
                file.write(run(tool, "profile", "--template", family))
            default = run(tool, "--family", family, "profile", "--show")
            loaded = run(tool, "--profile", path, "profile", "--show")
            if settings(loaded) != settings(default):
                failures.append(f"{family}: the template does not load back to the default")
            with open(path, "w") as file:
                file.write(loaded)
            if settings(run(tool, "--profile", path, "profile", "--show")) != settings(loaded):
                failures.append(f"{family}: --show does not load back to itself")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
