#!/usr/bin/env python3
"""Plots the ladder's win rates (the CSV of `tarvo-sim ladder --csv`) as a PNG, and
rewrites the table in docs/balance.md between its ladder-table markers.

  build/apps/tarvo-sim ladder --matches 200 --jobs 7 --csv > /tmp/ladder.csv
  tools/plot_ladder.py /tmp/ladder.csv

Python's standard library only: the PNG is written with zlib and struct.
"""
import argparse
import csv
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 640, 400
LEFT, RIGHT, TOP, BOTTOM = 70, 30, 30, 60
WHITE, GREY, LIGHT, BLACK = (255, 255, 255), (150, 150, 150), (225, 225, 225), (30, 30, 30)
BLUE, RED, GREEN = (40, 90, 200), (200, 60, 50), (40, 150, 70)
ROOT = os.path.join(os.path.dirname(__file__), "..")

# 3x5 glyphs for the axis labels.
GLYPHS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111", ".": "000000000000010", "-": "000000111000000",
}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[WHITE] * width for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.dot(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, thick=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x - thick // 2, y - thick // 2, x + thick // 2, y + thick // 2, colour)

    def text(self, x, y, text, colour, size=3):
        for ch in text:
            glyph = GLYPHS.get(ch)
            if glyph:
                for i, bit in enumerate(glyph):
                    if bit == "1":
                        gx, gy = x + (i % 3) * size, y + (i // 3) * size
                        self.rect(gx, gy, gx + size - 1, gy + size - 1, colour)
            x += 4 * size

    def png(self):
        raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in self.pixels)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def read_rows(path):
    with open(path) as f:
        rows = list(csv.DictReader(f))
    if not rows or "winRate" not in rows[0]:
        sys.exit(f"{path}: not the CSV of tarvo-sim ladder --csv")
    return rows


def plot(rows):
    canvas = Canvas(WIDTH, HEIGHT)
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM
    levels = len(rows)

    def px(level):
        return LEFT + round(plot_w * (level + 0.5) / levels)

    def py(rate):
        return TOP + round(plot_h * (1 - rate))

    for tenth in range(11):
        rate = tenth / 10
        canvas.line(LEFT, py(rate), WIDTH - RIGHT, py(rate), LIGHT)
        if tenth % 2 == 0:
            canvas.text(LEFT - 45, py(rate) - 7, f"{rate:.1f}", BLACK)
    for bound, colour in ((0.9, GREEN), (0.2, RED)):  # the curve starts above 0.9 and ends below 0.2
        for x in range(LEFT, WIDTH - RIGHT, 8):
            canvas.line(x, py(bound), x + 3, py(bound), colour)
    canvas.line(LEFT, TOP, LEFT, HEIGHT - BOTTOM, BLACK)
    canvas.line(LEFT, HEIGHT - BOTTOM, WIDTH - RIGHT, HEIGHT - BOTTOM, BLACK)
    points = []
    for i, row in enumerate(rows):
        x = px(i)
        low, high, rate = float(row["low95"]), float(row["high95"]), float(row["winRate"])
        canvas.line(x, py(low), x, py(high), GREY, 3)
        canvas.line(x - 8, py(low), x + 8, py(low), GREY, 3)
        canvas.line(x - 8, py(high), x + 8, py(high), GREY, 3)
        canvas.text(x - 5, HEIGHT - BOTTOM + 15, row["ladderLevel"], BLACK)
        points.append((x, py(rate)))
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        canvas.line(x0, y0, x1, y1, BLUE, 3)
    for x, y in points:
        canvas.rect(x - 5, y - 5, x + 5, y + 5, BLUE)
    return canvas.png()


def table(rows):
    lines = ["| ladder level | matches | wins | stalemates | win rate | 95 % interval |",
             "|---:|---:|---:|---:|---:|:---|"]
    for r in rows:
        lines.append(f"| {r['ladderLevel']} | {r['matches']} | {r['wins']} | {r['stalemates']} | {r['winRate']} | "
                     f"{r['low95']} – {r['high95']} |")
    return "\n".join(lines)


def rewrite_doc(doc, rows):
    begin, end = "<!-- ladder table -->", "<!-- /ladder table -->"
    with open(doc) as f:
        text = f.read()
    if begin not in text or end not in text:
        sys.exit(f"{doc}: the markers {begin} and {end} are missing")
    head, rest = text.split(begin, 1)
    _, tail = rest.split(end, 1)
    with open(doc, "w") as f:
        f.write(f"{head}{begin}\n{table(rows)}\n{end}{tail}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv", help="output of tarvo-sim ladder --csv")
    parser.add_argument("--png", default=os.path.join(ROOT, "docs", "balance_ladder.png"))
    parser.add_argument("--doc", default=os.path.join(ROOT, "docs", "balance.md"))
    args = parser.parse_args()
    rows = read_rows(args.csv)
    with open(args.png, "wb") as f:
        f.write(plot(rows))
    rewrite_doc(args.doc, rows)


if __name__ == "__main__":
    main()
