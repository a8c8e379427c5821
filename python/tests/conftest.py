"""Shared fixtures: a CPU object per family, profile files, the tool's path, hypothesis profiles."""

import os

import pytest
from hypothesis import HealthCheck, settings

import kocpu

# CI runs the same examples every time; a developer may ask for fresh ones
# with HYPOTHESIS_PROFILE=dev.
settings.register_profile(
    "ci",
    derandomize=True,
    deadline=None,
    max_examples=150,
    database=None,
    suppress_health_check=[HealthCheck.too_slow],
)
settings.register_profile("dev", deadline=None, max_examples=500)
settings.load_profile(os.environ.get("HYPOTHESIS_PROFILE", "ci"))


def pytest_addoption(parser):
    parser.addoption("--kocpu-tool", default=None, help="path of the built kocpu tool")
    parser.addoption("--kocpu-readme", default=None, help="path of README.md")


def _path_given(request, option):
    path = request.config.getoption(option)
    if not path:
        pytest.skip(f"no {option} given")
    return path


@pytest.fixture(scope="session")
def tool(request):
    return _path_given(request, "--kocpu-tool")


@pytest.fixture(scope="session")
def readme(request):
    return _path_given(request, "--kocpu-readme")


@pytest.fixture(scope="module", params=kocpu.FAMILIES)
def family_cpu(request):
    with kocpu.Cpu(request.param) as cpu:
        yield cpu


@pytest.fixture(scope="module")
def wren():
    with kocpu.Cpu("wren") as cpu:
        yield cpu


@pytest.fixture
def profile_file(tmp_path):
    """Writes a settings profile into the test's own folder and answers its path."""
    def write(text, name="cpu.toml"):
        path = tmp_path / name
        path.write_text(text)
        return path
    return write
