#!/usr/bin/env python3
"""Random-input soak: random but valid input files on every scene, run headless (normally with the
sanitiser build), checked for crashes, sanitiser reports, non-finite numbers in the dump and memory
that grows with the length of the run. Called by scripts/soak, which builds first."""

import argparse
import glob
import json
import os
import random
import re
import subprocess
import sys
import tempfile

KEYS = ["e", "escape", "return", "left shift", "tab", "m", "c", "j", "w", "a", "s", "d", "up",
        "down", "left", "right", "space"]  # not "p": it wipes the stored preferences mid-run
TAPPABLE = {"Button", "PointerEvents", "Slider", "Joystick", "TouchField"}
REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: ")


def scene_names(assets):
    names = []
    for path in sorted(glob.glob(os.path.join(assets, "scenes", "*.json"))):
        with open(path, encoding="utf-8") as f:
            names.append(json.load(f)["name"])
    return names


def reject_constant(token):
    # JSON has no NaN or Infinity; a dump that spells them is as wrong as one that nulls them.
    raise ValueError("non-JSON number " + token)


def field_values(dump):
    """Every leaf of the dump as (path, value), objects by id and components by type, so that the
    same field has the same path in every frame."""
    def walk(value, path):
        if isinstance(value, dict):
            for k, v in value.items():
                yield from walk(v, path + (k,))
        elif isinstance(value, list):
            for i, v in enumerate(value):
                yield from walk(v, path + (str(i),))
        else:
            yield path, value

    yield ("frame",), dump.get("frame")
    yield ("time",), dump.get("time")
    yield ("timeScale",), dump.get("timeScale")
    for key, value in (dump.get("materials") or {}).items():
        yield from walk(value, ("materials", key))
    for o in dump.get("objects", []):
        base = ("objects", o.get("id"))
        for key in ("position", "rotation", "scale"):
            yield from walk(o.get(key), base + (key,))
        seen = {}
        for c in o.get("components", []):
            n = seen.get(c.get("type"), 0)
            seen[c.get("type")] = n + 1
            yield from walk(c.get("fields"), base + (c.get("type"), str(n)))


def numeric_paths(dump):
    return {path for path, value in field_values(dump)
            if isinstance(value, (int, float)) and not isinstance(value, bool)}


def mixed_list(value):
    """A list of numbers with a null among them, e.g. a position [1, null, 3], found anywhere."""
    if isinstance(value, dict):
        return any(mixed_list(v) for v in value.values())
    if isinstance(value, list):
        numbers = any(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)
        return (numbers and any(v is None for v in value)) or any(mixed_list(v) for v in value)
    return False


def tap_ids(dump):
    return sorted({o["id"] for o in dump.get("objects", [])
                   if any(c.get("type") in TAPPABLE for c in o.get("components", []))})


def random_input(rng, frames, own_ids, other_ids, wait_scale=1):
    """About one command a frame in every kind the input file has; `wait_scale` stretches the
    waits, so that the same commands fill that many times the frames."""
    lines, held, run = [], set(), 0
    while run < frames:
        for _ in range(rng.randint(0, 4)):
            kind = rng.random()
            if kind < 0.25:
                key = rng.choice(KEYS)
                if key in held and rng.random() < 0.7:
                    lines.append("release " + key)
                    held.discard(key)
                elif rng.random() < 0.5:
                    lines.append("hold " + key)
                    held.add(key)
                else:
                    lines.append("press " + key)
            elif kind < 0.40:
                axis = rng.choice(["Horizontal", "Vertical"])
                value = "off" if rng.random() < 0.3 else "%.3f" % rng.uniform(-1, 1)
                lines.append("axis %s %s" % (axis, value))
            elif kind < 0.55:
                if rng.random() < 0.25:
                    lines.append("joystick off")
                else:
                    lines.append("joystick %.3f %.3f" % (rng.uniform(-1, 1), rng.uniform(-1, 1)))
            elif kind < 0.80:
                lines.append("drag %.1f %.1f" % (rng.uniform(-400, 400), rng.uniform(-400, 400)))
            else:
                ids = other_ids if other_ids and rng.random() < 0.1 else own_ids
                if ids:
                    lines.append("tap " + rng.choice(ids))
        wait = min(rng.randint(1, 30) * wait_scale, frames - run)
        lines.append("wait %d" % wait)
        run += wait
    return "\n".join(lines) + "\n"


class Runner:
    def __init__(self, game, assets, work):
        self.game, self.assets, self.work = game, assets, work
        self.count = 0

    def run(self, scene, frames, seed, script=None, every=None):
        """Runs the game; returns (exit status, stderr, dump lines, peak RSS in kB)."""
        self.count += 1
        stem = os.path.join(self.work, "run%d" % self.count)
        args = ["/usr/bin/time", "-v", "-o", stem + ".time", self.game, "--headless",
                "--assets", self.assets, "--scene", scene, "--seed", str(seed),
                "--frames", str(frames), "--prefs", stem + ".prefs.json",
                "--dump", stem + ".dump"]
        # Always a trace: one compact document a line.
        args += ["--dump-every", str(every or frames)]
        if script is not None:
            with open(stem + ".input", "w", encoding="utf-8") as f:
                f.write(script)
            args += ["--input", stem + ".input"]
        proc = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              text=True, errors="replace")
        rss = 0
        if os.path.exists(stem + ".time"):
            with open(stem + ".time", encoding="utf-8", errors="replace") as f:
                for line in f:
                    if "Maximum resident set size" in line:
                        rss = int(line.split(":")[1])
        dumps = []
        if os.path.exists(stem + ".dump"):
            with open(stem + ".dump", encoding="utf-8", errors="replace") as f:
                dumps = [line for line in f.read().splitlines() if line.strip()]
        return proc.returncode, proc.stderr, dumps, rss, stem


def check_dumps(lines, numeric):
    """The first problem found in a trace, or None. The dump writes a NaN or an infinity as null:
    a null where the same field held a number (in this trace or in any scene's first frame), or
    among numbers in a list, is a number that was not finite."""
    numeric = set(numeric)
    for i, line in enumerate(lines):
        try:
            dump = json.loads(line, parse_constant=reject_constant)
        except ValueError as e:
            return "dump line %d: %s" % (i + 1, e)
        if mixed_list(dump):
            return "dump line %d (frame %s): a null among numbers (NaN or infinity)" % (
                i + 1, dump.get("frame"))
        for path, value in field_values(dump):
            if value is None and path in numeric:
                return "dump line %d (frame %s): %s is null (NaN or infinity)" % (
                    i + 1, dump.get("frame"), "/".join(path))
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                numeric.add(path)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True, help="the hollowfield executable")
    parser.add_argument("--assets", required=True)
    parser.add_argument("--frames", type=int, default=3000, help="frames of each long run")
    parser.add_argument("--runs", type=int, default=1,
                        help="dense random runs per scene, besides the memory pair")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--scene", action="append", help="only this scene (repeatable)")
    parser.add_argument("--memory-slack", type=float, default=1.15,
                        help="how much higher the long run's peak RSS may be than a short one's")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    scenes = args.scene or scene_names(args.assets)
    failures = []
    with tempfile.TemporaryDirectory(prefix="hf-soak-") as work:
        runner = Runner(args.game, args.assets, work)
        first = {}
        for scene in scenes:
            status, err, dumps, _, _ = runner.run(scene, 1, args.seed)
            if status != 0 or not dumps:
                failures.append("%s: the first frame fails (exit %d): %s" % (
                    scene, status, err.strip()[-2000:]))
                continue
            first[scene] = json.loads(dumps[-1])
        every_id = sorted({i for d in first.values() for i in tap_ids(d)})
        numeric = set()
        for dump in first.values():
            problem = check_dumps([json.dumps(dump)], set())
            if problem:
                failures.append("first frame: " + problem)
            numeric |= numeric_paths(dump)
        total = 0
        for scene, dump in first.items():
            own = tap_ids(dump)
            others = [i for i in every_id if i not in own]
            # Dense random runs, then the memory pair: the same commands over a tenth of the
            # frames and stretched over all of them. The input file is held in memory, so only
            # runs of equal files show whether the game itself grows.
            pair = rng.randrange(1, 2**31)
            plan = [("random", args.frames, random.Random(rng.randrange(1, 2**31)), 1)
                    for _ in range(args.runs)]
            plan += [("short", max(1, args.frames // 10), random.Random(pair), 1),
                     ("long", args.frames, random.Random(pair), 10)]
            peaks = {}
            for kind, frames, commands, stretch in plan:
                seed = rng.randrange(1, 2**31)
                script = random_input(commands, frames, own, others, stretch)
                status, err, dumps, rss, stem = runner.run(
                    scene, frames, seed, script, every=max(1, frames // 50))
                total += frames
                where = "%s (%s, seed %d, %d frames)" % (scene, kind, seed, frames)
                problem = None
                if REPORT.search(err):
                    problem = "sanitiser report:\n" + err.strip()[-4000:]
                elif status != 0:
                    problem = "exit status %d:\n%s" % (status, err.strip()[-2000:])
                else:
                    problem = check_dumps(dumps, numeric)
                if problem:
                    kept = os.path.join(tempfile.gettempdir(),
                                        "hf-soak-failure-%d.input" % seed)
                    with open(kept, "w", encoding="utf-8") as f:
                        f.write(script)
                    failures.append("%s: %s\n  input kept as %s" % (where, problem, kept))
                reached = json.loads(dumps[-1]).get("frame") if dumps and not problem else None
                if reached == frames:
                    peaks[kind] = rss
                print("soak: %s: reached frame %s, peak RSS %d kB%s" % (
                    where, reached, rss, " FAIL" if problem else ""), flush=True)
            # A run that quit early (the menu's "Yes") says nothing about growth.
            if "short" in peaks and "long" in peaks:
                if peaks["long"] > peaks["short"] * args.memory_slack + 16384:
                    failures.append("%s: memory grows: %d kB after %d frames, %d kB after %d" % (
                        scene, peaks["long"], args.frames, peaks["short"],
                        max(1, args.frames // 10)))
            else:
                print("soak: %s: memory not compared (a run quit early)" % scene)
        print("soak: %d scenes, %d frames" % (len(first), total))
    for f in failures:
        print("soak: FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
