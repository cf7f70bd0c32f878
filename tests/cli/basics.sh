# Help, version and argument errors.
source "$(dirname "$0")/support/common.bash"

run --version
expect_status 0 "--version"
expect_out "1.003" "--version"
expect_empty "$ERR" "--version"

run --help
expect_status 0 "--help"
for command in "build DIR" "ede DIR FILE" "check DIR" "dump FILE" "texts [LANGUAGE_FILE]" "units" "folders" "--version"; do
    expect_contains "$OUT" "  $command" "--help lists $command"
done
expect_empty "$ERR" "--help"

# Unknown commands, missing commands and wrong argument counts: the usage on standard error, exit 2,
# and nothing written anywhere.
mkdir "$TMP/work"
cd "$TMP/work" || exit 1
while IFS='|' read -r label args; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    run $args
    expect_status 2 "$label"
    expect_empty "$OUT" "$label"
    expect_contains "$ERR" "Usage: tessaro-cli COMMAND" "$label"
done <<'CASES'
no arguments|
unknown command|frobnicate
option-like unknown|--verbose
build without folder|build
build with two folders|build a b
ede without file|ede somewhere
check with two folders|check a b
dump without file|dump
texts with two files|texts a b
units with an argument|units x
version with an argument|--version x
CASES
[ -z "$(ls -A "$TMP/work")" ] || fail "argument errors created files: $(ls -A "$TMP/work")"

finish
