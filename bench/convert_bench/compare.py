#!/usr/bin/env python3
"""Times `cueline convert IN -o OUT.ass` against `ffmpeg -i IN OUT.ass` on one file.

Runs the two commands alternately (so that both see the same machine load),
prints each one's median wall time and median CPU time (user + system) over the
runs and the ratios of the medians. The wall-time ratio decides the exit status
(1 when cueline is not at least --target times faster); the CPU-time ratio is the
steadier figure on a machine that other work keeps busy.

Usage: compare.py --cueline BIN --input FILE.srt [--runs 9] [--target 10]
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def timed(command):
    """Wall and CPU milliseconds of one run."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter_ns()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall = (time.perf_counter_ns() - start) / 1e6
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1e3
    return wall, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cueline", required=True)
    parser.add_argument("--input", required=True)
    parser.add_argument("--ffmpeg", default=shutil.which("ffmpeg") or "ffmpeg")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--target", type=float, default=10.0)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="cueline-bench-") as folder:
        ours = os.path.join(folder, "cueline.ass")
        theirs = os.path.join(folder, "ffmpeg.ass")
        commands = {
            "cueline": [args.cueline, "convert", args.input, "-o", ours],
            "ffmpeg": [args.ffmpeg, "-nostdin", "-y", "-loglevel", "error", "-i", args.input, theirs],
        }
        # One warm-up run each: page cache, dynamic loader.
        for command in commands.values():
            timed(command)
        walls = {name: [] for name in commands}
        cpus = {name: [] for name in commands}
        for _ in range(args.runs):
            for name, command in commands.items():
                wall, cpu = timed(command)
                walls[name].append(wall)
                cpus[name].append(cpu)

    wall = {name: statistics.median(values) for name, values in walls.items()}
    cpu = {name: statistics.median(values) for name, values in cpus.items()}
    size = os.path.getsize(args.input)
    load = os.getloadavg()[0]
    print(f"input: {args.input} ({size / 1e6:.2f} MB), {args.runs} runs each, alternating;"
          f" load average {load:.1f} on {os.cpu_count()} CPUs")
    for name in commands:
        values = " ".join(f"{v:.0f}" for v in sorted(walls[name]))
        print(f"{name:8s} median wall {wall[name]:7.1f} ms, CPU {cpu[name]:7.1f} ms   (walls: {values})")
    ratio = wall["ffmpeg"] / wall["cueline"]
    cpu_ratio = cpu["ffmpeg"] / cpu["cueline"]
    print(f"ratio    ffmpeg / cueline = {ratio:.1f}x wall, {cpu_ratio:.1f}x CPU (target {args.target:g}x)")
    return 0 if ratio >= args.target else 1


if __name__ == "__main__":
    sys.exit(main())
