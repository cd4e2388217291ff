#!/usr/bin/env python3
"""Designer's figures from the game's analytics log (events.jsonl in the save folder).

Usage: event_report.py [SAVE_DIR_OR_FILE ...]   (default: the default save folder)

Prints per-level attempts, wins and win rate, power-up use by how it was paid, continues,
games per mode, and sessions (a new session after 30 minutes without events). The rotated
file (events.1.jsonl) is read first when it sits next to the log. Lines that are not events
(a write cut short by a full disk) are counted and skipped.
"""
import collections
import datetime
import json
import os
import sys

SESSION_GAP = datetime.timedelta(minutes=30)


def default_folder():
    base = os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
    return os.path.join(base, "orvane")


def log_files(arg):
    if os.path.isdir(arg):
        return [p for p in (os.path.join(arg, "events.1.jsonl"), os.path.join(arg, "events.jsonl"))
                if os.path.exists(p)]
    return [arg]


def read_events(paths):
    events, skipped = [], 0
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                try:
                    e = json.loads(line)
                    if isinstance(e, dict) and isinstance(e.get("event"), str):
                        e.setdefault("params", {})
                        events.append(e)
                        continue
                except json.JSONDecodeError:
                    pass
                if line.strip():
                    skipped += 1
    return events, skipped


def report(events, skipped, out=sys.stdout):
    levels = collections.defaultdict(collections.Counter)
    powerups = collections.defaultdict(collections.Counter)
    modes = collections.Counter()
    continues = collections.Counter()
    sessions, last = 0, None
    for e in events:
        name, p = e["event"], e["params"]
        t = None
        try:
            t = datetime.datetime.fromisoformat(e.get("t", ""))
        except (TypeError, ValueError):
            pass
        if t is not None and (last is None or t - last > SESSION_GAP or t < last):
            sessions += 1
        if t is not None:
            last = t
        if name == "Level":
            levels[p.get("LevelNumber")][p.get("LevelStatus", "?")] += 1
        elif name.endswith("_powerup_used"):
            powerups[name[: -len("_powerup_used")]][p.get("UsedBy", "?")] += 1
        elif name == "Game_played":
            modes[p.get("GameMode", "?")] += 1
        elif name == "Continued_game":
            continues[p.get("ContinuedBy", "?")] += 1

    print(f"events: {len(events)}" + (f" ({skipped} unreadable lines skipped)" if skipped else ""), file=out)
    print(f"sessions: {sessions}", file=out)
    print("games per mode: " + (", ".join(f"{m} {n}" for m, n in sorted(modes.items())) or "none"), file=out)
    print("continues: " + (", ".join(f"{k} {n}" for k, n in sorted(continues.items())) or "none"), file=out)
    print("levels:", file=out)
    if not levels:
        print("  none", file=out)
    for level in sorted(levels, key=lambda v: (not isinstance(v, int), v if isinstance(v, int) else 0)):
        c = levels[level]
        attempts = sum(c.values())
        wins = c.get("Win", 0)
        others = ", ".join(f"{k} {n}" for k, n in sorted(c.items()) if k != "Win")
        print(f"  level {level}: attempts {attempts}, wins {wins}, win rate {100.0 * wins / attempts:.0f}%"
              + (f" ({others})" if others else ""), file=out)
    print("power-ups:", file=out)
    if not powerups:
        print("  none", file=out)
    for name in sorted(powerups):
        c = powerups[name]
        print(f"  {name}: {sum(c.values())} (" + ", ".join(f"{k} {n}" for k, n in sorted(c.items())) + ")", file=out)


def main(argv):
    args = argv[1:] or [default_folder()]
    paths = []
    for a in args:
        if not os.path.exists(a):
            print(f"event_report: no such file or folder: {a}", file=sys.stderr)
            return 2
        paths += log_files(a)
    if not paths:
        print("event_report: no events.jsonl found", file=sys.stderr)
        return 1
    events, skipped = read_events(paths)
    report(events, skipped)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
