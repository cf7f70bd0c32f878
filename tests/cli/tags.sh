# tessaro-cli import-tags and link: exit 0 with a one-line summary when saved, 1 with the report and
# nothing changed, 2 for wrong arguments; what they save passes the editors' checks.
source "$(dirname "$0")/support/common.bash"

TAGS=$DATA/tags
mkdir "$TMP/cfg"

# Wrong arguments: nothing is read or written.
while IFS='|' read -r args; do
    # shellcheck disable=SC2086
    run import-tags "$TMP/cfg" "$TAGS/plc_tags.csv" $args
    expect_status 2 "import-tags $args"
    expect_contains "$ERR" "usage: tessaro-cli import-tags" "import-tags $args"
done <<CASES
--plc-type S71200
--plc 192.168.0.20
--plc 192.168.0.20 --plc-type S5
--plc 192.168.0.20:70000 --plc-type S71200
--plc 300.0.0.1 --plc-type S71200
--plc 192.168.0.20 --plc-type S71200 --rack 4
--plc 192.168.0.20 --plc-type S71200 --slot 32
--plc 192.168.0.20 --plc-type S71200 --list both
--plc 192.168.0.20 --plc-type S71200 --poll 0
--plc 192.168.0.20 --plc-type S71200 --colour red
--plc 192.168.0.20 --plc-type S71200 --poll
CASES
run import-tags "$TMP/cfg" --plc 192.168.0.20 --plc-type S71200
expect_status 2 "import-tags without FILE"
run link
expect_status 2 "link without DIR"
[ -z "$(ls -A "$TMP/cfg")" ] || fail "wrong arguments wrote into the folder: $(ls -A "$TMP/cfg")"

# Rows that cannot be read are all listed as FILE:ROW: message; nothing is saved.
cd "$TAGS" || exit 1
run import-tags "$TMP/cfg" bad_rows.csv --plc 192.168.0.20 --plc-type S71200
expect_status 1 "import of unreadable rows"
cat >"$TMP/expected_err" <<'TEXT'
bad_rows.csv:3: structure and array types cannot be imported: Array[0..9] of Int
bad_rows.csv:4: unknown data type LReal
bad_rows.csv:5: the address is out of range: Q0.8
tessaro-cli: Nothing was imported. Rows that cannot be read: 3
TEXT
cmp -s "$TMP/expected_err" "$ERR" || { fail "report of unreadable rows"; diff -u "$TMP/expected_err" "$ERR" >&2; }
expect_empty "$OUT" "import of unreadable rows"
[ -z "$(ls -A "$TMP/cfg")" ] || fail "a refused import wrote into the folder"

# --skip-unreadable imports the rest; the skipped rows are still listed.
run import-tags "$TMP/cfg" bad_rows.csv --plc 192.168.0.20:103 --plc-type s71500 --rack 0 --slot 2 \
    --list write --poll 0 --skip-unreadable
expect_status 0 "import with --skip-unreadable"
expect_contains "$OUT" "bad_rows.csv:3: structure and array types cannot be imported" "skipped rows"
expect_contains "$OUT" \
    "Imported 2 tags into the S7comm Write list (positions 0 to 4), skipped 3 unreadable rows" "summary"
expect_contains "$TMP/cfg/S7_Protocol.xml" \
    '<row Enable="Y" PLC_Address="192.168.0.20" PLC_Port="103" PLC_Type="S71500" Rack="0" Slot="2" Data_Type="Real" Data_Identifier="DB" DB_Number="5" PLC_Area="Direct peripheral access (P)" PLC_Add="12" PLC_Bit="0" PollTime="0" OnChange="N" OnCMD="N" Position="4" Bit="0" Swap="N" SwapWord="N" Mnemonic="Flow"/>' \
    "imported write rule"

# A tag table into the Read list with --bacnet: rules and objects, which both checks pass; they follow
# what the Write list already holds only in their own area.
run import-tags "$TMP/cfg" plc_tags.csv --plc 192.168.0.20 --plc-type S71200 --bacnet
expect_status 0 "import with --bacnet"
expect_out "Imported 4 tags into the S7comm Read list (positions 0 to 8), created 4 BACnet objects" \
    "summary with --bacnet"
run check "$TMP/cfg"
expect_status 0 "check after the imports"
expect_contains "$TMP/cfg/BACnet_Slave.xml" \
    '<row Data_Type="Binary Input" Eng_Unit="95" Position="0" Bit="1" Length="1" Swap="N" Mnemonic="Stop"/>' \
    "object of a bit tag"

# link makes the objects of the two write rules, prints them, and then finds nothing more to do.
run link "$TMP/cfg"
expect_status 0 "link"
expect_out_file /dev/stdin "link" <<'TEXT'
Write 1 -> Analog Out at 0.0 length 2 "Level"
Write 2 -> Analog Out at 4.0 length 4 "Flow"
Created 2 BACnet objects
TEXT
cp "$TMP/cfg/BACnet_Slave.xml" "$TMP/linked.xml"
run link "$TMP/cfg"
expect_status 0 "second link"
expect_out "Created 0 BACnet objects" "second link"
cmp -s "$TMP/linked.xml" "$TMP/cfg/BACnet_Slave.xml" || fail "a link with nothing to do rewrote the file"
run build "$TMP/cfg"
expect_status 0 "build after import and link"

# A tag past the end of the exchange area stops the import; nothing changes.
{
    echo "Name;Data Type;Logical Address"
    for i in $(seq 0 399); do echo "R$i;Real;MD$((i * 4))"; done
} >"$TMP/many.csv"
cp "$TMP/cfg/S7_Protocol.xml" "$TMP/before.xml"
run import-tags "$TMP/cfg" "$TMP/many.csv" --plc 192.168.0.20 --plc-type S71200
expect_status 1 "import past the area"
expect_out_file /dev/null "import past the area"
expect_contains "$ERR" "tessaro-cli: $TMP/many.csv:374: the exchange area would pass 1500 bytes at the tag R372" "area overflow"
cmp -s "$TMP/before.xml" "$TMP/cfg/S7_Protocol.xml" || fail "a refused import changed S7_Protocol.xml"

# A file that is not well-formed is reported and left as it is.
printf '<S7_Protocol>' >"$TMP/cfg/S7_Protocol.xml"
run import-tags "$TMP/cfg" plc_tags.csv --plc 192.168.0.20 --plc-type S71200
expect_status 1 "import into a damaged file"
[ "$(cat "$TMP/cfg/S7_Protocol.xml")" = "<S7_Protocol>" ] || fail "a damaged file was overwritten"
run link "$TMP/cfg"
expect_status 1 "link with a damaged file"

# A folder that does not exist, or a tag file that does not, is an error.
run import-tags "$TMP/none" plc_tags.csv --plc 192.168.0.20 --plc-type S71200
expect_status 1 "import into a missing folder"
run import-tags "$TMP/cfg" "$TMP/none.csv" --plc 192.168.0.20 --plc-type S71200
expect_status 1 "import of a missing file"
run link "$TMP/none"
expect_status 1 "link of a missing folder"

finish
