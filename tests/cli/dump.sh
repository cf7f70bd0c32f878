# tessaro-cli dump: an image decoded as JSON; bank2.bin takes the object types from bank1.bin beside it.
source "$(dirname "$0")/support/common.bash"

# The output must be valid JSON; checked with whichever validator the machine has.
expect_valid_json() {
    if command -v python3 >/dev/null; then
        python3 -m json.tool "$OUT" >/dev/null 2>"$TMP/json_error" || fail "$1: not valid JSON: $(cat "$TMP/json_error")"
    elif command -v jq >/dev/null; then
        jq empty "$OUT" 2>"$TMP/json_error" || fail "$1: not valid JSON: $(cat "$TMP/json_error")"
    fi
}

# Relative paths, so the "file" member reads the same on every machine.
cd "$TMP" || exit 1
cp -r "$ROOT/examples/Demo" Demo
"$CLI" build Demo >/dev/null || fail "build of the demo"

run dump Demo/bin/bank1.bin
expect_status 0 "dump of the demo's bank1.bin"
expect_out_file "$DATA/demo_bank1.json" "dump of the demo's bank1.bin"
expect_valid_json "dump of the demo's bank1.bin"

run dump Demo/bin/bank2.bin
expect_status 0 "dump of the demo's bank2.bin"
expect_out_file "$DATA/demo_bank2.json" "dump of the demo's bank2.bin"
expect_valid_json "dump of the demo's bank2.bin"

# Without bank1.bin beside it the objects have no type; a bank1.bin of another build is reported.
mkdir alone
cp Demo/bin/bank2.bin alone/
run dump alone/bank2.bin
expect_status 0 "dump of bank2.bin alone"
expect_contains "$OUT" '"types_from": null' "dump of bank2.bin alone"
expect_contains "$OUT" '"type": null' "dump of bank2.bin alone"
expect_contains "$OUT" '"name": "Supply air temp"' "dump of bank2.bin alone"
mkdir empty
"$CLI" build empty >/dev/null || fail "build of an empty folder"
cp empty/bin/bank1.bin alone/
run dump alone/bank2.bin
expect_contains "$OUT" "add up to 0 BACnet objects, bank2.bin holds 12" "dump beside another bank1.bin"
expect_contains "$OUT" "bank1.bin counts 0 S7comm rules, bank2.bin holds 11" "dump beside another bank1.bin"

# An empty configuration: no objects, so the layout cannot be told.
run dump empty/bin/bank2.bin
expect_contains "$OUT" '"long_names": null' "dump of an empty bank2.bin"
expect_contains "$OUT" '"objects": []' "dump of an empty bank2.bin"

# Long names, MS/TP, and names that JSON must escape (a quote, a backslash, a tab, a non-ASCII letter).
cp -r "$DATA/long_names" long_names
"$CLI" build long_names >/dev/null || fail "build of long_names"
run dump long_names/bin/bank2.bin
expect_status 0 "dump of a long-names bank2.bin"
expect_valid_json "dump of a long-names bank2.bin"
for text in '"long_names": true' '"name_chars": 32' '"name": "Vorlauf S\u00fcd \"A\" \\ Ost\ttab and mo"' \
    '"name": ""' '"type": "Binary Input"'; do
    expect_contains "$OUT" "$text" "dump of a long-names bank2.bin"
done
LC_ALL=C grep -q $'[\x80-\xff]' "$OUT" && fail "dump wrote bytes beyond ASCII"
run dump long_names/bin/bank1.bin
for text in '"Device_Name": "boiler7"' '"Baud": 115200' '"Parity": 2' '"Mstp_Instance": 4194303' \
    '"Main_Address": "192.168.0.10"'; do
    expect_contains "$OUT" "$text" "dump of an MS/TP bank1.bin"
done

# A file name that is not UTF-8 is written with a replacement character: the output stays ASCII JSON.
cp Demo/bin/bank1.bin $'bad\xff.bin'
run dump $'bad\xff.bin'
expect_status 0 "dump of a file whose name is not UTF-8"
expect_valid_json "dump of a file whose name is not UTF-8"
expect_contains "$OUT" '"file": "bad\ufffd.bin"' "dump of a file whose name is not UTF-8"
LC_ALL=C grep -q $'[\x80-\xff]' "$OUT" && fail "dump of a file whose name is not UTF-8 wrote bytes beyond ASCII"

# A changed byte: the checksum is wrong, still exit 0 (the dump shows what the file holds).
cp Demo/bin/bank1.bin damaged.bin
printf '\x01' | dd of=damaged.bin bs=1 seek=2000 conv=notrunc status=none
run dump damaged.bin
expect_status 0 "dump of a damaged bank1.bin"
expect_contains "$OUT" '"right": false' "dump of a damaged bank1.bin"
tr -d ' \n' <"$OUT" | grep -qF '"stray_bytes":[2000]' || fail "dump of a damaged bank1.bin: stray byte 2000 not named"

# Files of any other size, and files that cannot be read: exit 1, the reason on standard error.
head -c 2047 Demo/bin/bank1.bin >short.bin
for file in short.bin missing.bin Demo; do
    run dump "$file"
    expect_status 1 "dump of $file"
    expect_empty "$OUT" "dump of $file"
    expect_contains "$ERR" "$file" "dump of $file"
done
run dump short.bin
expect_contains "$ERR" "holds 2047 bytes" "dump of a short file"

finish
