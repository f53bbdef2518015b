# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Sourced by the end-to-end tests: the checks that each print one line, and
# the finish that ends a test with the verdict.
# shellcheck shell=bash

visible_text() {
    case "$1" in
    *[[:cntrl:]]*) printf '%q' "$1" ;;
    *) printf "'%s'" "$1" ;;
    esac
}

FAILURES=0
check() {
    local what=$1 expected=$2 actual=$3
    if [ "$expected" = "$actual" ]; then
        echo "ok   $what"
    else
        echo "FAIL $what: expected $(visible_text "$expected"), got $(visible_text "$actual")"
        FAILURES=$((FAILURES + 1))
    fi
}

# Checks that two texts differ: what unwanted actual.
check_differs() {
    local what=$1 unwanted=$2 actual=$3
    if [ "$unwanted" != "$actual" ]; then
        echo "ok   $what"
    else
        echo "FAIL $what: expected something other than $(visible_text "$unwanted"), got it"
        FAILURES=$((FAILURES + 1))
    fi
}

# Checks that two lists of numbers agree within a tolerance:
# what "expected numbers" "actual numbers" tolerance.
check_near() {
    local what=$1 expected=$2 actual=$3 tolerance=$4
    if awk -v e="$expected" -v a="$actual" -v t="$tolerance" 'BEGIN {
            n = split(e, x, " "); if (split(a, y, " ") != n) exit 1
            for (i = 1; i <= n; i++) { d = x[i] - y[i]; if (d < -t || d > t) exit 1 }
            exit 0 }'; then
        echo "ok   $what"
    else
        echo "FAIL $what: expected '$expected' (within $tolerance), got '$actual'"
        FAILURES=$((FAILURES + 1))
    fi
}

finish() {
    if [ "$FAILURES" -ne 0 ]; then
        echo "$FAILURES check(s) failed"
        exit 1
    fi
    exit 0
}

