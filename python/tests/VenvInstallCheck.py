"""The package installed the Python way, in fresh virtual environments.

From a copy of the repository's sources (so that the build leaves nothing in
the work tree), offline:
1. a venv of the interpreter with its system site packages (the build tools
   of the Debian packages), pip install ./python into it, import and convert;
2. pip wheel in that venv, and the wheel installed into a second venv of the
   same interpreter without system site packages, import and convert there;
3. mypy --strict on a script that uses every result type, and on the
   README's example, against the package installed in the second venv; and a
   script with a type fault, which mypy must refuse.

Usage: VenvInstallCheck.py PYTHON SOURCE WORK [README]
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

# The folders the package is built from (setup.py's module folders, the
# profile kit, the header and the binding), and what never to copy from them.
# A folder not in the tree yet is left out.
SOURCE_FOLDERS = ["python", "include", "module", "cpu", "operand", "designation", "layout", "model",
                  "tables", "text", "profile"]
IGNORED = shutil.ignore_patterns("build", "dist", "*.egg-info", "__pycache__", ".mypy_cache")
STEP_TIMEOUT = 240


def run(command, cwd, expect=0):
    print("+", " ".join(str(part) for part in command), flush=True)
    # No prompt, no version check against an index, nothing kept in the
    # user's pip cache.
    environment = dict(os.environ, PIP_NO_INPUT="1", PIP_DISABLE_PIP_VERSION_CHECK="1",
                       PIP_NO_CACHE_DIR="1", PYTHONDONTWRITEBYTECODE="1")
    environment.setdefault("KOCPU_BUILD_JOBS", "3")
    environment.pop("PYTHONPATH", None)
    done = subprocess.run([str(part) for part in command], cwd=cwd, env=environment,
                          capture_output=True, text=True, timeout=STEP_TIMEOUT)
    if done.returncode != expect:
        sys.exit(f"exit status {done.returncode}, expected {expect}:\n{done.stdout}\n{done.stderr}")
    return done.stdout + done.stderr


def venv_python(venv):
    return venv / "bin" / "python"


def check_imports(venv, work):
    # The package imports from the venv's own site folder, its extension built
    # for the venv's interpreter, and converts: D100 on Wren at 0x8800 + 200.
    script = (
        "import sysconfig, kocpu, kocpu._kocpu as e\n"
        "site = sysconfig.get_path('platlib')\n"
        "assert e.__file__.startswith(site), (e.__file__, site)\n"
        "assert e.__file__.endswith(sysconfig.get_config_var('EXT_SUFFIX')), e.__file__\n"
        "print(hex(kocpu.Cpu('wren').convert('D100').address))\n"
    )
    output = run([venv_python(venv), "-I", "-c", script], work)
    if output.strip() != "0x88c8":
        sys.exit(f"{venv}: the package converts D100 to {output!r}")


def main():
    python, source, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    readme = pathlib.Path(sys.argv[4]) if len(sys.argv) > 4 else None
    shutil.rmtree(work, ignore_errors=True)
    tree = work / "tree"
    for folder in SOURCE_FOLDERS:
        if (source / folder).is_dir():
            shutil.copytree(source / folder, tree / folder, ignore=IGNORED)

    built = work / "built"
    run([python, "-m", "venv", "--system-site-packages", built], work)
    run([venv_python(built), "-m", "pip", "install", "--no-build-isolation", "--no-index",
         "./python"], tree)
    check_imports(built, work)

    wheels = work / "wheels"
    run([venv_python(built), "-m", "pip", "wheel", "--no-build-isolation", "--no-index",
         "--no-deps", "--wheel-dir", wheels, "./python"], tree)
    made = sorted(wheels.glob("kocpu-*.whl"))
    if len(made) != 1:
        sys.exit(f"pip wheel made {made}")

    clean = work / "clean"
    run([python, "-m", "venv", clean], work)
    run([venv_python(clean), "-m", "pip", "install", "--no-index", made[0]], work)
    check_imports(clean, work)

    # The typed script runs, and mypy finds the package in the clean venv.
    mypy = [python, "-m", "mypy", "--strict", "--cache-dir", work / "mypy-cache",
            "--python-executable", venv_python(clean)]
    typed = pathlib.Path(__file__).with_name("typed_use.py")
    run([venv_python(clean), typed], work)
    run(mypy + [typed], work)
    if readme is not None:
        text = readme.read_text(encoding="utf-8")
        section = text[text.index("## Python"):]
        example = work / "readme_example.py"
        example.write_text(re.findall(r"```python\n(.*?)```", section, re.S)[0])
        run(mypy + [example], work)
    fault = work / "type_fault.py"
    fault.write_text("import kocpu\n"
                     "address: str = kocpu.Cpu('wren').convert('D100').address\n")
    output = run(mypy + [fault], work, expect=1)
    if "Incompatible types" not in output:
        sys.exit(f"mypy did not see the type fault:\n{output}")
    print("venv install, wheel and mypy --strict: ok")


if __name__ == "__main__":
    main()
