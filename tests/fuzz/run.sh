#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Runs each fuzzer for a while from the committed corpus; new inputs go to a
# scratch folder, so the corpus stays as committed. Fails on any crash.
set -euo pipefail
build=$1
seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
for name in parseincrement colorcode parsecolorcode; do
    scratch=$(mktemp -d)
    log=$(mktemp)
    if ! "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="$scratch/" "$scratch" "$here/corpus/$name" >"$log" 2>&1; then
        tail -40 "$log"
        echo "fuzzer $name FAILED; the input is in $scratch"
        exit 1
    fi
    echo "fuzzer $name: $(grep -o 'number_of_executed_units: [0-9]*' "$log" | cut -d' ' -f2) inputs, no failure"
    rm -rf "$scratch" "$log"
done
