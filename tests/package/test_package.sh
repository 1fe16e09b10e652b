#!/usr/bin/env bash
# The Debian package as cpack makes it from this build: its desktop entry, AppStream metadata
# and the package itself pass Debian's own checks, and it carries the licence and a maintainer.
#   test_package.sh BUILD-DIR
set -euo pipefail
build=$1
for tool in cpack dpkg-deb desktop-file-validate appstreamcli lintian; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (tools/packages.txt, section test)"
        exit 77
    fi
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    exit 1
fi
deb=$(echo "$out"/tolvanpad_*.deb)
root=$out/root
dpkg-deb -x "$deb" "$root"

desktop-file-validate "$root/usr/share/applications/org.tolvanpad.Tolvanpad.desktop"
# The whole installed tree: the metadata, the desktop entry it launches and the icon.
appstreamcli validate-tree --no-net "$root"
status=0
lintian --fail-on error "$deb" >"$out/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$out/lintian.log" || true
[ "$status" -eq 0 ] || { echo "lintian reports errors"; exit 1; }

grep -qx 'License: GPL-3+' "$root/usr/share/doc/tolvanpad/copyright"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
    "$root/usr/share/metainfo/org.tolvanpad.Tolvanpad.metainfo.xml"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
if [[ ! $maintainer =~ ^[^\<\>]+\ \<[^@\ ]+@[^@\ ]+\>$ ]] || [[ $maintainer == *.invalid\> ]]; then
    echo "Maintainer is not a name and an address: $maintainer"
    exit 1
fi
echo "package: $(basename "$deb"), Maintainer: $maintainer"
