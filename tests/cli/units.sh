# tessaro-cli units: the engineering-unit catalogue in the picker's order.
source "$(dirname "$0")/support/common.bash"

run units
expect_status 0 "units"
expect_empty "$ERR" "units"
expect_out_file "$DATA/units.txt" "units"
# Every number 0 .. 236 exactly once.
cut -d';' -f1 "$OUT" | sort -n | awk '$1 != NR - 1 { print; exit } END { if (NR != 237) print NR " units" }' >"$TMP/gaps"
expect_empty "$TMP/gaps" "units numbers"

finish
