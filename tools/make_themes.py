#!/usr/bin/env python3
"""Writes the theme sprites (content/themes/<theme>/*.svg) and the theme records
(content/settings/UIThemes/*.json) from one palette per theme, so every theme has the same
tags, the same shapes and the same glyphs, and differs only in colour.

The SVGs stay within what small renderers (nanosvg) draw: rect, circle, path, polygon, line,
linear gradients, transforms, fill/stroke opacity attributes. No filters, text or CSS.

Run from the repository root:  python3 tools/make_themes.py
"""

from __future__ import annotations

import json
import os
import sys
from dataclasses import dataclass, field

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import theme_contents  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")


# ---------------------------------------------------------------------------------------------
# Colour helpers


def hex_to_rgb(h: str) -> tuple[int, int, int]:
    h = h.lstrip("#")
    return int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)


def rgb_to_hex(rgb) -> str:
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(c))) for c in rgb)


def mix(a: str, b: str, t: float) -> str:
    """a blended towards b by t (0..1)."""
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c: str, t: float) -> str:
    return mix(c, "#FFFFFF", t)


def darken(c: str, t: float) -> str:
    return mix(c, "#000000", t)


def luminance(c: str) -> float:
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4

    r, g, b = (lin(v) for v in hex_to_rgb(c))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a: str, b: str) -> float:
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


# ---------------------------------------------------------------------------------------------
# Palettes: one per theme. Piece colours follow the tags: b1 Blue, b2 Cyan, b3 Green, b4 Pink,
# b5 Purple, b6 Red; Yellow and Orange are the two plain colours without a piece tag.


@dataclass
class Palette:
    name: str  # theme name (catalogue identity and folder)
    record: str  # theme record name under settings/
    bg_top: str
    bg_bottom: str
    bg_deco: str  # soft shapes on the background
    frame: str  # board frame
    frame_edge: str
    frame_well: str  # inside the frame, behind the cells
    cell: str  # empty cell
    pieces: dict  # SpriteType colour name -> hex
    text: str
    text_dim: str
    accent: str  # primary buttons, timer bar
    button: str  # round icon buttons
    icon: str  # glyph colour on round buttons
    panel: str
    panel_edge: str
    gold: str = "#F5B82E"
    extra_colors: dict = field(default_factory=dict)


PALETTES = [
    Palette(
        name="Dark",
        record="UIThemes/Theme-6-Dark",
        bg_top="#161B2E",
        bg_bottom="#0D111D",
        bg_deco="#2A3352",
        frame="#1F2640",
        frame_edge="#38446B",
        frame_well="#161C30",
        cell="#232B45",
        pieces={
            "Blue": "#3D8BFF",
            "Cyan": "#1FC8E3",
            "Green": "#2FCB85",
            "Pink": "#F0609E",
            "Purple": "#9B7BFA",
            "Red": "#F2554D",
            "Yellow": "#F7C531",
            "Orange": "#F98B3A",
        },
        text="#F2F5FB",
        text_dim="#93A0BF",
        accent="#3D8BFF",
        button="#2C3658",
        icon="#F2F5FB",
        panel="#1E2540",
        panel_edge="#3A4670",
    ),
    Palette(
        name="Light",
        record="UIThemes/Theme-1-Light",
        bg_top="#F7F3EA",
        bg_bottom="#EAE3D3",
        bg_deco="#E0D7C3",
        frame="#D8CFBC",
        frame_edge="#C4B99F",
        frame_well="#E3DBCA",
        cell="#EFE9DC",
        pieces={
            "Blue": "#2F6FE4",
            "Cyan": "#0C9FC0",
            "Green": "#19A35A",
            "Pink": "#DE4791",
            "Purple": "#7A4FD9",
            "Red": "#DD3F36",
            "Yellow": "#E5AE06",
            "Orange": "#EE7517",
        },
        text="#2A2F3B",
        text_dim="#6E6A60",
        accent="#2F6FE4",
        button="#FFFFFF",
        icon="#3A3F4C",
        panel="#FFFDF8",
        panel_edge="#D6CCB6",
    ),
    Palette(
        name="Ocean",
        record="UIThemes/Theme-3-Ocean",
        bg_top="#0F4A5C",
        bg_bottom="#082A38",
        bg_deco="#17637A",
        frame="#0B3A4A",
        frame_edge="#1D6A80",
        frame_well="#08303E",
        cell="#0E4254",
        pieces={
            "Blue": "#4F9BFF",
            "Cyan": "#4FE3CF",
            "Green": "#9BDB3A",
            "Pink": "#FF86AE",
            "Purple": "#C09CFF",
            "Red": "#FF6A5A",
            "Yellow": "#FFD35C",
            "Orange": "#FF9E45",
        },
        text="#E8FBFA",
        text_dim="#8CC3CC",
        accent="#2BC4B0",
        button="#15566A",
        icon="#E8FBFA",
        panel="#0C3F50",
        panel_edge="#23758C",
    ),
]

# Piece tag -> (SpriteType colour, glyph). The glyph lets a player who cannot tell the colours
# apart still tell the pieces apart.
PIECE_TAGS = [
    ("b1", "Blue", "dot"),
    ("b2", "Cyan", "ring"),
    ("b3", "Green", "diagonal"),
    ("b4", "Pink", "cross"),
    ("b5", "Purple", "triangle"),
    ("b6", "Red", "square"),
]
EXTRA_COLOURS = [("Yellow", "diamond"), ("Orange", "bars")]

BOARD_SIZES = range(5, 13)  # the frame is asked for by the text of N


# ---------------------------------------------------------------------------------------------
# SVG building


def svg(w: int, h: int, defs: list[str], body: list[str]) -> str:
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}">',
    ]
    if defs:
        out.append("  <defs>")
        out += ["    " + d for d in defs]
        out.append("  </defs>")
    out += ["  " + b for b in body]
    out.append("</svg>")
    return "\n".join(out) + "\n"


def vgrad(gid: str, stops: list[tuple[float, str, float]], x1=0, y1=0, x2=0, y2=1) -> str:
    s = "".join(
        f'<stop offset="{o:g}" stop-color="{c}" stop-opacity="{a:g}"/>' for o, c, a in stops
    )
    return (
        f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'
    )


def glyph(kind: str, cx: float, cy: float, color: str, opacity: float) -> list[str]:
    """A small mark centred on (cx, cy), about 36 px across."""
    fo = f'fill="{color}" fill-opacity="{opacity:g}"'
    so = (
        f'fill="none" stroke="{color}" stroke-opacity="{opacity:g}" '
        f'stroke-linecap="round" stroke-linejoin="round"'
    )
    if kind == "dot":
        return [f'<circle cx="{cx}" cy="{cy}" r="13" {fo}/>']
    if kind == "ring":
        return [f'<circle cx="{cx}" cy="{cy}" r="14" stroke-width="8" {so}/>']
    if kind == "diagonal":
        return [
            f'<line x1="{cx - 15}" y1="{cy + 16}" x2="{cx + 16}" y2="{cy - 16}" '
            f'stroke-width="10" {so}/>'
        ]
    if kind == "cross":
        return [
            f'<path d="M{cx - 17} {cy} H{cx + 17} M{cx} {cy - 17} V{cy + 17}" '
            f'stroke-width="10" {so}/>'
        ]
    if kind == "triangle":
        return [
            f'<polygon points="{cx},{cy - 17} {cx + 18},{cy + 13} {cx - 18},{cy + 13}" '
            f'{fo} stroke="{color}" stroke-opacity="{opacity:g}" stroke-width="5" '
            f'stroke-linejoin="round"/>'
        ]
    if kind == "square":
        return [f'<rect x="{cx - 14}" y="{cy - 14}" width="28" height="28" rx="5" {fo}/>']
    if kind == "diamond":
        return [
            f'<polygon points="{cx},{cy - 17} {cx + 17},{cy} {cx},{cy + 17} {cx - 17},{cy}" '
            f'stroke-width="6" {so}/>'
        ]
    if kind == "bars":
        return [
            f'<path d="M{cx - 15} {cy - 8} H{cx + 15} M{cx - 15} {cy + 8} H{cx + 15}" '
            f'stroke-width="7" {so}/>'
        ]
    raise ValueError(kind)


def block(base: str, kind: str | None, uid: str) -> str:
    """A rounded block with a bevel: darker lip below, lit face, soft top sheen, embossed glyph."""
    lip = darken(base, 0.32)
    face_top, face_bottom = lighten(base, 0.16), darken(base, 0.04)
    defs = [
        vgrad(f"{uid}f", [(0, face_top, 1), (1, face_bottom, 1)]),
        vgrad(f"{uid}s", [(0, "#FFFFFF", 0.34), (1, "#FFFFFF", 0.0)]),
    ]
    body = [
        f'<rect x="4" y="6" width="120" height="118" rx="24" fill="{lip}"/>',
        f'<rect x="4" y="4" width="120" height="112" rx="24" fill="url(#{uid}f)"/>',
        f'<rect x="13" y="10" width="102" height="34" rx="17" fill="url(#{uid}s)"/>',
        '<rect x="5" y="5" width="118" height="110" rx="23" fill="none" stroke="#FFFFFF" '
        'stroke-opacity="0.22" stroke-width="2"/>',
    ]
    if kind:
        mark = darken(base, 0.5)
        body += glyph(kind, 64, 62, "#FFFFFF", 0.28)  # the light edge of the emboss
        body += glyph(kind, 64, 60, mark, 0.62)
    return svg(128, 128, defs, body)


def empty_cell(p: Palette) -> str:
    shade = 0.22 if luminance(p.cell) < 0.2 else 0.08
    defs = [vgrad("ec", [(0, darken(p.cell, shade), 1), (0.3, p.cell, 1), (1, p.cell, 1)])]
    body = [
        '<rect x="4" y="4" width="120" height="120" rx="22" fill="url(#ec)"/>',
        f'<rect x="5" y="5" width="118" height="118" rx="21" fill="none" '
        f'stroke="{lighten(p.cell, 0.12)}" stroke-opacity="0.8" stroke-width="2"/>',
    ]
    return svg(128, 128, defs, body)


def cell_highlight() -> str:
    body = [
        '<rect x="4" y="4" width="120" height="120" rx="22" fill="#FFFFFF" fill-opacity="0.35"/>',
        '<rect x="6" y="6" width="116" height="116" rx="20" fill="none" stroke="#FFFFFF" '
        'stroke-opacity="0.9" stroke-width="4"/>',
    ]
    return svg(128, 128, [], body)


def board_frame(p: Palette) -> str:
    defs = [vgrad("bf", [(0, lighten(p.frame, 0.06), 1), (1, darken(p.frame, 0.06), 1)])]
    body = [
        f'<rect x="2" y="6" width="508" height="504" rx="36" fill="{darken(p.frame, 0.3)}" '
        'fill-opacity="0.6"/>',
        '<rect x="2" y="2" width="508" height="502" rx="36" fill="url(#bf)"/>',
        f'<rect x="3.5" y="3.5" width="505" height="499" rx="34.5" fill="none" '
        f'stroke="{p.frame_edge}" stroke-width="3"/>',
        f'<rect x="16" y="16" width="480" height="474" rx="24" fill="{p.frame_well}"/>',
    ]
    return svg(512, 512, defs, body)


def background(p: Palette) -> str:
    defs = [vgrad("bg", [(0, p.bg_top, 1), (1, p.bg_bottom, 1)])]
    body = [
        '<rect x="0" y="0" width="1080" height="1920" fill="url(#bg)"/>',
        f'<circle cx="980" cy="180" r="260" fill="{p.bg_deco}" fill-opacity="0.35"/>',
        f'<circle cx="80" cy="1700" r="320" fill="{p.bg_deco}" fill-opacity="0.30"/>',
        f'<circle cx="140" cy="420" r="90" fill="{p.bg_deco}" fill-opacity="0.22"/>',
    ]
    # A sparse scatter of tilted rounded squares, like loose pieces.
    squares = [(860, 760, 64, 18), (190, 1080, 48, -12), (930, 1420, 80, 30), (560, 110, 40, 8),
               (420, 1820, 56, -24)]
    for x, y, s, a in squares:
        body.append(
            f'<rect x="{x - s / 2:g}" y="{y - s / 2:g}" width="{s}" height="{s}" rx="{s / 4:g}" '
            f'fill="{p.bg_deco}" fill-opacity="0.28" transform="rotate({a} {x} {y})"/>'
        )
    return svg(1080, 1920, defs, body)


def round_button(p: Palette, glyph_body: list[str], uid: str) -> str:
    lip = darken(p.button, 0.3)
    defs = [
        vgrad(f"{uid}f", [(0, lighten(p.button, 0.12), 1), (1, darken(p.button, 0.04), 1)]),
        vgrad(f"{uid}s", [(0, "#FFFFFF", 0.35), (1, "#FFFFFF", 0.0)]),
    ]
    body = [
        f'<circle cx="64" cy="67" r="58" fill="{lip}"/>',
        f'<circle cx="64" cy="63" r="58" fill="url(#{uid}f)"/>',
        f'<rect x="26" y="12" width="76" height="40" rx="20" fill="url(#{uid}s)"/>',
        f'<circle cx="64" cy="63" r="57" fill="none" stroke="{p.panel_edge}" '
        'stroke-opacity="0.6" stroke-width="2"/>',
    ]
    return svg(128, 128, defs, body + glyph_body)


def stroke_attrs(color: str, width: float) -> str:
    return (
        f'fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round" '
        f'stroke-linejoin="round"'
    )


def icon_pause(p: Palette) -> list[str]:
    return [
        f'<rect x="44" y="41" width="14" height="44" rx="5" fill="{p.icon}"/>',
        f'<rect x="70" y="41" width="14" height="44" rx="5" fill="{p.icon}"/>',
    ]


def icon_settings(p: Palette) -> list[str]:
    out = []
    for a in range(0, 360, 45):
        out.append(
            f'<rect x="57" y="30" width="14" height="16" rx="3" fill="{p.icon}" '
            f'transform="rotate({a} 64 63)"/>'
        )
    out.append(f'<circle cx="64" cy="63" r="22" fill="{p.icon}"/>')
    out.append(f'<circle cx="64" cy="63" r="9" fill="{p.button}"/>')
    return out


def icon_home(p: Palette) -> list[str]:
    return [
        f'<path d="M34 62 L64 36 L94 62" {stroke_attrs(p.icon, 9)}/>',
        f'<path d="M44 60 V88 H58 V72 H70 V88 H84 V60 L64 44 Z" fill="{p.icon}"/>',
    ]


def icon_restart(p: Palette) -> list[str]:
    # Three quarters of a circle, then an arrow head at its open end.
    return [
        f'<path d="M86 63 A22 22 0 1 1 76 44.5" {stroke_attrs(p.icon, 9)}/>',
        f'<polygon points="70,30 90,42 72,54" fill="{p.icon}" stroke="{p.icon}" '
        'stroke-width="3" stroke-linejoin="round"/>',
    ]


def icon_close(p: Palette) -> list[str]:
    return [f'<path d="M46 45 L82 81 M82 45 L46 81" {stroke_attrs(p.icon, 10)}/>']


def music_note(color: str) -> list[str]:
    return [
        f'<path d="M54 80 V42 L86 35 V72" {stroke_attrs(color, 7)}/>',
        f'<circle cx="47" cy="81" r="10" fill="{color}"/>',
        f'<circle cx="79" cy="73" r="10" fill="{color}"/>',
        f'<path d="M54 48 L86 41" {stroke_attrs(color, 9)}/>',
    ]


def icon_music_off(p: Palette) -> list[str]:
    dim = mix(p.icon, p.button, 0.45)
    return music_note(dim) + [
        f'<path d="M38 38 L90 90" {stroke_attrs(p.button, 14)}/>',
        f'<path d="M38 38 L90 90" {stroke_attrs(p.icon, 8)}/>',
    ]


def coin(p: Palette) -> str:
    g = p.gold
    defs = [vgrad("cg", [(0, lighten(g, 0.25), 1), (1, darken(g, 0.12), 1)])]
    star = star_points(64, 64, 18, 8)
    body = [
        f'<circle cx="64" cy="67" r="56" fill="{darken(g, 0.4)}"/>',
        f'<circle cx="64" cy="63" r="56" fill="{darken(g, 0.15)}"/>',
        '<circle cx="64" cy="63" r="47" fill="url(#cg)"/>',
        f'<circle cx="64" cy="63" r="38" fill="none" stroke="{darken(g, 0.18)}" '
        'stroke-width="4" stroke-opacity="0.7"/>',
        f'<polygon points="{star}" fill="{lighten(g, 0.45)}" transform="translate(0 -1)"/>',
        '<rect x="34" y="22" width="44" height="14" rx="7" fill="#FFFFFF" fill-opacity="0.35"/>',
    ]
    return svg(128, 128, defs, body)


def star_points(cx, cy, r_out, r_in, n=5) -> str:
    import math

    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / n
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def star(p: Palette) -> str:
    g = p.gold
    defs = [vgrad("sg", [(0, lighten(g, 0.3), 1), (1, darken(g, 0.1), 1)])]
    body = [
        f'<polygon points="{star_points(64, 68, 56, 24)}" fill="{darken(g, 0.35)}" '
        'stroke-linejoin="round"/>',
        f'<polygon points="{star_points(64, 64, 56, 24)}" fill="url(#sg)" '
        f'stroke="{darken(g, 0.2)}" stroke-width="3" stroke-linejoin="round"/>',
        f'<polygon points="{star_points(64, 62, 24, 11)}" fill="#FFFFFF" fill-opacity="0.3"/>',
    ]
    return svg(128, 128, defs, body)


def crown(p: Palette) -> str:
    g = p.gold
    defs = [vgrad("kg", [(0, lighten(g, 0.28), 1), (1, darken(g, 0.12), 1)])]
    shape = "M18 44 L42 66 L64 30 L86 66 L110 44 L100 96 H28 Z"
    body = [
        f'<path d="{shape}" fill="{darken(g, 0.38)}" transform="translate(0 4)"/>',
        f'<path d="{shape}" fill="url(#kg)" stroke="{darken(g, 0.2)}" stroke-width="3" '
        'stroke-linejoin="round"/>',
        f'<rect x="28" y="84" width="72" height="12" fill="{darken(g, 0.18)}"/>',
        f'<circle cx="18" cy="42" r="8" fill="{lighten(g, 0.35)}"/>',
        f'<circle cx="64" cy="28" r="8" fill="{lighten(g, 0.35)}"/>',
        f'<circle cx="110" cy="42" r="8" fill="{lighten(g, 0.35)}"/>',
        f'<circle cx="64" cy="72" r="7" fill="{p.pieces["Red"]}"/>',
    ]
    return svg(128, 128, defs, body)


def timer(p: Palette) -> str:
    c = p.text
    body = [
        f'<rect x="52" y="10" width="24" height="12" rx="4" fill="{c}"/>',
        f'<rect x="60" y="18" width="8" height="12" fill="{c}"/>',
        f'<path d="M95 36 L103 28" {stroke_attrs(c, 8)}/>',
        f'<circle cx="64" cy="72" r="42" fill="{p.accent}" fill-opacity="0.18"/>',
        f'<circle cx="64" cy="72" r="42" {stroke_attrs(c, 8)}/>',
        f'<path d="M64 72 V48 M64 72 L80 82" {stroke_attrs(c, 8)}/>',
        f'<circle cx="64" cy="72" r="6" fill="{c}"/>',
    ]
    return svg(128, 128, [], body)


def reward_card(p: Palette, collected: bool) -> str:
    base = p.pieces["Green"] if collected else p.panel
    edge = darken(p.pieces["Green"], 0.25) if collected else p.panel_edge
    defs = [vgrad("rc", [(0, lighten(base, 0.1), 1), (1, darken(base, 0.05), 1)])]
    body = [
        f'<rect x="4" y="10" width="152" height="186" rx="24" fill="{darken(base, 0.3)}"/>',
        '<rect x="4" y="4" width="152" height="186" rx="24" fill="url(#rc)"/>',
        f'<rect x="5.5" y="5.5" width="149" height="183" rx="22.5" fill="none" stroke="{edge}" '
        'stroke-width="3"/>',
    ]
    if collected:
        body += [
            '<circle cx="80" cy="97" r="40" fill="#FFFFFF" fill-opacity="0.25"/>',
            f'<path d="M60 98 L74 112 L101 82" {stroke_attrs("#FFFFFF", 11)}/>',
        ]
    else:
        box = p.pieces["Pink"]
        ribbon = p.gold
        body += [
            f'<rect x="46" y="84" width="68" height="52" rx="6" fill="{box}"/>',
            f'<rect x="40" y="70" width="80" height="20" rx="6" fill="{lighten(box, 0.15)}"/>',
            f'<rect x="74" y="70" width="12" height="66" fill="{ribbon}"/>',
            f'<path d="M80 70 C66 52 52 60 62 70 M80 70 C94 52 108 60 98 70" '
            f'{stroke_attrs(ribbon, 6)}/>',
        ]
    return svg(160, 200, defs, body)


def pill(base: str, w: int, h: int, uid: str, edge: str | None = None) -> str:
    r = h / 2
    defs = [
        vgrad(f"{uid}f", [(0, lighten(base, 0.14), 1), (1, darken(base, 0.05), 1)]),
        vgrad(f"{uid}s", [(0, "#FFFFFF", 0.32), (1, "#FFFFFF", 0.0)]),
    ]
    lip = 4 if h >= 64 else 2
    body = [
        f'<rect x="0" y="{lip}" width="{w}" height="{h - lip}" rx="{r - lip / 2:g}" '
        f'fill="{darken(base, 0.3)}"/>',
        f'<rect x="0" y="0" width="{w}" height="{h - lip}" rx="{r - lip / 2:g}" '
        f'fill="url(#{uid}f)"/>',
        f'<rect x="{r / 2:g}" y="{h * 0.08:g}" width="{w - r:g}" height="{h * 0.32:g}" '
        f'rx="{h * 0.16:g}" fill="url(#{uid}s)"/>',
    ]
    if edge:
        body.append(
            f'<rect x="1" y="1" width="{w - 2}" height="{h - lip - 2}" rx="{r - lip / 2 - 1:g}" '
            f'fill="none" stroke="{edge}" stroke-width="2"/>'
        )
    return svg(w, h, defs, body)


def panel(p: Palette) -> str:
    body = [
        f'<rect x="0" y="6" width="256" height="250" rx="40" fill="{darken(p.panel, 0.35)}" '
        'fill-opacity="0.5"/>',
        f'<rect x="0" y="0" width="256" height="250" rx="40" fill="{p.panel}"/>',
        f'<rect x="1.5" y="1.5" width="253" height="247" rx="38.5" fill="none" '
        f'stroke="{p.panel_edge}" stroke-width="3"/>',
    ]
    return svg(256, 256, [], body)


def demo(p: Palette) -> str:
    """The theme's preview in the theme list: a small board with a few pieces on it."""
    layout = [
        "....R",
        ".BB.R",
        "CCG..",
        "..GPP",
        "Y.GP.",
    ]
    letters = {"B": "Blue", "C": "Cyan", "G": "Green", "P": "Pink", "R": "Red", "Y": "Purple"}
    defs = [vgrad("db", [(0, p.bg_top, 1), (1, p.bg_bottom, 1)])]
    body = [
        '<rect x="0" y="0" width="256" height="256" rx="32" fill="url(#db)"/>',
        f'<rect x="18" y="18" width="220" height="220" rx="22" fill="{p.frame}" '
        f'stroke="{p.frame_edge}" stroke-width="3"/>',
    ]
    step = 40
    for r, row in enumerate(layout):
        for c, ch in enumerate(row):
            x, y = 30 + c * step, 30 + r * step
            if ch == ".":
                body.append(
                    f'<rect x="{x + 2}" y="{y + 2}" width="{step - 4}" height="{step - 4}" '
                    f'rx="8" fill="{p.cell}"/>'
                )
                continue
            base = p.pieces[letters[ch]]
            body += [
                f'<rect x="{x + 2}" y="{y + 3}" width="{step - 4}" height="{step - 4}" rx="8" '
                f'fill="{darken(base, 0.3)}"/>',
                f'<rect x="{x + 2}" y="{y + 2}" width="{step - 4}" height="{step - 6}" rx="8" '
                f'fill="{base}"/>',
                f'<rect x="{x + 6}" y="{y + 5}" width="{step - 12}" height="9" rx="4.5" '
                'fill="#FFFFFF" fill-opacity="0.3"/>',
            ]
    return svg(256, 256, defs, body)


# ---------------------------------------------------------------------------------------------
# Menu screens: navigation icons, level-map buttons and page dots


def icon_back(p: Palette) -> list[str]:
    return [f'<path d="M72 38 L46 63 L72 88" {stroke_attrs(p.icon, 11)}/>']


def icon_arrow(p: Palette, right: bool) -> list[str]:
    pts = "52,36 84,63 52,90" if right else "76,36 44,63 76,90"
    return [f'<polygon points="{pts}" fill="{p.icon}" stroke="{p.icon}" stroke-width="6" '
            'stroke-linejoin="round"/>']


def icon_globe(p: Palette) -> list[str]:
    return [
        f'<circle cx="64" cy="63" r="28" {stroke_attrs(p.icon, 6)}/>',
        f'<path d="M36 63 H92 M64 35 C48 50 48 76 64 91 M64 35 C80 50 80 76 64 91" '
        f'{stroke_attrs(p.icon, 5)}/>',
    ]


def icon_palette(p: Palette) -> list[str]:
    out = [f'<path d="M64 33 C44 33 33 48 33 63 C33 80 46 92 62 92 C70 92 70 84 66 80 '
           f'C62 75 66 70 72 70 H82 C90 70 95 64 95 57 C95 43 82 33 64 33 Z" fill="{p.icon}"/>']
    for (x, y), c in zip([(50, 55), (63, 45), (78, 51)], ["Red", "Yellow", "Blue"]):
        out.append(f'<circle cx="{x}" cy="{y}" r="6" fill="{p.pieces[c]}"/>')
    return out


def icon_share(p: Palette) -> list[str]:
    return [
        f'<path d="M78 42 L50 60 L78 80" {stroke_attrs(p.icon, 6)}/>',
        f'<circle cx="80" cy="41" r="10" fill="{p.icon}"/>',
        f'<circle cx="48" cy="61" r="10" fill="{p.icon}"/>',
        f'<circle cx="80" cy="82" r="10" fill="{p.icon}"/>',
    ]


def icon_mail(p: Palette) -> list[str]:
    return [
        f'<rect x="34" y="43" width="60" height="42" rx="6" {stroke_attrs(p.icon, 6)}/>',
        f'<path d="M36 46 L64 67 L92 46" {stroke_attrs(p.icon, 6)}/>',
    ]


def icon_shield(p: Palette) -> list[str]:
    return [f'<path d="M64 32 L90 42 V62 C90 78 78 88 64 94 C50 88 38 78 38 62 V42 Z" '
            f'fill="{p.icon}"/>',
            f'<path d="M52 63 L61 72 L77 54" {stroke_attrs(p.button, 7)}/>']


def bell(color: str) -> list[str]:
    return [
        f'<path d="M44 80 C48 74 48 68 48 58 C48 46 55 38 64 38 C73 38 80 46 80 58 C80 68 80 74 '
        f'84 80 Z" fill="{color}" stroke="{color}" stroke-width="4" stroke-linejoin="round"/>',
        f'<circle cx="64" cy="88" r="7" fill="{color}"/>',
        f'<circle cx="64" cy="34" r="5" fill="{color}"/>',
    ]


def icon_bell_off(p: Palette) -> list[str]:
    dim = mix(p.icon, p.button, 0.45)
    return bell(dim) + [
        f'<path d="M38 38 L90 90" {stroke_attrs(p.button, 14)}/>',
        f'<path d="M38 38 L90 90" {stroke_attrs(p.icon, 8)}/>',
    ]


def icon_play(p: Palette) -> list[str]:
    return [f'<polygon points="52,40 88,63 52,86" fill="{p.icon}" stroke="{p.icon}" '
            'stroke-width="6" stroke-linejoin="round"/>']


def lock(p: Palette) -> str:
    body = [
        f'<path d="M40 58 V44 C40 30 50 22 64 22 C78 22 88 30 88 44 V58" '
        f'{stroke_attrs(p.text_dim, 12)}/>',
        f'<rect x="30" y="56" width="68" height="54" rx="12" fill="{p.text_dim}"/>',
        f'<circle cx="64" cy="80" r="8" fill="{p.panel}"/>',
        f'<rect x="60" y="82" width="8" height="14" rx="3" fill="{p.panel}"/>',
    ]
    return svg(128, 128, [], body)


def heart(p: Palette) -> str:
    red = p.pieces["Red"]
    defs = [vgrad("hg", [(0, lighten(red, 0.2), 1), (1, darken(red, 0.1), 1)])]
    body = [
        '<path d="M64 110 C30 86 12 66 12 44 C12 26 26 14 42 14 C52 14 60 20 64 28 '
        'C68 20 76 14 86 14 C102 14 116 26 116 44 C116 66 98 86 64 110 Z" fill="url(#hg)"/>',
        '<ellipse cx="40" cy="38" rx="14" ry="9" fill="#FFFFFF" fill-opacity="0.35"/>',
    ]
    return svg(128, 128, defs, body)


def hand(p: Palette) -> str:
    skin, edge = "#FFD9B8", "#C98B62"
    body = [
        f'<path d="M50 20 C50 12 62 12 62 20 V62 L66 48 C68 42 78 42 78 50 V64 L82 54 C84 48 94 48 '
        f'94 56 V68 L98 62 C100 56 110 58 110 66 V88 C110 108 96 122 76 122 H66 C52 122 44 114 '
        f'36 100 L20 74 C16 66 26 58 34 66 L50 82 Z" fill="{skin}" stroke="{edge}" '
        'stroke-width="4" stroke-linejoin="round"/>',
    ]
    return svg(128, 128, [], body)


def level_tile(p: Palette, state: str, uid: str) -> str:
    base = {"done": p.pieces["Green"], "current": p.accent, "locked": p.button}[state]
    defs = [
        vgrad(f"{uid}f", [(0, lighten(base, 0.14), 1), (1, darken(base, 0.06), 1)]),
        vgrad(f"{uid}s", [(0, "#FFFFFF", 0.3), (1, "#FFFFFF", 0.0)]),
    ]
    body = [
        f'<rect x="4" y="10" width="152" height="146" rx="34" fill="{darken(base, 0.32)}"/>',
        f'<rect x="4" y="4" width="152" height="146" rx="34" fill="url(#{uid}f)"/>',
        f'<rect x="22" y="12" width="116" height="44" rx="22" fill="url(#{uid}s)"/>',
    ]
    if state == "current":
        body.append(f'<rect x="6" y="6" width="148" height="142" rx="32" fill="none" '
                    f'stroke="{p.gold}" stroke-width="6"/>')
    if state == "locked":
        body.append(f'<rect x="4" y="4" width="152" height="146" rx="34" fill="none" '
                    f'stroke="{p.panel_edge}" stroke-width="3"/>')
    return svg(160, 160, defs, body)


def page_dot(p: Palette, current: bool) -> str:
    colour = p.accent if current else mix(p.text_dim, p.bg_top, 0.4)
    return svg(64, 64, [], [f'<circle cx="32" cy="32" r="{26 if current else 20}" fill="{colour}"/>'])


def tip_bubble(p: Palette) -> str:
    body = [
        f'<rect x="0" y="0" width="256" height="200" rx="36" fill="{p.panel}" '
        f'stroke="{p.accent}" stroke-width="4"/>',
    ]
    return svg(256, 200, [], body)


# (tag, file builder, nine-slice border or None) of the menu screens' sprites.
def screen_sprites(p: Palette) -> list[tuple[str, str, list | None]]:
    return [
        ("Back", round_button(p, icon_back(p), "bk"), None),
        ("ArrowLeft", round_button(p, icon_arrow(p, False), "al"), None),
        ("ArrowRight", round_button(p, icon_arrow(p, True), "ar"), None),
        ("Language", round_button(p, icon_globe(p), "lg"), None),
        ("Theme", round_button(p, icon_palette(p), "th"), None),
        ("Share", round_button(p, icon_share(p), "sh"), None),
        ("Mail", round_button(p, icon_mail(p), "ml"), None),
        ("Privacy", round_button(p, icon_shield(p), "pv"), None),
        ("Play", round_button(p, icon_play(p), "pl"), None),
        ("NotificationON", round_button(p, bell(p.icon), "nn"), None),
        ("NotificationOFF", round_button(p, icon_bell_off(p), "nf"), None),
        ("Lock", lock(p), None),
        ("Heart", heart(p), None),
        ("Hand", hand(p), None),
        ("UnlockedAndCompleted", level_tile(p, "done", "lc"), None),
        ("UnlockedAndIncompleted", level_tile(p, "current", "li"), None),
        ("LockedLevel", level_tile(p, "locked", "ll"), None),
        ("CurrentPage", page_dot(p, True), None),
        ("RemainingPages", page_dot(p, False), None),
        ("TipBubble", tip_bubble(p), [40, 40, 40, 40]),
    ]


# Half stars of the review rating: two halves side by side make a star (left: x <= 64).
STAR_LEFT = [(64, 8), (49.9, 44.6), (10.7, 46.7), (41.2, 71.4), (31.1, 109.3), (64, 88)]
STAR_RIGHT = [(64, 8), (78.1, 44.6), (117.3, 46.7), (86.8, 71.4), (96.9, 109.3), (64, 88)]


def half_star(points, dx: float, fill: str, stroke: str) -> str:
    pts = " ".join(f"{x - dx:.1f},{y:.1f}" for x, y in points)
    return svg(64, 128, [], [f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" '
                             'stroke-width="3" stroke-linejoin="round"/>'])


def powerup_icon(p: Palette, kind: str) -> str:
    back = "#E5484D" if kind == "bomb" else p.accent
    body = [f'<circle cx="64" cy="64" r="58" fill="{back}"/>']
    if kind == "rotate":
        body += ['<path d="M64 30 A34 34 0 1 1 30 64" fill="none" stroke="#FFFFFF" '
                 'stroke-width="12" stroke-linecap="round"/>',
                 '<polygon points="64,14 84,30 64,46" fill="#FFFFFF"/>']
    elif kind == "single":
        body += ['<rect x="38" y="38" width="52" height="52" rx="8" fill="#FFFFFF"/>',
                 f'<rect x="46" y="46" width="36" height="10" rx="4" fill="{back}" '
                 'fill-opacity="0.35"/>']
    else:
        body += ['<circle cx="60" cy="72" r="30" fill="#2A2F3B"/>',
                 '<rect x="70" y="30" width="14" height="20" rx="4" '
                 'transform="rotate(35 77 40)" fill="#2A2F3B"/>',
                 f'<circle cx="90" cy="28" r="7" fill="{p.gold}"/>',
                 '<circle cx="50" cy="62" r="8" fill="#FFFFFF" fill-opacity="0.35"/>']
    return svg(128, 128, [], body)


def boxing_glove(p: Palette, level: int) -> str:
    """The glove at a charge level: grey and empty at 0, red with one gold pip per level."""
    red, edge = ("#9AA0A8", "#6B7079") if level == 0 else ("#E5484D", "#A8262B")
    cuff = "#C9CDD3" if level == 0 else "#FFFFFF"
    body = [
        # thumb, fist and cuff of a glove punching to the right
        f'<path d="M30 40 C30 22 48 14 66 16 C92 18 110 34 110 60 C110 84 94 98 70 98 '
        f'L46 98 C34 98 28 88 28 76 Z" fill="{red}" stroke="{edge}" stroke-width="5"/>',
        f'<path d="M34 58 C22 58 16 66 18 74 C20 82 30 84 38 80" fill="{red}" stroke="{edge}" '
        'stroke-width="5" stroke-linecap="round"/>',
        f'<rect x="20" y="96" width="56" height="22" rx="7" fill="{cuff}" stroke="{edge}" '
        'stroke-width="4"/>',
        '<path d="M52 28 C72 24 94 34 98 54" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" '
        'stroke-width="7" stroke-linecap="round"/>',
    ]
    pip_x0 = 64 - (level - 1) * 9
    for i in range(level):
        body.append(f'<circle cx="{pip_x0 + i * 18}" cy="8" r="7" fill="{p.gold}" '
                    f'stroke="{darken(p.gold, 0.3)}" stroke-width="2"/>')
    return svg(128, 128, [], body)


def bomb_spark(p: Palette) -> str:
    """One ember of the bomb power-up's blast."""
    return svg(64, 64, [], [
        '<polygon points="32,2 40,24 62,32 40,40 32,62 24,40 2,32 24,24" fill="#FFB347"/>',
        f'<circle cx="32" cy="32" r="9" fill="{p.gold}"/>'])


# The power-ups' own pictures and the hint tags that show them (a hint asks by its power-up's name).
def powerup_sprites(p: Palette) -> list[tuple[str, str, list | None]]:
    return [(f"BoxingGlove{level}", boxing_glove(p, level), None) for level in range(4)] + [
        ("BombSpark", bomb_spark(p), None)]


POWERUP_HINT_TAGS = [("RotatePowerUpIcon", "PowerUpRotate"), ("SinglePowerUpIcon", "PowerUpSingleBlock"),
                     ("BombPowerUpIcon", "PowerUpBomb"), ("BoxingGlove", "BoxingGlove0")]


# (tag, file builder, nine-slice border or None) of the economy's sprites: rating halves and the
# power-up icons of the daily rewards.
def economy_sprites(p: Palette) -> list[tuple[str, str, list | None]]:
    empty = mix(p.text_dim, p.panel, 0.55)
    gold_edge = darken(p.gold, 0.2)
    return [
        ("StarLeftFilled", half_star(STAR_LEFT, 0, p.gold, gold_edge), None),
        ("StarRightFilled", half_star(STAR_RIGHT, 64, p.gold, gold_edge), None),
        ("StarLeftEmpty", half_star(STAR_LEFT, 0, empty, empty), None),
        ("StarRightEmpty", half_star(STAR_RIGHT, 64, empty, empty), None),
        ("PowerUpRotate", powerup_icon(p, "rotate"), None),
        ("PowerUpSingleBlock", powerup_icon(p, "single"), None),
        ("PowerUpBomb", powerup_icon(p, "bomb"), None),
    ]


def screen_colour_tags(p: Palette) -> list[tuple[str, str]]:
    return [("LevelText", "#FFFFFF"), ("LevelLockedText", p.text_dim)]


# ---------------------------------------------------------------------------------------------
# Theme records


# The timer's warning red, per theme: it must read against that theme's own board and bar.
TIMER_WARNING = {"Light": "#E53935", "Ocean": "#FF6B6B", "Dark": "#FF5A5F"}


def secondary_button_text(p: Palette) -> str:
    # Secondary buttons wear the theme's own button colour, which is white in light themes.
    return "#FFFFFF" if contrast(p.button, "#FFFFFF") >= 3 else p.text


def colour_tags(p: Palette) -> list[tuple[str, str]]:
    dark_theme = luminance(p.bg_top) < 0.2
    return [
        ("GPBG", p.bg_top),  # game-play background, also the theme list entry's background
        ("Background", p.bg_top),
        ("PopUpBG", p.panel),
        ("PopUpTitle", p.accent),
        ("PopUpText", p.text),
        ("PopUpButton", p.accent),
        ("UnlockThemeButton", p.gold),
        ("Text", p.text),
        ("TextSecondary", p.text_dim),
        ("ScoreText", p.text),
        ("BestScoreText", p.gold),
        ("ButtonText", "#FFFFFF"),
        ("ButtonSecondaryText", secondary_button_text(p)),
        ("TopBar", darken(p.bg_top, 0.15) if dark_theme else lighten(p.bg_top, 0.4)),
        ("Panel", p.panel),
        ("PanelBorder", p.panel_edge),
        ("Accent", p.accent),
        ("TimerBar", p.accent),
        ("TimerBarWarning", TIMER_WARNING[p.name]),
        ("TimerBarBack", p.frame_well),
        ("BoardFrame", p.frame),
        ("EmptyCell", p.cell),
        ("Coin", p.gold),
        ("Overlay", "#000000A6" if dark_theme else "#2A2F3B8C"),
    ]


def write(path: str, text: str) -> None:
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def build_theme(p: Palette) -> dict:
    folder = f"themes/{p.name}"
    files: dict[str, str] = {}

    for tag, colour, kind in PIECE_TAGS:
        files[f"{tag}.svg"] = block(p.pieces[colour], kind, tag)
    for colour, kind in EXTRA_COLOURS:
        files[f"{colour}.svg"] = block(p.pieces[colour], kind, colour.lower())
    files["WhiteSprite.svg"] = block("#F4F6FA", None, "w")
    files["Empty.svg"] = empty_cell(p)
    files["CellHighlight.svg"] = cell_highlight()
    files["BoardFrame.svg"] = board_frame(p)
    files["Background.svg"] = background(p)
    files["Pause.svg"] = round_button(p, icon_pause(p), "pa")
    files["Settings.svg"] = round_button(p, icon_settings(p), "se")
    files["Home.svg"] = round_button(p, icon_home(p), "ho")
    files["Restart.svg"] = round_button(p, icon_restart(p), "re")
    files["Close.svg"] = round_button(p, icon_close(p), "cl")
    files["MusicON.svg"] = round_button(p, music_note(p.icon), "mn")
    files["MusicOFF.svg"] = round_button(p, icon_music_off(p), "mf")
    files["Coin.svg"] = coin(p)
    files["Star.svg"] = star(p)
    files["Crown.svg"] = crown(p)
    files["Timer.svg"] = timer(p)
    files["DailyRewardCollected.svg"] = reward_card(p, True)
    files["DailyRewardNotCollected.svg"] = reward_card(p, False)
    files["ButtonPrimary.svg"] = pill(p.accent, 256, 112, "bp")
    files["ButtonSecondary.svg"] = pill(p.button, 256, 112, "bs", edge=p.panel_edge)
    files["Panel.svg"] = panel(p)
    files["ProgressBarBG.svg"] = pill(p.frame_well, 256, 40, "pb", edge=p.frame_edge)
    files["ProgressBarFill.svg"] = pill(p.accent, 256, 40, "pf")
    files["ProgressBarFillWarning.svg"] = pill(TIMER_WARNING[p.name], 256, 40, "pf")
    files["Demo.svg"] = demo(p)
    for tag, text, _ in screen_sprites(p) + economy_sprites(p) + powerup_sprites(p):
        files[f"{tag}.svg"] = text
    # The campaign's cell contents, items and goal pictures.
    content_files, content_tags = theme_contents.contents(
        p, {"svg": svg, "vgrad": vgrad, "lighten": lighten, "darken": darken, "block": block})
    files.update(content_files)

    for name, text in files.items():
        write(os.path.join(CONTENT, folder, name), text)

    def sprite(tag: str, file: str, border=None) -> dict:
        entry = {"tagName": tag, "tagSprite": f"{folder}/{file}"}
        if border:
            entry["border"] = border
        return entry

    sprites = []
    for tag, colour, _ in PIECE_TAGS:
        sprites.append(sprite(tag, f"{tag}.svg"))
    for tag, colour, _ in PIECE_TAGS:
        sprites.append(sprite(colour, f"{tag}.svg"))  # cells also ask by colour type name
    for colour, _ in EXTRA_COLOURS:
        sprites.append(sprite(colour, f"{colour}.svg"))
    sprites.append(sprite("Empty", "Empty.svg"))
    sprites.append(sprite("WhiteSprite", "WhiteSprite.svg"))
    sprites.append(sprite("CellHighlight", "CellHighlight.svg"))
    frame_border = [40, 40, 40, 40]
    sprites.append(sprite("BoardFrame", "BoardFrame.svg", frame_border))
    for n in BOARD_SIZES:
        sprites.append(sprite(str(n), "BoardFrame.svg", frame_border))
    sprites.append(sprite("Background", "Background.svg"))
    for tag in ["Pause", "Settings", "Home", "Restart", "Close", "MusicON", "MusicOFF", "Coin",
                "Star", "Crown", "Timer", "DailyRewardCollected", "DailyRewardNotCollected"]:
        sprites.append(sprite(tag, f"{tag}.svg"))
    sprites.append(sprite("SingleCoin", "Coin.svg"))
    sprites.append(sprite("ButtonPrimary", "ButtonPrimary.svg", [56, 48, 56, 48]))
    sprites.append(sprite("ButtonSecondary", "ButtonSecondary.svg", [56, 48, 56, 48]))
    sprites.append(sprite("Panel", "Panel.svg", [48, 48, 48, 48]))
    sprites.append(sprite("ProgressBarBG", "ProgressBarBG.svg", [20, 18, 20, 18]))
    sprites.append(sprite("ProgressBarFill", "ProgressBarFill.svg", [20, 18, 20, 18]))
    sprites.append(sprite("ProgressBarFillWarning", "ProgressBarFillWarning.svg", [20, 18, 20, 18]))
    for tag, _, border in screen_sprites(p) + economy_sprites(p) + powerup_sprites(p):
        sprites.append(sprite(tag, f"{tag}.svg", border))
    for tag, file in POWERUP_HINT_TAGS:
        sprites.append(sprite(tag, f"{file}.svg"))
    for tag, file in content_tags:
        sprites.append(sprite(tag, file))
    # The power-up hint strip asks for its picture by the power-up's icon name.
    for tag, file in [("RotatePowerUpIcon", "PowerUpRotate.svg"),
                      ("SinglePowerUpIcon", "PowerUpSingleBlock.svg"),
                      ("BombPowerUpIcon", "PowerUpBomb.svg")]:
        sprites.append(sprite(tag, file))

    record = {
        "colorTags": [{"tagName": t, "tagColor": c}
                      for t, c in colour_tags(p) + screen_colour_tags(p)],
        "spriteTags": sprites,
    }
    write(os.path.join(CONTENT, "settings", p.record + ".json"), json.dumps(record, indent=2) + "\n")
    return record


def check_palette(p: Palette) -> list[str]:
    """Readable text on the background and on panels; pieces apart from the empty cell."""
    problems = []
    for what, a, b, need in [
        ("text on background", p.text, p.bg_top, 7.0),
        ("text on panel", p.text, p.panel, 7.0),
        ("dim text on background", p.text_dim, p.bg_top, 3.0),
        ("icon on button", p.icon, p.button, 4.5),
        ("secondary button label", secondary_button_text(p), p.button, 4.5),
    ]:
        if contrast(a, b) < need:
            problems.append(f"{p.name}: {what} contrast {contrast(a, b):.2f} < {need}")
    for colour, hexv in p.pieces.items():
        if contrast(hexv, p.cell) < 1.6:
            problems.append(f"{p.name}: {colour} too close to the empty cell")
    return problems


def main() -> int:
    problems = [msg for p in PALETTES for msg in check_palette(p)]
    for msg in problems:
        print("palette:", msg, file=sys.stderr)
    if problems:
        return 1
    for p in PALETTES:
        build_theme(p)
        print(f"wrote themes/{p.name} and settings/{p.record}.json")
    return 0


if __name__ == "__main__":
    sys.exit(main())
