# Shared by the tests of tessaro-cli. Each test script is run as
#   bash <script> <path of tessaro-cli> <source root>
# and sources this file: it runs the tool, keeps its standard output, standard error and exit status,
# compares them with expectations, and ends with a non-zero status when any expectation failed.
set -u

CLI=$(realpath "$1")
ROOT=$(realpath "$2")
DATA=$ROOT/tests/data/cli
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
failures=0
status=0

# In a sanitizer build a fault must never pass for the tool's own exit status 1.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}exitcode=86"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}exitcode=86"

# Runs the tool with the arguments; OUT and ERR hold what it printed, status its exit status.
OUT=$TMP/.stdout
ERR=$TMP/.stderr
run() {
    "$CLI" "$@" >"$OUT" 2>"$ERR"
    status=$?
}

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

expect_status() {
    [ "$status" -eq "$1" ] || fail "$2: exit status $status, expected $1 (stderr: $(head -c 400 "$ERR"))"
}

# Standard output equals the file byte for byte.
expect_out_file() {
    if ! cmp -s "$1" "$OUT"; then
        fail "$2: standard output differs from $1"
        diff -u "$1" "$OUT" | head -40 >&2
    fi
}

# Standard output equals the text (a final line break is added to the text).
expect_out() {
    printf '%s\n' "$1" >"$TMP/.expected"
    expect_out_file "$TMP/.expected" "$2"
}

expect_empty() {
    [ ! -s "$1" ] || fail "$2: $1 is not empty: $(head -c 400 "$1")"
}

expect_nonempty() {
    [ -s "$1" ] || fail "$2: $1 is empty"
}

# The file $1 contains the fixed text $2.
expect_contains() {
    grep -qF -- "$2" "$1" || fail "$3: $(basename "$1") lacks \"$2\""
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures expectation(s) failed" >&2
        exit 1
    fi
    echo "all expectations met"
}
