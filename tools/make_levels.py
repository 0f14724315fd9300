#!/usr/bin/env python3
"""Writes content/levels/level_XX.json from the stage designs below.

Each stage is drawn by hand on a portrait board about 7 units wide and 12 tall
(x from -3.3 to 3.3, y from -6 to 6). Letters: P the player's start, B a bot's
start, N a neutral building, T a neutral tower, with scale. Every neutral starts with
the balance's neutral population, so distance, towers and who else wants a building
decide which to take first. Run it after changing a design; the JSON is what ships.
"""
import argparse
import csv
import io
import json
import os
import subprocess
import sys

import level_generator

STAGE_GAP = 24.0  # stages are stacked upwards, far enough apart that the menu shows one
STAGE_CAMERA = 8.2
STAGE_CAMERA_LIFT = 0.8  # room at the top for the battle HUD
WIDE_HUD_SHARE = 0.135  # of the screen's height, the battle HUD at the top
WIDE_MARGIN = 0.35
BUILDING_RADIUS = 0.8  # of a building of scale 1, its ring included
MENU_CAMERA = 12.0
NORMAL_REACH_X = 4.2  # how far from the middle a hand-made board reaches, its rings included
NORMAL_REACH_Y = 6.7
MENU_CAMERA_LIFT = MENU_CAMERA * 0.07  # the free band between the captions and PLAY sits low


def b(kind, x, y, scale=1.0):
    return {"kind": kind, "x": x, "y": y, "scale": scale}


# --- Stage designs -------------------------------------------------------------
# Teaching boards: one bot, few buildings, neutrals close to home.
FIRST_STEPS = [b("P", 0, -4.8, 1.3), b("B", 0, 4.8, 1.3), b("N", -2.1, -1.2, 1.0), b("N", 2.1, 1.2, 1.0),
               b("N", 0, 0.4, 0.9)]
TWO_LANES = [b("P", -1.6, -5.0, 1.2), b("B", 1.6, 5.0, 1.2), b("N", 1.9, -2.6, 1.0), b("N", -1.9, 2.6, 1.0),
             b("N", -2.2, -0.6, 0.9), b("N", 2.2, 0.6, 0.9), b("N", 0, 0, 1.2)]
# The side buildings sit inward: further out, two strong sides could trade them back and forth past 180 s.
CROSSROADS = [b("P", 0, -5.2, 1.3), b("B", 0, 5.2, 1.3), b("N", -2.2, -2.8, 0.9), b("N", 2.2, -2.8, 0.9),
              b("N", -2.2, 2.8, 0.9), b("N", 2.2, 2.8, 0.9), b("N", 0, 0, 1.5)]
GREEDY = [b("P", -2.4, -5.0, 1.1), b("B", 2.4, 5.0, 1.1), b("N", 0.4, -4.6, 1.4), b("N", -0.4, 4.6, 1.4),
          b("N", -2.5, -1.6, 0.8), b("N", 2.5, 1.6, 0.8), b("N", 0, 0, 1.0), b("N", 2.6, -1.8, 0.9),
          b("N", -2.6, 1.8, 0.9)]
FIRST_TOWER = [b("P", 0, -5.3, 1.2), b("B", 0, 5.3, 1.2), b("T", 0, 0, 1.2), b("N", -2.5, -2.2, 0.9),
               b("N", 2.5, 2.2, 0.9), b("N", 2.6, -1.6, 1.0), b("N", -2.6, 1.6, 1.0)]
TOWER_GATES = [b("P", -2.3, -5.2, 1.2), b("B", 2.3, 5.2, 1.2), b("T", -1.8, 1.4, 1.0), b("T", 1.8, -1.4, 1.0),
               b("N", 1.2, -4.4, 0.9), b("N", -1.2, 4.4, 0.9), b("N", -2.6, -1.8, 1.0), b("N", 2.6, 1.8, 1.0)]
# Three sides: the player at the bottom, two bots that may fight each other.
TRIANGLE = [b("P", 0, -5.2, 1.2), b("B", -2.6, 4.4, 1.2), b("B", 2.6, 4.4, 1.2), b("N", 0, 0.8, 1.3),
            b("N", -2.5, -1.8, 0.9), b("N", 2.5, -1.8, 0.9), b("N", 0, 4.8, 0.9), b("N", 0, -2.6, 0.8)]
SPLIT_VALLEY = [b("P", 0, -5.3, 1.3), b("B", -2.5, 5.0, 1.1), b("B", 2.5, 1.0, 1.1), b("T", -1.6, 1.2, 1.0),
                b("N", 1.4, -2.6, 0.9), b("N", -2.6, -2.2, 0.9), b("N", 0.4, 4.4, 0.9),
                b("N", 2.6, 4.8, 0.8), b("N", -0.6, -0.6, 0.8)]
# Four and more sides: corners and a contested middle.
# A building, not a tower, in the middle: with a tower there, two strong sides could seesaw past 180 s.
FOUR_CORNERS = [b("P", -2.5, -5.0, 1.2), b("B", 2.5, -5.0, 1.1), b("B", -2.5, 5.0, 1.1), b("B", 2.5, 5.0, 1.1),
                b("N", 0, 0, 1.3), b("N", 0, -3.2, 0.9), b("N", 0, 3.2, 0.9), b("N", -2.6, 0, 0.9),
                b("N", 2.6, 0, 0.9)]
FIVE_STAR = [b("P", 0, -5.4, 1.2), b("B", -2.9, -1.8, 1.0), b("B", 2.9, -1.8, 1.0), b("B", -2.2, 4.8, 1.0),
             b("B", 2.2, 4.8, 1.0), b("T", 0, 0.6, 1.2), b("N", -1.3, -3.0, 0.8), b("N", 1.3, -3.0, 0.8),
             b("N", 0, 3.6, 0.9), b("N", -2.6, 1.6, 0.8), b("N", 2.6, 1.6, 0.8)]
SIX_RING = [b("P", 0, -5.4, 1.2), b("B", -2.9, -2.7, 1.0), b("B", 2.9, -2.7, 1.0), b("B", -2.9, 2.7, 1.0),
            b("B", 2.9, 2.7, 1.0), b("B", 0, 5.4, 1.0), b("T", 0, 0, 1.4), b("N", 0, -2.7, 0.8),
            b("N", 0, 2.7, 0.8), b("N", -2.4, 0, 0.8), b("N", 2.4, 0, 0.8)]
LONG_MARCH = [b("P", 0, -5.6, 1.1), b("B", 0, 5.6, 1.3), b("N", -2.0, -3.4, 0.9), b("N", 2.0, -3.4, 0.9),
              b("N", -2.4, -0.8, 1.0), b("N", 2.4, -0.8, 1.0), b("T", 0, 1.2, 1.1),
              b("N", -2.2, 3.4, 1.0), b("N", 2.2, 3.4, 1.0)]
# No building in the middle: with one there, a beaten side could hold on past 180 s.
PINCER = [b("P", 0, -5.2, 1.3), b("B", -2.8, 3.4, 1.0), b("B", 2.8, 3.4, 1.0), b("B", 0, 5.6, 1.0),
          b("T", -1.6, -1.8, 1.0), b("T", 1.6, -1.8, 1.0), b("N", -2.7, 0.4, 0.8), b("N", 2.7, 0.4, 0.8)]

# --- The catalogue: a difficulty curve ---------------------------------------------
LEVELS = [
    [FIRST_STEPS],
    [TWO_LANES],
    [FIRST_STEPS, TWO_LANES],
    [CROSSROADS],
    [TWO_LANES, GREEDY],
    [CROSSROADS, FIRST_TOWER],
    [GREEDY, TRIANGLE],
    [FIRST_TOWER, TOWER_GATES],
    [TRIANGLE, CROSSROADS, TOWER_GATES],
    [GREEDY, SPLIT_VALLEY],
    [LONG_MARCH, TRIANGLE],
    [TOWER_GATES, SPLIT_VALLEY, FOUR_CORNERS],
    [CROSSROADS, LONG_MARCH, PINCER],
    [FOUR_CORNERS, GREEDY],
    [SPLIT_VALLEY, PINCER, TOWER_GATES],
    [TRIANGLE, FIVE_STAR],
    [LONG_MARCH, FOUR_CORNERS, FIVE_STAR],
    [PINCER, SIX_RING],
    [TOWER_GATES, FIVE_STAR, PINCER, FOUR_CORNERS],
    [SPLIT_VALLEY, FOUR_CORNERS, FIVE_STAR, SIX_RING],
]


def building(entry, index):
    kind = entry["kind"]
    name = {"P": "Home", "B": "BotHome", "N": "Neutral", "T": "Tower"}[kind]
    instance = {"template": "../buildings/tower.json" if kind == "T" else "../buildings/building.json",
                "name": f"{name}{index}", "transform": {"scale": entry["scale"]}}
    if kind in "PB":
        return {"name": f"{'Player' if kind == 'P' else 'Bot'}Spawn{index}",
                "transform": {"position": [entry["x"], entry["y"], 0]},
                "components": [{"type": "SpawnPoint", "_spawnType": "Player" if kind == "P" else "Bot"}],
                "children": [instance]}
    instance["transform"]["position"] = [entry["x"], entry["y"], 0]
    return instance


def wide_framing(design, y):
    # On a screen on its side the width is free: the board fills the height under the HUD.
    bottom = min(e["y"] - BUILDING_RADIUS * e["scale"] for e in design) - WIDE_MARGIN
    top = max(e["y"] + BUILDING_RADIUS * e["scale"] for e in design) + WIDE_MARGIN
    size = (top - bottom) / (2 * (1 - WIDE_HUD_SHARE))
    return [0, round(y + bottom + size, 3), -10], round(size, 3)


def camera_zoom(design):
    # A big map is seen from further away, so the whole board stays on screen.
    reach_x = max(abs(e["x"]) + BUILDING_RADIUS * e["scale"] for e in design)
    reach_y = max(abs(e["y"]) + BUILDING_RADIUS * e["scale"] for e in design)
    return max(1.0, reach_x / NORMAL_REACH_X, reach_y / NORMAL_REACH_Y)


def stage(design, index):
    y = index * STAGE_GAP
    wide_position, wide_size = wide_framing(design, y)
    zoom = camera_zoom(design)
    return {"name": f"Stage{index + 1}", "transform": {"position": [0, y, 0]},
            "components": [{"type": "Stage", "_cameraSettings": {"Position": [0, y + STAGE_CAMERA_LIFT * zoom, -10],
                                                                  "Size": round(STAGE_CAMERA * zoom, 3),
                                                                  "WidePosition": wide_position,
                                                                  "WideSize": wide_size}}],
            "children": [building(e, i) for i, e in enumerate(design)]}


def level(number, designs, title):
    # The menu frames the stage to play between the captions and the play button; the
    # view is written for the first stage and follows the played one.
    return {"name": f"Level{number:02d}",
            "components": [{"type": "LevelInfo", "_title": title, "_cameraFollowsStage": True,
                            "_cameraSettings": {"Position": [0, MENU_CAMERA_LIFT * camera_zoom(designs[0]), -10],
                                                "Size": round(MENU_CAMERA * camera_zoom(designs[0]), 3)}}],
            "children": [{"name": "LevelHolder", "children": [stage(d, i) for i, d in enumerate(designs)]}]}


# What the player reads for each hand-made level, in catalogue order.
TITLES = ["First Steps", "Two Lanes", "Warm Up", "Crossroads", "Greedy Neighbours", "The First Tower",
          "Three Way", "Tower Gates", "Long Day", "Split Valley", "Long March", "Four Corners", "The Pincer",
          "Corner Shop", "Valley of Towers", "Five Star", "March of Five", "Six Ring", "The Gauntlet",
          "Crown of Six"]


# --- Generated levels: ideas one at a time, a rest after each new one ---------------
# Each entry is one level, its stages' recipes in order. A new idea (towers, four sides,
# more stages, big maps) comes alone; the levels after a spike are a step easier.
def _plan():
    two, mirror, quad = "rot2", "mirror", "quad"
    R = level_generator.Recipe
    return [
        # 21-24: the generated maps, two sides, nothing new
        [R(two, 3, 0)], [R(mirror, 3, 0), R(two, 3, 0)], [R(two, 4, 0), R(mirror, 3, 0)],
        [R(mirror, 4, 0), R(two, 4, 0)],
        # 25-28: towers come back on generated maps
        [R(two, 3, 1)], [R(mirror, 3, 0), R(two, 3, 1)], [R(two, 3, 1), R(mirror, 4, 1)],
        [R(mirror, 4, 1), R(two, 4, 1)],
        # 29-30: a rest
        [R(two, 3, 0)], [R(mirror, 3, 0), R(two, 3, 0)],
        # 31-34: four sides
        [R(quad, 1, 0)], [R(two, 3, 0), R(quad, 1, 0)], [R(quad, 2, 0), R(two, 3, 1)],
        [R(mirror, 3, 1), R(quad, 2, 0)],
        # 35-36: a rest
        [R(two, 3, 1)], [R(mirror, 3, 0), R(two, 4, 1)],
        # 37-40: four sides with towers, three stages
        [R(two, 3, 0), R(quad, 1, 0, centre="T")], [R(two, 3, 1), R(mirror, 3, 1), R(quad, 1, 0, centre="T")],
        [R(mirror, 4, 1), R(quad, 2, 0), R(quad, 1, 0, centre="T")], [R(two, 3, 1), R(quad, 2, 0, centre="T"), R(quad, 2, 0, centre="T")],
        # 41-42: a rest
        [R(two, 3, 1), R(mirror, 3, 0)], [R(quad, 2, 0), R(two, 4, 1)],
        # 43-46: big maps
        [R(two, 5, 0, big=True)], [R(mirror, 4, 0), R(two, 5, 1, big=True)],
        [R(two, 4, 1), R(mirror, 5, 1, big=True)], [R(two, 4, 1), R(mirror, 4, 1), R(two, 6, 1, big=True)],
        # 47-48: a rest
        [R(two, 3, 0), R(mirror, 4, 1)], [R(mirror, 3, 1), R(two, 4, 1)],
        # 49-52: big maps for four sides
        [R(two, 4, 1), R(quad, 3, 0, big=True)], [R(mirror, 4, 1), R(quad, 3, 0, big=True, centre="T")],
        [R(two, 4, 1), R(quad, 2, 0, centre="T"), R(quad, 3, 0, big=True, centre="T")],
        [R(mirror, 4, 1), R(two, 5, 1, big=True), R(quad, 3, 0, big=True, centre="T")],
        # 53-54: a rest
        [R(two, 3, 1), R(quad, 2, 0)], [R(mirror, 4, 0), R(two, 4, 1)],
        # 55-60: four stages, everything together, a rest in the middle
        [R(two, 3, 1), R(mirror, 4, 1), R(quad, 2, 0, centre="T"), R(two, 5, 1, big=True)],
        [R(mirror, 4, 1), R(quad, 2, 0, centre="T"), R(two, 5, 2, big=True), R(quad, 3, 0, big=True, centre="T")],
        [R(two, 3, 0), R(mirror, 4, 1), R(quad, 2, 0)],
        [R(two, 4, 1), R(quad, 2, 0, centre="T"), R(mirror, 5, 2, big=True), R(quad, 3, 0, big=True, centre="T")],
        [R(mirror, 4, 1), R(two, 5, 1, big=True), R(quad, 3, 1, big=True, centre="T"), R(quad, 2, 0, centre="T")],
        [R(two, 3, 2), R(quad, 2, 0, centre="T"), R(two, 5, 2, big=True), R(quad, 3, 1, big=True, centre="T")],
    ]


FIRST_GENERATED = len(LEVELS) + 1
PLAY_CHECK_SEEDS = 6  # more than the levels command's default, so a kept stage is not a lucky one
PLAY_CHECK_FIRST_SEEDS = (1, 100, 2000, 3000, 4000, 5000)  # the default range and five further off
SEEDS_FILE = os.path.join(os.path.dirname(__file__), "level_seeds.json")
LEVELS_DIR = os.path.join(os.path.dirname(__file__), "..", "content", "levels")


def first_fitting_seed(recipe, seed):
    # The next seed whose map keeps the geometric rules.
    for candidate in range(seed, seed + 5000):
        if level_generator.generate(recipe, candidate) is not None:
            return candidate
    sys.exit(f"no map keeps the rules for {recipe.describe()} from seed {seed}")


def default_seeds(number, recipes):
    return [first_fitting_seed(r, number * 1000 + stage * 100) for stage, r in enumerate(recipes)]


def load_seeds():
    if not os.path.exists(SEEDS_FILE):
        return {}
    with open(SEEDS_FILE) as f:
        return {int(k): v for k, v in json.load(f)["levels"].items()}


def save_seeds(seeds):
    with open(SEEDS_FILE, "w") as f:
        json.dump({"comment": "The seeds of the generated levels' stages that passed the play check "
                              "(make_levels.py --check); make_levels.py rebuilds the maps from them.",
                   "levels": {str(k): v for k, v in sorted(seeds.items())}}, f, indent=1)
        f.write("\n")


def generated_designs(number, recipes, seeds):
    return [level_generator.generate(r, s) for r, s in zip(recipes, seeds)]


def write_level(number, designs, title):
    with open(os.path.join(LEVELS_DIR, f"level_{number:02d}.json"), "w") as f:
        json.dump(level(number, designs, title), f, indent=1)
        f.write("\n")


def write_catalogue(count):
    catalogue = {"comment": "The campaign in play order, easiest first. After the last level the catalogue "
                            "cycles through the last repeatLast levels; the level count shown keeps growing.",
                 "levelRepeating": "Last", "levelNumRepeating": "Count", "repeatLast": 10, "debugEnabled": False,
                 "levels": [{"id": f"level_{n:02d}", "template": {"asset": f"level_{n:02d}.json"}}
                            for n in range(1, count + 1)]}
    with open(os.path.join(LEVELS_DIR, "levels.json"), "w") as f:
        json.dump(catalogue, f, indent=2)
        f.write("\n")


def write_all(seeds):
    for n, designs in enumerate(LEVELS, start=1):
        write_level(n, designs, TITLES[n - 1])
    taken = set(TITLES)
    plan = _plan()
    for i, recipes in enumerate(plan):
        number = FIRST_GENERATED + i
        stage_seeds = seeds.get(number) or default_seeds(number, recipes)
        seeds[number] = stage_seeds
        write_level(number, generated_designs(number, recipes, stage_seeds),
                    level_generator.title(stage_seeds[0], taken))
    write_catalogue(len(LEVELS) + len(plan))
    return seeds


def failing_stages(sim, first, last, jobs):
    # Plays the generated levels; the (level, stage) pairs that failed in any seed range.
    failed = set()
    for first_seed in PLAY_CHECK_FIRST_SEEDS:
        command = [sim, "--content", os.path.join(LEVELS_DIR, ".."), "--seed", str(first_seed), "levels",
                   "--levels", f"{first}-{last}", "--seeds", str(PLAY_CHECK_SEEDS), "--csv", "--jobs", str(jobs)]
        run = subprocess.run(command, capture_output=True, text=True)
        if run.returncode not in (0, 1):
            sys.exit(f"{' '.join(command)} failed:\n{run.stderr}")
        for row in csv.DictReader(io.StringIO(run.stdout)):
            if row["verdict"] != "ok":
                failed.add((int(row["level"]), int(row["stage"])))
    return failed


def check(sim, jobs, rounds):
    # Candidates that fail the play check are replaced by the next seed that keeps the rules.
    seeds = write_all(load_seeds())
    last = len(LEVELS) + len(_plan())
    plan = _plan()
    for round_number in range(rounds):
        failed = failing_stages(sim, FIRST_GENERATED, last, jobs)
        print(f"round {round_number + 1}: {len(failed)} stages failed", flush=True)
        if not failed:
            break
        for number, stage_index in sorted(failed):
            recipe = plan[number - FIRST_GENERATED][stage_index]
            seeds[number][stage_index] = first_fitting_seed(recipe, seeds[number][stage_index] + 1)
        save_seeds(seeds)
        write_all(seeds)
    else:
        failed = failing_stages(sim, FIRST_GENERATED, last, jobs)
    save_seeds(seeds)
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="play the generated levels and replace the stages that fail")
    parser.add_argument("--sim", default="build/apps/tarvo-sim", help="the headless runner (with --check)")
    parser.add_argument("--jobs", type=int, default=4, help="processes for the play check")
    parser.add_argument("--rounds", type=int, default=12, help="seeds to try per failing stage")
    args = parser.parse_args()
    if not 1 <= args.jobs <= 64:
        parser.error("--jobs: must be 1 to 64")
    if not 1 <= args.rounds <= 1000:
        parser.error("--rounds: must be 1 to 1000")
    if args.check:
        failed = check(args.sim, args.jobs, args.rounds)
        if failed:
            sys.exit(f"stages still failing after {args.rounds} rounds: {sorted(failed)}")
    else:
        save_seeds(write_all(load_seeds()))


if __name__ == "__main__":
    main()
