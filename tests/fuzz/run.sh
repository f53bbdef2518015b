#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Runs every fuzzer built in BUILD for a while, each from its committed
# corpus (corpus/NAME for NAME_fuzz); new inputs go to a scratch folder, so
# the corpus stays as committed. Fails on any crash.
set -euo pipefail
build=$1
seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
ran=0
for fuzzer in "$build"/tests/fuzz/*_fuzz; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer" _fuzz)
    corpus=()
    [ -d "$here/corpus/$name" ] && corpus=("$here/corpus/$name")
    scratch=$(mktemp -d)
    log=$(mktemp)
    if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="$scratch/" "$scratch" "${corpus[@]}" >"$log" 2>&1; then
        tail -40 "$log"
        echo "fuzzer $name FAILED; the input is in $scratch"
        exit 1
    fi
    echo "fuzzer $name: $(grep -o 'number_of_executed_units: [0-9]*' "$log" | cut -d' ' -f2) inputs, no failure"
    rm -rf "$scratch" "$log"
    ran=$((ran + 1))
done
if [ "$ran" -eq 0 ]; then
    echo "no fuzzer found in $build/tests/fuzz"
    exit 1
fi
