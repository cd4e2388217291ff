#!/usr/bin/env python3
"""The level designer's checks on bad design rows and its layout rules, on tiny tables."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levels  # noqa: E402

COLUMNS = ["levels", "board", "moves", "supply", "goals", "contents", "bombs", "marks"]


def row(**over):
    base = {"levels": "12-20", "board": "8", "moves": "40-30", "supply": "standard", "goals": "Star:all",
            "contents": "Star*3-5", "bombs": "-", "marks": ""}
    base.update(over)
    return base


def table(*rows):
    lines = ["hand-made: 11", "seed: 7", "", "| " + " | ".join(COLUMNS) + " |",
             "|" + "---|" * len(COLUMNS)]
    lines += ["| " + " | ".join(r[c] for c in COLUMNS) + " |" for r in rows]
    return "\n".join(lines) + "\n"


class BadRows(unittest.TestCase):
    def test_rows_the_tool_rejects(self):
        cases = [
            (row(contents="Star*3, Lava*2"), "unknown content 'Lava'"),
            (row(goals="Gold:3"), "unknown goal 'Gold'"),
            (row(goals="Star:9", contents="Star*2-4"), "asks for more than the board holds (4)"),
            (row(goals="MilkBottle:9", contents="MilkShop*1-2"), "asks for more than the board holds (8)"),
            (row(goals="ColouredJewel:3", contents="Star*2"), "no jewel machine on the board"),
            (row(goals="MusicalNode:3", contents="Star*2"), "no musical player on the board"),
            (row(goals="Bubble:all", contents="Star*2"), "no content of the band yields Bubble"),
            (row(board="5", goals="MilkBottle:all", contents="MilkShop*3"), "fill more than 40%"),
            (row(contents="Star*3, GiftBox*1"), "content 'GiftBox' is collected for no goal"),
            # A defused ice bomb leaves no ice: alone it cannot feed an ice goal.
            (row(goals="Ice:all", contents="IceBomb*1"), "no content of the band yields Ice"),
        ]
        for columns, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(levels.DesignError) as caught:
                    levels.parse_row(columns, "design.md line 9 (levels 12-20)")
                self.assertIn(message, str(caught.exception))
                self.assertIn("line 9 (levels 12-20)", str(caught.exception))


class ShortestSolution(unittest.TestCase):
    def test_line_cover(self):
        cases = [
            ([], 0),
            ([(2, 3)], 1),
            ([(0, 0), (0, 1), (0, 2), (1, 0), (2, 0)], 2),  # row 0 and column 0
            ([(i, i) for i in range(6)], 6),  # a diagonal needs a line per item
            ([(r, c) for r in (1, 4) for c in range(6)], 2),  # two whole rows
        ]
        for cells, lines in cases:
            with self.subTest(cells=cells):
                self.assertEqual(levels.min_line_cover(cells), lines)

    def diagonal(self, moves):
        """Six stars on a 6 x 6 diagonal: six lines, 6 x 6 - 9 cells of them, 12 laid out."""
        r = levels.parse_row(row(board="6", moves=str(moves), contents="Star*6"), "t")
        grid = [["Star" if i == j else "Empty" for j in range(6)] for i in range(6)]
        kinds = {(i, i): "Star" for i in range(6)}
        return levels.lower_bound(grid, kinds, [{"spriteType": "Star", "target": 6}], r, moves, [], [])

    def test_bound_counts_the_cells_to_fill(self):
        bound, why = self.diagonal(10)
        self.assertEqual(bound, 2)  # 15 cells to fill, 9 at most a piece
        self.assertIn("cells to fill", why)

    def test_helpers_lift_the_fill_count(self):
        # A spell clears lines nobody filled: only the line count still holds.
        r = levels.parse_row(row(board="6", moves="10", contents="Star*6, Spell*1"), "t")
        grid = [["Star" if i == j else "Empty" for j in range(6)] for i in range(6)]
        grid[0][5] = "Spell"
        kinds = {(i, i): "Star" for i in range(6)}
        kinds[(0, 5)] = "Spell"
        bound, _ = levels.lower_bound(grid, kinds, [{"spriteType": "Star", "target": 6}], r, 10, [], [])
        self.assertEqual(bound, 1)

    def test_a_table_with_a_budget_below_the_bound_is_rejected_naming_its_row(self):
        ok = row(levels="12-150", board="9")
        short = row(levels="151-300", board="12", moves="4", contents="Star*20")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "design.md")
            with open(path, "w", encoding="utf-8") as f:
                f.write(table(ok, short))
            with self.assertRaises(levels.DesignError) as caught:
                levels.design_levels(path)
        message = str(caught.exception)
        self.assertIn("design.md line 7 (levels 151-300)", message)
        self.assertIn("level 151: a budget of 4 moves is below the shortest solution", message)


class Curve(unittest.TestCase):
    # Levels 12-17: difficulty 0, .27, .53, .8, relief .1, 0 (the saw-tooth starts again).
    BAND = levels.parse_row(row(levels="12-17", marks="peak=15"), "t")

    def breaks(self, rates, band=BAND):
        return [n for n, _, _ in levels.curve_breaks(dict(zip(range(12, 18), rates)), [band])]

    def test_a_level_far_under_its_bands_trend_breaks_the_curve_unless_marked_a_peak(self):
        unmarked = levels.parse_row(row(levels="12-17"), "t")
        cases = [
            ("a saw-tooth that falls with difficulty and rises at the relief", [100, 90, 75, 60, 95, 100], []),
            ("the easiest level, alone at its point of the tooth, far under the rest", [20, 90, 80, 75, 95, 100],
             [12]),
            ("a dip of 20 points is noise", [100, 90, 65, 75, 95, 100], []),
            ("a relief level as hard as the hardest", [100, 95, 90, 85, 40, 100], [16]),
        ]
        for name, rates, broken in cases:
            with self.subTest(name):
                self.assertEqual(self.breaks(rates, unmarked), broken)
        # Level 15 far under the trend: a break, unless the table marks it a peak.
        self.assertEqual(self.breaks([100, 95, 90, 30, 95, 100], unmarked), [15])
        self.assertEqual(self.breaks([100, 95, 90, 30, 95, 100]), [])


class Layout(unittest.TestCase):
    def test_machines_shops_and_diamonds_keep_their_places(self):
        band = levels.parse_row(row(levels="12-31", board="8",
                                    goals="MilkBottle:all, ColouredJewel:3, Diamond:all, Star:all",
                                    contents="JewelMachine*2, MilkShop*2, Diamond*3, Star*4"), "t")
        for level in range(12, 32):
            lv = levels.build_level(level, band, 5, set())
            grid, size = lv["grid"], 8
            name = [[c if isinstance(c, str) else c["spriteType"] for c in line] for line in grid]
            machines = [c for c in range(size) if name[0][c] == "JewelMachine"]
            self.assertEqual(len(machines), 2)
            for c in machines:  # at an edge, over a column that starts empty
                self.assertIn(c, (0, size - 1))
                self.assertTrue(all(name[r][c] == "Empty" for r in range(1, size)))
            shops = [(r, c) for r in range(size) for c in range(size) if name[r][c] == "MilkShop"]
            self.assertEqual(len(shops), 2)
            covered = set()
            for r, c in shops:  # the 2 x 2 a shop grows to is on the board and free
                block = {(r, c), (r, c + 1), (r + 1, c), (r + 1, c + 1)}
                self.assertTrue(r + 1 < size and c + 1 < size)
                self.assertFalse(block & covered)
                self.assertTrue(all(name[br][bc] == "Empty" for br, bc in block - {(r, c)}))
                covered |= block
            self.assertNotIn("Diamond", name[size - 1])
            self.assertEqual(lv["goals"][0], {"spriteType": "MilkBottle", "target": 8})


class ShippedGuides(unittest.TestCase):
    # A guide whose message has no text shows its raw tag to the player, and one without a picture
    # shows an empty frame: the campaign's own guides are checked against the shipped content.
    def test_every_introduction_with_a_picture_has_a_guide_the_content_can_show(self):
        import json
        import xml.etree.ElementTree as ET
        content = os.path.join(levels.ROOT, "content")
        with open(levels.LEVELS_FILE, encoding="utf-8") as f:
            records = json.load(f)["Levels"]
        tags = {s.get("name") for s in ET.parse(os.path.join(content, "lang", "English.xml")).iter("string")}
        themes = {}
        folder = os.path.join(content, "settings", "UIThemes")
        for name in os.listdir(folder):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                themes[name] = {t["tagName"]: t["tagSprite"] for t in json.load(f)["spriteTags"]}
        introduced = {lv["level"]: lv["new"] for lv in levels.design_levels() if lv["new"]}
        for level, new in introduced.items():
            guide = records[level - 1]["guide"]
            with self.subTest(level=level, new=new):
                self.assertEqual(guide["enabled"], any(k in levels.GUIDE_SPRITE for k in new))
                if not guide["enabled"]:
                    continue
                self.assertIn(guide["guideMessage"], tags)
                picture = guide["guideSprite"] + ("Stage1" if guide["guideSprite"] == "IceMachine" else "")
                for theme, pictures in themes.items():
                    self.assertIn(picture, pictures, theme)
                    self.assertTrue(os.path.exists(os.path.join(content, pictures[picture])), theme)
        self.assertTrue(records[217 - 1]["guide"]["enabled"], "the belts' first level")


if __name__ == "__main__":
    unittest.main()
