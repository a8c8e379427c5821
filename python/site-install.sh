#!/usr/bin/env bash
# After the installation under PREFIX: Debian's python3 finds the package in
# PREFIX/lib/python3.X/dist-packages when PREFIX is /usr/local (its own
# search path). For that machine-wide install, a different python3 first on
# PATH (a pyenv or venv interpreter) of the same 3.X, whose ABI the extension
# has, gets a copy in its own site folder, so that `python3 -c "import kocpu"`
# works with either. Any other PREFIX is a staging or private folder: nothing
# is written outside it, and the folder to put on PYTHONPATH is printed.
set -euo pipefail
prefix=${1:-/usr/local}
version=$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')
site="$prefix/lib/python$version/dist-packages"
[ -d "$site/kocpu" ] || { echo "no kocpu package in $site/kocpu" >&2; exit 1; }
if [ "$(readlink -f "$prefix")" != /usr/local ]; then
  echo "kocpu installed in $site; use it with PYTHONPATH=$site" >&2
  exit 0
fi
python=$(command -v python3 || true)
[ -n "$python" ] || exit 0
[ "$(readlink -f "$python")" = "$(readlink -f /usr/bin/python3)" ] && exit 0
other=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
if [ "$other" != "$version" ]; then
  echo "note: $python is Python $other; kocpu is built for $version (/usr/bin/python3)" >&2
  exit 0
fi
other_site=$("$python" -c 'import sysconfig; print(sysconfig.get_path("platlib"))')
rm -rf "$other_site/kocpu"
cp -r "$site/kocpu" "$other_site/kocpu"
echo "kocpu also installed for $python in $other_site" >&2
