#!/usr/bin/env python3
"""The planted-fault check of the control sweep and the exerciser: each
patch in tools/uiwalk/planted/ plants one fault (a mend taken back, or a
fault of a judge's class made anew), and the sweep of the applications it
names (and the exerciser, where the patch asks for it) must fail on it.

The check builds a copy of the code: a git worktree of HEAD (detached) in
WORK, its own build directory there (the normal build's options, the probe
alone), and the lived-in states from the copy as it is. Then for each
fault, one at a time: the patch applied (in reverse where its header says
`apply: reverse`), the probe rebuilt, the sweep run in both orientations
on the states the header names, and the patch taken back. The same sweeps
on the copy without a fault give the findings already there: a fault is
caught by the findings its run adds to them that known_noops.tsv does not
list (a new finding the list names is counted as masked: it fails no
run). The closing table tells, for each fault, the judges that caught it
(typing, reach, dialog, noop, ...) and the first finding.

A patch's header, before its diff:
    # what the fault is (one line)
    # apps: GRAPH,CONICS         the applications swept
    # states: fresh,lived_in     fresh, lived_in, memory_full
    # judge: typing              the judge expected to catch it
    # apply: reverse|forward     a mend applied in reverse, or a fault
    # monkey: 600                exerciser events a seed (0: none)

    planted_faults.py [--work /tmp/qv-planted] [--faults NAME,...] [--jobs 4]
                      [--seeds 4] [--keep]

The first run pays a whole build of the probe (some 500 CPU-seconds); a
kept WORK (--keep) is brought to HEAD and built again incrementally by the
next run.
"""

import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PLANTED = os.path.join(HERE, "planted")


def read_header(path):
    """The patch's header fields (what, apps, states, judge, apply, monkey)."""
    fields = {"what": "", "apps": "", "states": "fresh", "judge": "", "apply": "forward", "monkey": "0"}
    with open(path, encoding="utf-8") as f:
        for i, line in enumerate(f):
            if not line.startswith("# "):
                break
            text = line[2:].rstrip("\n")
            key, sep, value = text.partition(": ")
            if i == 0:
                fields["what"] = text
            elif sep and key in fields:
                fields[key] = value.strip()
    return fields


def run(args, cwd=None, check=True, quiet=True):
    done = subprocess.run(args, cwd=cwd, capture_output=quiet, text=True)
    if check and done.returncode != 0:
        raise SystemExit(f"failed: {' '.join(args)}\n{done.stdout or ''}{done.stderr or ''}")
    return done


def prepare(work):
    """The worktree of HEAD in work and its probe built; the probe's path."""
    head = run(["git", "-C", ROOT, "rev-parse", "HEAD"]).stdout.strip()
    if os.path.isdir(os.path.join(work, ".git")) or os.path.isfile(os.path.join(work, ".git")):
        run(["git", "-C", work, "checkout", "--quiet", "--force", "--detach", head])
    else:
        if os.path.exists(work):
            shutil.rmtree(work)
        run(["git", "-C", ROOT, "worktree", "add", "--detach", work, head])
    build = os.path.join(work, "build")
    if not os.path.exists(os.path.join(build, "build.ninja")):
        run(["bash", "-c", 'source scripts/build_options.sh && cmake -S . -B build -G Ninja '
                           '"${qv_normal_build_options[@]}"'], cwd=work)
    build_probe(work)
    return os.path.join(build, "tools", "qvprobe", "qvprobe")


def build_probe(work):
    run(["ninja", "-C", os.path.join(work, "build"), "-j6", "qvprobe"])


def apply(work, patch, reverse, undo=False):
    args = ["git", "-C", work, "apply"] + (["-R"] if reverse != undo else []) + [patch]
    run(args)


def sweep(probe, app, state, states_dir, jobs, out):
    """The sweep's findings, as (kind, orientation, window, control,
    detail, listed) rows (listed: "listed" where known_noops.tsv lists the
    finding, which then fails no run)."""
    tsv = out + ".tsv"
    args = [sys.executable, os.path.join(HERE, "control_sweep.py"), "--probe", probe, "--apps", app,
            "--orientation", "both", "--jobs", str(jobs), "--tsv", tsv]
    if state != "fresh":
        args += ["--start", os.path.join(states_dir, state + ".qvz")]
    run(args, check=False)
    rows = set()
    if os.path.exists(tsv):
        with open(tsv, encoding="utf-8") as f:
            for line in f:
                p = line.rstrip("\n").split("\t")
                if len(p) == 7:
                    rows.add((p[4], p[1], p[2], p[3], p[5], "listed" if p[6] == "1" else ""))
    return rows


def monkey(probe, apps, events, seeds, state, states_dir, jobs, out):
    """The exerciser's failures on apps (both orientations), as rows."""
    args = [sys.executable, os.path.join(HERE, "monkey.py"), "--probe", probe, "--apps", apps, "--events",
            str(events), "--seeds", str(seeds), "--first-seed", "7001", "--orientation", "both", "--jobs", str(jobs),
            "--out", out]
    if state != "fresh":
        args += ["--start", os.path.join(states_dir, state + ".qvz")]
    done = run(args, check=False)
    rows = set()
    for line in done.stdout.splitlines():
        if line.startswith("FAIL ") and ":" in line:
            app_seed, _, why = line[5:].partition(": ")
            kind = why.split(":")[0]
            rows.add(("monkey " + kind, app_seed, "monkey", "", why, ""))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--work", default="/tmp/qv-planted", help="the worktree and build of the copy")
    parser.add_argument("--faults", help="the patches' names (default: every patch in tools/uiwalk/planted)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seeds", type=int, default=4, help="exerciser seeds an application and orientation")
    parser.add_argument("--keep", action="store_true", help="keep the worktree and its build for the next run")
    args = parser.parse_args()
    names = sorted(p[:-6] for p in os.listdir(PLANTED) if p.endswith(".patch"))
    if args.faults:
        wanted = args.faults.split(",")
        missing = [w for w in wanted if w not in names]
        if missing:
            raise SystemExit(f"no such planted fault: {', '.join(missing)}")
        names = wanted
    work = os.path.abspath(args.work)
    probe = prepare(work)
    states_dir = os.path.join(work, "states")
    run([sys.executable, os.path.join(HERE, "lived_in_states.py"), "--probe", probe, "--out", states_dir])
    out_dir = os.path.join(work, "runs")
    os.makedirs(out_dir, exist_ok=True)
    baseline = {}
    results = []
    try:
        for name in names:
            patch = os.path.join(PLANTED, name + ".patch")
            h = read_header(patch)
            reverse = h["apply"] == "reverse"
            plan = [(app, state) for app in h["apps"].split(",") for state in h["states"].split(",")]
            for app, state in plan:
                if (app, state) not in baseline:
                    baseline[(app, state)] = sweep(probe, app, state, states_dir, args.jobs,
                                                   os.path.join(out_dir, f"base-{app}-{state}"))
            events = int(h["monkey"] or 0)
            if events and ("monkey", h["apps"], h["states"]) not in baseline:
                baseline[("monkey", h["apps"], h["states"])] = {
                    r[4] for r in monkey(probe, h["apps"], events, args.seeds, h["states"].split(",")[0], states_dir,
                                         args.jobs, os.path.join(out_dir, "monkey-base"))}
            print(f"planted: {name}: {h['what']}", flush=True)
            apply(work, patch, reverse)
            try:
                build_probe(work)
                new = set()
                for app, state in plan:
                    rows = sweep(probe, app, state, states_dir, args.jobs, os.path.join(out_dir, f"{name}-{app}-{state}"))
                    # A finding is told by what it says, listed or not.
                    seen = {b[:5] for b in baseline[(app, state)]}
                    new |= {(app, state) + r for r in rows if r[:5] not in seen}
                if events:
                    rows = monkey(probe, h["apps"], events, args.seeds, h["states"].split(",")[0], states_dir, args.jobs,
                                  os.path.join(out_dir, f"monkey-{name}"))
                    new |= {("monkey", h["states"].split(",")[0]) + r for r in rows
                            if r[4] not in baseline[("monkey", h["apps"], h["states"])]}
            finally:
                apply(work, patch, reverse, undo=True)
            # A new finding that known_noops.tsv lists fails no run: the
            # fault is masked by the list's entry.
            masked = {r for r in new if r[7]}
            new -= masked
            kinds = sorted({r[2] for r in new})
            first = min(new) if new else None
            results.append((name, h["judge"], kinds, len(new), len(masked)))
            print(f"  {'caught' if new else 'MISSED'} by {', '.join(kinds) if kinds else 'no judge'} "
                  f"({len(new)} new findings, {len(masked)} masked by listed entries)"
                  + (f": {first[0]} {first[3]} {first[4]} {first[5]}: {first[6]}" if first else ""), flush=True)
            for r in sorted(masked)[:3]:
                print(f"  masked: {r[0]} {r[3]} {r[4]} {r[5]}: {r[6]}", flush=True)
        build_probe(work)
    finally:
        if not args.keep:
            run(["git", "-C", ROOT, "worktree", "remove", "--force", work], check=False)
    print(f"\n{'fault':<26} {'expected':<8} {'caught by':<24} findings (masked)")
    for name, judge, kinds, count, masked in results:
        print(f"{name:<26} {judge:<8} {', '.join(kinds) if kinds else 'MISSED':<24} {count} ({masked})")
    return 0 if all(count for _, _, _, count, _ in results) else 1


if __name__ == "__main__":
    sys.exit(main())
