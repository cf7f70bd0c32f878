# tessaro-cli check: one line per project file in a fixed order, the windows' own messages, exit 1 when
# any check refuses.
source "$(dirname "$0")/support/common.bash"

# The fixtures are given by relative paths, so the parser's messages name them the same way everywhere.
cd "$DATA/check" || exit 1
mkdir "$TMP/empty"

while IFS='|' read -r folder expected want_status; do
    run check "$folder"
    expect_status "$want_status" "check $folder"
    expect_out_file "$DATA/check/$expected" "check $folder"
    expect_empty "$ERR" "check $folder"
done <<CASES
$ROOT/examples/Demo|all_ok.txt|0
$ROOT/examples/Demo/|all_ok.txt|0
$TMP/empty|all_ok.txt|0
all_fail|all_fail.txt|1
mstp_lengths|mstp_lengths.txt|1
build_refusals|build_refusals.txt|1
hidden_rows|hidden_rows.txt|1
CASES

# What check passes, build builds; what it refuses, build refuses (build_refusals: a BACnet_Type the
# image has no variant for, a row without its Bit attribute; hidden_rows: a faulty row below a blank
# row, which the window's check and the build both reach).
for folder in "$ROOT/examples/Demo" "$TMP/empty" all_fail mstp_lengths build_refusals hidden_rows; do
    run check "$folder"
    check_status=$status
    rm -rf "$TMP/built" && mkdir "$TMP/built" && cp "$folder"/*.xml "$TMP/built/" 2>/dev/null
    run build "$TMP/built"
    [ "$status" -eq "$check_status" ] || fail "$folder: check gives $check_status but build gives $status"
done

# The check reads and writes nothing but the project files it checks.
[ -z "$(ls -A "$TMP/empty")" ] || fail "check wrote into the folder: $(ls -A "$TMP/empty")"

# Text after a root element, or anything after a NUL, is not well-formed: the check refuses the file
# with the parser's message, and the build compiles nothing from it.
while IFS='|' read -r file append problem; do
    rm -rf "$TMP/case"
    cp -r "$ROOT/examples/Demo" "$TMP/case"
    rm -rf "$TMP/case/bin"
    printf "$append" >>"$TMP/case/$file"
    run check "$TMP/case"
    expect_status 1 "check with $problem in $file"
    expect_contains "$OUT" "$file: \"$TMP/case/$file\" is not a valid XML file: $problem" "check of $file"
    run build "$TMP/case"
    expect_status 1 "build with $problem in $file"
    expect_contains "$ERR" "$file\" is not a valid XML file: $problem" "build with $problem in $file"
    [ ! -e "$TMP/case/bin" ] || fail "build with $problem in $file wrote images"
done <<CASES
ParGen.xml|left over|Text outside the root element
S7_Protocol.xml|<![CDATA[x]]>|CDATA outside the root element
BACnet_Slave.xml|\\0<!-- x -->|NUL character
CASES

# A folder that does not exist is an error, not an empty configuration that passes.
run check "$TMP/no such folder"
expect_status 1 "check of a missing folder"
expect_empty "$OUT" "check of a missing folder"
expect_contains "$ERR" "no such folder" "check of a missing folder"

finish
