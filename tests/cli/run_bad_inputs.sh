#!/usr/bin/env bash
# Runs tarvo-sim (or the window, tarvo) over every line of a table of bad command lines and checks that each
# ends with its exit code and a message naming the option, file or field: no crash,
# no sanitizer report, no hang, bounded memory.
#   run_bad_inputs.sh TARVO_SIM TABLE SOURCE_DIR [SANITIZED]
# Table lines: EXIT | FRAGMENT OF STDERR | ARGUMENTS. In arguments and fragments,
# @IN@ is tests/cli/inputs, @CONTENT@ the shipped content, @TMP@ a scratch folder that
# holds a folder "folder", copies of the content with one thing broken ("slow": a
# fighter that cannot move; see broken() below), a scenario nested too deep and one too
# large, templates nested too deep ("deep_children.json", "chain/"), and a preferences
# file that is not a database ("damaged.db").
set -uo pipefail
sim="$1" table="$2" source="$3" sanitized="${4:-}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

mkdir "$tmp/folder"
cp -r "$source/content" "$tmp/slow"
sed -i 's/"_radius": 0.1,/"_speed": 0, "_radius": 0.1,/' "$tmp/slow/fighters/fighter.json"
python3 -c "print('[' * 100000 + ']' * 100000)" > "$tmp/deep.json"
python3 -c "import json; print(json.dumps({'comment': 'x' * (2 << 20)}))" > "$tmp/too_large.json"
# Copies of the content with one thing broken, each named for what is wrong with it.
broken() {  # broken NAME FILE PYTHON-EXPRESSION-OF-THE-TEXT-t
  cp -r "$source/content" "$tmp/$1"
  python3 -c "import json, re, sys; p = sys.argv[1]; t = open(p).read(); open(p, 'w').write($3)" "$tmp/$1/$2"
}
broken backwards fighters/fighter.json "t.replace('\"_radius\": 0.1,', '\"_speed\": -3, \"_radius\": 0.1,')"
broken start_negative config/meta_config.json "re.sub(r'(\"startPopulation\".*?\"start\": )5,', r'\g<1>-5,', t, flags=re.S)"
broken start_huge config/meta_config.json "re.sub(r'(\"startPopulation\".*?\"start\": )5,', r'\g<1>1e30,', t, flags=re.S)"
broken config_overflow config/meta_config.json "re.sub(r'(\"startPopulation\".*?\"start\": )5,', r'\g<1>1e400,', t, flags=re.S)"
broken level_overflow levels/level_01.json "re.sub(r'-?[0-9]+\.[0-9]+', '1e400', t, count=1)"
broken no_levels levels/levels.json "json.dumps(dict(json.loads(t), levels=[]))"
# Templates nested by their children, and by the templates they instance.
python3 -c "print('{\"children\": [' * 40 + '{}' + ']}' * 40)" > "$tmp/deep_children.json"
mkdir "$tmp/chain"
for i in $(seq 0 39); do echo "{\"children\": [{\"template\": \"t$((i + 1)).json\"}]}" > "$tmp/chain/t$i.json"; done
echo '{"name": "end"}' > "$tmp/chain/t40.json"
echo '{"children": [{"template": "self.json"}]}' > "$tmp/chain/self.json"
# A preferences file that is not a database: moved aside, and said so.
head -c 4096 /dev/zero | tr '\0' 'x' > "$tmp/damaged.db"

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
    echo "FAIL: $(basename "$sim") $args: $problem"
    sed 's/^/    /' "$err" | head -5
  fi
done < "$table"
echo "$count command lines, $failures failed"
[ "$count" -gt 0 ] && [ "$failures" -eq 0 ]
