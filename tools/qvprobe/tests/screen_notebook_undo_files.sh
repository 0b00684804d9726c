#!/bin/sh
# The notebook through the home folder as its storage memory: a math strip
# inserted, undone and redone, executed, and the application left; the work
# file the exit wrote, read with the notebook's reader; then the same file
# under another name opened as the pending file of another module; a hot-link
# strip kept through the work file.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
got=$(printf 'launch WORKSHF\nsignal 2304\nsignal 3846\ndump\nsignal 3846\ntype 1+2\nkey 13\ndump\nmenu\n' |
  "$Q" screen --home "$dir" -)
want=$(printf 'notebook strips=1 focus=1\nT \nnotebook strips=4 focus=4\nT \nM 1+2\nA 3\nM \nend snapshots=0 errors=0 watchdog=0')
[ "$got" = "$want" ] || { printf 'screen:\n%s\nwanted:\n%s\n' "$got" "$want"; exit 1; }
got=$("$Q" notebook list "$dir/main.SHF/Worksheaf Save.WSX")
want=$(printf 'notebook strips=4\nT \nM 1+2\nA 3\nM ')
[ "$got" = "$want" ] || { printf 'list:\n%s\nwanted:\n%s\n' "$got" "$want"; exit 1; }
mv "$dir/main.SHF/Worksheaf Save.WSX" "$dir/main.SHF/sums.WSX"
got=$(printf 'pending main.SHF sums.WSX\nlaunch WORKSHF\ndump\n' | "$Q" screen --home "$dir" -)
want=$(printf 'notebook strips=4 focus=1\nT \nM 1+2\nA 3\nM \nend snapshots=0 errors=0 watchdog=0')
[ "$got" = "$want" ] || { printf 'pending:\n%s\nwanted:\n%s\n' "$got" "$want"; exit 1; }
printf 'not a notebook' > "$dir/junk.WSX"
got=$("$Q" notebook list "$dir/junk.WSX")
case "$got" in code=*) ;; *) printf 'junk: %s\n' "$got"; exit 1 ;; esac
# A hot-link strip (command 2309) whose edit is confirmed with EXE: it keeps
# its expression through the work file and shows it at the next start.
rm -rf "$dir/main.SHF"
got=$(printf 'launch WORKSHF\nsignal 2309\ntype 2+3\nkey 13\ndump\nmenu\n' | "$Q" screen --home "$dir" -)
want=$(printf 'notebook strips=3 focus=2\nT \nH 2+3\nT \nend snapshots=0 errors=0 watchdog=0')
[ "$got" = "$want" ] || { printf 'hot link:\n%s\nwanted:\n%s\n' "$got" "$want"; exit 1; }
got=$(printf 'launch WORKSHF\ndump\n' | "$Q" screen --home "$dir" -)
want=$(printf 'notebook strips=3 focus=1\nT \nH 2+3\nT \nend snapshots=0 errors=0 watchdog=0')
[ "$got" = "$want" ] || { printf 'hot link again:\n%s\nwanted:\n%s\n' "$got" "$want"; exit 1; }
