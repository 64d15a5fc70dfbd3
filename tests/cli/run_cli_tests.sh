#!/usr/bin/env bash
# zovaps-cli run as a user would: every command's exit status, its usage errors, and the bundled
# examples. Usage: run_cli_tests.sh <zovaps-cli> <source dir>
set -u

cli=${1:?usage: run_cli_tests.sh <zovaps-cli> <source dir>}
src=${2:?usage: run_cli_tests.sh <zovaps-cli> <source dir>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0

# expect STATUS DESCRIPTION -- COMMAND...: runs the command, keeps its output in $work/out and
# $work/err, and compares the exit status.
expect() {
    local want=$1 what=$2
    shift 3
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [[ $got -eq $want ]]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $what: exit $got, expected $want"
        sed 's/^/    /' "$work/err" | head -5
    fi
}

# check DESCRIPTION CONDITION...: a plain assertion.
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

err_has() { grep -qF -- "$1" "$work/err"; }
out_has() { grep -qF -- "$1" "$work/out"; }

# ---- no command, unknown command, help ----
expect 2 "no arguments" -- "$cli"
expect 2 "unknown command" -- "$cli" frobnicate
check "unknown command is named" err_has 'unknown command "frobnicate"'
expect 0 "--help" -- "$cli" --help
expect 2 "--key without a value" -- "$cli" dump x --key

# ---- generate ----
for kind in sf ff ca pp pa; do
    expect 0 "generate $kind" -- "$cli" generate "$work/gen" --kind "$kind" --orgs 2 --scientists 6 --items 12 --stages 4
    check "generate $kind writes gen.$kind" test -s "$work/gen.$kind"
done
expect 2 "generate without output" -- "$cli" generate --kind ff
expect 2 "generate with a bad count" -- "$cli" generate "$work/x" --scientists -3
expect 2 "generate with an unknown kind" -- "$cli" generate "$work/x" --kind xx
expect 1 "generate into a missing folder" -- "$cli" generate "$work/none/x" --kind ff

# ---- dump ----
expect 0 "dump" -- "$cli" dump "$work/gen.ff"
check "dump shows the kind" out_has '"FKind": "FF"'
check "dump shows Cyrillic texts" out_has 'Науково-дослідний'
cp "$work/out" "$work/gen.json"
expect 1 "dump of a missing file" -- "$cli" dump "$work/missing.ff"
check "dump names the unreadable file" err_has "Error reading ZOVA PS File"
printf 'not a proposal' >"$work/junk.ff"
expect 1 "dump of a junk file" -- "$cli" dump "$work/junk.ff"
expect 1 "dump with the wrong key" -- "$cli" --key ABCD dump "$work/gen.ff"
if [[ -w /dev/full ]]; then
    expect 1 "dump to a full disk" -- bash -c '"$0" dump "$1" >/dev/full' "$cli" "$work/gen.ff"
fi
expect 2 "dump without a file" -- "$cli" dump
expect 2 "dump of two files" -- "$cli" dump a b

# ---- build ----
expect 0 "build from a dump" -- "$cli" build "$work/gen.json" "$work/rebuilt.sf"
check "build takes the extension from the kind" test -s "$work/rebuilt.ff"
expect 0 "dump of the rebuilt file" -- "$cli" dump "$work/rebuilt.ff"
check "build then dump gives the same JSON" cmp -s "$work/out" "$work/gen.json"
echo '{}' >"$work/empty.json"
expect 0 "build from an empty object" -- "$cli" build "$work/empty.json" "$work/new"
check "an empty model is a short form" test -s "$work/new.sf"
echo '{"FOverhead": "NaN"}' >"$work/nan.json"
expect 1 "build rejects a NaN string" -- "$cli" build "$work/nan.json" "$work/x"
check "the message names the key" err_has "FOverhead: expected a number"
echo '{"FScientists": [{"FDailyRate": 1e400}]}' >"$work/huge.json"
expect 1 "build rejects 1e400" -- "$cli" build "$work/huge.json" "$work/x"
check "the message names the path" err_has "FScientists[0].FDailyRate: number out of range"
echo '{"FKind": "FF", "FColour": 1}' >"$work/unknown.json"
expect 1 "build rejects an unknown key" -- "$cli" build "$work/unknown.json" "$work/x"
check "the message names the unknown key" err_has "FColour: unknown key"
echo '{"FKind": ' >"$work/broken.json"
expect 1 "build rejects broken JSON" -- "$cli" build "$work/broken.json" "$work/x"
expect 1 "build of a missing model" -- "$cli" build "$work/missing.json" "$work/x"
expect 1 "build into a missing folder" -- "$cli" build "$work/empty.json" "$work/none/x"
expect 2 "build with one argument" -- "$cli" build "$work/empty.json"
check "nothing written by failed builds" test ! -e "$work/x.sf" -a ! -e "$work/x.ff"

# ---- convert ----
expect 0 "convert" -- "$cli" convert "$work/gen.ca" "$work/converted"
check "convert keeps the kind's extension" test -s "$work/converted.ca"
expect 1 "convert of a missing file" -- "$cli" convert "$work/missing.ca" "$work/y"
expect 2 "convert with one argument" -- "$cli" convert "$work/gen.ca"

# ---- check and summary: usage and a readable file ----
expect 0 "check" -- "$cli" check "$work/gen.ff"
expect 1 "check of a missing file" -- "$cli" check "$work/missing.ff"
expect 2 "check without a file" -- "$cli" check
expect 0 "summary" -- "$cli" summary "$work/gen.ff"
expect 1 "summary of a missing file" -- "$cli" summary "$work/missing.ff"
expect 2 "summary without a file" -- "$cli" summary

# ---- the bundled examples: each reads, and its JSON source builds to the same proposal ----
for kind in sf ff ca pp pa; do
    example="$src/examples/example.$kind"
    [[ -e "$example" ]] || continue
    expect 0 "dump $example" -- "$cli" dump "$example"
    cp "$work/out" "$work/example.json"
    expect 0 "build examples/src/example.$kind.json" -- "$cli" build "$src/examples/src/example.$kind.json" "$work/ex"
    expect 0 "dump the rebuilt example" -- "$cli" dump "$work/ex.$kind"
    check "example.$kind matches its JSON source" cmp -s "$work/out" "$work/example.json"
done

echo "cli end-to-end: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
