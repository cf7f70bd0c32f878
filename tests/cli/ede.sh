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

# --layout standard writes the standard template (its golden file is checked by the core tests);
# --layout classic is the default; any other layout is a wrong argument.
run ede --layout standard "$ROOT/examples/Demo" "$TMP/standard.csv"
expect_status 0 "ede --layout standard"
sed -n '6p' "$TMP/standard.csv" | cmp -s - <(printf 'VERSION_OF_LAYOUT;2.3;;;;;;;;;;;;;;;\r\n') ||
    fail "ede --layout standard: $(sed -n '6p' "$TMP/standard.csv")"
run ede "$ROOT/examples/Demo" "$TMP/classic.csv" --layout classic
expect_status 0 "ede --layout classic"
cmp -s <(without_time "$TMP/classic.csv") <(without_time "$TMP/demo.csv") || fail "--layout classic is the default file"
for wrong in "--layout" "--layout xml"; do
    run ede "$ROOT/examples/Demo" "$TMP/wrong.csv" $wrong
    expect_status 2 "ede $wrong"
done
[ ! -e "$TMP/wrong.csv" ] || fail "a wrong layout wrote a file"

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

# Only a regular file is replaced: a folder, a FIFO, a device or a link to one is refused before
# anything is written, with a message naming it, and stays what it was. So are the configuration's own
# project files and images, by any name: the export must never overwrite the table it was made from.
cp -r "$ROOT/examples/Demo" "$TMP/Own"
mkdir "$TMP/Own/bin"
printf 'old image' >"$TMP/Own/bin/bank2.bin"
mkdir "$TMP/a folder.csv"
mkfifo "$TMP/pipe.csv"
ln -s "$TMP/pipe.csv" "$TMP/pipe link.csv"
ln -s "$TMP/a folder.csv" "$TMP/folder link.csv"
ln -s /dev/null "$TMP/null.csv"
ln -s "$TMP/Own/BACnet_Slave.xml" "$TMP/table link.csv"
ln "$TMP/Own/S7_Protocol.xml" "$TMP/table hard link.csv"
cp -r "$TMP/Own" "$TMP/Own.before"
not_a_file='Error! The EDE file can only replace a regular file, not a folder, a pipe or a device: '
own_file='Error! The EDE file cannot replace a project file or an image of the configuration: '
while IFS='|' read -r label target message; do
    run ede "$TMP/Own" "$target"
    expect_status 1 "$label"
    expect_empty "$OUT" "$label"
    expect_contains "$ERR" "tessaro-cli: $message\"$target\"" "$label"
done <<CASES
a folder|$TMP/a folder.csv|$not_a_file
a FIFO|$TMP/pipe.csv|$not_a_file
a device|/dev/null|$not_a_file
a link to a FIFO|$TMP/pipe link.csv|$not_a_file
a link to a folder|$TMP/folder link.csv|$not_a_file
a link to a device|$TMP/null.csv|$not_a_file
the configuration folder|$TMP/Own|$not_a_file
BACnet_Slave.xml|$TMP/Own/BACnet_Slave.xml|$own_file
ParGen.xml by another path|$TMP/Own/bin/../ParGen.xml|$own_file
S7_Protocol.xml by a hard link|$TMP/table hard link.csv|$own_file
BACnet_Slave.xml by a link|$TMP/table link.csv|$own_file
bank1.bin not built yet|$TMP/Own/bin/bank1.bin|$own_file
bank2.bin|$TMP/Own/bin/bank2.bin|$own_file
CASES
diff -r "$TMP/Own.before" "$TMP/Own" >&2 || fail "a refused export changed the configuration"
[ -p "$TMP/pipe.csv" ] && [ -d "$TMP/a folder.csv" ] && [ -c /dev/null ] && [ -L "$TMP/pipe link.csv" ] ||
    fail "a refused target changed"
# A relative name from inside the configuration is the same file.
(cd "$TMP/Own" && "$CLI" ede . BACnet_Slave.xml >/dev/null 2>"$TMP/relative.err")
[ $? -eq 1 ] && grep -qF "$own_file\"BACnet_Slave.xml\"" "$TMP/relative.err" ||
    fail "ede . BACnet_Slave.xml: $(cat "$TMP/relative.err")"
# A link to a regular file is replaced by the export; the file it pointed to stays.
printf 'kept' >"$TMP/other.txt"
ln -s "$TMP/other.txt" "$TMP/other link.csv"
run ede "$TMP/Own" "$TMP/other link.csv"
expect_status 0 "a link to a regular file"
[ ! -L "$TMP/other link.csv" ] && [ "$(cat "$TMP/other.txt")" = kept ] ||
    fail "a link to a regular file: the link was written through"

printf 'old\r\n' >"$TMP/kept.csv"
run ede "$DATA/check/all_fail" "$TMP/kept.csv"
expect_status 1 "ede of a malformed BACnet_Slave.xml"
expect_contains "$ERR" "BACnet_Slave.xml\" is not a valid XML file" "ede of a malformed BACnet_Slave.xml"
printf 'old\r\n' | cmp -s - "$TMP/kept.csv" || fail "ede changed the target although it failed"

run ede "$TMP/no such configuration" "$TMP/none.csv"
expect_status 1 "ede of a missing folder"
[ ! -e "$TMP/none.csv" ] || fail "ede of a missing folder wrote a file"

finish
