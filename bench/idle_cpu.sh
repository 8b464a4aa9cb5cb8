#!/usr/bin/env bash
# How much of a core the program uses while it waits for a key: starts it in a detached
# 80 x 25 tmux session, lets it settle, then reads its CPU time over a span of seconds.
# Usage: bench/idle_cpu.sh [BINARY] [SECONDS] [PROGRAM OPTIONS...]
#   (defaults: build/karvelon, 10; e.g. --simulate to wait at the main menu with the
#   simulated interface instead of at the interface search's key prompt)
# IDLE_KEYS: tmux key names sent one a second after start-up, to measure somewhere else than
# the main menu; e.g. IDLE_KEYS="Enter Enter Enter Enter" with --simulate waits in a race by
# time without passes (the countdown is over when the measurement starts).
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
for key in ${IDLE_KEYS:-}; do
  tmux -L "$socket" send-keys "$key"
  sleep 1
done
[ -n "${IDLE_KEYS:-}" ] && sleep 10  # the countdown

# utime and stime in clock ticks (fields 14 and 15; the name before them may hold blanks),
# and, summed over every thread (the sound card's and the live page's too), the scheduler's
# run time in nanoseconds and the times a thread went to sleep and woke again.
ticks() { sed 's/.*) //' "/proc/$pid/stat" | awk '{print $12 + $13}'; }
run_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{n += $1} END {print n}'; }
wakes() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
threads() { ls /proc/"$pid"/task | wc -l; }

ticks0=$(ticks); ns0=$(run_ns); w0=$(wakes)
sleep "$seconds"
ticks1=$(ticks); ns1=$(run_ns); w1=$(wakes)
hz=$(getconf CLK_TCK)
awk -v t="$((ticks1 - ticks0))" -v hz="$hz" -v ns="$((ns1 - ns0))" -v s="$seconds" \
    -v w="$((w1 - w0))" -v th="$(threads)" 'BEGIN {
  printf "idle for %d s, %d threads: utime+stime %d ticks (%.2f %% of a core), run time %.2f ms (%.3f %% of a core), %.1f wake-ups a second\n",
         s, th, t, 100 * t / hz / s, ns / 1e6, 100 * ns / 1e9 / s, w / s
}'
