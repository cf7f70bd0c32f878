# tessaro-cli texts: the whole text table as a language file that the loader reads back unchanged.
source "$(dirname "$0")/support/common.bash"

run texts
expect_status 0 "texts"
expect_empty "$ERR" "texts"
cp "$OUT" "$TMP/English.lng"

# A UTF-8 byte-order mark (so the loader reads UTF-8), then one line per id 0 .. 2899 in order.
[ "$(head -c 3 "$OUT" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] || fail "texts: no UTF-8 byte-order mark"
tail -c +4 "$OUT" | awk '
    $0 !~ /^STR[0-9]+ = / { print "line " NR " has another form: " $0; bad = 1; exit }
    { id = substr($1, 4) + 0; if (id != NR - 1) { print "line " NR " holds id " id; bad = 1; exit } }
    END { if (!bad && NR != 2900) print NR " lines, expected 2900" }' >"$TMP/form"
expect_empty "$TMP/form" "texts line form"
# Blanks at either end and single-blank slots are kept by pilcrows; quotes and other texts as they are.
for line in 'STR9 = ¶None Configuration Opened ¶' 'STR15 = New Configuration' 'STR7 = ¶ ¶' \
    'STR306 = ¶ / ¶' 'STR2559 = ¶Error!! Too many Requests. Max requests ¶' \
    'STR2535 = !! [BACnet in Read] Length with variable "Analog Input" must be between 1 and 4' \
    'STR790 = Error BACnet!! BACnet Type must be 0 (BACnet/IP) or 1 (BACnet MS/TP)' \
    'STR1104 = ¶Error! The EDE file can only replace a regular file, not a folder, a pipe or a device: ¶' \
    'STR1105 = ¶Error! The EDE file cannot replace a project file or an image of the configuration: ¶' \
    'STR1651 = "%1" is not a valid XML file: %2' 'STR1678 = Cannot build the device images: %1' \
    'STR1660 = Cannot write "%1": %2' 'STR1690 = Error' 'STR1702 = Set BACnet Access' \
    'STR1673 = %1 holds more than %2 rows in a list; only the first %2 of each list were loaded. Rows not loaded: %3. Saving with OK will remove them from the file.'; do
    grep -qxF -- "$line" "$OUT" || fail "texts lacks the line: $line"
done

# Read back by the loader, the output gives the same table again.
run texts "$TMP/English.lng"
expect_status 0 "texts of its own output"
expect_out_file "$TMP/English.lng" "texts of its own output"

# A Windows-1252 language file: its lines replace exactly the texts they set (comments cut, an empty
# value ignored, a lone pilcrow for the empty text, a lower-case prefix ignored); the output is UTF-8.
run texts "$DATA/Deutsch.lng"
expect_status 0 "texts Deutsch.lng"
cp "$OUT" "$TMP/Deutsch_out.lng"
tail -c +4 "$TMP/English.lng" >"$TMP/english_lines"
tail -c +4 "$OUT" | grep -vxF -f "$TMP/english_lines" >"$TMP/changed"
if ! cmp -s "$TMP/changed" "$DATA/texts_deutsch_changes.txt"; then
    fail "texts Deutsch.lng: the changed lines differ"
    diff -u "$DATA/texts_deutsch_changes.txt" "$TMP/changed" >&2
fi
run texts "$TMP/Deutsch_out.lng"
expect_out_file "$TMP/Deutsch_out.lng" "texts of the translated output"

run texts "$TMP/missing.lng"
expect_status 1 "texts of a missing file"
expect_empty "$OUT" "texts of a missing file"
expect_contains "$ERR" "missing.lng" "texts of a missing file"

finish
