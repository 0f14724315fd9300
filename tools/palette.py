#!/usr/bin/env python3
"""Side colours that stay apart, for everyone.

Any two colours of the "color" group can meet in one match, and both meet the neutral
grey and the board (its background and the ground pad under each building). So every
pair among them, and each of them against the board, must differ by at least
MIN_NORMAL in CIEDE2000, and by at least MIN_SIMULATED when seen with full protanopia,
deuteranopia or tritanopia (the simulation of Machado, Oliveira and Fernandes, 2009,
at severity 1.0, applied to linear sRGB and clipped).

  tools/palette.py check           closest pairs of the shipped palette; exit 1 if one fails
  tools/palette.py search [opts]   look for sets of eight that pass, best margin first
  tools/palette.py derive          rewrite every palette's shades from its main colour

The shipped set was picked by eye among the best of `search --keep 0072B2 D55E00
--min-chroma 35 --min-lightness 38` (the default blue and the first bot's vermillion
kept), found before the board had its ground pad; `check` holds it to the pad as well.
"""
import argparse
import json
import math
import os
import random
import sys

CONFIG = os.path.join(os.path.dirname(__file__), "..", "content", "config")
SKINS = os.path.join(CONFIG, "skins.json")
BACKGROUND = (0.12, 0.13, 0.16)  # the camera's clear colour, which is the board
MIN_NORMAL = 25.0
MIN_SIMULATED = 10.0
SIMULATIONS = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}
VISIONS = ["normal"] + list(SIMULATIONS)


# --- colour maths ------------------------------------------------------------------
def parse_hex(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))


def to_hex(rgb):
    return "#" + "".join(f"{round(c * 255):02X}" for c in rgb)


def linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def lab_of_linear(rgb):
    r, g, b = rgb
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116

    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def seen(rgb, vision):
    """The CIELAB colour of an sRGB colour (components 0..1) under a vision."""
    lin = tuple(linear(c) for c in rgb)
    if vision != "normal":
        m = SIMULATIONS[vision]
        lin = tuple(min(1.0, max(0.0, sum(m[i][j] * lin[j] for j in range(3)))) for i in range(3))
    return lab_of_linear(lin)


def ciede2000(lab1, lab2):
    l1, a1, b1 = lab1
    l2, a2, b2 = lab2
    c_mean = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(c_mean ** 7 / (c_mean ** 7 + 25 ** 7)))
    a1, a2 = (1 + g) * a1, (1 + g) * a2
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    h1 = math.degrees(math.atan2(b1, a1)) % 360 if c1 else 0.0
    h2 = math.degrees(math.atan2(b2, a2)) % 360 if c2 else 0.0
    dh = 0.0
    if c1 * c2:
        dh = h2 - h1
        dh += -360 if dh > 180 else 360 if dh < -180 else 0
    d_l, d_c = l2 - l1, c2 - c1
    d_h = 2 * math.sqrt(c1 * c2) * math.sin(math.radians(dh / 2))
    l_mean, c_mean = (l1 + l2) / 2, (c1 + c2) / 2
    if not c1 * c2:
        h_mean = h1 + h2
    elif abs(h1 - h2) <= 180:
        h_mean = (h1 + h2) / 2
    else:
        h_mean = (h1 + h2 + 360) / 2 if h1 + h2 < 360 else (h1 + h2 - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(h_mean - 30)) + 0.24 * math.cos(math.radians(2 * h_mean))
         + 0.32 * math.cos(math.radians(3 * h_mean + 6)) - 0.20 * math.cos(math.radians(4 * h_mean - 63)))
    s_l = 1 + 0.015 * (l_mean - 50) ** 2 / math.sqrt(20 + (l_mean - 50) ** 2)
    s_c = 1 + 0.045 * c_mean
    s_h = 1 + 0.015 * c_mean * t
    r_c = 2 * math.sqrt(c_mean ** 7 / (c_mean ** 7 + 25 ** 7))
    r_t = -math.sin(math.radians(60 * math.exp(-((h_mean - 275) / 25) ** 2))) * r_c
    return math.sqrt((d_l / s_l) ** 2 + (d_c / s_c) ** 2 + (d_h / s_h) ** 2 + r_t * (d_c / s_c) * (d_h / s_h))


class Swatch:
    def __init__(self, name, rgb):
        self.name, self.rgb = name, rgb
        self.labs = [seen(rgb, v) for v in VISIONS]

    def differences(self, other):
        return [ciede2000(a, b) for a, b in zip(self.labs, other.labs)]

    def margin(self, other):
        """1 or more passes: the worst of the four differences over its threshold."""
        d = self.differences(other)
        return min(d[0] / MIN_NORMAL, min(d[1:]) / MIN_SIMULATED)


# --- check ---------------------------------------------------------------------------
def board():
    """The background and, when the content has one, the ground pad's colour."""
    grounds = [Swatch("background", BACKGROUND)]
    path = os.path.join(CONFIG, "environment.json")
    if os.path.exists(path):
        with open(path) as f:
            grounds.append(Swatch("ground pad", tuple(json.load(f)["_color"][:3])))
    return grounds


def shipped():
    with open(SKINS) as f:
        skins = json.load(f)
    colours = [Swatch(s["id"], parse_hex(s["palette"]["spawnerLevel0"])) for s in skins["skins"]
               if "color" in s.get("groups", [])]
    colours.append(Swatch(skins["neutralColor"]["id"], parse_hex(skins["neutralColor"]["palette"]["spawnerLevel0"])))
    return colours


def check(_):
    swatches, grounds = shipped(), board()
    pairs = [(a.margin(b), a, b) for i, a in enumerate(swatches) for b in swatches[i + 1:] + grounds]
    pairs.sort(key=lambda p: p[0])
    print("margin  pair" + " " * 34 + "  ".join(f"{v[:6]:>6}" for v in VISIONS))
    for margin, a, b in pairs[:10]:
        print(f"{margin:6.3f}  {a.name + ' / ' + b.name:38}" + "  ".join(f"{d:6.1f}" for d in a.differences(b)))
    failing = [p for p in pairs if p[0] < 1]
    print(f"{len(swatches)} colours, {len(grounds)} board colours, {len(pairs)} pairs, {len(failing)} too close")
    return 1 if failing else 0


# --- search --------------------------------------------------------------------------
def search(args):
    fixed = board() + [Swatch("neutral", parse_hex(args.neutral))]
    kept = [Swatch(h, parse_hex(h)) for h in args.keep]
    levels = sorted(set(list(range(0, 256, args.step)) + [255]))
    candidates = {}
    for r in levels:
        for g in levels:
            for b in levels:
                s = Swatch(to_hex((r / 255, g / 255, b / 255)), (r / 255, g / 255, b / 255))
                lab = s.labs[0]
                if lab[0] < args.min_lightness or math.hypot(lab[1], lab[2]) < args.min_chroma:
                    continue
                m = min(s.margin(f) for f in fixed + kept)
                if m >= 1:
                    candidates[s.name] = (s, m)
    names = list(candidates)
    cache = {}

    def margin(a, b):
        key = (a, b) if a < b else (b, a)
        if key not in cache:
            cache[key] = candidates[a][0].margin(candidates[b][0])
        return cache[key]

    def worst(chosen):
        m = min((candidates[n][1] for n in chosen), default=9)
        for i, a in enumerate(chosen):
            for b in chosen[i + 1:]:
                m = min(m, margin(a, b))
        return m

    found = {}
    free = 8 - len(kept)
    for seed in range(args.seeds):
        rng = random.Random(seed)
        chosen = [rng.choice(names)]
        best = {n: min(candidates[n][1], margin(n, chosen[0])) for n in names if n != chosen[0]}
        while len(chosen) < free:  # greedy: the candidate farthest from all chosen so far
            pick = max(best, key=best.get)
            chosen.append(pick)
            del best[pick]
            for n in best:
                best[n] = min(best[n], margin(n, pick))
        current, improved = worst(chosen), True
        while improved:  # swap one at a time while the worst pair gets better
            improved = False
            for i in range(len(chosen)):
                rest = chosen[:i] + chosen[i + 1:]
                base = worst(rest)
                for n in names:
                    if n in chosen or min(base, candidates[n][1]) <= current:
                        continue
                    m = min([base, candidates[n][1]] + [margin(n, r) for r in rest])
                    if m > current:
                        chosen[i], current, improved = n, m, True
                        break
        if current >= 1:
            found[tuple(sorted(chosen))] = current
    for colours, m in sorted(found.items(), key=lambda item: -item[1])[:args.show]:
        print(f"{m:.3f}  " + " ".join(args.keep + list(colours)))
    return 0 if found else 1


# --- derive --------------------------------------------------------------------------
# Shades of a palette as fractions of the main colour: sprites and fighters 30% darker
# so they stand out on the building's back, towers darkening in 10% steps.
SHADES = {"spawnerLevel1": 0.85, "spawnerLevel2": 0.7, "fighter": 0.7, "towerLevel0": 0.9, "towerLevel1": 0.8,
          "towerLevel2": 0.7, "towerLevel3": 0.6}
RADIUS_ALPHA = "40"


def derive_palette(main):
    rgb = parse_hex(main)
    palette = {"spawnerLevel0": main.upper()}
    for key, factor in SHADES.items():
        palette[key] = to_hex(tuple(c * factor for c in rgb))
    palette["towerRadius"] = main.upper() + RADIUS_ALPHA
    order = ["spawnerLevel0", "spawnerLevel1", "spawnerLevel2", "fighter", "towerLevel0", "towerLevel1",
             "towerLevel2", "towerLevel3", "towerRadius"]
    return {key: palette[key] for key in order}


def derive(_):
    with open(SKINS) as f:
        skins = json.load(f)
    for skin in skins["skins"]:
        if skin.get("type") == "Color":
            skin["palette"] = derive_palette(skin["palette"]["spawnerLevel0"])
    skins["neutralColor"]["palette"] = derive_palette(skins["neutralColor"]["palette"]["spawnerLevel0"])
    with open(SKINS, "w") as f:
        json.dump(skins, f, indent=2)
        f.write("\n")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("check").set_defaults(run=check)
    commands.add_parser("derive").set_defaults(run=derive)
    s = commands.add_parser("search")
    s.add_argument("--keep", nargs="*", default=[], help="main colours that stay, as RRGGBB")
    s.add_argument("--neutral", default="#C0C0C0")
    s.add_argument("--step", type=int, default=17, help="grid step in 0..255 per channel")
    s.add_argument("--min-chroma", type=float, default=0.0, help="CIELAB chroma floor, so sides look coloured")
    s.add_argument("--min-lightness", type=float, default=0.0, help="CIELAB lightness floor on the dark board")
    s.add_argument("--seeds", type=int, default=200)
    s.add_argument("--show", type=int, default=10)
    s.set_defaults(run=search)
    args = parser.parse_args()
    sys.exit(args.run(args))


if __name__ == "__main__":
    main()
