# Where tessaro-cli finds the configurator's files: the base-folder rule seen from outside, with copies
# of the tool laid out as a portable copy and as an installed program, and configurations named by
# their name in PROJECTS.
source "$(dirname "$0")/support/common.bash"

T=$(realpath "$TMP")
mkdir -p "$T/portable" "$T/root/usr/bin" "$T/root/usr/share/tessaro/LANGUAGE" "$T/home" "$T/blocked" "$T/work"
cp "$CLI" "$T/portable/tessaro-cli"
cp "$CLI" "$T/root/usr/bin/tessaro-cli"
printf 'a file where a folder is needed' >"$T/blocked/.local"
cd "$T/work" || exit 1

# Runs one copy of the tool with HOME and XDG_DATA_HOME as given ("-" leaves XDG_DATA_HOME unset).
run_copy() {
    local program=$1 home=$2 data_home=$3
    shift 3
    if [ "$data_home" = - ]; then
        env -u XDG_DATA_HOME HOME="$home" "$program" "$@" >"$OUT" 2>"$ERR"
    else
        env HOME="$home" XDG_DATA_HOME="$data_home" "$program" "$@" >"$OUT" 2>"$ERR"
    fi
    status=$?
}

# A portable copy (its folder is writable): everything lives beside it, and asking creates nothing.
run_copy "$T/portable/tessaro-cli" "$T/home" "$T/xdg" folders
expect_status 0 "portable folders"
expect_out "base: $T/portable
MASTER: $T/portable/MASTER
PROJECTS: $T/portable/PROJECTS
LANGUAGE: $T/portable/LANGUAGE" "portable folders"
[ "$(ls -A "$T/portable")" = tessaro-cli ] || fail "portable folders created: $(ls -A "$T/portable")"
[ ! -e "$T/xdg" ] && [ -z "$(ls -A "$T/home")" ] || fail "portable folders made a data folder"

# Installed (usr/bin beside usr/share/tessaro), XDG_DATA_HOME unset: the data folder under HOME is made.
run_copy "$T/root/usr/bin/tessaro-cli" "$T/home" - folders
expect_status 0 "installed folders"
data=$T/home/.local/share/Tessaro
expect_out "base: $data
MASTER: $data/MASTER
PROJECTS: $data/PROJECTS
LANGUAGE: $data/LANGUAGE
shipped languages: $T/root/usr/share/tessaro/LANGUAGE" "installed folders"
[ -d "$data" ] || fail "installed folders did not create $data"

# Installed with XDG_DATA_HOME set: the data folder is made there instead.
run_copy "$T/root/usr/bin/tessaro-cli" "$T/home" "$T/xdg" folders
expect_status 0 "installed folders with XDG_DATA_HOME"
expect_contains "$OUT" "base: $T/xdg/Tessaro" "installed folders with XDG_DATA_HOME"
[ -d "$T/xdg/Tessaro" ] || fail "XDG_DATA_HOME/Tessaro was not created"

# A data folder that cannot be made: a clear message, exit 1.
run_copy "$T/root/usr/bin/tessaro-cli" "$T/blocked" - folders
expect_status 1 "blocked data folder"
expect_empty "$OUT" "blocked data folder"
expect_contains "$ERR" "tessaro-cli: cannot create the data folder \"$T/blocked/.local/share/Tessaro\": " \
    "blocked data folder"

# Nothing was ever written into the installed tree.
[ "$(cd "$T/root" && find . | sort | tr '\n' ' ')" = ". ./usr ./usr/bin ./usr/bin/tessaro-cli ./usr/share ./usr/share/tessaro ./usr/share/tessaro/LANGUAGE " ] ||
    fail "the installed tree changed: $(cd "$T/root" && find .)"

# A configuration of PROJECTS by its name, when the current folder holds no folder of that name.
mkdir -p "$data/PROJECTS"
cp -r "$ROOT/examples/Demo" "$data/PROJECTS/Demo"
run_copy "$T/root/usr/bin/tessaro-cli" "$T/home" - check Demo
expect_status 0 "check Demo by name"
expect_out_file "$DATA/check/all_ok.txt" "check Demo by name"
run_copy "$T/root/usr/bin/tessaro-cli" "$T/home" - build Demo
expect_status 0 "build Demo by name"
expect_contains "$OUT" "Wrote $data/PROJECTS/Demo/bin/bank1.bin" "build Demo by name"
[ -s "$data/PROJECTS/Demo/bin/bank2.bin" ] || fail "build Demo by name wrote no bank2.bin"

# A folder of that name in the current folder comes first.
cp -r "$ROOT/examples/Demo" "$T/work/Demo"
run_copy "$T/root/usr/bin/tessaro-cli" "$T/home" - build Demo
expect_status 0 "build ./Demo"
expect_contains "$OUT" "Wrote Demo/bin/bank1.bin" "build ./Demo"

# A name that is neither: refused as before.
run_copy "$T/root/usr/bin/tessaro-cli" "$T/home" - check Nothing
expect_status 1 "check of an unknown name"
expect_contains "$ERR" "\"Nothing\" is not a configuration folder" "check of an unknown name"

run folders extra
expect_status 2 "folders with an argument"

finish
