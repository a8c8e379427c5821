#!/usr/bin/env python3
"""Unpacks the release packages of a build and checks what a user gets.

    ReleaseCheck.py BUILD_FOLDER

The Linux tarball and the Debian package must hold the library, the header,
the tool with its man page and completions, the CMake and pkg-config files and
the Python package, and work where they are unpacked; the Debian package's
metadata must name what the files need; the Windows zip must hold, for each
pointer size, the DLL and the tool of that size, its module definition file and
both import libraries, with every export of the header in each, and the C#
binding; its 64-bit tool, unzipped, checks a tag list under Wine. Every package must match
its SHA-256 file.
"""

import hashlib
import json
import os
import subprocess
import sys
import tarfile
import tempfile
import zipfile
from pathlib import Path

VERSION = "0.1.0"
# D100 of the Wren family's default profile: the data registers start at
# 0x8800, one word (two bytes) a point.
D100_ADDRESS = 0x8800 + 2 * 100

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, timeout=120, **options)


def exports(build):
    return (build / "kocpu.exports").read_text().split()


def sha256_matches(package):
    listed = Path(str(package) + ".sha256").read_text().split()[0]
    return listed == hashlib.sha256(package.read_bytes()).hexdigest()


def unpacked_tree_works(root, what):
    """The tool and the Python package of an unpacked tree, with no help from
    the environment: the tool finds its library through its run path."""
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("LD_LIBRARY_PATH", "PYTHONPATH")}
    tool = run([str(root / "bin" / "kocpu"), "convert", "--json", "-q", "D100"],
               env=environment)
    if check(tool.returncode == 0, f"{what}: kocpu convert D100 failed: {tool.stderr}"):
        item = json.loads(tool.stdout)
        check(item["address"] == D100_ADDRESS, f"{what}: D100 at {item['address']:#x}")
    sites = list((root / "lib").glob("python3.*/dist-packages"))
    if check(len(sites) == 1, f"{what}: no single Python site folder: {sites}"):
        environment["PYTHONPATH"] = str(sites[0])
        python = run(["/usr/bin/python3", "-c",
                      "import kocpu; print(kocpu.Cpu('wren').convert('D100').address)"],
                     env=environment)
        check(python.returncode == 0 and python.stdout.strip() == str(D100_ADDRESS),
              f"{what}: the Python package answered {python.stdout!r} {python.stderr!r}")


# What a Linux install holds under its prefix.
LINUX_FILES = [
    "bin/kocpu",
    "include/kocpu/kocpu.h",
    f"lib/libkocpu.so.{VERSION}",
    "lib/libkocpu.so.0",
    "lib/libkocpu.so",
    "lib/libkocpu.a",
    "lib/pkgconfig/kocpu.pc",
    "lib/cmake/kocpu/kocpuConfig.cmake",
    "lib/cmake/kocpu/kocpuConfigVersion.cmake",
    "lib/cmake/kocpu/kocpuTargets.cmake",
    "share/man/man1/kocpu.1",
    "share/bash-completion/completions/kocpu",
    "share/zsh/site-functions/_kocpu",
    "share/fish/vendor_completions.d/kocpu.fish",
]
PYTHON_FILES = ["__init__.py", "_errors.py", "_kocpu.pyi", "py.typed"]


def linux_names_present(names, prefix, what):
    for name in LINUX_FILES:
        check(prefix + name in names, f"{what}: {name} is missing")
    python = [name for name in names if "/dist-packages/kocpu/" in name]
    for name in PYTHON_FILES:
        check(any(entry.endswith("/kocpu/" + name) for entry in python),
              f"{what}: the Python package's {name} is missing")
    check(any("/kocpu/_kocpu." in entry and entry.endswith(".so") for entry in python),
          f"{what}: the Python extension is missing")


def check_tarball(release, temporary):
    machine = os.uname().machine
    package = release / f"kocpu-{VERSION}-linux-{machine}.tar.gz"
    if not check(package.is_file(), f"{package.name} was not made"):
        return
    check(sha256_matches(package), f"{package.name} does not match its checksum")
    top = f"kocpu-{VERSION}-linux-{machine}/"
    with tarfile.open(package) as archive:
        names = archive.getnames()
        if not check(all(name.startswith(top) and ".." not in name.split("/")
                         or name + "/" == top for name in names),
                     f"{package.name}: entries outside {top}"):
            return
        linux_names_present(set(names), top, package.name)
        # Every entry lies under the top folder (checked above), so the
        # archive cannot write outside the temporary folder.
        archive.extractall(temporary)
    unpacked_tree_works(Path(temporary) / top, package.name)


def check_debian(release, temporary):
    architecture = run(["dpkg", "--print-architecture"]).stdout.strip()
    package = release / f"kocpu_{VERSION}_{architecture}.deb"
    if not check(package.is_file(), f"{package.name} was not made"):
        return
    check(sha256_matches(package), f"{package.name} does not match its checksum")

    def field(name):
        return run(["dpkg-deb", "-f", str(package), name]).stdout.strip()

    check(field("Package") == "kocpu", f"{package.name}: Package is {field('Package')!r}")
    check(field("Version") == VERSION, f"{package.name}: Version is {field('Version')!r}")
    check(field("Architecture") == architecture,
          f"{package.name}: Architecture is {field('Architecture')!r}")
    check(field("Maintainer") != "", f"{package.name}: no Maintainer")
    check(field("Description").startswith("CPU model module"),
          f"{package.name}: Description is {field('Description')!r}")
    depends = [part.strip() for part in field("Depends").split(",")]
    names = {part.split()[0] for part in depends}
    # The C and C++ runtimes the library links, and the interpreter the Python
    # extension was built for, bounded on both sides.
    for needed in ("libc6", "libstdc++6", "libgcc-s1"):
        check(needed in names, f"{package.name}: Depends lacks {needed}: {depends}")
    python = run(["/usr/bin/python3", "-c",
                  "import sys; print('%d.%d' % sys.version_info[:2])"]).stdout.strip()
    major, minor = python.split(".")
    check(f"python3 (>= {python})" in depends,
          f"{package.name}: Depends lacks python3 (>= {python}): {depends}")
    check(f"python3 (<< {major}.{int(minor) + 1})" in depends,
          f"{package.name}: Depends lacks python3 (<< {major}.{int(minor) + 1}): {depends}")
    # The shared library is registered with the dynamic linker on install and
    # removal, and announced to packages that link it.
    control = Path(temporary) / "control"
    run(["dpkg-deb", "-e", str(package), str(control)])
    shlibs = (control / "shlibs").read_text() if (control / "shlibs").exists() else ""
    check(shlibs.split() == ["libkocpu", "0", "kocpu", "(=", f"{VERSION})"],
          f"{package.name}: shlibs is {shlibs!r}")
    for script in ("postinst", "postrm"):
        text = (control / script).read_text() if (control / script).exists() else ""
        check("ldconfig" in text, f"{package.name}: {script} runs no ldconfig")
    listing = run(["dpkg-deb", "-c", str(package)]).stdout.splitlines()
    entries = {line.split()[5].removeprefix(".") for line in listing}
    linux_names_present(entries, "/usr/", package.name)
    tree = Path(temporary) / "tree"
    run(["dpkg-deb", "-x", str(package), str(tree)])
    unpacked_tree_works(tree / "usr", package.name)


def pe_machine(data):
    """The machine field of a PE image's file header."""
    offset = int.from_bytes(data[0x3C:0x40], "little")
    if data[offset:offset + 4] != b"PE\0\0":
        return None
    return int.from_bytes(data[offset + 4:offset + 6], "little")


def unzipped_tool_checks_a_list(tool, temporary, what):
    """What an integrator does with the unzipped release: check a tag list
    with kocpu.exe, here under Wine in a prefix of its own. The output goes to
    a file, not a pipe: Wine's own processes would hold a pipe open."""
    prefix = Path(temporary) / "wineprefix"
    environment = dict(os.environ, WINEPREFIX=str(prefix), WINEARCH="win64", WINEDEBUG="-all",
                       WINEDLLOVERRIDES="mscoree,mshtml=", DISPLAY="")
    quiet = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL,
             "stderr": subprocess.DEVNULL, "env": environment, "timeout": 240}
    subprocess.run(["wineserver", "-p30"], **quiet)
    subprocess.run(["wine", "wineboot", "--init"], **quiet)
    # Three tags of a CSV export with Windows line ends; D1024 is one past
    # the last of Wren's 1024 D points.
    (Path(temporary) / "tags.csv").write_bytes(b"Tag;Device\r\nPump;D100\r\nValve;D1024\r\n")
    output = Path(temporary) / "checked.json"
    with open(output, "wb") as sink:
        status = subprocess.run(["wine", str(tool), "convert", "--file", "tags.csv", "--column",
                                 "Device", "--json", "-q"], cwd=temporary,
                                stdin=subprocess.DEVNULL, stdout=sink, stderr=subprocess.DEVNULL,
                                env=environment, timeout=240).returncode
    subprocess.run(["wineserver", "-k"], **quiet)
    subprocess.run(["wineserver", "-w"], **quiet)
    # Status 1: an item was refused.
    check(status == 1, f"{what}: kocpu.exe ended with status {status}")
    text = output.read_bytes()
    check(text.endswith(b"\r\n"), f"{what}: kocpu.exe's lines do not end in CR LF")
    items = [json.loads(line) for line in text.decode().splitlines() if line]
    check([(item.get("designation"), item.get("address"), item.get("result_name")) for item in items]
          == [("D100", D100_ADDRESS, "ResultSuccess"), ("D1024", None, "ResultDeviceNumberError")],
          f"{what}: kocpu.exe answered {items}")


def check_windows(release, build, temporary):
    package = release / f"kocpu-{VERSION}-windows.zip"
    if not check(package.is_file(), f"{package.name} was not made"):
        return
    check(sha256_matches(package), f"{package.name} does not match its checksum")
    top = f"kocpu-{VERSION}-windows/"
    per_size = ["kocpu.dll", "kocpu.exe", "kocpu.def", "kocpu.lib", "libkocpu.dll.a"]
    with zipfile.ZipFile(package) as archive:
        names = {name for name in archive.namelist() if not name.endswith("/")}
        expected = {top + "README.txt", top + "include/kocpu/kocpu.h"}
        csharp = ["Kocpu.dll", "Kocpu.xml", "Kocpu.csproj", "examples/Host.cs"]
        expected |= {top + "csharp/" + name for name in csharp}
        expected |= {top + "csharp/src/" + path.name
                     for path in (Path(__file__).parents[2] / "csharp" / "src").glob("*.cs")}
        expected |= {top + folder + "/" + name for folder in ("x86", "x64") for name in per_size}
        check(names == expected, f"{package.name}: holds {sorted(names - expected)} too, "
              f"lacks {sorted(expected - names)}")
        archive.extractall(temporary)
    root = Path(temporary) / top
    readme = (root / "README.txt").read_bytes() if (root / "README.txt").is_file() else b""
    check(readme.count(b"\n") > 0 and readme.count(b"\n") == readme.count(b"\r\n"),
          f"{package.name}: README.txt's lines do not end in CR LF")
    names = exports(build)
    # 0x14C is an i386 image, 0x8664 an x86-64 one.
    for folder, machine, prefix in (("x86", 0x14C, "_"), ("x64", 0x8664, "")):
        dll = root / folder / "kocpu.dll"
        if not dll.is_file():
            continue
        for image in ("kocpu.dll", "kocpu.exe"):
            path = root / folder / image
            check(path.is_file() and pe_machine(path.read_bytes()) == machine,
                  f"{package.name}: {folder}/{image} is not an image for its folder")
        listed = (root / folder / "kocpu.def").read_text().split()
        check(listed[:3] == ["LIBRARY", "kocpu.dll", "EXPORTS"] and sorted(listed[3:]) == names,
              f"{package.name}: {folder}/kocpu.def does not list the header's exports")
        # Each import library resolves every export the way its linker names
        # it: Microsoft's 32-bit objects ask for _Name, the 64-bit ones Name.
        symbols = set(run(["nm", str(root / folder / "kocpu.lib")]).stdout.split())
        missing = [name for name in names
                   if prefix + name not in symbols or "__imp_" + prefix + name not in symbols]
        check(not missing, f"{package.name}: {folder}/kocpu.lib lacks {missing[:5]}")
    if (root / "x64" / "kocpu.exe").is_file():
        unzipped_tool_checks_a_list(root / "x64" / "kocpu.exe", temporary, package.name)


def main():
    build = Path(sys.argv[1]).resolve()
    release = build / "release"
    with tempfile.TemporaryDirectory() as temporary:
        for step, folder in ((check_tarball, "tar"), (check_debian, "deb")):
            (Path(temporary) / folder).mkdir()
            step(release, Path(temporary) / folder)
        (Path(temporary) / "zip").mkdir()
        check_windows(release, build, Path(temporary) / "zip")
    for failure in failures:
        print("release check:", failure, file=sys.stderr)
    if not failures:
        print("release check: the tarball, the Debian package and the Windows zip hold what "
              "they should")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
