#!/usr/bin/env python3
"""The campaign's level designer.

  levels.py generate            rebuild levels 11-300 from design.md into the content folder
  levels.py check               fail if the committed records differ from a fresh generation
  levels.py verify --orvane BIN [--attempts N] [--jobs J]
                                bot attempts per level; writes docs/campaign.md, its plot and
                                the winning seeds; fails if a level is never won or breaks the curve
  levels.py replay --orvane BIN [--every K]
                                replay the recorded winning seed of every K-th level

Levels 1-10 are hand-made: their text is copied from the committed file as it stands, so edits
to them survive a regeneration.
"""
import argparse
import concurrent.futures
import functools
import json
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LEVELS_FILE = os.path.join(ROOT, "content", "settings", "LevelSettings.json")
GAMEPLAY_FILE = os.path.join(ROOT, "content", "settings", "GamePlaySettings.json")
DESIGN_FILE = os.path.join(HERE, "design.md")
SEEDS_FILE = os.path.join(HERE, "winning_seeds.txt")
REPORT_FILE = os.path.join(ROOT, "docs", "campaign.md")
PLOT_FILE = os.path.join(ROOT, "docs", "campaign.png")
AUTHORED = 10  # replaced by the design table's "hand-made: N" line
LAST_LEVEL = 300

COLOURS = ["Blue", "Cyan", "Green", "Pink", "Purple", "Red"]
GIFT_BOXES = ["RedGiftBox", "BlueGiftBox", "GreenGiftBox", "CyanGiftBox", "PinkGiftBox", "PurpleGiftBox"]


class DesignError(Exception):
    pass


class Rng:
    """splitmix64: tiny, and the same on every Python, so a seed always lays out the same board."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]


def cell(sprite, secondary="Empty", stages=False, stage=0, counter=0):
    return {"spriteType": sprite, "secondarySpriteType": secondary, "hasStages": stages, "stage": stage,
            "remainingCounter": counter}


# Each content kind: the cell it lays out (given a colour and the rng) and the goal its items feed.
def make_cell(kind, rng, level_ctx):
    colour = COLOURS[rng.below(len(COLOURS))]
    if kind in COLOURS:
        return kind
    if kind == "Star":
        return "Star"
    if kind == "Ice1":
        return "Ice"
    if kind in ("Ice2", "Ice3"):
        return cell("Ice", colour, True, int(kind[-1]))
    if kind == "StarIce":
        return cell("StarWithIce", colour, True, 2)
    if kind == "Bubble":
        return "Bubble"
    if kind == "BubbleIce":
        return cell("BubbleWithIce", colour, True, 2)
    if kind == "Magnet":
        return cell("Magnet", colour)
    if kind == "MagnetIce":
        return cell("MagnetWithIce", colour)
    if kind == "Spell":
        return ["Spell", "HorizontalSpell", "VerticalSpell"][rng.below(3)]
    if kind == "GiftBox":
        box = level_ctx["giftBox"]
        return cell(box, box)
    if kind == "BalloonBomb":
        return cell("BalloonBomb", "Empty", False, 0, 9 + rng.below(4))
    if kind == "IceBomb":
        return cell("IceBomb", "Empty", False, 0, 9 + rng.below(4))
    if kind == "Panda":
        return cell("Panda", "Empty", True, 2 + rng.below(2))
    if kind == "Hat":
        return "Hat"
    if kind == "Music":
        return "MusicalPlayer"
    if kind == "Kite":
        return "Kite"
    if kind == "Diamond":
        return "Diamond"
    if kind == "IceMachine":
        return cell("IceMachine", "Empty", True, 2, 3 + rng.below(2))
    if kind == "Shell":
        return ["OpenShell", "CloseShell"][rng.below(2)]
    if kind == "JewelMachine":
        return "JewelMachine"
    if kind == "MilkShop":
        return "MilkShop"
    raise KeyError(kind)


CONTENT_KINDS = COLOURS + ["Star", "Ice1", "Ice2", "Ice3", "StarIce", "Bubble", "BubbleIce", "Magnet",
                           "MagnetIce", "Spell", "GiftBox", "BalloonBomb", "IceBomb", "Panda", "Hat", "Music",
                           "Kite", "Diamond", "IceMachine", "Shell", "JewelMachine", "MilkShop", "Stick", "Conveyor"]
# Kinds the level record lays out rather than a cell: blocker sticks and conveyor belts.
RECORD_KINDS = {"Stick", "Conveyor"}
# The goal each kind's items count towards.
FEEDS = {"Star": "Star", "StarIce": "Star", "Ice1": "Ice", "Ice2": "Ice", "Ice3": "Ice", "IceBomb": "Ice",
         "Bubble": "Bubble", "BubbleIce": "Bubble", "Magnet": "Magnet", "MagnetIce": "Magnet", "Panda": "Panda",
         "Hat": "Bird", "GiftBox": "GiftBox", "Diamond": "Diamond", "Shell": "OpenShell", "MilkShop": "MilkBottle"}
# Items a kind's cell yields towards its goal (a milk shop holds four bottles) and the cells it covers.
# An ice bomb cleared before it bursts leaves no ice, so it promises none: counted, it made a goal
# that only a burst could meet.
YIELD = {"MilkShop": 4, "IceBomb": 0}
FOOTPRINT = {"MilkShop": 4}
GOAL_KINDS = set(COLOURS) | {"Star", "Ice", "Bubble", "Magnet", "Panda", "Bird", "MusicalNode", "AllColourBlock",
                             "GiftBox", "RedGiftBox", "Diamond", "OpenShell", "ColouredJewel", "MilkBottle"}
GUIDE_SPRITE = {"Star": "Star", "Ice1": "Ice", "Ice2": "Ice", "StarIce": "StarWithIce", "Bubble": "Bubble",
                "BubbleIce": "BubbleWithIce", "Magnet": "Magnet", "MagnetIce": "MagnetWithIce", "Spell": "Spell",
                "GiftBox": "RedGiftBox", "BalloonBomb": "BalloonBomb", "IceBomb": "IceBomb", "Panda": "Panda",
                "Hat": "Hat", "Music": "MusicalPlayer", "Ice3": "Ice", "Kite": "Kite", "Diamond": "Diamond",
                "IceMachine": "IceMachine", "Shell": "OpenShell", "JewelMachine": "JewelMachine",
                "MilkShop": "MilkBottle", "Conveyor": "ConveyorRight"}
BOMBS = {"BalloonBomb", "IceBomb"}
# Collectibles: contents whose only point is the goal they feed.
COLLECTS = {k: g for k, g in FEEDS.items() if g != "Ice"}
COLLECTS.update({"Music": "MusicalNode", "JewelMachine": "ColouredJewel"})


def parse_range(text, row):
    m = re.fullmatch(r"(\d+)(?:-(\d+))?", text.strip())
    if not m:
        raise DesignError(f"{row}: '{text}' is not a number or a range a-b")
    a = int(m.group(1))
    return a, int(m.group(2)) if m.group(2) else a


def parse_design(path=DESIGN_FILE):
    seed = None
    rows = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    header = None
    for number, line in enumerate(lines, 1):
        m = re.fullmatch(r"hand-made:\s*(\d+)\s*", line)
        if m:
            global AUTHORED
            AUTHORED = int(m.group(1))
            continue
        m = re.fullmatch(r"seed:\s*(\d+)\s*", line)
        if m:
            seed = int(m.group(1))
            continue
        if not line.startswith("|"):
            continue
        cols = [c.strip() for c in line.strip().strip("|").split("|")]
        if header is None:
            header = cols
            continue
        if set(line) <= set("|-: "):
            continue
        if len(cols) != len(header):
            raise DesignError(f"design.md line {number}: {len(cols)} columns, the header has {len(header)}")
        rows.append(parse_row(dict(zip(header, cols)), f"{os.path.basename(path)} line {number} (levels {cols[0]})"))
    if seed is None:
        raise DesignError("design.md: no 'seed: N' line")
    expected = AUTHORED + 1
    for r in rows:
        if r["first"] != expected:
            raise DesignError(f"{r['where']}: starts at {r['first']}, the previous band ends at {expected - 1}")
        expected = r["last"] + 1
    if expected != LAST_LEVEL + 1:
        raise DesignError(f"design.md: the bands end at level {expected - 1}, the campaign at {LAST_LEVEL}")
    return seed, rows


def parse_row(c, where):
    r = {"where": where}
    r["first"], r["last"] = parse_range(c["levels"], where)
    if r["last"] < r["first"]:
        raise DesignError(f"{where}: the band ends before it starts")
    r["board"] = int(c["board"]) if c["board"].isdigit() else 0
    if not 5 <= r["board"] <= 12:
        raise DesignError(f"{where}: board '{c['board']}' is not a size from 5 to 12")
    r["moves"] = parse_range(c["moves"], where)
    if c["supply"] not in ("standard", "advanced"):
        raise DesignError(f"{where}: supply '{c['supply']}' is neither standard nor advanced")
    r["supply"] = c["supply"]
    r["contents"] = []
    for item in filter(None, (s.strip() for s in c["contents"].split(","))):
        m = re.fullmatch(r"(\w+)\*([\d-]+)", item)
        if not m:
            raise DesignError(f"{where}: content '{item}' is not Kind*count")
        if m.group(1) not in CONTENT_KINDS:
            raise DesignError(f"{where}: unknown content '{m.group(1)}'")
        r["contents"].append((m.group(1), parse_range(m.group(2), where)))
    r["goals"] = []
    for item in filter(None, (s.strip() for s in c["goals"].split(","))):
        m = re.fullmatch(r"(\w+):(all|[\d-]+)", item)
        if not m:
            raise DesignError(f"{where}: goal '{item}' is not Kind:count or Kind:all")
        kind = m.group(1)
        if kind not in GOAL_KINDS:
            raise DesignError(f"{where}: unknown goal '{kind}'")
        if kind == "RedGiftBox":
            kind = "GiftBox"
        fed = [k for k, _ in r["contents"] if FEEDS.get(k) == kind and YIELD.get(k, 1) > 0]
        if m.group(2) == "all":
            if not fed:
                raise DesignError(f"{where}: goal '{item}': no content of the band yields {kind}")
            r["goals"].append((kind, None))
        else:
            count = parse_range(m.group(2), where)
            if kind in FEEDS.values():
                most = sum(hi * YIELD.get(k, 1) for k, (lo, hi) in r["contents"] if FEEDS.get(k) == kind)
                if max(count) > most:
                    raise DesignError(f"{where}: goal '{item}' asks for more than the board holds ({most})")
            if kind == "ColouredJewel" and not any(k == "JewelMachine" for k, _ in r["contents"]):
                raise DesignError(f"{where}: goal '{item}': no jewel machine on the board")
            if kind == "MusicalNode" and not any(k == "Music" for k, _ in r["contents"]):
                raise DesignError(f"{where}: goal '{item}': no musical player on the board")
            r["goals"].append((kind, count))
    if not r["goals"]:
        raise DesignError(f"{where}: a level needs a goal")
    # A collectible with no goal of its kind is picked up for nothing: a player looks for the goal.
    # Ice and ice bombs are obstacles as well as goal items, so they may stand alone.
    goal_kinds = {kind for kind, _ in r["goals"]}
    for kind, _ in r["contents"]:
        wanted = COLLECTS.get(kind)
        if wanted and wanted not in goal_kinds:
            raise DesignError(f"{where}: content '{kind}' is collected for no goal (add a {wanted} goal)")
    bombs = c["bombs"]
    r["bombs"] = None
    if bombs != "-":
        m = re.fullmatch(r"(\w+)/(\d+)/(\d+)", bombs)
        if not m or m.group(1) not in BOMBS:
            raise DesignError(f"{where}: bombs '{bombs}' is not BalloonBomb|IceBomb/every/counter")
        r["bombs"] = (m.group(1), int(m.group(2)), int(m.group(3)))
    r["intro"] = False
    r["peaks"] = set()
    r["reliefs"] = set()
    for mark in c["marks"].split():
        if mark == "intro":
            r["intro"] = True
        elif mark.startswith("peak=") or mark.startswith("relief="):
            key, _, values = mark.partition("=")
            levels = {int(v) for v in values.split(",") if v.isdigit()}
            if not levels or any(not r["first"] <= v <= r["last"] for v in levels):
                raise DesignError(f"{where}: mark '{mark}' names a level outside the band")
            r["peaks" if key == "peak" else "reliefs"] |= levels
        else:
            raise DesignError(f"{where}: unknown mark '{mark}'")
    # Four rising levels need room: the prefilled board must leave space to play.
    most_cells = sum(hi * FOOTPRINT.get(k, 1) for k, (lo, hi) in r["contents"] if k not in RECORD_KINDS)
    if most_cells > r["board"] * r["board"] * 2 // 5:
        raise DesignError(f"{where}: {most_cells} content cells fill more than 40% of a {r['board']}x{r['board']} board")
    return r


def difficulty(level, row):
    """0 (easiest) to 1 (hardest): rises over the band, four levels up then one relief level."""
    if level in row["peaks"]:
        return 1.0
    i = level - row["first"]
    n = row["last"] - row["first"] + 1
    if level in row["reliefs"] or (i % 5 == 4):
        return 0.1
    ramp = i / max(1, n - 1)
    tooth = (i % 5) / 3.0
    return min(1.0, 0.5 * ramp + 0.5 * tooth)


def lerp(pair, t):
    lo, hi = pair
    return int(round(lo + (hi - lo) * t))


SHAPES_FILE = os.path.join(ROOT, "content", "settings", "BlockShapeTemplates.json")


@functools.cache
def piece_limits():
    """(lines, cells): the most lines one placement can complete (a piece h high and w wide
    completes at most h rows and w columns) and the most cells one piece brings."""
    with open(SHAPES_FILE, encoding="utf-8") as f:
        shapes = [t["shape"] for t in json.load(f)["templates"]]
    return (max(len(sh) + max(len(line) for line in sh) for sh in shapes),
            max(sum(line.count("X") for line in sh) for sh in shapes))


# Kinds whose every item must be hit on its own cell by a cleared line (or a helper below).
HIT_KINDS = {"Star", "StarIce", "Ice1", "Ice2", "Ice3", "Bubble", "BubbleIce", "Magnet", "MagnetIce", "Panda",
             "GiftBox", "Shell", "MilkShop"}
# Contents that clear cells without a full line: the lines' worth each can stand in for.
HELPER_LINES = {"Spell": 2, "HorizontalSpell": 1, "VerticalSpell": 1, "BalloonBomb": 3, "Kite": 1}


def min_line_cover(cells):
    """The fewest rows and columns that together cross every cell (a maximum matching of the
    rows-columns graph, by Koenig's theorem)."""
    edges = {}
    for r, c in cells:
        edges.setdefault(r, set()).add(c)
    match = {}

    def augment(r, seen):
        for c in edges[r]:
            if c not in seen:
                seen.add(c)
                if c not in match or augment(match[c], seen):
                    match[c] = r
                    return True
        return False

    return sum(1 for r in edges if augment(r, set()))


def cell_hits(cell_value, kind, goals):
    """How many line clears a laid-out cell can stand in for before it is gone (generous: a
    lower bound must never be too high)."""
    if kind == "MilkShop":
        return 4 * 4
    if kind in ("Hat", "Music"):
        return 1 + sum(g["target"] for g in goals)
    stage = cell_value.get("stage", 0) if isinstance(cell_value, dict) else 0
    return 2 + stage


def lower_bound(grid, kinds_at, goals, row, moves, conveyors, machines):
    """The fewest moves any play could win in, and the reason; a budget below it can never win."""
    size = len(grid)
    lines, cells = piece_limits()
    all_goals = {kind for kind, count in row["goals"] if count is None}
    # Items on a belt row travel along it, so only what stays put counts towards the cover.
    belt_rows = {b["PositionOnGrid"] for b in conveyors}
    needed = [(r, c) for (r, c), kind in kinds_at.items()
              if kind in HIT_KINDS and FEEDS.get(kind) in all_goals and r not in belt_rows and c not in machines]
    helpers = 0
    for (r, c), kind in kinds_at.items():
        value = grid[r][c]
        name = value if isinstance(value, str) else value["spriteType"]
        helpers += HELPER_LINES.get(name, 0)
    if row["bombs"] and row["bombs"][0] == "BalloonBomb":
        helpers += HELPER_LINES["BalloonBomb"] * (moves // row["bombs"][1] + 1)
    cover = min_line_cover(needed)
    reasons = [(1, "a level is won by moves")]
    if cover > helpers:
        reasons.append((-(-(cover - helpers) // lines),
                        f"{cover} lines cross the goal items, one placement completes {lines}"))
    # Every cell of those lines is filled when it clears: by a piece, or by what the level laid
    # out (which can serve as often as it survives clears). Helpers and machines fill or clear
    # cells on their own, so the count holds only without them.
    fillers = helpers or machines or (row["bombs"] is not None) or any(k == "IceMachine" for k in kinds_at.values())
    if cover and not fillers:
        laid = sum(cell_hits(grid[r][c], kind, goals) * FOOTPRINT.get(kind, 1) for (r, c), kind in kinds_at.items())
        to_fill = cover * size - cover * cover // 4 - laid
        if to_fill > 0:
            reasons.append((-(-to_fill // cells), f"{to_fill} cells to fill at {cells} a piece"))
    # Colour goals count the cells of lines; one placement clears at most this many.
    per_move = max(h * size + w * size - h * w for h in range(1, size + 1) for w in range(1, size + 1)
                   if h + w <= lines)
    for g in goals:
        if g["spriteType"] in COLOURS or g["spriteType"] == "AllColourBlock":
            reasons.append((-(-g["target"] // per_move), f"{g['target']} {g['spriteType']} cells at {per_move} a move"))
    return max(reasons, key=lambda br: br[0])


def footprint(kind, r, c):
    """The cells an item laid out at (r, c) covers: its own, or a milk shop's 2 x 2 from its top left."""
    if kind == "MilkShop":
        return [(r, c), (r, c + 1), (r + 1, c), (r + 1, c + 1)]
    return [(r, c)]


def build_level(level, row, seed, seen):
    rng = Rng(seed * 1000003 + level)
    t = difficulty(level, row)
    size = row["board"]
    ctx = {"giftBox": GIFT_BOXES[rng.below(len(GIFT_BOXES))]}
    moves = lerp(row["moves"], t)
    if level in row["peaks"]:
        moves = max(1, moves - 2)
    # Lay out the contents on shuffled cells, never filling a whole row or column.
    grid = [["Empty"] * size for _ in range(size)]
    row_fill = [0] * size
    col_fill = [0] * size
    cells = [(r, c) for r in range(size) for c in range(size)]
    rng.shuffle(cells)
    placed = {}
    intro_kinds = []
    sticks = []
    conveyors = []
    machines = []
    taken = set()
    kinds_at = {}

    def open_cell(r, c):
        return (r, c) not in taken and row_fill[r] < size - 1 and col_fill[c] < size - 1 and c not in machines

    def fits(kind, r, c):
        if not open_cell(r, c):
            return False
        if kind == "JewelMachine":
            return r == 0 and c in (0, size - 1)
        if kind == "Diamond":
            return r != size - 1
        if kind == "MilkShop":
            block = footprint(kind, r, c)
            return (r < size - 1 and c < size - 1 and not any(b in taken for b in block) and c + 1 not in machines
                    and row_fill[r] + 2 <= size - 1 and row_fill[r + 1] + 2 <= size - 1
                    and col_fill[c] + 2 <= size - 1 and col_fill[c + 1] + 2 <= size - 1)
        return True

    # Jewel machines go first: their columns must stay empty below them for the jewels they drop.
    contents = sorted(row["contents"], key=lambda kc: kc[0] != "JewelMachine")
    for kind, count in contents:
        n = lerp(count, t)
        if kind not in seen and kind not in COLOURS:
            intro_kinds.append(kind)
        if kind == "Stick":
            sticks += [make_stick(rng, size) for _ in range(n)]
            continue
        if kind == "Conveyor":
            conveyors += make_conveyors(rng, size, n)
            continue
        for _ in range(n):
            spot = None
            while cells:
                if not open_cell(*cells[-1]):
                    cells.pop()
                    continue
                # A kind's own rule (a jewel machine on the top row at an edge, its column always
                # full; a diamond above the bottom row it is collected on; a milk shop's 2 x 2)
                # passes a cell over, leaving it for the next kind.
                spot = next((i for i in range(len(cells) - 1, -1, -1) if fits(kind, *cells[i])), None)
                break
            if spot is None:
                raise DesignError(f"{row['where']}: level {level}: no room for {kind}")
            r, c = cells.pop(spot)
            if kind == "JewelMachine":
                machines.append(c)
            grid[r][c] = make_cell(kind, rng, ctx)
            kinds_at[(r, c)] = kind
            for br, bc in footprint(kind, r, c):
                taken.add((br, bc))
                row_fill[br] += 1
                col_fill[bc] += 1
            placed[kind] = placed.get(kind, 0) + 1
    goals = []
    for kind, count in row["goals"]:
        name = ctx["giftBox"] if kind == "GiftBox" else kind
        if count is None and kind == "ColouredJewel":
            raise DesignError(f"{row['where']}: ColouredJewel needs a count, the machines make them")
        if count is None:
            target = sum(v * YIELD.get(k, 1) for k, v in placed.items() if FEEDS.get(k) == kind)
        else:
            target = lerp(count, t)
        goals.append({"spriteType": name, "target": target})
    guide = {"enabled": False, "guideSprite": "Empty", "guideMessage": ""}
    # A guide names a cell picture: blocker sticks have none, so their band opens without one. A belt's
    # guide shows the right-running belt, whichever way the level's belts run, and lifts every belt cell.
    guided = [k for k in intro_kinds if k in GUIDE_SPRITE]
    if row["intro"] and level == row["first"] and guided:
        kind = guided[0]
        sprite = GUIDE_SPRITE[kind].replace("RedGiftBox", ctx["giftBox"])
        guide = {"enabled": True, "guideSprite": sprite, "guideMessage": sprite + "Guide"}
    bomb_type, every, counter = row["bombs"] or ("BalloonBomb", 0, 0)
    bound, why = lower_bound(grid, kinds_at, goals, row, moves, conveyors, machines)
    if moves < bound:
        raise DesignError(f"{row['where']}: level {level}: a budget of {moves} moves is below the shortest "
                          f"solution ({bound} moves at least: {why})")
    return {
        "level": level, "board": size, "moves": moves, "supply": row["supply"], "goals": goals, "grid": grid,
        "guide": guide, "allowBombs": row["bombs"] is not None, "bombType": bomb_type, "every": every,
        "counter": counter, "new": intro_kinds, "sticks": sticks, "conveyors": conveyors,
        "jewelMachine": bool(machines), "bound": bound,
    }


def make_stick(rng, size):
    """A wall of 2 or 3 segments inside the board (never on its outer border)."""
    length = 2 + rng.below(2)
    vertical = rng.below(2) == 0
    if vertical:  # between columns c and c + 1, going down from row r
        r, c = rng.below(size - length + 1), rng.below(size - 1)
    else:  # on the upper border of row r, going right from column c
        r, c = 1 + rng.below(size - 1), rng.below(size - length + 1)
    return {"onVertical": vertical, "onHorrizontal": not vertical, "length": length,
            "startingPosition": [r, c]}


def make_conveyors(rng, size, n):
    """n one-lane belts along whole rows, on different rows, in either direction."""
    rows = list(range(1, size - 1))
    rng.shuffle(rows)
    return [{"onRow": True, "onColoum": False, "reverse": rng.below(2) == 1, "conveyorWidth": 1,
             "PositionOnGrid": r} for r in sorted(rows[:n])]


def check_introductions(levels):
    """A content kind first shows up alone, in a level of its own, before it is mixed with others."""
    seen = set()
    for lv in levels:
        new = lv["new"]
        others = {k for k in lv["kinds"] if k not in COLOURS and k not in new}
        if len(new) > 1 or (new and others and not all(k in BOMBS for k in new)):
            raise DesignError(f"level {lv['level']}: introduces {', '.join(new)} while also showing "
                              f"{', '.join(sorted(others)) or 'another new kind'}")
        seen |= set(new)


def design_levels(path=DESIGN_FILE):
    seed, rows = parse_design(path)
    seen = set()
    out = []
    for row in rows:
        for level in range(row["first"], row["last"] + 1):
            lv = build_level(level, row, seed, seen)
            lv["kinds"] = [k for k, _ in row["contents"]]
            seen |= set(lv["kinds"])
            out.append(lv)
    check_introductions(out)
    return out


def j(value):
    return json.dumps(value, ensure_ascii=False)


def cell_text(c):
    return j(c)


def level_text(lv):
    """One record in the committed file's layout (small records on one line)."""
    size = lv["board"]
    ind = "      "
    adv = lv["supply"] == "advanced"
    out = []
    out.append("    {")
    out.append(f'{ind}"Mode": {{')
    out.append(f'{ind}  "GameMode": "Level",')
    out.append(f'{ind}  "GameModeSettings": {{')
    settings = [
        ("modeEnabled", True), ("boardSize", f"BoardSize_{size}X{size}"), ("blockSize", 0), ("blockSpace", 0),
        ("maxMoves", lv["moves"]), ("standardShapeAllowed", not adv), ("advancedShapeAllowed", adv),
        ("pickShapeColorsFromThisLevel", False), ("pickShapeFromThisLevel", False), ("allowRotation", False),
        ("alwaysKeepFilled", False), ("shapeInactiveSize", 0.5), ("shapeDragPositionOffset", 1.0),
        ("allowRescueGame", True), ("saveProgress", False),
    ]
    for i, (k, v) in enumerate(settings):
        out.append(f'{ind}    {j(k)}: {j(v)}' + ("," if i + 1 < len(settings) else ""))
    out.append(f"{ind}  }}")
    out.append(f"{ind}}},")
    out.append(f'{ind}"SpecialBlockShape": [')
    out.append(f'{ind}  {{"allowSpecialBlockShape": false, "probability": 0, "spriteType": "Empty"}}')
    out.append(f"{ind}],")
    out.append(f'{ind}"ConveyorBelts": {{')
    out.append(f'{ind}  "enabled": {j(bool(lv["conveyors"]))},')
    out.append(f'{ind}  "CircularConveyor": {{')
    out.append(f'{ind}    "enabled": false,')
    out.append(f'{ind}    "length": 0,')
    out.append(f'{ind}    "height": 0,')
    out.append(f'{ind}    "startPosition": [0, 0]')
    out.append(f"{ind}  }},")
    out.append(f'{ind}  "LinearConveyor": {{')
    out.append(f'{ind}    "enabled": {j(bool(lv["conveyors"]))},')
    out.append(f'{ind}    "Locations": {j(lv["conveyors"])}')
    out.append(f"{ind}  }},")
    out.append(f'{ind}  "SingleBlockConveyor": {{')
    out.append(f'{ind}    "enabled": false,')
    out.append(f'{ind}    "blockConveyors": []')
    out.append(f"{ind}  }}")
    out.append(f"{ind}}},")
    out.append(f'{ind}"spriteInfo": [],')
    out.append(f'{ind}"standardBlockShapesInfo": [],')
    out.append(f'{ind}"advancedBlockShapesInfo": [],')
    out.append(f'{ind}"FixedBlockShape": [],')
    out.append(f'{ind}"Goal": [')
    for i, g in enumerate(lv["goals"]):
        out.append(f"{ind}  {j(g)}" + ("," if i + 1 < len(lv["goals"]) else ""))
    out.append(f"{ind}],")
    if lv["jewelMachine"]:
        out.append(f'{ind}"JewelMachine": {{"enabled": true, "counter": 5, "GemsToSpwan": 3}},')
    else:
        out.append(f'{ind}"JewelMachine": {{"enabled": false, "counter": 0, "GemsToSpwan": 0}},')
    out.append(f'{ind}"BlockerStick": {{')
    out.append(f'{ind}  "enabled": {j(bool(lv["sticks"]))},')
    out.append(f'{ind}  "Stick": {j(lv["sticks"])}')
    out.append(f"{ind}}},")
    out.append(f'{ind}"allowBombs": {j(lv["allowBombs"])},')
    out.append(f'{ind}"BombType": {j(lv["bombType"])},')
    out.append(f'{ind}"remainingcounter": {lv["counter"]},')
    out.append(f'{ind}"addBombAfterMoves": {lv["every"]},')
    out.append(f'{ind}"guide": {j(lv["guide"])},')
    out.append(f'{ind}"rows": [')
    for r, cells in enumerate(lv["grid"]):
        out.append(f"{ind}  {{")
        out.append(f'{ind}    "coloum": [' + ", ".join(cell_text(c) for c in cells) + "]")
        out.append(f"{ind}  }}" + ("," if r + 1 < size else ""))
    out.append(f"{ind}]")
    out.append("    }")
    return "\n".join(out)


def split_levels(text):
    """The text of each element of the file's Levels array, exactly as written."""
    start = text.index('"Levels"')
    start = text.index("[", start) + 1
    items, depth, in_str, esc, begin = [], 0, False, False, None
    for i in range(start, len(text)):
        ch = text[i]
        if in_str:
            if esc:
                esc = False
            elif ch == "\\":
                esc = True
            elif ch == '"':
                in_str = False
            continue
        if ch == '"':
            in_str = True
        elif ch in "{[":
            if depth == 0:
                begin = i
            depth += 1
        elif ch in "}]":
            if depth == 0:
                return items
            depth -= 1
            if depth == 0:
                items.append(text[begin:i + 1])
    raise DesignError("LevelSettings.json: the Levels array never closes")


def render_files():
    with open(LEVELS_FILE, encoding="utf-8") as f:
        current = f.read()
    authored = split_levels(current)
    if len(authored) < AUTHORED:
        raise DesignError(f"LevelSettings.json holds {len(authored)} levels, fewer than the {AUTHORED} authored ones")
    levels = design_levels()
    body = ",\n".join(["    " + t for t in authored[:AUTHORED]] + [level_text(lv) for lv in levels])
    levels_text = '{\n  "Levels": [\n' + body + "\n  ]\n}\n"
    with open(GAMEPLAY_FILE, encoding="utf-8") as f:
        gameplay = f.read()
    order = ", ".join(str(n) for n in range(1, LAST_LEVEL + 1))
    gameplay_text, n = re.subn(r'"levelToLoadInfo": \[[^\]]*\]', f'"levelToLoadInfo": [{order}]', gameplay)
    if n != 1:
        raise DesignError("GamePlaySettings.json: no single levelToLoadInfo array to rewrite")
    return {LEVELS_FILE: levels_text, GAMEPLAY_FILE: gameplay_text}, levels


def cmd_generate(_args):
    files, levels = render_files()
    for path, text in files.items():
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(levels)} generated levels ({AUTHORED + 1}-{LAST_LEVEL})")
    return 0


def cmd_check(_args):
    files, _ = render_files()
    stale = []
    for path, text in files.items():
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                stale.append(os.path.relpath(path, ROOT))
    if stale:
        print("out of date with tools/levels/design.md (run tools/levels/levels.py generate): " + ", ".join(stale))
        return 1
    print("campaign records match the design table")
    return 0


def play(orvane, level, seed):
    # One game takes well under a second idle; the limit only catches a game that never ends,
    # however loaded the machine is (a sanitizer build at load 45 ran 20 times slower).
    command = [orvane, "--headless", "--bot", "1", "--mode", "Level", "--level", str(level), "--seed", str(seed)]
    try:
        out = subprocess.run(command, capture_output=True, text=True, timeout=900)
    except subprocess.TimeoutExpired:
        raise RuntimeError(f"level {level} seed {seed}: the bot's game did not end within 900 s")
    for line in out.stdout.splitlines():
        if line.startswith("{") and '"game"' in line:
            game = json.loads(line)
            return bool(game.get("won")), int(game.get("placements", 0))
    raise RuntimeError(f"level {level} seed {seed}: no game line from the bot: {out.stdout[-300:]}{out.stderr[-300:]}")


def cmd_verify(args):
    levels = design_levels()
    budgets = {lv["level"]: lv["moves"] for lv in levels}
    with open(LEVELS_FILE, encoding="utf-8") as f:
        data = json.load(f)
    for n in range(1, AUTHORED + 1):
        budgets[n] = data["Levels"][n - 1]["Mode"]["GameModeSettings"]["maxMoves"]
    numbers = list(range(1, LAST_LEVEL + 1))
    seeds = list(range(1, args.attempts + 1))
    began = time.time()
    results = {n: [] for n in numbers}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(play, args.orvane, n, s): (n, s) for n in numbers for s in seeds}
        for fut in concurrent.futures.as_completed(futures):
            n, s = futures[fut]
            won, moves = fut.result()
            results[n].append((s, won, moves))
    elapsed = time.time() - began
    rate, used, winning, best = {}, {}, {}, {}
    for n in numbers:
        games = sorted(results[n])
        rate[n] = 100.0 * sum(1 for _, w, _ in games if w) / len(games)
        used[n] = sum(m for _, _, m in games) / len(games) / max(1, budgets[n])
        winning[n] = next((s for s, w, _ in games if w), None)
        # The fewest moves a win took: the shortest solution is at most that.
        best[n] = min((min(m, budgets[n]) for _, w, m in games if w), default=None)
    failures = [n for n in numbers if winning[n] is None]
    tight = [n for n in numbers if best[n] is not None and best[n] >= budgets[n]]
    breaks = curve_breaks(rate, parse_design()[1])
    with open(SEEDS_FILE, "w", encoding="utf-8") as f:
        f.write("# level winning-seed (orvane --headless --bot 1 --mode Level --level L --seed S wins)\n")
        for n in numbers:
            if winning[n] is not None:
                f.write(f"{n} {winning[n]}\n")
    write_report(levels, rate, used, best, elapsed, args)
    print(f"verified {len(numbers)} levels x {args.attempts} attempts in {elapsed:.0f} s")
    for n in tight:
        print(f"level {n}: no win used fewer than its {budgets[n]} moves: the budget is the shortest "
              f"solution found, with no room to spare")
    for n in failures:
        print(f"level {n}: never won in {args.attempts} attempts: its budget is below the shortest solution "
              f"found (" + ("hand-made" if n <= AUTHORED else band_of(n)["where"]) + ")")
    for n, r, trend in breaks:
        print(f"level {n} ({band_of(n)['where']}): win rate {r:.0f}% is more than 30 points under its "
              f"band's trend ({trend:.0f}% at its difficulty) and the table does not mark it a peak")
    # The hand-made levels are reported, but their authors own them; the generated ones must win.
    return 1 if any(n > AUTHORED for n in failures) or breaks else 0


def trend_line(points):
    """The least-squares line through (difficulty, win rate) points, as a function of difficulty."""
    n = len(points)
    mean_t = sum(t for t, _ in points) / n
    mean_r = sum(r for _, r in points) / n
    spread = sum((t - mean_t) ** 2 for t, _ in points)
    slope = sum((t - mean_t) * (r - mean_r) for t, r in points) / spread if spread else 0.0
    return lambda t: mean_r + slope * (t - mean_t)


def curve_breaks(rate, rows):
    """Levels more than 30 points of win rate under their band's trend, and not marked peaks: the
    trend is the line the band's other unmarked levels draw against the difficulty the table gave
    them, so the saw-tooth's planned rises and reliefs are the trend, not breaks."""
    breaks = []
    for row in rows:
        span = [n for n in range(row["first"], row["last"] + 1) if n in rate]
        plain = [n for n in span if n not in row["peaks"]]
        for n in plain:
            others = [(difficulty(m, row), rate[m]) for m in plain if m != n]
            if len(others) < 2:
                continue
            trend = min(100.0, max(0.0, trend_line(others)(difficulty(n, row))))
            if rate[n] < trend - 30:
                breaks.append((n, rate[n], trend))
    return breaks


_BANDS = None


def band_of(level):
    global _BANDS
    if _BANDS is None:
        _BANDS = parse_design()[1]
    return next(r for r in _BANDS if r["first"] <= level <= r["last"])


def write_png(path, width, height, pixels):
    """An 8-bit RGB PNG; pixels is a bytearray of rows, three bytes a pixel."""
    import struct
    import zlib

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    stride = width * 3
    raw = b"".join(b"\0" + bytes(pixels[y * stride:(y + 1) * stride]) for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_plot(numbers, rates, used):
    """Win rate (blue) and moves used / budget (orange) per level, 0-100%; grid every 25% and 50 levels."""
    w, h, margin = 1220, 420, 10
    px = bytearray(b"\xff" * (w * h * 3))

    def put(x, y, colour):
        if 0 <= x < w and 0 <= y < h:
            i = (y * w + x) * 3
            px[i:i + 3] = bytes(colour)

    def to_xy(level, value):
        return (margin + (level - 1) * 4, h - margin - int(round(value * (h - 2 * margin) / 100.0)))

    for v in range(0, 101, 25):
        for x in range(margin, w - margin):
            put(x, to_xy(1, v)[1], (215, 215, 215))
    for level in range(0, LAST_LEVEL + 1, 50):
        for y in range(margin, h - margin):
            put(to_xy(max(1, level), 0)[0], y, (215, 215, 215))
    for series, colour in ((used, (255, 127, 14)), (rates, (31, 119, 180))):
        for k in range(len(numbers) - 1):
            (x0, y0), (x1, y1) = to_xy(numbers[k], series[k]), to_xy(numbers[k + 1], series[k + 1])
            steps = max(abs(x1 - x0), abs(y1 - y0), 1)
            for s in range(steps + 1):
                x = x0 + (x1 - x0) * s // steps
                y = y0 + (y1 - y0) * s // steps
                put(x, y, colour)
                put(x, y + 1, colour)
    write_png(PLOT_FILE, w, h, px)


def write_report(levels, rate, used, best, elapsed, args):
    os.makedirs(os.path.dirname(REPORT_FILE), exist_ok=True)
    numbers = sorted(rate)
    write_plot(numbers, [rate[n] for n in numbers], [min(100.0, 100 * used[n]) for n in numbers])
    plot = True
    lines = ["# Campaign difficulty", "",
             "Generated by `tools/levels/levels.py verify` from `tools/levels/design.md`; do not edit by hand.", "",
             f"Each level played {args.attempts} times by the bot (`orvane --headless --bot 1 --mode Level "
             f"--level L --seed S`, seeds 1-{args.attempts}); {len(numbers) * args.attempts} games in "
             f"{elapsed:.0f} s on {args.jobs} processes.", ""]
    if plot:
        lines += ["![win rate and moves used per level](campaign.png)", "",
                  "Blue: win rate; orange: mean moves used / budget (both 0-100%, grid every 25%). "
                  "Vertical grid lines every 50 levels.", ""]
    by_level = {lv["level"]: lv for lv in levels}

    def spread(values):
        values = [v for v in values if v is not None]
        if not values:
            return "-"
        return f"{min(values)}" if min(values) == max(values) else f"{min(values)}-{max(values)}"

    # Each band in turn (found at its first level), from band_of's parsed design table.
    bands = [band_of(n) for n in range(AUTHORED + 1, LAST_LEVEL + 1) if band_of(n)["first"] == n]
    lines += ["## Win rate per band", "",
              "Budget: the bands' move budgets; bound: the fewest moves any play could win in (the "
              "table is rejected when a budget is below it); best win: the fewest moves a bot win took.", "",
              "| levels | board | min | mean | max | budget | bound | best win |", "|---|---|---|---|---|---|---|---|",
              f"| 1-{AUTHORED} (hand-made) | - | {min(rate[n] for n in range(1, AUTHORED + 1)):.0f}% | "
              f"{sum(rate[n] for n in range(1, AUTHORED + 1)) / AUTHORED:.0f}% | "
              f"{max(rate[n] for n in range(1, AUTHORED + 1)):.0f}% | - | - | "
              f"{spread(best[n] for n in range(1, AUTHORED + 1))} |"]
    for band in bands:
        span = range(band["first"], band["last"] + 1)
        rs = [rate[n] for n in span]
        lines.append(f"| {band['first']}-{band['last']} | {band['board']}x{band['board']} | {min(rs):.0f}% | "
                     f"{sum(rs) / len(rs):.0f}% | {max(rs):.0f}% | {spread(by_level[n]['moves'] for n in span)} | "
                     f"{spread(by_level[n]['bound'] for n in span)} | {spread(best[n] for n in span)} |")
    # The saw-tooth as played: the levels at each tooth's foot (a band's first level and its reliefs)
    # against its tops (the hardest quarter of the difficulty).
    foot, tops = [], []
    for band in bands:
        for n in range(band["first"], band["last"] + 1):
            t = difficulty(n, band)
            if t <= 0.1:
                foot.append(rate[n])
            elif t >= 0.75:
                tops.append(rate[n])
    if foot and tops:
        lines += ["", f"Saw-tooth: the {len(foot)} levels at a tooth's foot (a band's first level and its reliefs) "
                      f"are won {sum(foot) / len(foot):.0f}% of the time on average, the {len(tops)} at its tops "
                      f"(peaks included) {sum(tops) / len(tops):.0f}%."]
    lines += ["", "## Where each content first appears", "", "| level | content | guide |", "|---|---|---|"]
    for lv in levels:
        for kind in lv["new"]:
            guide = lv["guide"]["guideSprite"] if lv["guide"]["enabled"] else "-"
            lines.append(f"| {lv['level']} | {kind} | {guide} |")
    lines += ["", "A guide's picture is a cell picture: blocker sticks lie between cells and have none, so the "
              "band that brings them opens without a guide."]
    with open(REPORT_FILE, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def cmd_replay(args):
    pairs = []
    with open(SEEDS_FILE, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                level, seed = map(int, line.split())
                pairs.append((level, seed))
    sample = pairs[::args.every]
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for (level, seed), (won, _) in zip(sample, pool.map(lambda p: play(args.orvane, *p), sample)):
            if not won:
                failed.append((level, seed))
    for level, seed in failed:
        print(f"level {level}: the recorded winning seed {seed} no longer wins")
    print(f"replayed {len(sample)} levels, {len(sample) - len(failed)} won")
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    sub.add_parser("generate")
    sub.add_parser("check")
    for name in ("verify", "replay"):
        p = sub.add_parser(name)
        p.add_argument("--orvane", required=True)
        p.add_argument("--jobs", type=int, default=6)
        if name == "verify":
            p.add_argument("--attempts", type=int, default=20)
        else:
            p.add_argument("--every", type=int, default=1)
    args = parser.parse_args()
    try:
        return {"generate": cmd_generate, "check": cmd_check, "verify": cmd_verify, "replay": cmd_replay}[
            args.command](args)
    except DesignError as e:
        print(f"levels: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())
