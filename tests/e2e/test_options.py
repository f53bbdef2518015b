# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""The command line of the real program, where no display exists at all:
--help and --version answer without one, and a wrong argument is refused
in one sentence with status 2, before anything looks for a display."""

import os

import pytest

import design
from tintora import run_without_display

# Even with Qt told to use X11, which cannot start here, the answers come.
PLATFORMS = pytest.mark.parametrize("platform", ["", "xcb"], ids=["no-platform", "xcb"])
HELP_LINES = ("  -v, --version ", "      --pick ", "      --convert CODE... ", "      --color CODE ",
              "      --format FORMAT ", "  F1 ", "  Ctrl+C ", "  Ctrl+V ", "  0  ", "  1  ", "  2  ",
              "  GNOME ", "  KDE Plasma ", "  sway ")


def run(*args, platform=None):
    return run_without_display(*args, env=None if platform is None else
                               {"QT_QPA_PLATFORM": platform})


@PLATFORMS
def test_help(platform):
    done = run("--help", platform=platform)
    assert done.status == 0, f"--help: status 0, got {done.status}"
    assert done.stderr == [], f"--help: nothing on standard error, got {done.stderr}"
    lines = done.stdout.splitlines()
    assert lines[:1] == [design.USAGE_FIRST_LINE], f"--help: usage first, got {lines[:1]}"
    for start in HELP_LINES:
        named = [line for line in lines if line.startswith(start)]
        assert len(named) == 1, f"--help lists {start.strip()!r} once: got {named}"


@PLATFORMS
def test_short_help_is_the_same(platform):
    assert run("-h", platform=platform).stdout == run("--help", platform=platform).stdout, (
        "-h answers as --help does")


@PLATFORMS
def test_version(platform):
    version = os.environ.get("TINTORA_VERSION")
    if not version:
        pytest.fail("TINTORA_VERSION names no version to expect")
    done = run("--version", platform=platform)
    assert done.status == 0, f"--version: status 0, got {done.status}"
    assert done.stderr == [], f"--version: nothing on standard error, got {done.stderr}"
    first = done.stdout.splitlines()[:1]
    assert first == [f"Tintora {version}"], f"--version: name and version first, got {first}"


@PLATFORMS
def test_unknown_option(platform):
    done = run("--frob", platform=platform)
    assert done.status == 2, f"an unknown option: status 2, got {done.status}"
    assert done.stdout == "", f"nothing on standard output, got {done.stdout!r}"
    assert done.stderr == [design.UNKNOWN_OPTION.format("--frob")], (
        f"one sentence naming it: got {done.stderr}")


@pytest.mark.parametrize("arg, sentence", [
    pytest.param("colours.txt", design.UNWANTED_ARGUMENT, id="an-argument"),
    pytest.param("-display", design.MISSING_VALUE, id="qt-option-without-its-value"),
])
def test_refused_arguments(arg, sentence):
    done = run(arg)
    assert done.status == 2, f"{arg}: status 2, got {done.status}"
    assert done.stderr == [sentence.format(arg)], f"{arg}: one sentence naming it, got {done.stderr}"


def test_qt_options_before_help_are_let_through():
    done = run("-platform", "offscreen", "--display", ":0", "-style=Fusion", "--help")
    assert done.status == 0, f"Qt options then --help: status 0, got {done.status}"
    assert done.stdout.splitlines()[:1] == [design.USAGE_FIRST_LINE], "Qt options then --help: usage"


def test_no_option_starts_and_finds_no_display():
    done = run()
    assert done.status == 1, f"no option: status 1, got {done.status}"
    sentences = [line for line in done.stderr if line.startswith(design.NO_DISPLAY_SENTENCE)]
    assert len(sentences) == 1, f"the sentence on the missing display: got {done.stderr}"


def test_display_option_alone_tries_x11():
    # -display names an X server by itself, so X11 is tried even without
    # DISPLAY; this one does not exist.
    done = run("-display", ":4711")
    assert done.status == 1, f"-display alone: status 1, got {done.status}"
    assert len(done.stderr) == 1 and done.stderr[0].startswith(design.CANNOT_START), (
        f"-display alone: one sentence, only that: got {done.stderr}")


# --convert needs no display: the real program, with none at all and with Qt
# told to use X11, which cannot start here.
@PLATFORMS
@pytest.mark.parametrize("args, stdin, stdout, stderr, status", [
    pytest.param(["--convert", "#ff8000", "red", "&H800000&"], None,
                 "#FF8000\n#FF0000\n#000080\n", [], 0, id="codes-in-order"),
    pytest.param(["--convert", "#FF8000", "--format", "RGB"], None,
                 "rgb(255, 128, 0)\n", [], 0, id="format-upper-case"),
    pytest.param(["--format=0x", "--convert", "lime"], None, "0x00FF00\n", [], 0,
                 id="format-after-equals"),
    pytest.param(["--convert", "-", "--format", "int"],
                 "#FF8000\r\n\r\n  \r\n\nblue\r\n#00F", "33023\n16711680\n16711680\n", [], 0,
                 id="stdin-blank-lines-and-crlf"),
    pytest.param(["--convert", "red", "nope", "-", "#0F0"], "bad line\n\nwhite\n",
                 "#FF0000\n#FFFFFF\n#00FF00\n",
                 ['Tintora reads no color code in "nope".',
                  'Tintora reads no color code in line 1 of standard input, "bad line".'], 1,
                 id="mixed-good-and-bad"),
    pytest.param(["--convert", "red", "--format", "css"], None, "",
                 ['Tintora knows no format "css"; the formats are html, int, vb, rgb, hsl, '
                  'hex, 0x and name.'], 2, id="unknown-format"),
    pytest.param(["--convert"], None, "",
                 ['The option "--convert" needs a code after it, or "-" to read codes from '
                  'standard input; see "tintora --help".'], 2, id="no-code"),
    pytest.param(["--color", "reddish"], None, "",
                 ['Tintora reads no color code in "reddish"; see "tintora --help".'], 2,
                 id="color-no-code"),
    pytest.param(["--color"], None, "", [design.MISSING_VALUE.format("--color")], 2,
                 id="color-without-code"),
    pytest.param(["--pick"], None, "",
                 [design.NO_DISPLAY_SENTENCE + " (set DISPLAY to an X server)."], 1,
                 id="pick-without-display"),
    pytest.param(["--pick", "--format", "rgba"], None, "",
                 ['Tintora knows no format "rgba"; the formats are html, int, vb, rgb, hsl, '
                  'hex, 0x and name.'], 2, id="pick-unknown-format"),
    pytest.param(["--pick", "--convert", "red"], None, "",
                 ['The options "--pick" and "--convert" are not taken together; see '
                  '"tintora --help".'], 2, id="pick-and-convert"),
    pytest.param(["-style", "Fusion", "--convert", "red"], None, "",
                 ['The option "--convert" shows no window, so Qt\'s option "-style" has no use; '
                  'see "tintora --help".'], 2, id="qt-option-with-convert"),
    pytest.param(["--format", "hex"], None, "",
                 ['The option "--format" goes with "--pick" or "--convert"; see '
                  '"tintora --help".'], 2, id="format-alone"),
])
def test_commands_without_display(platform, args, stdin, stdout, stderr, status):
    done = run_without_display(*args, stdin=stdin, env={"QT_QPA_PLATFORM": platform})
    assert (done.stdout, done.stderr, done.status) == (stdout, stderr, status), (
        f"{args}: standard output, standard error and status")


def test_convert_many_codes_from_stdin():
    # Each code's line in order, however long the list.
    codes = [f"#{value:06X}" for value in range(0, 1 << 24, 4093)]
    done = run_without_display("--convert", "-", "--format", "hex", stdin="\n".join(codes))
    assert done.status == 0 and done.stderr == [], f"status 0 and silence: {done}"
    assert done.stdout.splitlines() == [code[1:] for code in codes], "every code, in order"
