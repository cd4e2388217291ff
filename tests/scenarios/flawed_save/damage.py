"""Damages the saved Classic game in a save folder the way a content update or a foreign build
might: an unknown piece in an empty slot, a row beyond the board, an unreadable cell entry."""
import json
import sqlite3
import sys

db = sqlite3.connect(sys.argv[1])
(text,) = db.execute("SELECT value FROM prefs WHERE key = 'gameProgress_Classic'").fetchone()
game = json.loads(text)
game["currentShapesInfo"][0]["shapeName"] = "Hexagon"
game["gridData"].append(",".join(["False-b1"] * 8))
cells = game["gridData"][0].split(",")
cells[0] = "False"
game["gridData"][0] = ",".join(cells)
db.execute("UPDATE prefs SET value = ? WHERE key = 'gameProgress_Classic'", (json.dumps(game),))
db.commit()
