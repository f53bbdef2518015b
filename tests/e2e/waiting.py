# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""Waiting for a state that follows an action after a moment. The machine
is shared and its pace varies, so a state is waited for until it comes or
a generous time is up; how long it took is never what a test checks."""

import xsession

# A state that has not come by then is taken as not coming at all.
TIMEOUT = 10.0
POLL = 0.05


def eventually(read, expected=xsession.ANY, *, until=None, timeout=TIMEOUT, interval=POLL):
    """Reads until the value equals expected (or until(value) holds) and
    returns the value read last, so that the caller's check shows what came;
    the session's own wait (xsession.eventually), with the tests' time."""
    return xsession.eventually(read, expected, until=until, timeout=timeout, interval=interval)


def eventually_not(read, unwanted, *, timeout=TIMEOUT, interval=POLL):
    """Like eventually, for a state that must change away from the one given."""
    return eventually(read, until=lambda value: value != unwanted, timeout=timeout,
                      interval=interval)


def settled(read, *, timeout=TIMEOUT, interval=0.1):
    """Reads until two reads in a row agree, and returns that; for a picture
    that is still being drawn or a window still being placed."""
    return xsession.settled(read, timeout, interval)
