#!/usr/bin/env bash
# Runs tarvo-sim over every line of a table of bad command lines and checks that each
# ends with its exit code and a message naming the option, file or field: no crash,
# no sanitizer report, no hang, bounded memory.
#   run_bad_inputs.sh TARVO_SIM TABLE SOURCE_DIR [SANITIZED]
# Table lines: EXIT | FRAGMENT OF STDERR | ARGUMENTS. In arguments and fragments,
# @IN@ is tests/cli/inputs, @CONTENT@ the shipped content, @TMP@ a scratch folder that
# holds a folder "folder", a copy of the content with a fighter that cannot move
# ("slow"), a scenario nested too deep and one too large.
set -uo pipefail
sim="$1" table="$2" source="$3" sanitized="${4:-}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

mkdir "$tmp/folder"
cp -r "$source/content" "$tmp/slow"
sed -i 's/"_radius": 0.1,/"_speed": 0, "_radius": 0.1,/' "$tmp/slow/fighters/fighter.json"
python3 -c "print('[' * 100000 + ']' * 100000)" > "$tmp/deep.json"
python3 -c "import json; print(json.dumps({'comment': 'x' * (2 << 20)}))" > "$tmp/too_large.json"

# Sanitizers reserve far more address space than they use; a plain build gets a cap.
if [ -z "$sanitized" ]; then ulimit -v 4000000; fi

failures=0 count=0
while IFS='|' read -r expected fragment args; do
  expected="${expected// /}"
  [ -z "$expected" ] || [ "${expected:0:1}" = "#" ] && continue
  fragment="$(echo "$fragment" | sed -e 's/^ *//' -e 's/ *$//' -e "s|@TMP@|$tmp|g" -e "s|@IN@|$source/tests/cli/inputs|g")"
  args="${args//@TMP@/$tmp}"
  args="${args//@IN@/$source/tests/cli/inputs}"
  args="${args//@CONTENT@/$source/content}"
  read -r -a argv <<< "$args"
  count=$((count + 1))
  err="$tmp/stderr"
  (cd "$source" && timeout 120 "$sim" "${argv[@]}" >/dev/null 2>"$err")
  code=$?
  problem=""
  if [ "$code" -eq 124 ]; then problem="did not end within 120 s"
  elif [ "$code" -ge 128 ]; then problem="died of signal $((code - 128))"
  elif [ "$code" -ne "$expected" ]; then problem="exit code $code, expected $expected"
  elif [ -n "$fragment" ] && ! grep -qF -- "$fragment" "$err"; then problem="stderr lacks \"$fragment\""
  elif grep -qE "Sanitizer|runtime error|terminate called" "$err"; then problem="sanitizer report or abort"
  fi
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    echo "FAIL: tarvo-sim $args: $problem"
    sed 's/^/    /' "$err" | head -5
  fi
done < "$table"
echo "$count command lines, $failures failed"
[ "$count" -gt 0 ] && [ "$failures" -eq 0 ]
