#!/usr/bin/env python3
"""Writes content/levels/level_XX.json from the stage designs below.

Each stage is drawn by hand on a portrait board about 7 units wide and 12 tall
(x from -3.3 to 3.3, y from -6 to 6). Letters: P the player's start, B a bot's
start, N a neutral building, T a neutral tower, with scale. Every neutral starts with
the balance's neutral population, so distance, towers and who else wants a building
decide which to take first. Run it after changing a design; the JSON is what ships.
"""
import json
import os

STAGE_GAP = 24.0  # stages are stacked upwards, far enough apart that the menu shows one
STAGE_CAMERA = 8.2
STAGE_CAMERA_LIFT = 0.8  # room at the top for the battle HUD
WIDE_HUD_SHARE = 0.135  # of the screen's height, the battle HUD at the top
WIDE_MARGIN = 0.35
BUILDING_RADIUS = 0.8  # of a building of scale 1, its ring included
MENU_CAMERA = 12.0
MENU_CAMERA_LIFT = MENU_CAMERA * 0.07  # the free band between the captions and PLAY sits low


def b(kind, x, y, scale=1.0):
    return {"kind": kind, "x": x, "y": y, "scale": scale}


# --- Stage designs -------------------------------------------------------------
# Teaching boards: one bot, few buildings, neutrals close to home.
FIRST_STEPS = [b("P", 0, -4.8, 1.3), b("B", 0, 4.8, 1.3), b("N", -2.1, -1.2, 1.0), b("N", 2.1, 1.2, 1.0),
               b("N", 0, 0.4, 0.9)]
TWO_LANES = [b("P", -1.6, -5.0, 1.2), b("B", 1.6, 5.0, 1.2), b("N", 1.9, -2.6, 1.0), b("N", -1.9, 2.6, 1.0),
             b("N", -2.2, -0.6, 0.9), b("N", 2.2, 0.6, 0.9), b("N", 0, 0, 1.2)]
CROSSROADS = [b("P", 0, -5.2, 1.3), b("B", 0, 5.2, 1.3), b("N", -2.6, -2.8, 0.9), b("N", 2.6, -2.8, 0.9),
              b("N", -2.6, 2.8, 0.9), b("N", 2.6, 2.8, 0.9), b("N", 0, 0, 1.5)]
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
FOUR_CORNERS = [b("P", -2.5, -5.0, 1.2), b("B", 2.5, -5.0, 1.1), b("B", -2.5, 5.0, 1.1), b("B", 2.5, 5.0, 1.1),
                b("T", 0, 0, 1.3), b("N", 0, -3.2, 0.9), b("N", 0, 3.2, 0.9), b("N", -2.6, 0, 0.9),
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
PINCER = [b("P", 0, -5.2, 1.3), b("B", -2.8, 3.4, 1.0), b("B", 2.8, 3.4, 1.0), b("B", 0, 5.6, 1.0),
          b("T", -1.6, -1.8, 1.0), b("T", 1.6, -1.8, 1.0), b("N", 0, 1.0, 1.2), b("N", -2.7, 0.4, 0.8),
          b("N", 2.7, 0.4, 0.8)]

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


def stage(design, index):
    y = index * STAGE_GAP
    wide_position, wide_size = wide_framing(design, y)
    return {"name": f"Stage{index + 1}", "transform": {"position": [0, y, 0]},
            "components": [{"type": "Stage", "_cameraSettings": {"Position": [0, y + STAGE_CAMERA_LIFT, -10],
                                                                  "Size": STAGE_CAMERA,
                                                                  "WidePosition": wide_position,
                                                                  "WideSize": wide_size}}],
            "children": [building(e, i) for i, e in enumerate(design)]}


def level(number, designs):
    # The menu frames the stage to play between the captions and the play button; the
    # view is written for the first stage and follows the played one.
    return {"name": f"Level{number:02d}",
            "components": [{"type": "LevelInfo", "_cameraFollowsStage": True,
                            "_cameraSettings": {"Position": [0, MENU_CAMERA_LIFT, -10], "Size": MENU_CAMERA}}],
            "children": [{"name": "LevelHolder", "children": [stage(d, i) for i, d in enumerate(designs)]}]}


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "content", "levels")
    for n, designs in enumerate(LEVELS, start=1):
        with open(os.path.join(root, f"level_{n:02d}.json"), "w") as f:
            json.dump(level(n, designs), f, indent=1)
            f.write("\n")
    catalogue = {"comment": "The campaign in play order, easiest first. After the last level the catalogue "
                            "cycles through the last repeatLast levels; the level count shown keeps growing.",
                 "levelRepeating": "Last", "levelNumRepeating": "Count", "repeatLast": 10, "debugEnabled": False,
                 "levels": [{"id": f"level_{n:02d}", "template": {"asset": f"level_{n:02d}.json"}}
                            for n in range(1, len(LEVELS) + 1)]}
    with open(os.path.join(root, "levels.json"), "w") as f:
        json.dump(catalogue, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
