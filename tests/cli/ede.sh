# tessaro-cli ede: the EDE export of a configuration folder, named after the folder.
source "$(dirname "$0")/support/common.bash"

# The timestamp line holds the moment of the export; the rest is compared byte for byte.
without_time() {
    sed '3s/^TIMESTAMP_OF_LAST_CHANGE;[0-9][0-9]:[0-9][0-9]:[0-9][0-9] [0-9][0-9]\/[0-9][0-9]\/[0-9]\{4\};;;;;;\r$/TIMESTAMP_OF_LAST_CHANGE;<time>;;;;;;\r/' "$1"
}

run ede "$ROOT/examples/Demo/" "$TMP/demo.csv"
expect_status 0 "ede of the demo"
expect_empty "$ERR" "ede of the demo"
without_time "$TMP/demo.csv" | cmp -s - "$DATA/demo_ede.csv" ||
    { fail "ede of the demo differs"; without_time "$TMP/demo.csv" | diff "$DATA/demo_ede.csv" - >&2; }

# The project name is the folder's last path component, written in Windows-1252.
mkdir "$TMP/Anlage Süd"
cp "$ROOT/examples/Demo/"*.xml "$TMP/Anlage Süd/"
(cd "$TMP/Anlage Süd" && "$CLI" ede . ../sued.csv >/dev/null 2>&1) || fail "ede . in a folder"
printf 'PROJECT_NAME; Quellon--Anlage S\xfcd;;;;;;\r\n' | cmp -s - <(head -n 1 "$TMP/sued.csv") ||
    fail "ede names the project after the folder: $(head -n 1 "$TMP/sued.csv" | od -c | head -3)"

# A target that cannot be written, or a project file that cannot be read: exit 1, the error on
# standard error, and no file written or changed.
run ede "$ROOT/examples/Demo" "$TMP/no such folder/demo.csv"
expect_status 1 "ede into a missing folder"
expect_empty "$OUT" "ede into a missing folder"
expect_nonempty "$ERR" "ede into a missing folder"
[ ! -e "$TMP/no such folder" ] || fail "ede created the missing folder"

mkdir "$TMP/a folder.csv"
run ede "$ROOT/examples/Demo" "$TMP/a folder.csv"
expect_status 1 "ede onto a folder"
expect_nonempty "$ERR" "ede onto a folder"

printf 'old\r\n' >"$TMP/kept.csv"
run ede "$DATA/check/all_fail" "$TMP/kept.csv"
expect_status 1 "ede of a malformed BACnet_Slave.xml"
expect_contains "$ERR" "BACnet_Slave.xml\" is not a valid XML file" "ede of a malformed BACnet_Slave.xml"
printf 'old\r\n' | cmp -s - "$TMP/kept.csv" || fail "ede changed the target although it failed"

run ede "$TMP/no such configuration" "$TMP/none.csv"
expect_status 1 "ede of a missing folder"
[ ! -e "$TMP/none.csv" ] || fail "ede of a missing folder wrote a file"

finish
