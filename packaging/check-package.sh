#!/usr/bin/env bash
# The Debian package installed into a scratch root (dpkg-deb -x): its files are there, its dependencies
# were read from the binaries, and zovaps-cli runs from it. Exits 77 (skipped) when no package was
# built. Usage: check-package.sh <folder with zovaps_*.deb, or the .deb> <source dir>
set -u

where=${1:?usage: check-package.sh <folder or .deb> <source dir>}
src=${2:?usage: check-package.sh <folder or .deb> <source dir>}
if [[ -d $where ]]; then
    deb=$(ls -t "$where"/zovaps_*.deb 2>/dev/null | head -n 1)
else
    deb=$where
fi
if [[ -z $deb || ! -f $deb ]]; then
    echo "SKIPPED: no zovaps_*.deb in $where; build one with: cmake --preset release &&" \
         "cmake --build --preset release && cpack --preset release"
    exit 77
fi
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
passed=0
failed=0
check() {
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $what"
    fi
}

dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x $deb"; exit 1; }
cli=$root/usr/bin/zovaps-cli
metainfo=$root/usr/share/metainfo/invalid.zova.zovaps.metainfo.xml

for f in usr/bin/zovaps usr/bin/zovaps-cli usr/share/applications/zovaps.desktop \
         usr/share/mime/packages/zovaps.xml usr/share/icons/hicolor/scalable/apps/zovaps.svg \
         usr/share/metainfo/invalid.zova.zovaps.metainfo.xml usr/share/man/man1/zovaps.1.gz \
         usr/share/man/man1/zovaps-cli.1.gz usr/share/zovaps/examples/example.ff; do
    check "$f in the package" test -s "$root/$f"
done
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./$' | grep -v '^\./usr/')
check "every file under /usr (found: $outside)" test -z "$outside"

# dpkg-shlibdeps names the C library and Qt; nothing typed by hand would list libzip and pugixml too.
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libc6 libstdc++6 libqt6widgets6 libqt6svg6 libzip4 libpugixml1v5; do
    check "Depends names $lib" grep -q "\b$lib\b" <<<"$depends"
done

# The version everywhere it is written: package, program, metainfo, manual pages.
version=$(dpkg-deb -f "$deb" Version)
version=${version%-*}
check "zovaps-cli --version says $version" test "$("$cli" --version)" = "zovaps-cli $version"
check "metainfo's newest release is $version" grep -q "<release version=\"$version\"" "$metainfo"
for page in zovaps zovaps-cli; do
    check "$page.1 names $version" bash -c "zcat '$root/usr/share/man/man1/$page.1.gz' | grep -q '^\.TH .*\"zovaps $version\"'"
done

check "the packaged example is examples/example.ff" cmp -s "$root/usr/share/zovaps/examples/example.ff" \
    "$src/examples/example.ff"
"$cli" dump "$root/usr/share/zovaps/examples/example.ff" >"$root/dump.json" 2>"$root/dump.err"
status=$?
check "zovaps-cli dump example.ff succeeds (exit $status: $(head -c 300 "$root/dump.err"))" test $status -eq 0
check "the dump is a Full Form" grep -q '"FKind": *"FF"' "$root/dump.json"

if command -v appstreamcli >/dev/null; then
    check "appstreamcli validate of the metainfo" appstreamcli validate --no-net "$metainfo"
else
    echo "note: appstreamcli is not installed; the metainfo was not validated"
fi
if command -v desktop-file-validate >/dev/null; then
    check "desktop-file-validate" desktop-file-validate "$root/usr/share/applications/zovaps.desktop"
fi
if command -v groff >/dev/null; then
    for page in zovaps zovaps-cli; do
        check "$page.1 formats without warnings" \
            test -z "$(zcat "$root/usr/share/man/man1/$page.1.gz" | groff -man -Tutf8 -ww -z 2>&1)"
    done
fi

echo "package checks: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
