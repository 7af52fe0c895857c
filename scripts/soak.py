#!/usr/bin/env python3
"""Random-input soak: random but valid input files on every scene, run headless (normally with the
sanitiser build), checked for crashes, sanitiser reports, non-finite numbers in the dump, runs that
end short of their frames and memory that grows with the length of the run. The frames a process
ran and whether the game quit come from its last dump ("frame", "quit"). Called by scripts/soak,
which builds first."""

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


class InputPlan:
    """A random input file as blocks of (commands, wait), so that a run which quit can go on in a
    fresh process from any frame, with the keys, axes and joystick held as they were."""

    def __init__(self, blocks):
        self.blocks = blocks

    @property
    def frames(self):
        return sum(wait for _, wait in self.blocks)

    def taps_at(self, frame):
        """The ids tapped on `frame` (from 0), whose commands apply to it."""
        start = 0
        for commands, wait in self.blocks:
            if start == frame:
                return [c[len("tap "):] for c in commands if c.startswith("tap ")]
            start += wait
        return []

    def text(self, start=0):
        """The input file from frame `start` on."""
        lines, held, axes, joystick, frame = [], {}, {}, "off", 0
        for commands, wait in self.blocks:
            end = frame + wait
            for c in commands if frame < start else []:  # what ran before `start`
                word, rest = c.split(" ", 1)
                if word == "hold":
                    held[rest] = True
                elif word == "release":
                    held.pop(rest, None)
                elif word == "axis":
                    name, value = rest.split(" ")
                    axes[name] = value
                elif word == "joystick":
                    joystick = rest
            if end <= start:
                frame = end
                continue
            if 0 < start and frame <= start:
                # The first frame of the new process: what the old one held carries over.
                lines += ["hold " + key for key in held]
                lines += ["axis %s %s" % a for a in axes.items() if a[1] != "off"]
                if joystick != "off":
                    lines.append("joystick " + joystick)
                if frame < start:  # this block's own commands have run
                    lines.append("wait %d" % (end - start))
                    frame = end
                    continue
            lines += commands
            lines.append("wait %d" % wait)
            frame = end
        return "\n".join(lines) + "\n"


def random_input(rng, frames, own_ids, other_ids, wait_scale=1):
    """About one command a frame in every kind the input file has; `wait_scale` stretches the
    waits, so that the same commands fill that many times the frames."""
    blocks, held, run = [], set(), 0
    while run < frames:
        lines = []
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
        blocks.append((lines, wait))
        run += wait
    return InputPlan(blocks)


class Runner:
    def __init__(self, game, assets, work):
        self.game, self.assets, self.work = game, assets, work
        self.count = 0
        # The navigation meshes of the soak's scenes go to a cache of its own, never the user's.
        self.env = dict(os.environ, XDG_CACHE_HOME=os.path.join(work, "cache"))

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
                              text=True, errors="replace", env=self.env)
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
        return proc.returncode, proc.stderr, dumps, rss


class Segment:
    """One process of a run: the scene it started in, the frame of the run it started at, the
    frames it ran, whether it ended by the game quitting, and its peak memory."""

    def __init__(self, scene, start, ran, quit, rss):
        self.scene, self.start, self.ran, self.quit, self.rss = scene, start, ran, quit, rss


def most_segments(frames):
    """More processes than this (a quit every hundred frames) is a scene that is broken rather
    than unlucky."""
    return 10 + frames // 100


def soak_run(runner, scene, plan, seed, numeric):
    """Plays the plan to its last frame: when the game quits, a fresh process goes on from the
    scene it quit in with the rest of the plan. Returns (segments, problem or None)."""
    frames, segments, start = plan.frames, [], 0
    every = max(1, frames // 50)
    while start < frames:
        if len(segments) == most_segments(frames):
            return segments, "quit %d times before frame %d of %d" % (
                len(segments), start, frames)
        asked = frames - start
        status, err, dumps, rss = runner.run(scene, asked, seed, plan.text(start), every)
        if REPORT.search(err):
            return segments, "sanitiser report:\n" + err.strip()[-4000:]
        if status != 0:
            return segments, "exit status %d:\n%s" % (status, err.strip()[-2000:])
        problem = check_dumps(dumps, numeric)
        if problem:
            return segments, problem
        if not dumps:
            return segments, "no dump written"
        last = json.loads(dumps[-1])
        ran, quit = last.get("frame"), last.get("quit") is True
        if not isinstance(ran, int) or isinstance(ran, bool) or not 1 <= ran <= asked:
            return segments, "the dump says frame %r of %d asked for" % (ran, asked)
        segments.append(Segment(scene, start, ran, quit, rss))
        if ran < asked and not quit:
            return segments, "ran %d of %d frames and did not quit" % (start + ran, frames)
        start += ran
        scene = last.get("scene") or scene
    return segments, None


def describe(segments):
    ran = sum(s.ran for s in segments)
    quits = ["%d (%s)" % (s.start + s.ran, s.scene) for s in segments if s.quit]
    text = "ran %d frames" % ran
    if quits:
        text += " in %d processes, quit at frame %s%s" % (
            len(segments), ", ".join(quits[:5]), ", ..." if len(quits) > 5 else "")
    return text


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
            status, err, dumps, _ = runner.run(scene, 1, args.seed)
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
        total, processes = 0, len(first)
        for scene, dump in first.items():
            own = tap_ids(dump)
            others = [i for i in every_id if i not in own]
            quitters = set()  # ids whose tap was the last thing before the game quit

            def play(kind, plan, seed):
                nonlocal total, processes
                segments, problem = soak_run(runner, scene, plan, seed, numeric)
                total += sum(s.ran for s in segments)
                processes += len(segments)
                for s in segments:
                    if s.quit:
                        quitters.update(plan.taps_at(s.start + s.ran - 1))
                where = "%s (%s, seed %d, %d frames)" % (scene, kind, seed, plan.frames)
                if problem:
                    kept = os.path.join(tempfile.gettempdir(),
                                        "hf-soak-failure-%d.input" % seed)
                    with open(kept, "w", encoding="utf-8") as f:
                        f.write(plan.text())
                    failures.append("%s: %s\n  input kept as %s" % (where, problem, kept))
                print("soak: %s: %s, peak RSS %d kB%s" % (
                    where, describe(segments), max((s.rss for s in segments), default=0),
                    " FAIL" if problem else ""), flush=True)
                return segments if not problem else None

            for _ in range(args.runs):
                plan = random_input(random.Random(rng.randrange(1, 2**31)), args.frames, own,
                                    others)
                play("random", plan, rng.randrange(1, 2**31))
            # The memory pair: the same commands over a tenth of the frames and stretched over
            # all of them. The input file is held in memory, so only runs of equal files show
            # whether the game itself grows, and only a run in one process shows it at all: the
            # pair leaves out the taps that have quit the game, and is played again without the
            # ones that quit it.
            short_frames = max(1, args.frames // 10)
            pair = rng.randrange(1, 2**31)
            seeds = rng.randrange(1, 2**31), rng.randrange(1, 2**31)
            peaks, broken = None, False
            for _ in range(4):
                left_out = set(quitters)
                taps = ([i for i in own if i not in left_out],
                        [i for i in others if i not in left_out])
                short = play("short", random_input(random.Random(pair), short_frames, *taps),
                             seeds[0])
                long = play("long", random_input(random.Random(pair), args.frames, *taps, 10),
                            seeds[1])
                if short is None or long is None:
                    broken = True  # already a failure of its own
                    break
                if len(short) == 1 and len(long) == 1:
                    peaks = short[0].rss, long[0].rss
                    break
                if quitters == left_out:
                    break  # nothing new to leave out: no tap made the game quit
            if peaks is None and not broken:
                failures.append("%s: memory not compared: the pair did not run in one process "
                                "each" % scene)
            elif peaks and peaks[1] > peaks[0] * args.memory_slack + 16384:
                failures.append("%s: memory grows: %d kB after %d frames, %d kB after %d" % (
                    scene, peaks[1], args.frames, peaks[0], short_frames))
        print("soak: %d scenes, %d frames run in %d processes" % (len(first), total, processes))
    for f in failures:
        print("soak: FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
