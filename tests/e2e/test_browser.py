# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""A real browser as the oracle of paste: headless Chromium computes the
colour of a table of CSS texts of every kind CSS Color 4 allows, and of
the Copy As rgb(), hsl() and name codes of a sample of colours, the exact
halves among them; `tintora --convert - --format rgb` must give the very
channels the browser computes, and every Copy As code must paint in the
browser as the colour it was copied from."""

import html
import json
import os
import pathlib
import random
import re
import shutil
import subprocess
import tempfile

import pytest

from tintora import run_without_display

CHROMIUM = shutil.which("chromium")
pytestmark = pytest.mark.skipif(
    CHROMIUM is None, reason="chromium is not installed (tools/bootstrap.sh installs it)")

# The whole-number hsl() codes the program and its tests read as the browser
# was measured to, not as exact arithmetic has them.
MEASURED = pathlib.Path(__file__).resolve().parents[1] / "oracle" / "browserhsl.inc"

PAGE = """<!DOCTYPE html><html><body><div id="d"></div><pre id="out"></pre><script>
const texts = %s;
const d = document.getElementById("d");
const out = [];
for (const text of texts) {
  d.style.color = "";
  d.style.color = text;
  out.push(d.style.color ? getComputedStyle(d).color : null);
}
document.getElementById("out").textContent = JSON.stringify(out);
</script></body></html>"""


def browser_reads(texts):
    """The channels Chromium's style sheets compute for each text set as a
    colour, or None where the browser takes it for no colour."""
    with tempfile.TemporaryDirectory() as scratch:
        page = pathlib.Path(scratch) / "codes.html"
        page.write_text(PAGE % json.dumps(texts).replace("</", "<\\/"), encoding="utf-8")
        command = [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", f"--user-data-dir={scratch}/profile", "--dump-dom",
                   page.as_uri()]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        done = subprocess.run(command, capture_output=True, text=True, timeout=240, check=False)
    found = re.search(r'<pre id="out">(.*?)</pre>', done.stdout, re.S)
    assert found, f"chromium printed no page: status {done.returncode}, {done.stderr[-400:]}"
    values = json.loads(html.unescape(found.group(1)))
    assert len(values) == len(texts)
    return [None if value is None else tuple(int(n) for n in re.findall(r"[\d.]+", value)[:3])
            for value in values]


def tintora_reads(texts):
    """What `tintora --convert - --format rgb` makes of each text, one a line
    on its standard input, as channels; None for a text it names as no
    code. A text with a line break in it goes as an argument of its own."""
    lines = [text for text in texts if "\n" not in text and "\r" not in text]
    run = run_without_display("--convert", "-", "--format", "rgb", stdin="\n".join(lines) + "\n")
    refused = {int(n) for line in run.stderr for n in re.findall(r"line (\d+)", line)}
    printed = iter(run.stdout.splitlines())
    read = {}
    for number, text in enumerate(lines, start=1):
        read[text] = None if number in refused else rgb(next(printed))
    assert next(printed, None) is None, "one line out for every code in"
    for text in texts:
        if text not in read:
            alone = run_without_display("--convert", text, "--format", "rgb")
            read[text] = rgb(alone.stdout.strip()) if alone.status == 0 else None
    return [read[text] for text in texts]


def rgb(code):
    found = re.fullmatch(r"rgb\((\d+), (\d+), (\d+)\)", code)
    assert found, f"an rgb() code: got {code!r}"
    return tuple(int(n) for n in found.groups())


def convert(codes, form):
    run = run_without_display("--convert", "-", "--format", form, stdin="\n".join(codes) + "\n")
    assert run.status == 0, run.stderr
    return run.stdout.splitlines()


# --- The texts ---------------------------------------------------------------------

# One or more of every kind: decimals in rgb(), more than three decimals,
# values and the alpha beyond their range, hue units, plain numbers for
# saturation and lightness, exponents, signs, none, comments, line breaks,
# an unclosed function; and what CSS refuses, which must stay no code.
KINDS = [
    "rgb(255.5, 0, 0)", "rgb(12.25, 100.75, 3.5)", "rgb(0.5 1.5 2.5)", "rgb(254.5 253.5 0.49)",
    "rgb(12.4999999999999, 0.49999999999999994, 254.49999999)",
    "hsl(268.738616, 94.127146%, 69.193742%)", "rgb(10.196078% 49.99999999% 50.0000001%)",
    "rgb(0.19607844% 0% 0%)", "rgb(0.1960785% 0% 0%)", "rgb(118.4999999999999999995, 0, 0)",
    "rgb(300, 0, 0)", "rgb(-20, 0, 0)", "rgb(-5%, 0%, 200%)", "hsl(0, 120%, 50%)",
    "hsl(30, 50%, 150%)", "hsl(30, -50%, 50%)", "hsl(30 50% -10%)", "rgb(1e400, 0, 0)",
    "rgb(-1e400, 0, 0)", "hsl(1e10, 50%, 50%)", "hsl(99999999999999999990 100% 50%)",
    "hsl(70 107 59)", "hsl(70 107% 59%)", "hsl(0 1000 105)", "hsl(30 1e999 35)",
    "hsl(0 1e999 0)", "hsl(0 1e999 100)", "hsl(0 1e999 105)", "hsl(90 1e999 30)",
    "hsl(0 1e999 1e999)", "hsl(90 200 1e999)", "hsl(3.5e38 50% 50%)", "hsl(1e38 50% 50%)",
    "hsl(-1e39 50% 50%)",
    "rgb(1, 2, 3, 4)", "rgba(1, 2, 3, -1)", "hsl(30, 50%, 50%, 150%)", "rgb(1 2 3 / 1e1)",
    "hsl(0.5turn 50% 50%)", "hsl(3.14159rad 50% 50%)", "hsl(100grad 50% 50%)",
    "hsl(200GRAD 50% 50%)", "hsl(30DEG 50% 50%)", "hsl(0.1TURN 50% 50%)",
    "hsl(120 50 25)", "hsl(30 50% 50)", "rgb(1e2, 0, 0)", "rgb(1e+2 5E-1 .5e1)",
    "hsl(30 5e1% 5e1%)", "rgb(1.5e1, 2.5E0, 0)", "rgb(+5, +6, +7)", "rgb(1+2+3)", "rgb(1-2-3)",
    "hsl(+30, +50%, +50%)", "rgb(-0, 0, 0)", "rgb(none 5 6)", "hsl(none 50% 50%)",
    "hsl(none none none)", "rgb(1 2 3 / none)", "rgb(1,/* x */2,3)", "rgb(1/**/2/**/3)",
    "rgb(1,2,3)/* after */", "rgb(1 2 3 /* unclosed", "rgb(1,\n2,\r\n3)", "rgb(\t1\n2\r3\f)",
    "hsl(30\n100% 50%)", "rgb(1, 2, 3", "rgb(1 2 3 / 0.5", "hsl(30 100% 50%",
    "hsl(235, 100%, 20%)", "hsl(10, 60%, 50%)", "hsl(207, 91%, 39%)", "hsl(0, 0%, 70%)",
    "RGB(1 2 3)", "rgba(1 2 3)", "hsla(30 50% 50%)", "#f80", "#F808", "#ff8000ff", "ReD",
    "rebeccapurple", "grey", "rgb(10%, 2, 3)", "hsl(30, 50, 50)", "rgb(1, 2, 3, none)",
    "rgb(none, 1, 2)", "hsl(30, 50%, none)", "rgb(5., 0, 0)", "rgb(1e, 0, 0)",
    "rgb(1 2 3 4)", "rgb(1 2 3 /)", "rgb(1 2 3 / 0.5 / 1)", "rgb(1 2, 3)", "rgb(1, 2 3)",
    "hsl(30% 50% 50%)", "hsl(30 deg 50% 50%)", "rgb(1.2.3)", "rgb(1 2 3)x", "#ff800",
]


def number(rng, low, high):
    value = round(rng.uniform(low, high), rng.choice([0, 1, 2, 3, 4, 6]))
    return f"{value:g}" if rng.random() < 0.3 else repr(value)


def generated(rng):
    """Texts in every kind with values chosen at random."""
    texts = []
    for _ in range(300):
        values = [number(rng, -30, 300) for _ in range(3)]
        texts.append(f"rgb({', '.join(values)})" if rng.random() < 0.5
                     else f"rgb({' '.join(values)})")
    for _ in range(300):
        values = [number(rng, -10, 120) + "%" for _ in range(3)]
        texts.append(f"rgb({', '.join(values)})")
    for _ in range(600):
        unit = rng.choice(["", "", "deg", "turn", "rad", "grad"])
        scale = {"turn": 1 / 360, "rad": 3.14159265 / 180, "grad": 400 / 360}.get(unit, 1)
        hue = number(rng, -400 * scale, 800 * scale) + unit
        plain = rng.random() < 0.3
        s, l = (number(rng, -10, 110) + ("" if plain else "%") for _ in range(2))
        spaced = plain or rng.random() < 0.5
        texts.append(f"hsl({hue} {s} {l})" if spaced else f"hsl({hue}, {s}, {l})")
    for _ in range(60):
        mantissa = number(rng, 0, 30)
        texts.append(f"rgb({mantissa}e1 {mantissa}E-1 {rng.choice(['+', '-', ''])}{mantissa})")
    for _ in range(60):
        texts.append(f"rgb({rng.choice(['none', '12', '50%'])} {rng.choice(['none', '7.5'])} "
                     f"{rng.choice(['none', '255'])} / {rng.choice(['none', '0.5', '200%'])})")
    return texts


def exact_half(h, s, l):
    """Whether a channel of hsl(h, s%, l%), whole numbers, is exactly a half:
    255 f(n), over 100 * 100 * 30 * 2, is odd."""
    for n in (0, 8, 4):
        k = (30 * n + h) % 360
        step = max(-30, min(k - 90, 270 - k, 30))
        twice = 2 * 255 * (l * 100 * 30 - s * min(l, 100 - l) * step)
        if twice % 600000 == 300000:
            return True
    return False


def exact_channels(h, s, l):
    """The channels of hsl(h, s%, l%), whole numbers, exact, a half up."""
    out = []
    for n in (0, 8, 4):
        k = (30 * n + h) % 360
        step = max(-30, min(k - 90, 270 - k, 30))
        value = 255 * (l * 100 * 30 - s * min(l, 100 - l) * step)
        out.append((2 * value + 300000) // 600000)
    return tuple(out)


def measured_codes():
    rows = re.findall(r"\{(\d+), (\d+), (\d+),", MEASURED.read_text(encoding="utf-8"))
    return [tuple(int(n) for n in row) for row in rows]


def whole_halves(rng, count):
    found = set()
    while len(found) < count:
        h, s, l = rng.randrange(360), rng.randrange(101), rng.randrange(101)
        if exact_half(h, s, l):
            found.add((h, s, l))
    return sorted(found)


@pytest.fixture(scope="module")
def sample():
    rng = random.Random(20261217)
    halves = measured_codes() + whole_halves(rng, 1500)
    hsl_texts = [f"hsl({h}, {s}%, {l}%)" for h, s, l in halves]
    hsl_texts += [f"hsl({rng.randrange(720) - 360} {rng.randrange(101)}% {rng.randrange(101)}%)"
                  for _ in range(500)]
    # Colours whose whole-number hsl() lands on a half, and any others.
    colours = sorted({exact_channels(*code) for code in halves}
                     | {(rng.randrange(256), rng.randrange(256), rng.randrange(256))
                        for _ in range(1500)})
    return {"texts": KINDS + generated(rng) + hsl_texts, "colours": colours}


# --- The checks --------------------------------------------------------------------

def mismatches(texts, expected, got, what):
    wrong = [(text, want, have) for text, want, have in zip(texts, expected, got) if want != have]
    shown = "\n".join(f"  {text!r}: {what} {want}, Tintora {have}" for text, want, have in wrong[:12])
    return f"{len(wrong)} of {len(texts)} read otherwise:\n{shown}" if wrong else ""


def test_convert_gives_the_channels_the_browser_computes(sample):
    texts = sample["texts"]
    browser = browser_reads(texts)
    # The browser took most of them, and refused some: both are asked of Tintora.
    assert sum(channels is None for channels in browser) >= 15
    assert sum(channels is not None for channels in browser) >= 3000
    problem = mismatches(texts, browser, tintora_reads(texts), "the browser")
    assert not problem, problem


@pytest.mark.parametrize("form", ["rgb", "hsl", "name"])
def test_copy_as_codes_paint_as_their_colour_in_the_browser(sample, form):
    colours = sample["colours"]
    codes = convert(["#%02X%02X%02X" % colour for colour in colours], form)
    assert len(codes) == len(colours)
    browser = browser_reads(codes)
    if form == "name":
        # A name is the colour, or its nearest named colour: the browser and
        # Tintora read the name alike.
        expected = tintora_reads(codes)
        assert all(channels is not None for channels in expected)
    else:
        expected = colours
    problem = mismatches(codes, expected, browser, "copied from")
    assert not problem, problem
    # Tintora reads its own code as the browser does.
    problem = mismatches(codes, browser, tintora_reads(codes), "the browser")
    assert not problem, problem


def test_one_code_copied_around_reads_as_the_browser_reads_the_code(sample):
    # Beyond CSS: a declaration, quotes, a trailing ";" or ","; the browser
    # is asked of the code inside.
    inner = [text for text in KINDS if "\n" not in text and "\r" not in text]
    read = [(text, channels) for text, channels in zip(inner, browser_reads(inner))
            if channels is not None]
    wraps = ["color: {};", "background-color:{}", "--accent : {} ;", "'{}'", '"{}"', "{};",
             "{},", "'{}',"]
    texts = [wrap.format(text) for text, _ in read for wrap in wraps]
    expected = [channels for _, channels in read for _ in wraps]
    problem = mismatches(texts, expected, tintora_reads(texts), "the browser, of the code inside,")
    assert not problem, problem
    # Two codes, or none, are no code.
    refused = ["#FF8000 #FF8000", "color: red; background: blue;", "rgb(1 2 3) rgb(1 2 3)",
               "color: ;", "''", "'#FF8000\"", "\"\""]
    assert tintora_reads(refused) == [None] * len(refused)
