"""Builds the extension kocpu._kocpu for the interpreter that runs the build.

The extension is the module's core, the profile library and the binding
compiled into one shared object, as the CMake build links it: it needs no
libkocpu.so at run time. toml++ and {fmt} are read as header-only libraries,
so that a wheel needs nothing beside the C++ runtime. The metadata lives in
pyproject.toml; pip runs this file through setuptools.

KOCPU_BUILD_JOBS sets how many files compile at once (all cores by default).
"""

import glob
import importlib.util
import os
import sys

# Without build isolation (offline) the tools come from the environment that
# runs pip: say which are missing rather than fail on the first import.
_missing = [name for name in ("setuptools", "wheel", "pybind11")
            if importlib.util.find_spec(name) is None]
if _missing:
    sys.exit(f"kocpu: building needs {', '.join(_missing)} in the environment of {sys.executable}; "
             "with Debian's python3 make the venv with --system-site-packages "
             "(python3-setuptools, python3-wheel, python3-pybind11)")

from pybind11.setup_helpers import ParallelCompile, Pybind11Extension, naive_recompile  # noqa: E402
from setuptools import setup  # noqa: E402

PACKAGE_DIR = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(PACKAGE_DIR)

# The folders of the module's sources (the CMake build globs the same), then
# the profile library's. The binding's own sources are listed by name: the
# folder also holds a test program's.
MODULE_FOLDERS = ["module", "cpu", "operand", "designation", "layout", "model", "tables", "text"]
BINDING_SOURCES = ["src/Module.cpp", "src/Designations.cpp"]


def sources():
    # setuptools takes source paths relative to the package folder, where pip
    # runs the build.
    if not os.path.isfile(os.path.join(ROOT, "include", "kocpu", "kocpu.h")):
        sys.exit(f"kocpu: the module's sources are not beside {PACKAGE_DIR}: build the package "
                 "from the repository (pip install ./python at its top)")
    found = []
    for folder in MODULE_FOLDERS + ["profile"]:
        found += sorted(glob.glob(os.path.join(ROOT, folder, "*.cpp")))
    return [os.path.relpath(path, PACKAGE_DIR) for path in found] + BINDING_SOURCES


os.chdir(PACKAGE_DIR)
ParallelCompile("KOCPU_BUILD_JOBS", default=0, needs_recompile=naive_recompile).install()

extension = Pybind11Extension(
    "kocpu._kocpu",
    sources(),
    include_dirs=[ROOT, os.path.join(ROOT, "include"), os.path.join(ROOT, "profile"),
                  os.path.join(PACKAGE_DIR, "src")],
    # KOCPU_BUILDING: the module's exports are defined here, not imported.
    define_macros=[("KOCPU_BUILDING", None), ("FMT_HEADER_ONLY", None),
                   ("TOML_HEADER_ONLY", "1")],
    cxx_std=20,
)

setup(ext_modules=[extension])
