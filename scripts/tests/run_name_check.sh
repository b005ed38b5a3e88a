#!/bin/sh
# ./run with a name that is no program says so and lists the programs, before it installs, builds or starts
# anything: it runs here from a copy whose helpers only note that they were called.
set -eu
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir/run" "$work/run"
# The folders' build files, which name the programs.
(cd "$source_dir" && find src -name CMakeLists.txt -exec cp --parents {} "$work" \;)
mkdir "$work/scripts"
for helper in setup-deps build db; do
  printf '#!/bin/sh\necho %s >> "%s/called"\n' "$helper" "$work" > "$work/scripts/$helper"
  chmod +x "$work/scripts/$helper"
done
status=0
"$work/run" NoSuchProgram > "$work/out" 2> "$work/err" || status=$?
fail() { echo "$1" >&2; cat "$work/err" >&2; exit 1; }
[ "$status" -eq 2 ] || fail "exit status $status, not 2"
[ ! -e "$work/called" ] || fail "called before the name was checked: $(tr '\n' ' ' < "$work/called")"
grep -q "^No program named 'NoSuchProgram'. The programs:$" "$work/err" || fail "no refusal"
listed=$(grep '^  ' "$work/err" | sed 's/^  //' | sort | tr '\n' ' ')
expected="DorvaBackup DorvaBakim DorvaDevir DorvaSunucu Dorva_Rizuv DorvantekKantar Zadarar Zitra "
expected=$(printf '%s' "$expected" | tr ' ' '\n' | sort | tr '\n' ' ')
[ "$listed" = "$expected" ] || fail "listed: $listed"
