# tessaro-cli build: both images into DIR/bin, or on any error neither image written or changed.
source "$(dirname "$0")/support/common.bash"

cp -r "$ROOT/examples/Demo" "$TMP/Demo"
run build "$TMP/Demo"
expect_status 0 "build of the demo"
expect_empty "$ERR" "build of the demo"
[ "$(stat -c %s "$TMP/Demo/bin/bank1.bin" 2>/dev/null)" = 2048 ] || fail "bank1.bin is not 2048 bytes"
[ "$(stat -c %s "$TMP/Demo/bin/bank2.bin" 2>/dev/null)" = 96256 ] || fail "bank2.bin is not 96256 bytes"
expect_contains "$OUT" "$TMP/Demo/bin/bank1.bin" "build of the demo"
cp "$TMP/Demo/bin/bank1.bin" "$TMP/bank1.first"

# A second build of the same files gives the same images; missing project files are defaults.
run build "$TMP/Demo"
expect_status 0 "second build"
cmp -s "$TMP/Demo/bin/bank1.bin" "$TMP/bank1.first" || fail "a second build changed bank1.bin"
mkdir "$TMP/empty"
run build "$TMP/empty"
expect_status 0 "build of an empty folder"
[ "$(od -An -tu4 -j 2044 -N 4 "$TMP/empty/bin/bank1.bin" | tr -d ' ')" = 3483 ] ||
    fail "the empty configuration's checksum is not 3483"

# Every failing build keeps the images from before byte for byte and leaves no temporary file.
failing_build() { # label, then the command that spoils the configuration in $TMP/case
    local label=$1
    rm -rf "$TMP/case"
    mkdir -p "$TMP/case/bin"
    cp "$ROOT/examples/Demo/"*.xml "$TMP/case/"
    printf 'previous bank1' >"$TMP/case/bin/bank1.bin"
    printf 'previous bank2' >"$TMP/case/bin/bank2.bin"
    (cd "$TMP/case" && eval "$2")
    run build "$TMP/case"
    expect_status 1 "$label"
    expect_empty "$OUT" "$label"
    expect_nonempty "$ERR" "$label"
    if [ -f "$TMP/case/bin/bank1.bin" ] && [ "$(cat "$TMP/case/bin/bank1.bin")" != "previous bank1" ]; then
        fail "$label: bank1.bin changed"
    fi
    if [ -f "$TMP/case/bin/bank2.bin" ] && [ "$(cat "$TMP/case/bin/bank2.bin")" != "previous bank2" ]; then
        fail "$label: bank2.bin changed"
    fi
    if [ -d "$TMP/case/bin" ] && ls "$TMP/case/bin" | grep -qv '^bank[12]\.bin$'; then
        fail "$label: left behind in bin: $(ls "$TMP/case/bin")"
    fi
}

# More rows than the S7comm editor's 512 per list, so more enabled rules than the image's 1024 records.
many_rules() {
    local row='<row Enable="Y" PLC_Address="10.0.0.1" PLC_Port="102"/>'
    printf '<S7_Protocol><S7_Protocol_Read>'
    for _ in $(seq 1025); do printf '%s' "$row"; done
    printf '</S7_Protocol_Read><S7_Protocol_Write/></S7_Protocol>'
}

# The build first runs the save checks of the three windows, as check does, and stops at the first
# refusal with its message and the file's name: nothing check refuses is ever built. (Without the
# checks, port 70000 gave an image with port 4464 and BACnet_Type 2 an image without a BACnet side.)
# Then the build's own refusals, which check reports too (a missing attribute, below).
while IFS='|' read -r label spoil expected; do
    failing_build "$label" "$spoil"
    expect_contains "$ERR" "$expected" "$label"
done <<'CASES'
port 70000|sed -i "s/<BACnet_PORT>47808</<BACnet_PORT>70000</" ParGen.xml|tessaro-cli: ParGen.xml: Error BACnet!! PORT must be between 0 and 65535, and different from 10000 and 10001
BACnet_Type 2|sed -i "s/<BACnet_Type>0</<BACnet_Type>2</" ParGen.xml|tessaro-cli: ParGen.xml: Error BACnet!! BACnet Type must be 0 (BACnet/IP) or 1 (BACnet MS/TP)
BACnet_Type 70000|sed -i "s/<BACnet_Type>0</<BACnet_Type>70000</" ParGen.xml|tessaro-cli: ParGen.xml: Error BACnet!! BACnet Type must be 0 (BACnet/IP) or 1 (BACnet MS/TP)
malformed ParGen.xml|printf "<Par_Gen><BACnet_Type>" > ParGen.xml|ParGen.xml" is not a valid XML file
position not a number|sed -i "s/Position=\"18\"/Position=\"eighteen\"/" BACnet_Slave.xml|tessaro-cli: BACnet_Slave.xml: Error row 4!! [BACnet in Read] Position must be between 0 and 1499
1025 S7comm rules|many_rules > S7_Protocol.xml|tessaro-cli: S7_Protocol.xml: S7_Protocol.xml holds more than 512 rows in a list
missing Bit|sed -i "s/ Bit=\"\"//" BACnet_Slave.xml|row 1 has no attribute "Bit"
CASES

failing_build "bank2.bin cannot be replaced" 'rm bin/bank2.bin && mkdir -p bin/bank2.bin/inside'
expect_contains "$ERR" "bank2.bin" "bank2.bin cannot be replaced"

failing_build "bin is a file" 'rm -r bin && echo "not a folder" > bin'
[ "$(cat "$TMP/case/bin")" = "not a folder" ] || fail "bin is a file: the file changed"

# A refusal in a folder without images creates no bin folder.
rm -rf "$TMP/case" && cp -r "$ROOT/examples/Demo" "$TMP/case"
sed -i 's/Eng_Unit="62"/Eng_Unit=""/' "$TMP/case/BACnet_Slave.xml"
run build "$TMP/case"
expect_status 1 "refusal without images"
[ ! -e "$TMP/case/bin" ] || fail "a failed build created bin"

run build "$TMP/no such configuration"
expect_status 1 "build of a missing folder"
[ ! -e "$TMP/no such configuration" ] || fail "build created the missing folder"

finish
