#!/usr/bin/env bash
# After the installation under PREFIX: Debian's python3 finds the package in
# PREFIX/lib/python3.X/dist-packages. A different python3 first on PATH (a
# pyenv or venv interpreter) of the same 3.X, whose ABI the extension has,
# gets a copy in its own site folder, so that `python3 -c "import kocpu"`
# works with either.
set -euo pipefail
prefix=${1:-/usr/local}
python=$(command -v python3 || true)
[ -n "$python" ] || exit 0
version=$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')
installed="$prefix/lib/python$version/dist-packages/kocpu"
[ -d "$installed" ] || { echo "no kocpu package in $installed" >&2; exit 1; }
[ "$(readlink -f "$python")" = "$(readlink -f /usr/bin/python3)" ] && exit 0
other=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
if [ "$other" != "$version" ]; then
  echo "note: $python is Python $other; kocpu is built for $version (/usr/bin/python3)" >&2
  exit 0
fi
site=$("$python" -c 'import sysconfig; print(sysconfig.get_path("platlib"))')
rm -rf "$site/kocpu"
cp -r "$installed" "$site/kocpu"
echo "kocpu also installed for $python in $site" >&2
