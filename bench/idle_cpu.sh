#!/usr/bin/env bash
# How much of a core the program uses while it waits for a key: starts it in a detached
# 80 x 25 tmux session, lets it settle, then reads its CPU time over a span of seconds.
# Usage: bench/idle_cpu.sh [BINARY] [SECONDS] [PROGRAM OPTIONS...]
#   (defaults: build/karvelon, 10; e.g. --simulate to wait at the main menu with the
#   simulated interface instead of at the interface search's key prompt)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/karvelon}")
seconds=${2:-10}
shift $(($# < 2 ? $# : 2))
options="$*"
socket=karvelon-idle-$$
dir=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
  "sh -c 'echo \$\$ > $dir/pid; exec $binary --dir $dir $options'"
for _ in $(seq 100); do [ -s "$dir/pid" ] && break; sleep 0.05; done
pid=$(cat "$dir/pid")
sleep 5  # start-up: interface search, dry run

# utime and stime in clock ticks (fields 14 and 15; the name before them may hold blanks),
# and the scheduler's run time in nanoseconds.
ticks() { sed 's/.*) //' "/proc/$pid/stat" | awk '{print $12 + $13}'; }
run_ns() { awk '{print $1}' "/proc/$pid/schedstat"; }

ticks0=$(ticks); ns0=$(run_ns)
sleep "$seconds"
ticks1=$(ticks); ns1=$(run_ns)
hz=$(getconf CLK_TCK)
awk -v t="$((ticks1 - ticks0))" -v hz="$hz" -v ns="$((ns1 - ns0))" -v s="$seconds" 'BEGIN {
  printf "idle for %d s: utime+stime %d ticks (%.2f %% of a core), run time %.2f ms (%.3f %% of a core)\n",
         s, t, 100 * t / hz / s, ns / 1e6, 100 * ns / 1e9 / s
}'
