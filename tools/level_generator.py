"""Candidate stage maps from a seed, with fair starts by symmetry.

A recipe says how many sides, neutral clusters and towers a stage has and whether it is a
big map; a seed picks the positions. Every start, neutral and tower is placed in one
fundamental part of the board and copied by the symmetry, so each side sees the same map:
  rot2   two sides, half-turn about the centre
  mirror two sides, mirrored across the middle line
  quad   four sides in the corners, mirrored both ways
The geometric rules (inside the board, spacing, scale, distance between starts) are checked
here; whether a stage plays well (no stalemate, no walk-over) is checked by playing it
(`tarvo-sim levels`, see make_levels.py --check).
"""
import math
import random

BUILDING_RADIUS = 0.8  # of a building of scale 1, its ring included
GAP = 0.45  # open ground between two rings, so paths pass
HALF_WIDTH = 3.1  # the portrait board, building centres inside
HALF_HEIGHT = 5.6
BIG_FACTOR = 1.3  # a big map is this much larger each way, seen by a wider camera
MIN_START_DISTANCE = 6.5  # between any two starts, board units (scaled on a big map)
START_SCALE = (1.1, 1.3)
NEUTRAL_SCALE = (0.8, 1.3)
TOWER_SCALE = (1.0, 1.2)
TRIES = 400

SIDES = {"rot2": 2, "mirror": 2, "quad": 4}


def orbit(symmetry, x, y):
    if symmetry == "rot2":
        return [(x, y), (-x, -y)]
    if symmetry == "mirror":
        return [(x, y), (x, -y)]
    return [(x, y), (-x, y), (x, -y), (-x, -y)]


class Recipe:
    def __init__(self, symmetry, clusters, towers, big=False, centre="N"):
        self.symmetry = symmetry
        self.clusters = clusters  # neutral clusters in the fundamental part, 1 to 3 buildings each
        self.towers = towers  # towers in the fundamental part (each copied by the symmetry)
        self.big = big
        self.centre = centre  # "N" or "T" on the centre, where the symmetry keeps it alone; None: nothing

    @property
    def sides(self):
        return SIDES[self.symmetry]

    def describe(self):
        big = " big" if self.big else ""
        return f"{self.symmetry}{big}, {self.clusters} clusters, {self.towers} towers, centre {self.centre}"


class Board:
    def __init__(self, recipe):
        self.recipe = recipe
        self.scale = BIG_FACTOR if recipe.big else 1.0
        self.entries = []

    def fits(self, x, y, scale):
        r = BUILDING_RADIUS * scale
        if abs(x) > HALF_WIDTH * self.scale - r * 0.4 or abs(y) > HALF_HEIGHT * self.scale - r * 0.4:
            return False
        for e in self.entries:
            # The ring's reach plus a gap, and never closer than the scales together (content rule).
            need = max(BUILDING_RADIUS * (scale + e["scale"]) + GAP, 1.05 * (scale + e["scale"]) + 0.1)
            if math.hypot(e["x"] - x, e["y"] - y) < need:
                return False
        return True

    def place_single(self, kind, x, y, scale):
        # A point the symmetry maps onto itself (the centre) holds one building.
        if not self.fits(x, y, scale):
            return False
        self.entries.append({"kind": kind, "x": x, "y": y, "scale": scale})
        return True

    def place(self, kind, x, y, scale):
        points = orbit(self.recipe.symmetry, x, y)
        # The copies must not touch each other either (a point near a mirror line).
        for i, (px, py) in enumerate(points):
            for qx, qy in points[:i]:
                if math.hypot(px - qx, py - qy) < 2 * BUILDING_RADIUS * scale + GAP:
                    return False
        if not all(self.fits(px, py, scale) for px, py in points):
            return False
        for i, (px, py) in enumerate(points):
            k = kind if kind != "S" else ("P" if i == 0 else "B")
            self.entries.append({"kind": k, "x": round(px, 2), "y": round(py, 2), "scale": round(scale, 2)})
        return True


def fundamental_point(rng, board):
    w, h = HALF_WIDTH * board.scale, HALF_HEIGHT * board.scale
    if board.recipe.symmetry == "quad":
        return rng.uniform(0, w), rng.uniform(-h, 0)
    return rng.uniform(-w, w), rng.uniform(-h, 0)


def place_starts(rng, board):
    w, h = HALF_WIDTH * board.scale, HALF_HEIGHT * board.scale
    for _ in range(TRIES):
        scale = rng.uniform(*START_SCALE)
        if board.recipe.symmetry == "quad":
            x, y = rng.uniform(0.55 * w, w), rng.uniform(-h, -0.6 * h)
        else:
            x, y = rng.uniform(-w, w), rng.uniform(-h, -0.75 * h)
        points = orbit(board.recipe.symmetry, x, y)
        spread = min(math.hypot(a[0] - b[0], a[1] - b[1]) for i, a in enumerate(points) for b in points[:i])
        if spread >= MIN_START_DISTANCE * board.scale * (0.55 if board.recipe.sides == 4 else 1.0) \
                and board.place("S", x, y, scale):
            return True
    return False


def place_cluster(rng, board):
    for _ in range(TRIES):
        cx, cy = fundamental_point(rng, board)
        size = rng.choice([1, 2, 2, 3])
        placed = 0
        for k in range(size):
            angle = rng.uniform(0, 2 * math.pi)
            reach = 0 if k == 0 else rng.uniform(1.6, 2.2)
            if board.place("N", cx + reach * math.cos(angle), cy + reach * math.sin(angle),
                           rng.uniform(*NEUTRAL_SCALE)):
                placed += 1
        if placed:
            return True
    return False


def place_tower(rng, board):
    for _ in range(TRIES):
        x, y = fundamental_point(rng, board)
        # Towers stand between the starts, not on a doorstep.
        if abs(y) < 0.6 * HALF_HEIGHT * board.scale and board.place("T", x, y, rng.uniform(*TOWER_SCALE)):
            return True
    return False


def generate(recipe, seed):
    """The entries of one stage (kind P/B/N/T, x, y, scale), or None when the seed fails a rule."""
    rng = random.Random(seed)
    board = Board(recipe)
    if not place_starts(rng, board):
        return None
    if recipe.centre:
        scale = rng.uniform(*(TOWER_SCALE if recipe.centre == "T" else (1.0, 1.4)))
        board.place_single(recipe.centre, 0.0, 0.0, round(scale, 2))  # the one spot every side shares
    for _ in range(recipe.towers):
        if not place_tower(rng, board):
            return None
    for _ in range(recipe.clusters):
        if not place_cluster(rng, board):
            return None
    if sum(e["kind"] == "N" for e in board.entries) < recipe.sides:
        return None
    return board.entries


# Syllables for level titles: two words, chosen by the level's seed.
FIRST_WORDS = ["Amber", "Ashen", "Bright", "Broken", "Cedar", "Cinder", "Copper", "Crimson", "Dusk", "Ember",
               "Flint", "Frost", "Golden", "Granite", "Hollow", "Iron", "Ivory", "Jade", "Lantern", "Marble",
               "Misty", "Moss", "Northern", "Oaken", "Pale", "Quiet", "Raven", "Red", "Rusty", "Salt", "Silver",
               "Slate", "Stone", "Sunny", "Thistle", "Twin", "Velvet", "Willow", "Windy", "Winter"]
SECOND_WORDS = ["Bay", "Bend", "Bridge", "Cliffs", "Coast", "Crossing", "Dale", "Delta", "Dunes", "Fields",
                "Ford", "Gate", "Glade", "Harbour", "Heath", "Hills", "Isle", "Keep", "Marsh", "Meadow",
                "Mesa", "Pass", "Peaks", "Plain", "Reach", "Ridge", "Shore", "Spire", "Steppe", "Vale"]


def title(seed, taken):
    rng = random.Random(seed * 7919 + 17)
    while True:
        name = f"{rng.choice(FIRST_WORDS)} {rng.choice(SECOND_WORDS)}"
        if name not in taken:
            taken.add(name)
            return name
