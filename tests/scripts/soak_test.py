#!/usr/bin/env python3
"""The soak against a stand-in for the game that quits on a tap of "exitButton" and can be told to
stop short: the soak must count the frames that ran, carry a run past a quit in a fresh process
to its full length, keep the memory pair in one process, fail a run that falls short, and keep
its navigation cache in a temporary folder of its own."""

import contextlib
import io
import os
import shutil
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts"))
import soak  # noqa: E402

# Plays an input file frame by frame as the game does (commands before a wait apply to its first
# frame) and writes the dump trace. FAKE_SHORT=1 stops half way without quitting.
FAKE_GAME = r'''#!/usr/bin/env python3
import json, os, sys
args = sys.argv[1:]
value = lambda name: args[args.index(name) + 1] if name in args else None
frames, every = int(value("--frames")), int(value("--dump-every"))
blocks, pending = [], []
if value("--input"):
    for line in open(value("--input")):
        line = line.strip()
        if line.startswith("wait "):
            blocks.append((pending, int(line.split()[1])))
            pending = []
        elif line:
            pending.append(line)
taps_at, frame = {}, 0
for commands, wait in blocks:
    taps_at[frame] = [c[4:] for c in commands if c.startswith("tap ")]
    frame += wait
with open(os.environ["FAKE_LOG"], "a") as log:
    log.write("%s %s %d\n" % (os.environ.get("XDG_CACHE_HOME"), value("--scene"), frames))
if os.environ.get("FAKE_SHORT") == "1" and frames > 1:
    frames //= 2
dump = lambda n, quit: json.dumps({"frame": n, "time": n / 60, "timeScale": 1.0,
    "scene": value("--scene"), "quit": quit, "objects": [{"id": name, "position": [0, 0, 0],
    "components": [{"type": "Button", "fields": {}}]} for name in ("exitButton", "okButton")]})
with open(value("--dump"), "w") as out:
    for n in range(frames):
        quit = "exitButton" in taps_at.get(n, [])
        if quit or n + 1 == frames:
            out.write(dump(n + 1, quit) + "\n")
            break
        if (n + 1) % every == 0:
            out.write(dump(n + 1, False) + "\n")
'''


class SoakTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="hf-soak-test-")
        self.addCleanup(shutil.rmtree, self.dir)
        self.game = os.path.join(self.dir, "game")
        with open(self.game, "w", encoding="utf-8") as f:
            f.write(FAKE_GAME)
        os.chmod(self.game, os.stat(self.game).st_mode | stat.S_IXUSR)
        self.assets = os.path.join(self.dir, "assets")
        os.makedirs(os.path.join(self.assets, "scenes"))
        with open(os.path.join(self.assets, "scenes", "a.json"), "w", encoding="utf-8") as f:
            f.write('{"name": "range"}')
        self.log = os.path.join(self.dir, "runs.log")
        self.tmp = os.path.join(self.dir, "tmp")
        os.makedirs(self.tmp)

    def soak(self, short=False, frames=1000):
        env = {"FAKE_LOG": self.log, "FAKE_SHORT": "1" if short else "0", "TMPDIR": self.tmp}
        saved = {k: os.environ.get(k) for k in env}
        os.environ.update(env)
        tempfile.tempdir = None  # read TMPDIR again
        argv, sys.argv = sys.argv, ["soak", "--game", self.game, "--assets", self.assets,
                                    "--frames", str(frames), "--runs", "3"]
        out = io.StringIO()
        try:
            with contextlib.redirect_stdout(out):
                status = soak.main()
        finally:
            sys.argv = argv
            for k, v in saved.items():
                if v is None:
                    os.environ.pop(k)
                else:
                    os.environ[k] = v
            tempfile.tempdir = None
        with open(self.log, encoding="utf-8") as f:
            runs = [line.split() for line in f]
        return status, out.getvalue(), runs

    def test_a_run_that_quits_goes_on_to_its_length_and_the_pair_runs_whole(self):
        status, out, runs = self.soak()
        self.assertEqual(status, 0, out)
        # Three dense runs of 1000 frames and the pair of 100 and 1000.
        self.assertIn("1 scenes, 4100 frames run in", out)
        self.assertIn("quit at frame", out)  # the dense runs did quit and went on
        self.assertNotIn("memory not compared", out)
        self.assertTrue(any(r[1] == "range" and int(r[2]) < 1000 for r in runs), runs)
        for cache, _, _ in runs:
            self.assertTrue(cache.startswith(self.tmp + os.sep), cache)

    def test_a_run_that_stops_short_fails(self):
        status, out, _ = self.soak(short=True)
        self.assertEqual(status, 1, out)
        self.assertRegex(out, r"ran \d+ of 1000 frames and did not quit")
        self.assertIn("FAIL", out)


class InputPlanTest(unittest.TestCase):
    def test_a_fresh_process_goes_on_with_what_was_held(self):
        plan = soak.InputPlan([(["hold w", "axis Vertical 0.5", "tap a"], 3),
                               (["joystick 0.1 0.2", "release w", "hold c"], 2),
                               (["tap b", "axis Vertical off"], 4)])
        cases = [
            (0, "hold w\naxis Vertical 0.5\ntap a\nwait 3\njoystick 0.1 0.2\nrelease w\n"
                "hold c\nwait 2\ntap b\naxis Vertical off\nwait 4\n"),
            # Inside a block: its commands have run, its wait goes on.
            (1, "hold w\naxis Vertical 0.5\nwait 2\njoystick 0.1 0.2\nrelease w\nhold c\n"
                "wait 2\ntap b\naxis Vertical off\nwait 4\n"),
            # At a block: what was held, then the block's own commands.
            (3, "hold w\naxis Vertical 0.5\njoystick 0.1 0.2\nrelease w\nhold c\nwait 2\n"
                "tap b\naxis Vertical off\nwait 4\n"),
            (8, "hold c\njoystick 0.1 0.2\nwait 1\n"),
        ]
        for start, text in cases:
            self.assertEqual(plan.text(start), text, start)
        self.assertEqual(plan.frames, 9)
        self.assertEqual((plan.taps_at(0), plan.taps_at(5), plan.taps_at(1)), (["a"], ["b"], []))


if __name__ == "__main__":
    unittest.main()
