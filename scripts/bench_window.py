#!/usr/bin/env python3
"""Window figures of the benchmark run (scripts/bench starts this under Xvfb).

Starts the floor (bench_EmptyWindow: the empty window, cleared and presented every frame) and
the game (fenwatch --frames N on a fresh data folder) the same way, one after the other: on the
paused board as it runs (frames that show nothing new are neither drawn nor presented), on the
paused board drawing and presenting every frame (--draw-every-frame), and with the day running
(--play: Play pressed on the first frames, the clock, the animals and the hour labels moving).
Prints start to first presented frame, peak memory, CPU per frame and CPU share of a core over
the frames after the first, each beside the floor's and the goal.
"""
import os
import subprocess
import sys
import tempfile
import time

BUILD = os.environ.get("FENWATCH_BENCH_DIR", "build/bench")
FRAMES = int(os.environ.get("FENWATCH_BENCH_FRAMES", "600"))
# The day starts at 8:00 and its evening cover at 18:00, ten hours of 80 / 24 s: the running
# day's figure stops at 30 s of frames, still in plain day.
DAY_FRAMES = min(FRAMES, 30 * 60)
# Play is pressed as soon as the board is shown; later than this the run is mostly paused.
PLAY_BY_FRAME = 10


def run(argv, env, frames=FRAMES, play=False):
    """Runs one program; returns its figures from its frame lines and its rusage."""
    start = time.monotonic()
    proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    first_seen = None
    played_at = None
    lines = []
    for line in proc.stdout:
        if line.startswith("play pressed at frame "):
            played_at = int(line.split()[-1])
        if line.startswith("frame "):
            if first_seen is None:
                first_seen = time.monotonic()
            parts = line.split()
            lines.append({"frame": int(parts[1]), "wall": float(parts[3]), "cpu": float(parts[5])})
    _, status, use = os.wait4(proc.pid, 0)
    if status != 0 or len(lines) < 2 or first_seen is None:
        sys.exit(f"bench_window: {argv[0]} did not run its {frames} frames (status {status})")
    if play and (played_at is None or played_at > PLAY_BY_FRAME):
        sys.exit(f"bench_window: {argv[0]} did not press Play by frame {PLAY_BY_FRAME} (pressed at {played_at})")
    first, last = lines[0], lines[-1]
    frames = last["frame"] - first["frame"]
    cpu = last["cpu"] - first["cpu"]
    wall = last["wall"] - first["wall"]
    return {
        "first_frame_ms": (first_seen - start) * 1e3,
        "peak_mb": use.ru_maxrss / 1024.0,
        "cpu_ms_per_frame": cpu / frames,
        "core_share": cpu / wall,
    }


def main():
    env = dict(os.environ)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    floor = run([os.path.join(BUILD, "bench", "bench_EmptyWindow"), "--frames", str(FRAMES)], env)
    def game_run(*extra, frames=FRAMES):
        with tempfile.TemporaryDirectory(prefix="fenwatch-window-bench-") as data:
            return run([os.path.join(BUILD, "fenwatch"), "--seed", "1", "--data-dir", data,
                        "--pref", "isFirstRun=int:0", "--frames", str(frames), *extra], env, frames,
                       play="--play" in extra)

    game = game_run()
    drawn = game_run("--draw-every-frame")
    day = game_run("--play", frames=DAY_FRAMES)

    rows = [
        ("start to first presented frame", "ms", game["first_frame_ms"], floor["first_frame_ms"],
         floor["first_frame_ms"] + 100, "<= floor + 100 ms"),
        ("peak memory", "MB", game["peak_mb"], floor["peak_mb"], floor["peak_mb"] + 40, "<= floor + 40 MB"),
        ("CPU a frame, board drawn each frame", "ms", drawn["cpu_ms_per_frame"], floor["cpu_ms_per_frame"],
         floor["cpu_ms_per_frame"] * 4, "<= 4x floor"),
        ("CPU a frame, as the game runs", "ms", day["cpu_ms_per_frame"], floor["cpu_ms_per_frame"],
         floor["cpu_ms_per_frame"] * 4, "<= 4x floor"),
        ("idle on the paused board", "% core", game["core_share"] * 100, floor["core_share"] * 100, 15.0,
         "<= 15%"),
    ]
    print(f"{'figure':36} {'game':>10} {'floor':>10}   goal")
    failed = 0
    for name, unit, value, base, limit, goal in rows:
        ok = value <= limit
        failed += not ok
        print(f"{name:36} {value:10.2f} {base:10.2f}   {goal} ({unit}) {'ok' if ok else 'MISSED'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
