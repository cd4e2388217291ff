"""The campaign's cell contents, items and goal pictures for every theme (used by make_themes.py).

Every picture is 128 x 128 and drawn from the theme's palette, so the three themes share shapes
and differ in colour. Overlays (ice, bubble, magnet, star) are drawn with transparency so the
block beneath shows through. Staged contents get one pip per hit still needed.
"""

from __future__ import annotations


def contents(p, helpers) -> tuple[dict[str, str], list[tuple[str, str]]]:
    """Returns (files: name -> svg text, tags: (tag, file name)) for palette p."""
    svg, vgrad, lighten, darken, block = (helpers[k] for k in ("svg", "vgrad", "lighten", "darken", "block"))
    pc = p.pieces
    files: dict[str, str] = {}
    tags: list[tuple[str, str]] = []

    def add(tag: str, text: str, file: str | None = None):
        name = (file or tag) + ".svg"
        files[name] = text
        tags.append((tag, name))

    def alias(tag: str, file: str):
        tags.append((tag, file + ".svg"))

    def pips(n: int, color: str) -> list[str]:
        """n small dots along the bottom: the hits still needed."""
        out = []
        w = 14
        x0 = 64 - (n - 1) * w / 2
        for i in range(n):
            out.append(f'<circle cx="{x0 + i * w:g}" cy="112" r="5" fill="{color}" '
                       'stroke="#000000" stroke-opacity="0.25" stroke-width="1.5"/>')
        return out

    # ---- ice: a frosted pane, thicker and whiter with each layer, in a blue rim ----
    ice = "#BFE9FF"
    for stage in (1, 2, 3):
        a = 0.30 + 0.17 * stage
        body = [
            f'<rect x="4" y="4" width="120" height="120" rx="22" fill="{ice}" fill-opacity="{a:.2f}" '
            f'stroke="#FFFFFF" stroke-opacity="0.9" stroke-width="{2 + 2 * stage}"/>',
            # A blue rim outside the white edge, so the pane also shows on light cells and panels.
            '<rect x="2" y="2" width="124" height="124" rx="24" fill="none" stroke="#4E9FD1" '
            'stroke-opacity="0.9" stroke-width="3"/>',
            '<path d="M22 30 L46 22 M20 48 L60 26 M84 104 L108 92" stroke="#FFFFFF" '
            'stroke-opacity="0.85" stroke-width="5" stroke-linecap="round" fill="none"/>',
        ]
        if stage >= 2:
            body.append('<path d="M70 40 L84 58 L76 76 M84 58 L100 62" stroke="#FFFFFF" '
                        'stroke-opacity="0.7" stroke-width="3" fill="none" stroke-linecap="round"/>')
        if stage >= 3:
            body.append('<path d="M30 90 L44 78 L40 64 M44 78 L60 84" stroke="#FFFFFF" '
                        'stroke-opacity="0.7" stroke-width="3" fill="none" stroke-linecap="round"/>')
        body += pips(stage, "#FFFFFF")
        add(f"IceStage{stage}", svg(128, 128, [], body))
    alias("Ice", "IceStage1")

    # ---- bubble: a soap bubble with a shine ----
    bubble = [
        '<circle cx="64" cy="64" r="56" fill="#9FDFFF" fill-opacity="0.45" stroke="#5EC4F2" '
        'stroke-opacity="1" stroke-width="7"/>',
        '<circle cx="64" cy="64" r="50" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="3"/>',
        '<path d="M32 46 A36 36 0 0 1 58 24" stroke="#FFFFFF" stroke-width="8" '
        'stroke-linecap="round" fill="none" stroke-opacity="0.9"/>',
        '<circle cx="92" cy="92" r="6" fill="#FFFFFF" fill-opacity="0.7"/>',
    ]
    add("Bubble", svg(128, 128, [], bubble))

    # ---- magnet ----
    red, steel = pc["Red"], "#D7DCE5"
    magnet = [
        f'<path d="M30 28 V66 A34 34 0 0 0 98 66 V28" stroke="{red}" stroke-width="22" fill="none"/>',
        f'<rect x="19" y="20" width="22" height="18" fill="{steel}"/>',
        f'<rect x="87" y="20" width="22" height="18" fill="{steel}"/>',
        '<path d="M30 28 V66 A34 34 0 0 0 98 66 V28" stroke="#000000" stroke-opacity="0.25" '
        'stroke-width="3" fill="none"/>',
    ]
    add("Magnet", svg(128, 128, [], magnet))

    # ---- kite ----
    kite = [
        f'<polygon points="64,10 104,54 64,100 24,54" fill="{pc["Pink"]}" stroke="{darken(pc["Pink"], 0.35)}" stroke-width="4"/>',
        f'<polygon points="64,10 104,54 64,54" fill="{pc["Yellow"]}"/>',
        f'<polygon points="64,54 24,54 64,100" fill="{pc["Cyan"]}"/>',
        '<path d="M64 100 Q56 110 66 116 T60 126" stroke="#FFFFFF" stroke-width="4" fill="none"/>',
        '<path d="M64 10 V100 M24 54 H104" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="3"/>',
    ]
    add("Kite", svg(128, 128, [], kite))

    # ---- music ----
    def note(color: str) -> list[str]:
        return [
            f'<ellipse cx="46" cy="90" rx="18" ry="14" fill="{color}"/>',
            f'<ellipse cx="92" cy="80" rx="18" ry="14" fill="{color}"/>',
            f'<path d="M62 88 V30 L108 20 V78" stroke="{color}" stroke-width="9" fill="none" stroke-linejoin="round"/>',
        ]
    add("MusicalNode", svg(128, 128, [], note(pc["Purple"])))
    add("MusicalNodeGoal", svg(128, 128, [], [
        f'<circle cx="64" cy="64" r="58" fill="{lighten(pc["Purple"], 0.7)}"/>'] + note(pc["Purple"])))
    add("MusicalPlayer", svg(128, 128, [], [
        f'<rect x="8" y="8" width="112" height="112" rx="20" fill="{darken(p.frame, 0.2)}" stroke="{p.frame_edge}" stroke-width="4"/>',
        '<circle cx="60" cy="64" r="42" fill="#1B1B22"/>',
        '<circle cx="60" cy="64" r="30" fill="none" stroke="#3A3A48" stroke-width="3"/>',
        f'<circle cx="60" cy="64" r="12" fill="{pc["Orange"]}"/>',
        '<path d="M104 20 L96 70 L74 78" stroke="#D7DCE5" stroke-width="6" fill="none" stroke-linecap="round"/>',
    ]))

    # ---- panda: a face, one pip per hit left ----
    def panda(stage: int) -> str:
        body = [
            '<circle cx="30" cy="30" r="18" fill="#1E1E24"/>',
            '<circle cx="98" cy="30" r="18" fill="#1E1E24"/>',
            '<circle cx="64" cy="66" r="50" fill="#FAFAFA" stroke="#1E1E24" stroke-width="4"/>',
            '<ellipse cx="44" cy="62" rx="13" ry="16" fill="#1E1E24" transform="rotate(-20 44 62)"/>',
            '<ellipse cx="84" cy="62" rx="13" ry="16" fill="#1E1E24" transform="rotate(20 84 62)"/>',
            '<circle cx="46" cy="60" r="5" fill="#FFFFFF"/>',
            '<circle cx="82" cy="60" r="5" fill="#FFFFFF"/>',
            '<ellipse cx="64" cy="82" rx="9" ry="6" fill="#1E1E24"/>',
        ]
        body += pips(stage, pc["Green"])
        return svg(128, 128, [], body)
    for stage in range(1, 6):
        add(f"PandaStage{stage}", panda(stage))
    alias("Panda", "PandaStage1")

    # ---- hat and bird ----
    add("Hat", svg(128, 128, [], [
        f'<circle cx="64" cy="64" r="60" fill="{lighten(pc["Purple"], 0.55)}"/>',
        '<ellipse cx="64" cy="100" rx="56" ry="14" fill="#2A2233"/>',
        '<rect x="30" y="26" width="68" height="74" rx="8" fill="#3A2F48"/>',
        f'<rect x="30" y="74" width="68" height="14" fill="{pc["Red"]}"/>',
        '<rect x="34" y="30" width="12" height="60" rx="6" fill="#FFFFFF" fill-opacity="0.15"/>',
    ]))
    alias("HatWithIce", "Hat")
    add("Bird", svg(128, 128, [], [
        f'<ellipse cx="60" cy="70" rx="40" ry="32" fill="{pc["Blue"]}"/>',
        f'<circle cx="90" cy="44" r="22" fill="{pc["Blue"]}"/>',
        f'<polygon points="108,40 124,46 108,52" fill="{pc["Orange"]}"/>',
        '<circle cx="96" cy="40" r="5" fill="#FFFFFF"/><circle cx="97" cy="40" r="2.5" fill="#111111"/>',
        f'<path d="M30 62 Q50 40 70 66" fill="{lighten(pc["Blue"], 0.3)}"/>',
    ]))

    # ---- gems: jewels, diamond, jewel machine ----
    def gem(color: str, edge: str) -> list[str]:
        return [
            f'<polygon points="34,30 94,30 116,54 64,112 12,54" fill="{color}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>',
            f'<polygon points="34,30 94,30 84,54 44,54" fill="#FFFFFF" fill-opacity="0.35"/>',
            f'<path d="M12 54 H116 M44 54 L64 112 L84 54" stroke="{edge}" stroke-opacity="0.6" stroke-width="3" fill="none"/>',
        ]
    add("ColouredJewel", svg(128, 128, [], gem(pc["Purple"], darken(pc["Purple"], 0.4))))
    add("UnColouredJewel", svg(128, 128, [], gem("#B9C0CC", "#6F7785")))
    add("Diamond", svg(128, 128, [], gem("#E6F8FF", "#5FB7E5")))
    add("JewelMachine", svg(128, 128, [], [
        # A steel body reads as a machine on every theme's cells.
        '<rect x="10" y="40" width="108" height="80" rx="14" fill="#9AA5B8" stroke="#4B5568" stroke-width="5"/>',
        '<rect x="18" y="48" width="92" height="10" rx="5" fill="#FFFFFF" fill-opacity="0.45"/>',
        '<rect x="34" y="84" width="60" height="14" rx="7" fill="#111111" fill-opacity="0.6"/>',
        f'<polygon points="48,14 80,14 92,28 64,52 36,28" fill="{pc["Purple"]}" stroke="{darken(pc["Purple"], 0.4)}" stroke-width="3"/>',
    ]))

    # ---- shells ----
    shell_c = "#F6C9A8"
    def shell(open_: bool, pearl: bool) -> str:
        body = [f'<path d="M14 90 Q64 120 114 90 L64 40 Z" fill="{darken(shell_c, 0.15)}" stroke="{darken(shell_c, 0.45)}" stroke-width="4"/>']
        if open_:
            body.append(f'<path d="M18 56 Q64 -6 110 56 Q64 40 18 56 Z" fill="{shell_c}" stroke="{darken(shell_c, 0.45)}" stroke-width="4"/>')
            if pearl:
                body.append('<circle cx="64" cy="82" r="16" fill="#FFFFFF" stroke="#D9D4E8" stroke-width="3"/>')
        else:
            body.append(f'<path d="M14 90 Q64 10 114 90 Q64 110 14 90 Z" fill="{shell_c}" stroke="{darken(shell_c, 0.45)}" stroke-width="4"/>')
            body.append(f'<path d="M64 30 V100 M40 44 L50 98 M88 44 L78 98" stroke="{darken(shell_c, 0.35)}" stroke-width="3" fill="none"/>')
        return svg(128, 128, [], body)
    add("CloseShell", shell(False, False))
    add("OpenShell", shell(True, False))
    add("ShellWithPearl", shell(True, True))

    # ---- milk ----
    add("MilkShop", svg(128, 128, [], [
        f'<rect x="12" y="44" width="104" height="76" rx="8" fill="#FFFFFF" stroke="{p.frame_edge}" stroke-width="4"/>',
        f'<path d="M6 46 L20 14 H108 L122 46 Z" fill="{pc["Red"]}"/>',
        '<path d="M20 14 L30 46 M44 14 L50 46 M64 14 V46 M84 14 L78 46 M108 14 L98 46" stroke="#FFFFFF" stroke-width="5"/>',
        f'<rect x="46" y="72" width="36" height="48" fill="{pc["Blue"]}"/>',
    ]))
    add("MilkBottle", svg(128, 128, [], [
        '<path d="M50 10 H78 V30 L92 50 V114 Q92 120 86 120 H42 Q36 120 36 114 V50 L50 30 Z" fill="#FFFFFF" stroke="#A9B8C8" stroke-width="4"/>',
        f'<rect x="48" y="6" width="32" height="12" rx="3" fill="{pc["Blue"]}"/>',
        f'<rect x="40" y="66" width="48" height="26" fill="{lighten(pc["Blue"], 0.5)}"/>',
    ]))

    # ---- spells: lightning arrows through the cell ----
    gold = p.gold
    def arrows(horizontal: bool, vertical: bool) -> str:
        body = [f'<rect x="4" y="4" width="120" height="120" rx="24" fill="{darken(pc["Purple"], 0.2)}"/>',
                f'<circle cx="64" cy="64" r="26" fill="{gold}" fill-opacity="0.35"/>']
        if horizontal:
            body.append(f'<path d="M14 64 H114 M14 64 L32 48 M14 64 L32 80 M114 64 L96 48 M114 64 L96 80" stroke="{gold}" stroke-width="9" stroke-linecap="round" fill="none"/>')
        if vertical:
            body.append(f'<path d="M64 14 V114 M64 14 L48 32 M64 14 L80 32 M64 114 L48 96 M64 114 L80 96" stroke="{gold}" stroke-width="9" stroke-linecap="round" fill="none"/>')
        return svg(128, 128, [], body)
    add("HorizontalSpell", arrows(True, False))
    add("VerticalSpell", arrows(False, True))
    add("Spell", arrows(True, True))

    # ---- gift boxes: a box in its colour with a white ribbon ----
    for colour in ("Red", "Yellow", "Blue", "Green", "Cyan", "Purple", "Pink"):
        base = pc[colour]
        add(f"{colour}GiftBox", svg(128, 128, [], [
            f'<rect x="12" y="44" width="104" height="76" rx="10" fill="{base}" stroke="{darken(base, 0.35)}" stroke-width="4"/>',
            f'<rect x="6" y="30" width="116" height="26" rx="8" fill="{lighten(base, 0.15)}" stroke="{darken(base, 0.35)}" stroke-width="4"/>',
            '<rect x="56" y="30" width="16" height="90" fill="#FFFFFF"/>',
            '<path d="M64 30 Q40 0 34 22 Q34 30 64 30 Q88 30 94 22 Q88 0 64 30" fill="#FFFFFF" stroke="#E4E4EC" stroke-width="3"/>',
        ]))

    # ---- ice machine: a box with a snowflake window over a dark counter display (the item's
    # white counter label sits on the display), one pip per hit left ----
    def flake(cx, cy, r, color, width=7) -> str:
        return (f'<path d="M{cx - r} {cy} H{cx + r} M{cx - r / 2} {cy - r * 0.87} L{cx + r / 2} {cy + r * 0.87} '
                f'M{cx - r / 2} {cy + r * 0.87} L{cx + r / 2} {cy - r * 0.87}" stroke="{color}" stroke-width="{width}" stroke-linecap="round"/>')
    for stage in (1, 2, 3):
        body = [
            f'<rect x="8" y="8" width="112" height="112" rx="18" fill="#5C87B8" stroke="#2F4F76" stroke-width="5"/>',
            '<rect x="22" y="14" width="84" height="38" rx="9" fill="#CDEBFF"/>',
            flake(64, 33, 13, "#3C7BC0", 5),
            '<rect x="28" y="57" width="72" height="46" rx="9" fill="#132A45" stroke="#2F4F76" stroke-width="3"/>',
        ] + pips(stage, "#FFFFFF")
        add(f"IceMachineStage{stage}", svg(128, 128, [], body))
    alias("IceMachine", "IceMachineStage1")

    # ---- bombs: the counter is a label drawn over the picture's light middle ----
    def bomb(body_color: str, edge: str, extra: list[str]) -> str:
        return svg(128, 128, [], [
            f'<circle cx="62" cy="70" r="48" fill="{body_color}" stroke="{edge}" stroke-width="4"/>',
            f'<rect x="76" y="16" width="22" height="20" rx="4" fill="{edge}" transform="rotate(35 87 26)"/>',
            '<path d="M94 18 Q104 4 116 10" stroke="#C9A66B" stroke-width="5" fill="none"/>',
            f'<circle cx="118" cy="10" r="7" fill="{p.gold}"/>',
            '<circle cx="62" cy="72" r="26" fill="#FFFFFF" fill-opacity="0.22"/>',
        ] + extra)
    add("Bomb", bomb("#2B2D36", "#111218", []))
    add("IceBomb", bomb("#4F8FD0", "#234E80", [flake(40, 46, 9, "#FFFFFF")]))
    add("BalloonBomb", svg(128, 128, [], [
        f'<ellipse cx="64" cy="56" rx="46" ry="50" fill="{pc["Red"]}" stroke="{darken(pc["Red"], 0.4)}" stroke-width="4"/>',
        f'<polygon points="56,104 72,104 64,114" fill="{darken(pc["Red"], 0.3)}"/>',
        '<path d="M64 114 Q56 120 66 126" stroke="#FFFFFF" stroke-width="3" fill="none"/>',
        '<ellipse cx="46" cy="34" rx="10" ry="16" fill="#FFFFFF" fill-opacity="0.35" transform="rotate(30 46 34)"/>',
        '<circle cx="64" cy="58" r="26" fill="#FFFFFF" fill-opacity="0.2"/>',
    ]))

    # ---- goals and finale ----
    quarters = [("Blue", "0 0"), ("Green", "64 0"), ("Pink", "0 64"), ("Yellow", "64 64")]
    body = []
    for colour, xy in quarters:
        x, y = xy.split()
        body.append(f'<rect x="{int(x) + 6}" y="{int(y) + 6}" width="52" height="52" rx="12" fill="{pc[colour]}"/>')
    add("AllColourBlock", svg(128, 128, [], body))
    add("Rocket", svg(128, 128, [], [
        '<path d="M64 6 Q92 30 88 84 H40 Q36 30 64 6 Z" fill="#F2F4F8" stroke="#8A93A5" stroke-width="4"/>',
        f'<circle cx="64" cy="46" r="12" fill="{pc["Blue"]}" stroke="#8A93A5" stroke-width="3"/>',
        f'<path d="M40 64 L20 96 L40 90 Z M88 64 L108 96 L88 90 Z" fill="{pc["Red"]}"/>',
        f'<path d="M48 84 Q64 128 80 84 Z" fill="{pc["Orange"]}"/>',
    ]))
    # The finale's banner: a boomerang that spins while the rockets go.
    add("Boomerang", svg(128, 128, [], [
        f'<path d="M18 30 Q64 6 110 30 L98 50 Q64 30 30 50 Z" fill="{pc["Orange"]}" '
        f'stroke="{darken(pc["Orange"], 0.45)}" stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="M18 30 Q8 76 44 112 L60 96 Q34 72 30 50 Z" fill="{pc["Yellow"]}" '
        f'stroke="{darken(pc["Orange"], 0.45)}" stroke-width="4" stroke-linejoin="round"/>',
        '<circle cx="26" cy="40" r="6" fill="#FFFFFF" fill-opacity="0.85"/>',
    ]))
    add("TickMark", svg(128, 128, [], [
        f'<circle cx="64" cy="64" r="58" fill="{pc["Green"]}"/>',
        '<path d="M34 66 L56 88 L96 42" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" '
        'stroke-linejoin="round" fill="none"/>',
    ]))
    # Conveyor belts: a belt with two rails and chevrons pointing the way it carries; drawn
    # once pointing right and turned for the other three directions.
    belt = [
        f'<rect x="4" y="8" width="120" height="112" rx="16" fill="{p.frame_edge}"/>',
        f'<rect x="4" y="8" width="120" height="12" rx="6" fill="{darken(p.frame_edge, 0.35)}"/>',
        f'<rect x="4" y="108" width="120" height="12" rx="6" fill="{darken(p.frame_edge, 0.35)}"/>',
        f'<path d="M28 40 L50 64 L28 88 M62 40 L84 64 L62 88" stroke="{p.accent}" '
        'stroke-width="11" fill="none" stroke-linecap="round" stroke-linejoin="round"/>',
        f'<path d="M96 48 L110 64 L96 80" stroke="{p.accent}" stroke-opacity="0.6" '
        'stroke-width="9" fill="none" stroke-linecap="round" stroke-linejoin="round"/>',
    ]
    for tag, angle in (("ConveyorRight", 0), ("ConveyorDown", 90), ("ConveyorLeft", 180), ("ConveyorUp", 270)):
        add(tag, svg(128, 128, [], [f'<g transform="rotate({angle} 64 64)">'] + belt + ['</g>']))
    # Blocker sticks: a wooden wall, drawn lying along its length (the board stretches it over
    # one cell's border plus the gaps at both ends).
    for tag, w, h in (("VerticalBlockerStick", 24, 128), ("HorizontalBlockerStick", 128, 24)):
        long_side, short = max(w, h), min(w, h)
        if w < h:
            body = [f'<rect x="2" y="0" width="{short - 4}" height="{long_side}" rx="{(short - 4) / 2:g}" fill="{darken(pc["Orange"], 0.45)}"/>',
                    f'<rect x="6" y="4" width="{short - 12}" height="{long_side - 8}" rx="{(short - 12) / 2:g}" fill="{pc["Orange"]}"/>']
        else:
            body = [f'<rect x="0" y="2" width="{long_side}" height="{short - 4}" rx="{(short - 4) / 2:g}" fill="{darken(pc["Orange"], 0.45)}"/>',
                    f'<rect x="4" y="6" width="{long_side - 8}" height="{short - 12}" rx="{(short - 12) / 2:g}" fill="{pc["Orange"]}"/>']
        add(tag, svg(w, h, [], body))
    # Compound contents show their main picture as a goal.
    alias("MagnetWithBubble", "Magnet")
    alias("MagnetWithIce", "Magnet")
    alias("StarWithIce", "Star")
    alias("BubbleWithIce", "Bubble")
    return files, tags
