#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the benchmarks side by side and prints each figure with its ratio to the fill floor
# and to the physical one, a memset of as many bytes.
# Usage: bench/benchmarks.sh [build-dir]   (default: build, as scripts/setup.sh makes it)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-"$root/build"}
"$root/scripts/setup.sh" "$build"
# Two cores of our own, the last ones: the first often serves the machine's interrupts.
cores=$(python3 -c 'import os; print(",".join(map(str, sorted(os.sched_getaffinity(0))[-2:])))')
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# Repetitions in random order, so the floor and the figures held to it share the machine's moods.
repeat=(--benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
        --benchmark_report_aggregates_only=true --benchmark_format=json)
taskset -c "${cores##*,}" "$build/bin/pellandor_bench" "${repeat[@]}" > "$results/engine.json"
QT_QPA_PLATFORM=offscreen taskset -c "$cores" "$build/bin/pellandor_window_bench" "${repeat[@]}" \
  --benchmark_report_aggregates_only=false \
  > "$results/window.json" 2> "$results/window.log" ||
  { cat "$results/window.log"; exit 1; }

python3 - "$results/engine.json" "$results/window.json" <<'PY'
import json, sys

def medians(path):
    rows = json.load(open(path))["benchmarks"]
    return {r["run_name"]: r for r in rows if r.get("aggregate_name") == "median"}

engine, window = medians(sys.argv[1]), medians(sys.argv[2])
worst = {}
for r in json.load(open(sys.argv[2]))["benchmarks"]:
    if r.get("run_type") == "iteration" and "worst_ms" in r:
        worst[r["run_name"]] = max(worst.get(r["run_name"], 0), r["worst_ms"])
floor = engine["BM_FillFarmImage"]["real_time"]
memset = engine["BM_MemsetFarmImage"]["real_time"]
print("medians of ten repetitions")
for name, row in sorted(engine.items()):
    print(f"  {name:32} {row['real_time'] / 1000:10.1f} us   {row['real_time'] / floor:8.2f} x the fill"
          f"   {row['real_time'] / memset:8.2f} x a memset")
for name, row in sorted(window.items()):
    unit = row["time_unit"]
    counters = {k: row[k] for k in ("median_ms", "widgets_painted", "rss_growth_mib") if k in row}
    if name in worst:
        counters["worst_ms (of all)"] = worst[name]
    shown = "  ".join(f"{k} {v:.3f}" for k, v in counters.items())
    print(f"  {name:32} {row['real_time']:10.3f} {unit} per iteration  {shown}  {row.get('label', '')}")
PY
