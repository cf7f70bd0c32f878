# tessaro-cli report: one line per finding and a summary, or a JSON array; exit 1 only on an error.
source "$(dirname "$0")/support/common.bash"

cd "$DATA/report" || exit 1
mkdir "$TMP/empty"

# Lines and JSON against golden files; the exit status follows the errors, not the warnings.
while IFS='|' read -r folder expected want_status; do
    run report "$folder"
    expect_status "$want_status" "report $folder"
    expect_out_file "$DATA/report/$expected.txt" "report $folder"
    expect_empty "$ERR" "report $folder"
    run report --json "$folder"
    expect_status "$want_status" "report --json $folder"
    expect_out_file "$DATA/report/$expected.json" "report --json $folder"
    expect_empty "$ERR" "report --json $folder"
done <<CASES
overlap|overlap|1
warnings|warnings|0
$TMP/empty|empty|0
CASES

# The option may stand after the folder too.
run report overlap --json
expect_status 1 "report DIR --json"
expect_out_file "$DATA/report/overlap.json" "report DIR --json"

# Every refusal of the save checks is an error of the report (the fixtures of the check command).
for folder in all_fail mstp_lengths build_refusals hidden_rows; do
    run report "$DATA/check/$folder"
    expect_status 1 "report of check/$folder"
    expect_contains "$OUT" "error " "report of check/$folder"
done
run report "$ROOT/examples/Demo"
expect_status 0 "report of the demo"

# The report reads only: nothing is written into the folder.
[ -z "$(ls -A "$TMP/empty")" ] || fail "report wrote into the folder: $(ls -A "$TMP/empty")"

# Wrong arguments and a folder that does not exist.
run report
expect_status 2 "report without a folder"
run report overlap warnings
expect_status 2 "report with two folders"
run report "$TMP/no such folder"
expect_status 1 "report of a missing folder"
expect_empty "$OUT" "report of a missing folder"
expect_contains "$ERR" "no such folder" "report of a missing folder"

finish
