#!/usr/bin/env python3
"""Draws the resource icons under assets/Sprites/Resources as small PNGs.

No art is at hand, so each icon is a simple shape in the resource's colour: a coin for
gold, a cut gem for gems, a trophy cup for trophies, a flask for lab resources, and a
badge for the rest. Runs with the standard library only; the output is deterministic.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 64

# name -> (shape, (r, g, b))
ICONS = {
    "RookieBadge": ("badge", (210, 170, 120)),
    "GrenadierBadge": ("badge", (200, 90, 60)),
    "MedicBadge": ("badge", (230, 230, 240)),
    "SapperBadge": ("badge", (200, 160, 60)),
    "VeteranBadge": ("badge", (110, 130, 90)),
    "ScoutBadge": ("badge", (90, 170, 150)),
    "BotAvatar": ("star", (150, 150, 160)),
    "Avatar1": ("badge", (220, 90, 90)),
    "Avatar2": ("gem", (90, 200, 120)),
    "Avatar3": ("coin", (90, 140, 230)),
    "Avatar4": ("star", (230, 190, 70)),
    "Gold": ("coin", (242, 190, 48)),
    "Gem": ("gem", (64, 200, 235)),
    "SpecialReward": ("star", (250, 120, 200)),
    "Rating": ("star", (255, 215, 90)),
    "WeaponBlueprint": ("scroll", (90, 150, 235)),
    "TrophyGreen": ("cup", (90, 200, 100)), "TrophyGreen2": ("cup", (60, 160, 70)),
    "TrophyYellow": ("cup", (240, 210, 70)), "TrophyYellow2": ("cup", (200, 170, 40)),
    "TrophyRed": ("cup", (225, 80, 70)), "TrophyRed2": ("cup", (180, 50, 45)),
    "TrophyBlue": ("cup", (80, 130, 230)), "TrophyBlue2": ("cup", (50, 95, 190)),
    "Scrap": ("badge", (150, 150, 160)),
    "DefensiveParts": ("badge", (120, 140, 170)),
    "DNA": ("badge", (170, 90, 220)),
    "LabGreen": ("flask", (90, 210, 110)), "LabYellow": ("flask", (240, 215, 80)),
    "LabBlue": ("flask", (80, 150, 240)), "LabRed": ("flask", (230, 85, 80)),
    "MagicDust": ("star", (190, 140, 250)),
    "Wood": ("badge", (160, 110, 60)),
    "Crystal": ("gem", (170, 120, 250)),
    "Material": ("badge", (140, 120, 100)),
    "Herb": ("badge", (100, 180, 80)),
    "CommonUpgradeToken": ("coin", (170, 175, 180)),
    "RareUpgradeToken": ("coin", (80, 140, 235)),
    "MythicUpgradeToken": ("coin", (175, 90, 230)),
    "LegendaryUpgradeToken": ("coin", (245, 160, 40)),
    "CraftScroll": ("scroll", (220, 200, 150)),
    "TrainingManual": ("scroll", (120, 170, 90)),
    "TacticsManual": ("scroll", (90, 130, 210)),
    "MasterManual": ("scroll", (210, 90, 80)),
}


def inside(shape, x, y):
    """Coverage of the shape at (x, y) in [-1, 1] coordinates: 0 outside, 1 body, 2 detail."""
    r = math.hypot(x, y)
    if shape == "coin":
        if r > 0.9:
            return 0
        return 2 if 0.62 < r < 0.72 else 1
    if shape == "gem":
        if abs(x) + abs(y + 0.1) > 0.85 or y < -0.55:
            return 0
        return 2 if abs(y + 0.2) < 0.06 else 1
    if shape == "star":
        a = math.atan2(y, x)
        limit = 0.45 + 0.45 * (0.5 + 0.5 * math.cos(5 * (a - math.pi / 2)))
        return 1 if r < limit else 0
    if shape == "cup":
        if -0.55 < y < 0.05 and abs(x) < 0.6 - (y + 0.55) * 0.25:
            return 1
        if 0.05 <= y < 0.45 and abs(x) < 0.1:
            return 2
        if 0.45 <= y < 0.7 and abs(x) < 0.4:
            return 1
        return 0
    if shape == "flask":
        if -0.75 < y < -0.2 and abs(x) < 0.18:
            return 2
        if -0.2 <= y < 0.75 and abs(x) < 0.18 + (y + 0.2) * 0.6:
            return 1
        return 0
    if shape == "scroll":
        if abs(x) < 0.7 and abs(y) < 0.55:
            return 2 if abs(y) < 0.45 and abs(x) < 0.55 and int((y + 1) * 10) % 3 == 0 else 1
        return 0
    # badge: a rounded square
    dx, dy = max(abs(x) - 0.55, 0), max(abs(y) - 0.55, 0)
    if math.hypot(dx, dy) > 0.3:
        return 0
    return 2 if abs(x) < 0.25 and abs(y) < 0.25 else 1


def draw(shape, colour):
    rows = []
    dark = tuple(int(c * 0.6) for c in colour)
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            # 4x supersampling for soft edges
            cov, det = 0, 0
            for sy in range(2):
                for sx in range(2):
                    x = ((px + (sx + 0.5) / 2) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / 2) / SIZE) * 2
                    v = inside(shape, x, -y)
                    cov += v > 0
                    det += v == 2
            if cov == 0:
                row += bytes((0, 0, 0, 0))
                continue
            c = dark if det * 2 >= cov else colour
            shade = 1.0 - 0.25 * (py / SIZE)
            row += bytes((int(c[0] * shade), int(c[1] * shade), int(c[2] * shade), cov * 255 // 4))
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Sprites", "Resources")
    os.makedirs(out, exist_ok=True)
    for name, (shape, colour) in sorted(ICONS.items()):
        data = png(draw(shape, colour))
        for file_name in (name + ".png", name + "_small.png"):
            with open(os.path.join(out, file_name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
