#!/usr/bin/env bash
# orvane-batch end to end: orvane-batch-test.sh <orvane-batch> <document-from-text>. Every
# command on real files, the trace and the saved result, and every error as one line on
# stderr with its exit code. document-from-text makes the documents no command writes.
set -euo pipefail
batch=$1
from_text=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# shows_progress COMMAND: runs the command on a pseudo-terminal until its progress line
# shows, a minute at most however slow the build, then stops it as Ctrl+C would.
shows_progress() {
  script -qec "$*" /dev/null >tty.txt &
  local runner=$!
  for _ in $(seq 600); do
    grep -q 'steps/s' tty.txt && break
    sleep 0.1
  done
  kill -INT "$runner" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
  grep -q 'steps/s' tty.txt
}

# expect_error CODE TEXT COMMAND...: the command exits with CODE and prints one line holding TEXT.
expect_error() {
  local code=$1 text=$2
  shift 2
  local status=0
  "$batch" "$@" >out.txt 2>err.txt || status=$?
  [ "$status" = "$code" ] || fail "$* exited $status, not $code"
  [ "$(wc -l <err.txt)" = 1 ] || fail "$* printed $(wc -l <err.txt) lines on stderr"
  grep -qF -- "$text" err.txt || fail "$* said '$(cat err.txt)', not '$text'"
}

# new and info
"$batch" new new.orvane
[ "$(head -c 8 new.orvane)" = QZTVNB00 ] || fail "new wrote no signature"
"$batch" info new.orvane >info.txt
grep -qx '\* 0 "Genesis" t=0 s (0.0000 yr) order=4 cutoff=1e-11 bodies=2 energy_J=-1.9897996587306588e+33 momentum_kg_m_s=(1.7922682014388487e+28, 8.363918273381295e+28, -2.3896909352517985e+28)' info.txt || fail "info of the template: $(cat info.txt)"
grep -qx 'focus_epoch=0 focus_system=1 "Sirius"' info.txt || fail "the template's focus: $(cat info.txt)"

# import
cat >bodies.csv <<'CSV'
name,mass_kg,radius_m,x_m,y_m,z_m,vx_mps,vy_mps,vz_mps
Star,1.989e30,7e8,0,0,0,0,0,0
"Planet, inner",5.97e24,6.4e6,1.5e11,0,0,0,29780,0

Moon,7.35e22,1.7e6,1.504e11,0,0,0,30800,0
CSV
"$batch" import bodies.csv system.orvane
"$batch" info system.orvane >info.txt
grep -q '^\* 0 "Genesis" t=0 s (0.0000 yr) order=4 cutoff=1e-11 bodies=3 ' info.txt || fail "info of the import: $(cat info.txt)"
grep -qx 'focus_epoch=0 focus_system=0 "Star"' info.txt || fail "the import's focus: $(cat info.txt)"

printf 'name,mass_kg,radius_m,x_m,y_m,z_m,vx_mps,vy_mps,vz_mps\nA,1,1,0,0,0,0,0,0\nB,1,1,0,0,zero,0,0,0\n' >bad.csv
expect_error 1 "bad.csv: line 3: z_m is not a decimal number" import bad.csv bad.orvane
[ ! -e bad.orvane ] || fail "a malformed import wrote a document"
printf 'name,mass,radius\n' >header.csv
expect_error 1 "header.csv: line 1: the header must be" import header.csv bad.orvane
printf 'name,mass_kg,radius_m,x_m,y_m,z_m,vx_mps,vy_mps,vz_mps\nA,1,1,0,0,0,0,0\n' >short.csv
expect_error 1 "line 2: expected 9 fields, found 8" import short.csv bad.orvane

# run with a trace and a save; 47 steps end inside a batch of the calculator's
"$batch" run new.orvane --steps 47 --trace trace.csv --save run.orvane >summary.txt
grep -Eqx 'steps=47 t=[0-9.e+]+ bodies=2 collisions=0 energy_rel_error=[-0-9.e+]+ wall_s=[0-9.]+ ns_per_pair_step=[0-9.]+ kernels="(avx512|avx2|portable)"' \
  summary.txt || fail "the summary: $(cat summary.txt)"
[ "$(head -1 trace.csv)" = "step,t,id,x,y,z,vx,vy,vz" ] || fail "the trace header: $(head -1 trace.csv)"
[ "$(wc -l <trace.csv)" = 95 ] || fail "the trace has $(wc -l <trace.csv) lines, not 1 + 47 steps x 2 bodies"
awk -F, 'NR > 1 && (NF != 9 || $1 != int((NR - 2) / 2) + 1) { bad = 1 } END { exit bad }' trace.csv \
  || fail "trace rows are not numbered by step"
last_t=$(tail -1 trace.csv | cut -d, -f2)
grep -q "t=$last_t " summary.txt || fail "the summary's t is not the last step's $last_t"
"$batch" info run.orvane >info.txt
grep -q "^\* 1   \"Genesis\" t=$last_t s (.* yr) order=4 cutoff=1e-11 bodies=2 " info.txt \
  || fail "the run goes on in a branch of the focus epoch and ends at its last step: $(cat info.txt)"

# a long history lines its deepest epochs up instead of indenting them without end
cp run.orvane long.orvane
for _ in $(seq 45); do "$batch" run long.orvane --steps 1 --save long.orvane >/dev/null; done
"$batch" info long.orvane >long.txt
grep -q "^\* 46 $(printf '%80s' '')\"Genesis\"" long.txt || fail "the 46th run's epoch: $(tail -1 long.txt | cut -c 1-120)"

# the same run again gives the same trace
"$batch" run new.orvane --steps 47 --trace again.csv >/dev/null
cmp -s trace.csv again.csv || fail "two runs of one document differ"

# the pair passes of a large system run on several threads with the same trajectories
awk 'BEGIN { print "name,mass_kg,radius_m,x_m,y_m,z_m,vx_mps,vy_mps,vz_mps"; srand(7)
  for (i = 0; i < 600; i++) printf "b%d,%g,1,%g,%g,%g,0,0,0\n", i, 1e22 * (1 + rand()), 1e12 * rand(), 1e12 * rand(), 1e12 * rand() }' >many.csv
"$batch" import many.csv many.orvane
"$batch" run many.orvane --steps 3 --threads 1 --trace one.csv >/dev/null
"$batch" run many.orvane --steps 3 --threads 4 --trace four.csv >/dev/null
cmp -s one.csv four.csv || fail "one thread and four give different trajectories"

# a span of time ends exactly at its end, the last step shortened to land there
"$batch" run new.orvane --time 100000 --trace time.csv >summary.txt
awk -F, 'NR > 1 { t[NR] = $2; n = NR } END { exit !(t[n] == 100000 && t[n - 2] < 100000) }' time.csv \
  || fail "--time 100000 ended at t=$(tail -1 time.csv | cut -d, -f2)"
grep -q ' t=100000 ' summary.txt || fail "the summary of --time 100000: $(cat summary.txt)"

# touching bodies merge
printf 'name,mass_kg,radius_m,x_m,y_m,z_m,vx_mps,vy_mps,vz_mps\nA,3e20,1e6,0,0,0,0,0,0\nB,1e20,1e6,5e6,0,0,0,0,0\n' >touch.csv
"$batch" import touch.csv touch.orvane
"$batch" run touch.orvane --time 1e6 --save merged.orvane >summary.txt
grep -q ' bodies=1 collisions=1 ' summary.txt || fail "a collision: $(cat summary.txt)"
"$batch" info merged.orvane | grep -q '"A & B"' || fail "the merged body is not named A & B"

# two touching bodies of one ID cannot merge: the run stops rather than collide for ever
cat >same-id.txt <<'TEXT'
"Epochs" message 'ARCV' {
    "Root" message 'ARCV' {
        "ID" int64 -3
        "Bodies" message 'ARCV' {
            "ID" int64 5
            "Mass" double 1
            "Radius" double 10
            "class" string "Body"
        }
        "Bodies" message 'ARCV' {
            "ID" int64 1
            "Bodies" message 'ARCV' {
                "ID" int64 5
                "Radius" double 1
                "class" string "Body"
            }
            "class" string "CompositeSystem"
        }
        "class" string "CompositeSystem"
    }
    "class" string "Epoch"
}
TEXT
"$from_text" same-id.txt same-id.orvane
status=0
"$batch" run same-id.orvane --steps 10 >out.txt 2>err.txt || status=$?
[ "$status" = 1 ] || fail "a run of bodies that cannot merge exited $status"
grep -q "warning: same-id.orvane: 2 bodies lacked values and took defaults" err.txt || fail "no warning: $(cat err.txt)"
grep -q "bodies touch that cannot be merged" err.txt || fail "no reason: $(cat err.txt)"
grep -q '^steps=0 t=0 bodies=2 collisions=0 ' out.txt || fail "a run that cannot start: $(cat out.txt)"

# files that are not documents or tables say what they are, and never keep a command waiting
mkfifo pipe
: >empty.orvane
mkdir folder
expect_error 1 "pipe is not a regular file" import pipe bad.orvane
expect_error 1 "pipe is not a regular file" info pipe
expect_error 1 "/dev/null is not a regular file" run /dev/null
expect_error 1 "/dev/zero is not a regular file" import /dev/zero bad.orvane
expect_error 1 "folder is a folder, not a file" import folder bad.orvane
expect_error 1 "empty.orvane is empty, not an Orvane document" info empty.orvane
expect_error 1 "cannot read missing.csv: No such file or directory" import missing.csv bad.orvane
head -c 70000 /dev/zero | tr '\0' A >long.csv
expect_error 1 "long.csv: line 1: the line is longer than 64 KiB" import long.csv bad.orvane

# a trace never replaces the document it runs nor the one it saves, however they are spelt
cp new.orvane input.orvane
expect_error 2 "the trace ./input.orvane would replace the document it runs" run input.orvane --trace ./input.orvane
cmp -s new.orvane input.orvane || fail "a refused trace changed its document"
expect_error 2 "the trace and the saved document would both be" run new.orvane --trace same.out --save ../"${work##*/}"/same.out
expect_error 1 "cannot write the trace no/such/trace.csv: No such file or directory" run new.orvane --trace no/such/trace.csv

# a damaged document reads what it can and says what it left out
sed -e 's/"class" string "Body"/"class" string "Bodz"/' -e 's/"Radius" double 1$/"Radius" double -1/' same-id.txt >damaged.txt
"$from_text" damaged.txt damaged.orvane
expect_error 0 "warning: damaged.orvane: 2 bodies could not be read" info damaged.orvane
grep -q 'bodies=0' out.txt || fail "the damaged document's bodies: $(cat out.txt)"

# help for the tool and each command, the version, and both forms of an option
for command in "" new import export info run; do
  "$batch" $command --help >help.txt || fail "$command --help failed"
  grep -q '^usage: orvane-batch' help.txt || fail "$command --help: $(head -1 help.txt)"
done
"$batch" --version | grep -Eqx 'orvane-batch [0-9.]+' || fail "no version"
"$batch" run new.orvane --steps=3 >summary.txt
grep -q '^steps=3 ' summary.txt || fail "--steps=3: $(cat summary.txt)"
expect_error 2 "run has no option --stesp; did you mean --steps?" run new.orvane --stesp 3
expect_error 2 "info has no option --bodys; did you mean --bodies?" info new.orvane --bodys

# the summaries as JSON, read by a real JSON parser
"$batch" run new.orvane --steps 5 --json >run.json
python3 -c '
import json, sys
run = json.load(open("run.json"))
assert list(run) == ["steps", "t", "bodies", "collisions", "energy_rel_error", "wall_s", "ns_per_pair_step", "kernels"], run
assert run["steps"] == 5 and run["bodies"] == 2 and isinstance(run["t"], float), run
' || fail "the JSON of run: $(cat run.json)"
"$batch" info system.orvane --json --bodies --units kg,km,km/s,dy >info.json
python3 -c '
import json
info = json.load(open("info.json"))
epoch = info["epochs"][0]
assert epoch["focus"] and epoch["bodies"] == 3 and epoch["time_unit"] == "dy", epoch
planet = epoch["body_list"][1]
assert planet["name"] == "Planet, inner" and planet["r"] == [1.5e8, 0, 0] and planet["v"][1] == 29.78, planet
assert abs(planet["mass"] / 5.97e24 - 1) < 1e-15, planet
assert info["focus_system_name"] == "Star" and info["bodies_lost"] == 0, info
' || fail "the JSON of info: $(cat info.json)"
printf 'name,mass_kg,radius_m,x_m,y_m,z_m,vx_mps,vy_mps,vz_mps\nAlone,1,1,0,0,0,1,0,0\n' >alone.csv
"$batch" import alone.csv alone.orvane
"$batch" run alone.orvane --steps 5 --json >alone.json
python3 -c '
import json
run = json.load(open("alone.json"))
assert run["energy_rel_error"] is None and run["ns_per_pair_step"] is None, run
' || fail "a run with no pair: $(cat alone.json)"
"$batch" run alone.orvane --steps 5 | grep -q 'energy_rel_error=n/a .* ns_per_pair_step=n/a kernels="[a-z0-9]*"$' || fail "no n/a on the line"

# one body with no pair to limit its step: the step grows a rung at a time up to 1e6 s,
# so 100 steps reach some 4e7 s, not 1e46 s
"$batch" run alone.orvane --steps 100 | awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^t=/) t = substr($i, 3) }
  END { exit !(t + 0 > 1e7 && t + 0 <= 1e8) }' || fail "the lone body's time: $("$batch" run alone.orvane --steps 100)"

# export gives back the table that import reads: a cluster with values across the range of
# doubles; positions, velocities and radii come back bit for bit, masses, which go through
# G, within one unit in the last place
python3 - <<'PY'
import random, struct
random.seed(11)
def any_double():
    while True:
        x = struct.unpack("<d", struct.pack("<Q", random.getrandbits(64)))[0]
        if x == x and abs(x) != float("inf"):
            return x
with open("cluster.csv", "w") as out:
    out.write("name,mass_kg,radius_m,x_m,y_m,z_m,vx_mps,vy_mps,vz_mps\n")
    for i in range(1000):
        values = [abs(any_double()), abs(any_double())] + [any_double() for _ in range(6)]
        name = random.choice(["b%d" % i, '"q, ""%d"""' % i, "é%d ☉" % i])
        out.write(name + "," + ",".join(repr(v) for v in values) + "\n")
PY
"$batch" import cluster.csv cluster.orvane
"$batch" export cluster.orvane cluster-back.csv
"$batch" import cluster-back.csv cluster-again.orvane
"$batch" export cluster-again.orvane cluster-again.csv
"$batch" info cluster.orvane --json --bodies >a.json
"$batch" info cluster-again.orvane --json --bodies >b.json
python3 - <<'PY' || fail "import, export, import changed the bodies"
import json, math
a = json.load(open("a.json"))["epochs"][0]["body_list"]
b = json.load(open("b.json"))["epochs"][0]["body_list"]
assert len(a) == len(b) == 1000
for x, y in zip(a, b):
    assert x["name"] == y["name"] and x["id"] == y["id"], (x, y)
    assert x["radius"] == y["radius"] and x["r"] == y["r"] and x["v"] == y["v"], (x, y)
    assert abs(x["mass"] - y["mass"]) <= math.ulp(x["mass"]), (x["mass"], y["mass"])
PY
cmp -s cluster-back.csv cluster-again.csv || fail "a second export differs from the first"
expect_error 2 "has no epoch 5" export new.orvane x.csv --epoch 5
expect_error 2 "would replace the document it comes from" export new.orvane ./new.orvane

# --order and --cutoff reach the integrator: order 2 takes far shorter steps than order 4,
# and a smaller cutoff shorter steps again
t_of() { "$batch" run new.orvane --steps 20 "$@" | sed -n 's/.* t=\([^ ]*\) .*/\1/p'; }
python3 -c "
t4, t2, t4fine = $(t_of), $(t_of --order 2), $(t_of --cutoff 1e-15)
assert t2 * 1e6 < t4, (t2, t4)
assert 15 < t4 / t4fine < 30, (t4, t4fine)
" || fail "--order 2 or --cutoff did not reach the integrator"

# the energy error of the template over a year stays within what the cutoff allows: about
# cutoff · 1.334³ per step, summed over the steps
"$batch" run new.orvane --time 31556925.2 >year.txt
python3 -c "
import re
line = open('year.txt').read()
steps = int(re.search(r'steps=(\d+)', line).group(1))
error = abs(float(re.search(r'energy_rel_error=(\S+)', line).group(1)))
assert error < steps * 1e-11 * 1.334 ** 3, (error, steps)
" || fail "the year's energy error: $(cat year.txt)"

# a run starts from the centre-of-mass frame when its epoch asks for it (the template does)
"$batch" run new.orvane --steps 1 --save com.orvane >/dev/null
"$batch" info com.orvane --json >com.json
python3 -c '
import json
info = json.load(open("com.json"))
run = [e for e in info["epochs"] if e["focus"]][0]
start = info["epochs"][0]
assert max(abs(p) for p in start["momentum_kg_m_s"]) > 1e28, start
assert max(abs(p) for p in run["momentum_kg_m_s"]) < 1e28 * 1e-12, run
' || fail "the run did not start from the centre-of-mass frame"

# a progress line on a terminal, and none otherwise; the run on the terminal has no end in
# sight and is stopped once its line shows, however fast or slow the machine
shows_progress "$batch run many.orvane --steps 1000000000 --threads 1" || fail "no progress line on a terminal"
"$batch" run many.orvane --steps 50 2>progress.txt >/dev/null
[ ! -s progress.txt ] || fail "a progress line without a terminal: $(cat progress.txt)"

# Ctrl+C stops a long run and saves the state reached
"$batch" run many.orvane --steps 100000000 --save stopped.orvane >stopped.txt 2>stopped.err &
pid=$!
sleep 2
kill -INT $pid
status=0
wait $pid || status=$?
[ "$status" = 130 ] || fail "an interrupted run exited $status"
grep -q "interrupted at step [0-9]*; the state reached is saved in stopped.orvane" stopped.err \
  || fail "the interrupt said: $(cat stopped.err)"
"$batch" info stopped.orvane --json >stopped.json
python3 -c '
import json
info = json.load(open("stopped.json"))
run = [e for e in info["epochs"] if e["focus"]][0]
assert run["t_s"] > 0, run
' || fail "the saved state of an interrupted run: $(cat stopped.json)"

# a step that would leave the finite numbers stops the run, names the bodies, and what is
# saved is the last finite state
printf 'name,mass_kg,radius_m,x_m,y_m,z_m,vx_mps,vy_mps,vz_mps\nA,1e308,0,0,0,0,0,0,0\nB,1e308,0,1,0,0,0,0,0\n' >huge.csv
"$batch" import huge.csv huge.orvane
expect_error 1 'the next step would take "A" (ID 0) and "B" (ID 1) beyond the numbers a double holds' \
  run huge.orvane --steps 10 --save huge-run.orvane
"$batch" info huge-run.orvane --json --bodies >huge.json
python3 -c '
import json
for epoch in json.load(open("huge.json"))["epochs"]:
    for body in epoch["body_list"]:
        assert None not in body["r"] + body["v"], body
' || fail "a non-finite state was saved: $(cat huge.json)"
expect_error 1 "cannot write /dev/null: it is not a regular file" run new.orvane --steps 1 --save /dev/null

# errors
expect_error 1 "cannot read missing.orvane: No such file or directory" info missing.orvane
expect_error 1 "bodies.csv is not an Orvane document" run bodies.csv
head -c 100 new.orvane >cut.orvane
expect_error 1 "cut.orvane is a damaged Orvane document" info cut.orvane
expect_error 2 "--order needs an order of 2, 3 or 4, not 5" run new.orvane --order 5
expect_error 2 "--cutoff needs a cutoff above 0 and below 0.001, not 1" run new.orvane --cutoff 1
expect_error 2 "--steps needs a whole number of steps above 0, not 0" run new.orvane --steps 0
expect_error 2 "run has no option --fast" run new.orvane --fast 1
expect_error 2 "--save needs a value" run new.orvane --save
expect_error 2 "no command launch" launch
expect_error 1 "cannot write" run new.orvane --steps 1 --save no/such/folder.orvane

# render, where the program is built with its windows: the conventions of run, and the
# same run as run makes
if ! "$batch" render 2>&1 | grep -q "no command render"; then
  "$batch" render --help >help.txt || fail "render --help failed"
  grep -q '^usage: orvane-batch render' help.txt || fail "render --help: $(head -1 help.txt)"
  "$batch" render new.orvane orbit.png --time=100000 --fit --size 64x48 --json >render.json
  [ "$(head -c 4 orbit.png | tail -c 3)" = PNG ] || fail "render wrote no PNG"
  "$batch" render new.orvane --steps 47 orbit.png >render.txt
  "$batch" run new.orvane --steps 47 >run.txt
  python3 -c '
import json, re
render = json.load(open("render.json"))
assert list(render) == ["steps", "t", "scale", "wall_s", "draw_s", "integrate_s"], render
assert render["t"] == 100000 and render["steps"] > 0 and render["scale"] > 0, render
t_of = lambda name: re.search(r" t=(\S+) ", open(name).read()).group(1)
assert t_of("render.txt") == t_of("run.txt"), (t_of("render.txt"), t_of("run.txt"))
' || fail "render: $(cat render.json render.txt run.txt)"
  expect_error 2 "render has no option --fitt; did you mean --fit?" render new.orvane x.png --fitt
  expect_error 2 "--fit and --scale exclude each other" render new.orvane x.png --fit --scale=1
  shows_progress "$batch render many.orvane many.png --steps 1000000000 --size 64x48" \
    || fail "no progress line of render on a terminal"
  "$batch" render many.orvane many.png --steps 50 --size 64x48 2>progress.txt >/dev/null
  [ ! -s progress.txt ] || fail "a progress line of render without a terminal: $(cat progress.txt)"
fi

[ "$failures" = 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "all orvane-batch checks passed"
