"""Vertical sections of the plants in their excavations (PROFKV-*).

The tanks stand side by side in the order of flow on a sand bed at the bottom of an excavation
with sloped sides, backfilled with sand; manhole necks bring their covers up to the ground. The
levels are marked in metres from the ground (±0.00): the inlet and the outlet pipes, the bottom of
the tanks and of the excavation, and the highest water table. The dimensions follow the model's
data: the diameter from the plan area of the primary settler, the depth from the depth of the
aeration diffusers.
"""

import math

import wmf
from canvas import (
    AIR, BLACK, FRAME, GROUND, GROUND_WATER, HEIGHT, SAND, SEWAGE, SLUDGE, SLUDGE_HATCH, WATER,
    WATER_LINE, WHITE, WIDTH, Drawing, decimal, text_width)

# Plan area of the primary settler (m2) and depth of the diffusers (m) of each model.
DIMENSIONS = {
    "KLAROVITKV-1": (1.038, 1.18), "KLAROVITKV-2": (1.65, 1.18), "KLAROVITKV-3": (1.65, 1.88),
    "KLAROVITKV-3B": (1.65, 1.88), "KLAROVITKV-4": (1.65, 1.88), "KLAROVITKV-50": (3.14, 1.8),
    "KLAROVITKV-50DN": (3.14, 1.8), "KLAROVITKV-80": (4.52, 1.8), "KLAROVITKV-80DN": (4.52, 1.8),
    "KLAROVITKV-100": (4.52, 1.8), "KLAROVITKV-110DN": (4.52, 1.8),
    "KLAROVITKV-160DN": (4.52, 1.8), "KLAROVITKV-150": (7.16, 1.8),
    "KLAROVITKV-200DN": (7.16, 1.8),
}

NAMES = {"OW": "OW", "KD": "KD", "KN": "KN", "OWT": "OWT", "ZO": "ZO"}
LEGEND = {"OW": "osadnik wstępny", "KD": "komora denitryfikacji", "KN": "komora napowietrzania",
          "OWT": "osadnik wtórny", "ZO": "zbiornik osadu"}

Y_GROUND = 150
Y_LOWEST = 440  # the lowest level drawn
X_LEFT, X_RIGHT = 20, WIDTH - 20
Y_BOXES = 502
GAP = 0.4  # m between tanks
MARGIN = 0.5  # m of the excavation's bottom beside the outer tanks
LABEL_ROOM = 150  # logical units of ground left free beside the excavation
SLOPE = 0.5  # horizontal run of the excavation's sides per metre of depth
SAND_BED = 0.2  # m
NECK = 0.6  # m, diameter of the manhole necks


def level_text(value):
    return "±0.00" if abs(value) < 0.005 else f"{value:+.2f}"


class Plan:
    """The levels (m, negative below the ground) and the tanks of a model's section."""

    def __init__(self, model):
        area, depth = DIMENSIONS[model.file]
        self.diameter = round(math.sqrt(4 * area / math.pi), 2)
        self.cover = 0.4 if self.diameter < 1.6 else 0.5
        self.inlet = -(self.cover + 0.2)
        self.outlet = self.inlet - 0.05
        self.bottom = round(self.outlet - depth - 0.25, 2)
        self.excavation = round(self.bottom - SAND_BED, 2)
        self.water_table = round(self.excavation - 0.5, 2)
        self.tanks = [list(t) for t in model.tanks]
        if model.sludge_tank:
            self.tanks.append([("ZO", "")])
        self.sludge_top = self.outlet - 0.3  # the sludge tank lies under the outlet pipe
        width = len(self.tanks) * self.diameter + (len(self.tanks) - 1) * GAP
        depth_total = -self.water_table + 0.25
        self.run = -self.excavation * SLOPE
        total = width + 2 * (MARGIN + self.run)
        sx = (X_RIGHT - X_LEFT - 2 * LABEL_ROOM) / total  # the ground beside the excavation
        sy = (Y_LOWEST - Y_GROUND) / depth_total  # keeps room for the levels' names
        self.sx = min(sx, sy)
        self.sy = min(sy, 3 * self.sx)
        self.left = WIDTH / 2 - width / 2 * self.sx  # x of the first tank's left wall

    def x(self, metres):
        return self.left + metres * self.sx

    def y(self, level):
        return Y_GROUND - level * self.sy

    def tank_x(self, i):
        left = self.x(i * (self.diameter + GAP))
        return left, left + self.diameter * self.sx


def level_mark(d, x, y, value, label=None, right=True):
    """A level: a triangle with its tip on the level, the value above the line beside it."""
    d.line([(x - 10, y), (x + 10, y)], BLACK, 1)
    d.polygon([(x, y), (x - 5, y - 8), (x + 5, y - 8)], WHITE, BLACK, 1)
    text = level_text(value)
    if right:
        d.text(x + 8, y - 3, text, 11, rgb=BLACK)
        if label:
            d.text(x + 12 + text_width(text, 11), y - 3, label, 10, rgb=BLACK)
    else:
        d.text(x - 8, y - 3, text, 11, align=wmf.TA_RIGHT)
        if label:
            d.text(x - 12 - text_width(text, 11), y - 3, label, 10, align=wmf.TA_RIGHT)


def draw_excavation(d, p):
    first_left = p.tank_x(0)[0]
    last_right = p.tank_x(len(p.tanks) - 1)[1]
    bottom_left = first_left - MARGIN * p.sx
    bottom_right = last_right + MARGIN * p.sx
    y_bottom = p.y(p.excavation)
    top_left = bottom_left - p.run * p.sx
    top_right = bottom_right + p.run * p.sx
    pit = [(top_left, Y_GROUND), (top_right, Y_GROUND), (bottom_right, y_bottom),
           (bottom_left, y_bottom)]
    d.polygon(pit, SAND)
    # The native soil along the ground and the sides of the excavation.
    d.no_pen()
    d.brush(GROUND, wmf.HS_BDIAGONAL)
    d.rectangle(X_LEFT, Y_GROUND, round(top_left), Y_GROUND + 8)
    d.rectangle(round(top_right), Y_GROUND, X_RIGHT, Y_GROUND + 8)
    for side in ((top_left, bottom_left, -1), (top_right, bottom_right, 1)):
        top, bottom, sign = side
        d.polygon([(top, Y_GROUND), (bottom, y_bottom), (bottom + sign * 8, y_bottom + 8),
                   (top + sign * 8, Y_GROUND + 8)], GROUND, hatch=wmf.HS_BDIAGONAL)
    d.polygon([(bottom_left, y_bottom), (bottom_right, y_bottom), (bottom_right, y_bottom + 8),
               (bottom_left, y_bottom + 8)], GROUND, hatch=wmf.HS_BDIAGONAL)
    d.line([(X_LEFT, Y_GROUND), (top_left, Y_GROUND), (bottom_left, y_bottom),
            (bottom_right, y_bottom), (top_right, Y_GROUND), (X_RIGHT, Y_GROUND)], GROUND, 2)
    # The sand bed under the tanks.
    y_bed = p.y(p.bottom)
    d.polygon([(bottom_left, y_bed), (bottom_right, y_bed), (bottom_right, y_bottom),
               (bottom_left, y_bottom)], SLUDGE_HATCH, hatch=wmf.HS_CROSS)
    d.line([(bottom_left, y_bed), (bottom_right, y_bed)], SLUDGE_HATCH, 1)
    return bottom_left, bottom_right, top_left, top_right


def draw_tank(d, p, i, chambers):
    left, right = p.tank_x(i)
    sludge_tank = chambers[0][0] == "ZO"
    top = p.y(p.sludge_top if sludge_tank else -p.cover)
    bottom = p.y(p.bottom)
    water = p.y(p.outlet)
    d.polygon([(left, max(water, top + 4)), (right, max(water, top + 4)), (right, bottom),
               (left, bottom)], WATER)
    width = (right - left) / len(chambers)
    for k, (kind, number) in enumerate(chambers):
        if kind in ("OW", "ZO"):
            y_sludge = bottom - (bottom - water) * (0.25 if kind == "OW" else 0.45)
            region = [(left + k * width + 2, y_sludge), (left + (k + 1) * width - 2, y_sludge),
                      (left + (k + 1) * width - 2, bottom - 2), (left + k * width + 2, bottom - 2)]
            d.polygon(region, SLUDGE)
            d.polygon(region, SLUDGE_HATCH, hatch=wmf.HS_FDIAGONAL)
    if not sludge_tank:
        d.line([(left + 3, water), (right - 3, water)], WATER_LINE, 1)
    # Walls, bottom and the cover slab with a neck over every chamber up to the ground.
    half = min(NECK * p.sx, width * 0.5) / 2
    outline = [(left, bottom), (left, top)]
    d.pen(BLACK, 3)
    d.brush(None)
    for k in range(len(chambers)):
        c = left + (k + 0.5) * width
        outline += [(c - half, top)]
        d.polyline(outline + [(c - half, Y_GROUND - 4)])
        outline = [(c + half, Y_GROUND - 4), (c + half, top)]
    d.polyline(outline + [(right, top), (right, bottom), (left, bottom)])
    d.pen(BLACK, 2)
    d.brush(WHITE)
    for k in range(len(chambers)):
        c = left + (k + 0.5) * width
        d.rectangle(round(c - half - 5), Y_GROUND - 8, round(c + half + 5), Y_GROUND - 3)
    for k in range(1, len(chambers)):
        x = left + k * width
        d.line([(x, top), (x, water + 6)], BLACK, 2)
        d.line([(x, water + 18), (x, bottom)], BLACK, 2)
    # The chambers' names in the middle of the water.
    for k, (kind, number) in enumerate(chambers):
        name = (NAMES[kind] + " " + number).strip()
        c = left + (k + 0.5) * width
        y = (water + bottom) / 2 + 5
        if text_width(name, 12, True) > width - 4:
            raise ValueError(f"the name {name!r} is wider than its chamber")
        d.text(c, y, name, 12, align=wmf.TA_CENTER, bold=True)
    return left, right, top, bottom, water


def draw_section(model):
    p = Plan(model)
    d = Drawing()
    d.paper()
    bottom_left, bottom_right, top_left, top_right = draw_excavation(d, p)

    # The highest water table, dashed, below the excavation.
    y_table = p.y(p.water_table)
    d.line([(X_LEFT + 4, y_table), (X_RIGHT - 4, y_table)], GROUND_WATER, 1, wmf.PS_DASH)

    tanks = [draw_tank(d, p, i, chambers) for i, chambers in enumerate(p.tanks)]
    main = [t for t, chambers in zip(tanks, p.tanks) if chambers[0][0] != "ZO"]

    # Pipes: inlet from the left, between the tanks, outlet to the right over the sludge tank.
    y_in, y_out = p.y(p.inlet), p.y(p.outlet)
    first, last = main[0], main[-1]
    d.pipe([(X_LEFT + 6, y_in), (first[0] + 14, y_in)], SEWAGE)
    for a, b in zip(main, main[1:]):
        d.pipe([(a[1] - 6, y_out), (b[0] + 12, y_out)], SEWAGE)
    d.pipe([(last[1] - 12, y_out), (X_RIGHT - 6, y_out)], SEWAGE)

    # The blower on the ground beside the first aeration chamber, its air line down into it.
    x_air = None
    for (left, right, top, bottom, water), chambers in zip(tanks, p.tanks):
        width = (right - left) / len(chambers)
        for k, (kind, _) in enumerate(chambers):
            if kind == "KN" and x_air is None:
                x_air = left + k * width + width * 0.5 + NECK / 2 * p.sx + 8
                y_diffuser = bottom - 8
                d.line([(x_air, Y_GROUND - 30), (x_air, y_diffuser)], AIR, 2)
                half = min(width * 0.3, 40)
                d.pen(BLACK, 1)
                d.brush((70, 70, 70))
                d.round_rect(round(x_air - half), round(y_diffuser - 2), round(x_air + half),
                             round(y_diffuser + 4), 6, 6)
    d.pen(BLACK, 2)
    d.brush(WHITE)
    d.rectangle(round(x_air - 16), Y_GROUND - 64, round(x_air + 16), Y_GROUND - 30)
    d.ellipse(round(x_air - 9), Y_GROUND - 56, round(x_air + 9), Y_GROUND - 38)
    d.text(x_air + 22, Y_GROUND - 44, "Dmuchawa", 11, bold=True)

    # Names of the pipes above the ground, with their levels at their ends.
    d.text(X_LEFT + 6, Y_GROUND - 52, "Dopływ ścieków", 11, bold=True, rgb=SEWAGE)
    d.text(X_LEFT + 6, Y_GROUND - 38, "surowych DN 160", 11, rgb=SEWAGE)
    d.text(X_RIGHT - 6, Y_GROUND - 52, "Odpływ ścieków", 11, align=wmf.TA_RIGHT, bold=True,
           rgb=SEWAGE)
    d.text(X_RIGHT - 6, Y_GROUND - 38, "oczyszczonych DN 160", 11, align=wmf.TA_RIGHT,
           rgb=SEWAGE)
    level_mark(d, X_LEFT + 60, Y_GROUND, 0.0, "teren")
    level_mark(d, X_LEFT + 26, y_in, p.inlet)
    level_mark(d, X_RIGHT - 26, y_out, p.outlet, right=False)
    level_mark(d, bottom_left - 20, p.y(p.bottom), p.bottom, "dno zbiorników", right=False)
    level_mark(d, bottom_left - 20, p.y(p.excavation) + 14, p.excavation, "dno wykopu",
               right=False)
    d.line([(bottom_left - 20, p.y(p.excavation) + 14), (bottom_left - 20, p.y(p.excavation)),
            (bottom_left, p.y(p.excavation))], BLACK, 1)
    level_mark(d, X_RIGHT - 26, y_table, p.water_table, "najwyższy poziom wody gruntowej",
               right=False)
    d.text(bottom_right + 16, p.y(p.excavation) - 8, "podsypka piaskowa 0,20 m", 10)

    draw_legend(d, model, p)
    draw_title_block(d, model, p)
    return d


def draw_legend(d, model, p):
    left, top, right, bottom = 12, Y_BOXES, WIDTH - 12 - 338, HEIGHT - 12
    d.pen(FRAME, 1)
    d.brush(None)
    d.rectangle(left, top, right, bottom)
    d.text(left + 8, top + 16, "Oznaczenia:", 11, bold=True)
    kinds = []
    for chambers in p.tanks:
        for kind, _ in chambers:
            if kind not in kinds:
                kinds.append(kind)
    items = [("name", kind) for kind in kinds]
    items += [("line", "ścieki"), ("air", "powietrze"), ("table", "woda gruntowa"),
              ("sand", "zasypka piaskowa")]
    column_width = (right - left - 16) / 3
    for i, (kind, what) in enumerate(items):
        column, row = divmod(i, 3)
        x = left + 10 + column * column_width
        y = top + 36 + row * 18
        if kind == "name":
            d.text(x, y, NAMES[what], 11, bold=True)
            d.text(x + 34, y, "– " + LEGEND[what], 11)
            continue
        if kind == "line":
            d.line([(x, y - 4), (x + 22, y - 4)], SEWAGE, 3)
            d.arrow_head((x + 30, y - 4), (1, 0), SEWAGE, 9, 4)
        elif kind == "air":
            d.line([(x, y - 4), (x + 30, y - 4)], AIR, 2)
        elif kind == "table":
            d.line([(x, y - 4), (x + 30, y - 4)], GROUND_WATER, 1, wmf.PS_DASH)
        else:
            d.pen(BLACK, 1)
            d.brush(SAND)
            d.rectangle(round(x + 2), round(y - 10), round(x + 30), round(y))
        d.text(x + 36, y, what, 11)


def draw_title_block(d, model, p):
    left, right, top, bottom = WIDTH - 12 - 330, WIDTH - 12, Y_BOXES, HEIGHT - 12
    d.pen(BLACK, 2)
    d.brush(None)
    d.rectangle(round(left), top, right, bottom)
    row1 = top + 26
    d.line([(left, row1), (right, row1)], BLACK, 1)
    d.text(left + 8, row1 - 7, model.name, 17, bold=True)
    d.text(right - 8, row1 - 8, "Przekrój pionowy", 10, align=wmf.TA_RIGHT)
    count = f"Liczba zbiorników: {model.single + model.double}"
    if model.sludge_tank:
        count += " + zbiornik osadu ZO"
    rows = [
        count,
        f"Średnica zbiorników: {decimal(p.diameter, 2)} m",
        f"Głębokość wykopu: {decimal(-p.excavation, 2)} m, skarpy 1:{decimal(SLOPE)}",
        "Rzędne w metrach od poziomu terenu",
    ]
    for i, row in enumerate(rows):
        d.text(left + 8, row1 + 14 + i * 14, row, 11, check=False)
        if left + 8 + text_width(row, 11) > right - 4:
            raise ValueError(f"row {row!r} of the title block is too long")
