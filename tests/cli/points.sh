# tessaro-cli export and import: point lists of the S7comm and BACnet tables.
source "$(dirname "$0")/support/common.bash"
POINTS=$ROOT/tests/data/points

new_project() {
    rm -rf "$TMP/P"
    mkdir "$TMP/P"
    cp "$POINTS/S7_Protocol.xml" "$POINTS/BACnet_Slave.xml" "$TMP/P/"
}

# Export writes the golden file and one summary line.
new_project
run export "$TMP/P" s7 "$TMP/s7.csv"
expect_status 0 "export s7"
expect_out "exported 3 rows of $TMP/P/S7_Protocol.xml to $TMP/s7.csv" "export s7"
cmp -s "$TMP/s7.csv" "$POINTS/s7_points.csv" || fail "export s7 differs from the golden file"
run export "$TMP/P" bacnet "$TMP/bacnet.csv"
expect_status 0 "export bacnet"
cmp -s "$TMP/bacnet.csv" "$POINTS/bacnet_points.csv" || fail "export bacnet differs from the golden file"

# Export, then import into an emptied table: the same project file, byte for byte, in both formats.
for table in s7 bacnet; do
    file=$([ $table = s7 ] && echo S7_Protocol.xml || echo BACnet_Slave.xml)
    for format in csv xlsx; do
        new_project
        run export "$TMP/P" $table "$TMP/list.$format"
        expect_status 0 "export $table $format"
        rm "$TMP/P/$file"
        run import "$TMP/P" $table "$TMP/list.$format"
        expect_status 0 "import $table $format"
        expect_empty "$ERR" "import $table $format"
        cmp -s "$TMP/P/$file" "$POINTS/$file" || fail "export then import of $table as $format changed $file"
    done
done
expect_out "imported 3 rows (Read 2, Write 1) into $TMP/P/BACnet_Slave.xml" "import summary"

# --append adds the rows after the table's own.
new_project
run import "$TMP/P" --append bacnet "$POINTS/bacnet_points.csv"
expect_status 0 "import --append"
expect_out "imported 3 rows (Read 2, Write 1) after the rows of $TMP/P/BACnet_Slave.xml" "import --append"
run export "$TMP/P" bacnet "$TMP/twice.csv"
expect_out "exported 6 rows of $TMP/P/BACnet_Slave.xml to $TMP/twice.csv" "export after --append"

# A refused import: every problem as FILE:ROW: COLUMN: message, unknown columns named, exit 1, and the
# project file left as it was.
new_project
printf 'List;PLC_Address;PLC_Port;Position;Colour\r\nRead;10.0.0.1;102;0;red\r\nRead;10.0.0.300;102;0;\r\nSideways;10.0.0.1;102;0;\r\n' >"$TMP/bad.csv"
run import "$TMP/P" s7 "$TMP/bad.csv"
expect_status 1 "refused import"
expect_empty "$OUT" "refused import"
expect_contains "$ERR" "$TMP/bad.csv:1: Colour: unknown column, ignored" "refused import"
# Every problem of a row, not only its first.
expect_contains "$ERR" "$TMP/bad.csv:2: PLC_Type: !! [S7comm Read] PLC Type cannot be empty" "refused import"
expect_contains "$ERR" "$TMP/bad.csv:2: PollTime: !! [S7comm Read] Poll Time must be between 1 and 100000000" "refused import"
expect_contains "$ERR" "$TMP/bad.csv:3: PLC_Address: !! [S7comm Read] PLC Address must be a valid TCP IP Address" "refused import"
expect_contains "$ERR" "$TMP/bad.csv:4: List: must be Read or Write" "refused import"
expect_contains "$ERR" "tessaro-cli: nothing imported: 13 problems in $TMP/bad.csv" "refused import"
cmp -s "$TMP/P/S7_Protocol.xml" "$POINTS/S7_Protocol.xml" || fail "a refused import changed the project file"

# A point list or a configuration that cannot be read: exit 1, nothing written.
run import "$TMP/P" s7 "$TMP/none.csv"
expect_status 1 "import of a missing file"
run import "$TMP/none" s7 "$TMP/bad.csv"
expect_status 1 "import into a missing folder"
run export "$TMP/none" s7 "$TMP/none.csv"
expect_status 1 "export of a missing folder"
[ ! -e "$TMP/none.csv" ] || fail "export of a missing folder wrote a file"

# Wrong arguments: exit 2.
for wrong in "export $TMP/P" "export $TMP/P modbus $TMP/x.csv" "export $TMP/P s7 $TMP/x.csv --append" \
    "import $TMP/P s7" "import $TMP/P s7 $TMP/x.csv extra"; do
    run $wrong
    expect_status 2 "$wrong"
done
[ ! -e "$TMP/x.csv" ] || fail "wrong arguments wrote a file"

finish
