#!/usr/bin/env python3
"""Draws the drawings of the KLAROVIT plant models, each as a Windows metafile and as a DWG file.

The technological schematics (KLAROVITKV-*) are sections through the plant's tanks: the chambers
with their names, the water level, the sewage flow from the inlet to the outlet, the air from the
blower to the diffusers and the air-lift pumps, the sludge recirculation and, for the larger
models, the sludge tank ZO; below them a legend and a title block with the model's data. The
vertical sections (PROFKV-*, sections.py) show the tanks in their excavation with the levels of
the pipes, the bottom and the water table; the flow schemes (SCHEMATKV-*, schemes.py) the
chambers of a family of plants as boxes with the flows between them.

    python3 tools/wmfgen/make_drawings.py [output directory]

writes WMF/<name>.wmf and DWG/<name>.dwg (AutoCAD 2000, dwg.py) of every drawing into the output
directory, by default resources/Zasoby/7 Dokumenty/Rysunki of the repository. Each drawing is
described once, on the sheet of canvas.py, which writes both. The output is the same, byte for
byte, on every run; tools/wmfgen/check_dwg.sh checks that LibreCAD reads the DWG files.
"""

import math
import pathlib
import sys
from dataclasses import dataclass, field

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import schemes  # noqa: E402
import sections  # noqa: E402
import wmf  # noqa: E402

from canvas import (  # noqa: E402
    AIR, BLACK, DIFFUSER, EXCESS, FRAME, GROUND, HEIGHT, INTERNAL, RETURN_SLUDGE, SEWAGE,
    SLUDGE, SLUDGE_HATCH, WATER, WATER_LINE, WHITE, WIDTH, Box, Drawing, decimal, range_text,
    text_width)

# Vertical layout of the tanks.
Y_INLET_LABEL = 32
Y_PIPE_TOP = 44
Y_AIR = 76
Y_RETURN = 98
Y_LOWER_LANE = 116  # internal recirculation and excess sludge, which never overlap
Y_HALO_END = Y_LOWER_LANE + 1  # white underlays of crossing lines reach down to here
Y_LID = 122
Y_GROUND = 136
Y_TOP = 150
Y_WATER = 195
Y_TRANSFER = 215
Y_HOPPER = 300
Y_SLUDGE = 398
Y_WALL_END = 415
BOTTOM_DEPTH = 30
Y_CAPTION = 467
CAPTION_LEADING = 15
Y_BOXES = 502


# The plant models.

@dataclass
class Model:
    name: str
    file: str
    single: int  # single-space tanks
    double: int  # two-space tanks
    volume: float  # total tank volume, m3
    flow: tuple  # m3/d
    population: tuple
    tanks: list  # chambers of each tank, in the direction of flow
    denitrification: bool = False
    sludge_tank: bool = False


OW, KD, KN, OWT = "OW", "KD", "KN", "OWT"


def numbered(*kinds):
    """Chambers with Roman numbers where a kind repeats, each tank a list."""
    counts = {}
    for tank in kinds:
        for kind in tank:
            counts[kind] = counts.get(kind, 0) + 1
    seen = {}
    tanks = []
    for tank in kinds:
        chambers = []
        for kind in tank:
            seen[kind] = seen.get(kind, 0) + 1
            number = ["I", "II", "III", "IV"][seen[kind] - 1] if counts[kind] > 1 else ""
            chambers.append((kind, number))
        tanks.append(chambers)
    return tanks


SMALL = numbered([OW, KN], [OWT])
SMALL3 = numbered([OW, OW], [KN], [OWT])
SMALL3_B = numbered([OW], [OW], [KN, OWT])  # the B version: the settlers apart, the reactor
# and the secondary settler in the two-space tank
FOUR = numbered([OW], [KN], [KN], [OWT])
FOUR_DN = numbered([OW], [KD], [KN], [OWT])
SIX = numbered([OW], [OW], [KN], [KN], [KN], [OWT])
SEVEN_DN = numbered([OW], [OW], [KD], [KN], [KN], [KN], [OWT])

MODELS = [
    Model("KLAROVIT KV-1", "KLAROVITKV-1", 1, 1, 3.0, (0.4, 1.0), (3, 7), SMALL),
    Model("KLAROVIT KV-2", "KLAROVITKV-2", 1, 1, 4.0, (1.2, 1.8), (8, 12), SMALL),
    Model("KLAROVIT KV-3", "KLAROVITKV-3", 2, 1, 6.0, (1.2, 3.0), (15, 20), SMALL3),
    Model("KLAROVIT KV-3 B", "KLAROVITKV-3B", 2, 1, 6.0, (1.2, 3.0), (15, 20), SMALL3_B),
    Model("KLAROVIT KV-4", "KLAROVITKV-4", 4, 0, 9.0, (3.5, 5.0), (25, 30), FOUR),
    Model("KLAROVIT KV-50", "KLAROVITKV-50", 4, 0, 16.0, (6, 9), (40, 60), FOUR),
    Model("KLAROVIT KV-50 DN", "KLAROVITKV-50DN", 4, 0, 16.0, (6, 9), (40, 60), FOUR_DN,
          True, True),
    Model("KLAROVIT KV-80", "KLAROVITKV-80", 4, 0, 18.0, (9, 13), (60, 90), FOUR),
    Model("KLAROVIT KV-80 DN", "KLAROVITKV-80DN", 4, 0, 18.0, (9, 13), (60, 90), FOUR_DN,
          True, True),
    Model("KLAROVIT KV-100", "KLAROVITKV-100", 6, 0, 38.0, (13, 19), (90, 130), SIX, False, True),
    Model("KLAROVIT KV-110 DN", "KLAROVITKV-110DN", 7, 0, 40.0, (14, 18), (90, 120), SEVEN_DN,
          True, True),
    Model("KLAROVIT KV-160 DN", "KLAROVITKV-160DN", 7, 0, 51.0, (18, 26), (120, 170), SEVEN_DN,
          True, True),
    Model("KLAROVIT KV-150", "KLAROVITKV-150", 6, 0, 54.0, (19, 24), (130, 160), SIX, False, True),
    Model("KLAROVIT KV-200 DN", "KLAROVITKV-200DN", 7, 0, 61.0, (26, 32), (170, 210), SEVEN_DN,
          True, True),
]

CAPTIONS = {
    OW: ("Osadnik", "wstępny"),
    KD: ("Komora", "denitryfikacji"),
    KN: ("Komora", "napowietrzania"),
    OWT: ("Osadnik", "wtórny"),
    "ZO": ("Zbiornik", "osadu ZO"),
}


# Geometry.

@dataclass
class Chamber:
    kind: str
    number: str
    left: float
    right: float

    @property
    def center(self):
        return (self.left + self.right) / 2

    @property
    def caption(self):
        first, second = CAPTIONS[self.kind]
        return first, (second + " " + self.number).strip()


@dataclass
class Tank:
    left: float
    right: float
    chambers: list = field(default_factory=list)

    @property
    def center(self):
        return (self.left + self.right) / 2

    def bottom_at(self, x):
        """The y of the tank's rounded bottom under x."""
        rx = (self.right - self.left) / 2
        t = max(0.0, 1 - ((x - self.center) / rx) ** 2)
        return Y_WALL_END + BOTTOM_DEPTH * math.sqrt(t)

    def region(self, left, right, top):
        """Polygon of the tank's inside between two x and from `top` down to the bottom."""
        steps = max(4, int((right - left) / 6))
        points = [(left, top), (right, top)]
        for i in range(steps + 1):
            x = right - (right - left) * i / steps
            points.append((x, self.bottom_at(x)))
        return points


def layout(model):
    """Places the tanks side by side, the sludge tank last."""
    chambers = sum(len(t) for t in model.tanks)
    gap = 16
    units = chambers + (0.75 if model.sludge_tank else 0)
    tanks = len(model.tanks) + (1 if model.sludge_tank else 0)
    available = 950
    width = min(190.0, (available - gap * (tanks - 1)) / units)
    total = width * units + gap * (tanks - 1)
    x = (WIDTH - total) / 2
    result = []
    for chambers_of_tank in model.tanks:
        tank = Tank(x, x + width * len(chambers_of_tank))
        for i, (kind, number) in enumerate(chambers_of_tank):
            tank.chambers.append(Chamber(kind, number, x + width * i, x + width * (i + 1)))
        result.append(tank)
        x = tank.right + gap
    sludge_tank = None
    if model.sludge_tank:
        sludge_tank = Tank(x, x + width * 0.75)
        sludge_tank.chambers.append(Chamber("ZO", "", sludge_tank.left, sludge_tank.right))
    return result, sludge_tank


# The parts of a drawing.

def draw_ground(d):
    d.no_pen()
    d.brush(GROUND, wmf.HS_BDIAGONAL)
    d.rectangle(12, Y_GROUND, WIDTH - 12, Y_GROUND + 7)
    d.line([(12, Y_GROUND), (WIDTH - 12, Y_GROUND)], GROUND, 1)


def draw_tank(d, tank):
    # Sewage, and the settled sludge at the bottom of primary settlers and the sludge tank.
    d.polygon(tank.region(tank.left, tank.right, Y_WATER), WATER)
    for chamber in tank.chambers:
        top = {OW: Y_SLUDGE, "ZO": 330}.get(chamber.kind)
        if top is not None:
            region = tank.region(chamber.left + 1, chamber.right - 1, top)
            d.polygon(region, SLUDGE)
            d.polygon(region, SLUDGE_HATCH, hatch=wmf.HS_FDIAGONAL)

    # Walls, the rounded bottom and the cover slab with a manhole over every chamber.
    necks = []
    for chamber in tank.chambers:
        half = min(24, (chamber.right - chamber.left) * 0.18)
        necks.append((chamber.center - half, chamber.center + half))
    outline = [(tank.left, Y_WALL_END), (tank.left, Y_TOP)]
    d.pen(BLACK, 3)
    d.brush(None)
    for neck_left, neck_right in necks:
        outline += [(neck_left, Y_TOP), (neck_left, Y_LID + 4)]
        d.polyline(outline)
        outline = [(neck_right, Y_LID + 4), (neck_right, Y_TOP)]
    d.polyline(outline + [(tank.right, Y_TOP), (tank.right, Y_WALL_END)])
    box = (round(tank.left), Y_WALL_END - BOTTOM_DEPTH, round(tank.right),
           Y_WALL_END + BOTTOM_DEPTH)
    d.arc(box, (round(tank.left), Y_WALL_END), (round(tank.right), Y_WALL_END))
    d.pen(BLACK, 2)
    d.brush(WHITE)
    for neck_left, neck_right in necks:
        d.rectangle(round(neck_left - 5), Y_LID, round(neck_right + 5), Y_LID + 5)
    d.keep_clear(Box(tank.left - 2, Y_LID - 1, tank.right + 2, Y_BOXES - 40))

    # The partition of a two-space tank, open at the level of the flow.
    for chamber in tank.chambers[1:]:
        x = chamber.left
        d.line([(x, Y_TOP), (x, Y_TRANSFER - 10)], BLACK, 2)
        d.line([(x, Y_TRANSFER + 10), (x, tank.bottom_at(x))], BLACK, 2)

    # Water level.
    d.line([(tank.left + 2, Y_WATER), (tank.right - 2, Y_WATER)], WATER_LINE, 1)


def draw_water_mark(d, x):
    d.polygon([(x - 6, Y_WATER - 10), (x + 6, Y_WATER - 10), (x, Y_WATER)], WATER_LINE)
    d.line([(x - 5, Y_WATER + 4), (x + 5, Y_WATER + 4)], WATER_LINE, 1)
    d.line([(x - 3, Y_WATER + 8), (x + 3, Y_WATER + 8)], WATER_LINE, 1)


def draw_diffuser(d, chamber):
    half = (chamber.right - chamber.left) * 0.27
    left, right = chamber.center - half, chamber.center + half
    d.pen(BLACK, 1)
    d.brush(DIFFUSER)
    d.round_rect(round(left), 424, round(right), 431, 6, 6)
    ends = (left, right)
    # Fine bubbles rising over the diffuser.
    d.pen(WATER_LINE, 1)
    d.brush(WHITE)
    row = 0
    y = 414
    while y > 330:
        offset = 6 if row % 2 else 0
        x = left + 5 + offset
        while x < right - 4:
            r = 2 + (row + int(x)) % 2
            d.ellipse(round(x - r), round(y - r), round(x + r), round(y + r))
            x += 13
        y -= 11
        row += 1
    return ends


def draw_hopper(d, chamber):
    """The funnel at the bottom of the secondary settler."""
    c = chamber.center
    for wall, inner in ((chamber.left + 3, c - 12), (chamber.right - 3, c + 12)):
        d.line([(wall, Y_HOPPER), (inner, 428)], BLACK, 2)


def draw_blower(d, x, y):
    """A blower symbol: a circle with a wedge pointing along the flow, in a housing."""
    d.pen(BLACK, 2)
    d.brush(WHITE)
    d.rectangle(round(x - 28), y, round(x + 28), y + 36)
    d.ellipse(round(x - 13), y + 5, round(x + 13), y + 31)
    d.line([(x - 13, y + 18), (x + 9, y + 8)], BLACK, 2)
    d.line([(x - 13, y + 18), (x + 9, y + 28)], BLACK, 2)
    d.keep_clear(Box(x - 30, y - 2, x + 30, y + 38))


def draw_legend(d, model, right):
    left, top, bottom = 12, Y_BOXES, HEIGHT - 12
    d.pen(FRAME, 1)
    d.brush(None)
    d.rectangle(left, top, round(right), bottom)
    d.text(left + 8, top + 16, "Oznaczenia:", 11, bold=True)
    items = [("line", SEWAGE, "ścieki"), ("line", AIR, "powietrze z dmuchawy"),
             ("line", RETURN_SLUDGE, "recyrkulacja osadu")]
    if model.denitrification:
        items.append(("line", INTERNAL, "recyrkulacja wewnętrzna"))
    if model.sludge_tank:
        items.append(("line", EXCESS, "osad nadmierny"))
    items += [("diffuser", None, "dyfuzor"), ("level", None, "zwierciadło ścieków"),
              ("sludge", None, "osad")]
    column_width = (right - left - 16) / 3
    for i, (kind, rgb, text) in enumerate(items):
        column, row = divmod(i, 3)
        x = left + 10 + column * column_width
        y = top + 36 + row * 18
        if kind == "line":
            d.line([(x, y - 4), (x + 26, y - 4)], rgb, 3)
            d.arrow_head((x + 34, y - 4), (1, 0), rgb, 9, 4)
        elif kind == "diffuser":
            d.pen(BLACK, 1)
            d.brush(DIFFUSER)
            d.round_rect(round(x + 2), round(y - 7), round(x + 32), round(y - 1), 6, 6)
        elif kind == "level":
            d.polygon([(x + 11, y - 10), (x + 23, y - 10), (x + 17, y - 1)], WATER_LINE)
            d.line([(x + 4, y - 1), (x + 30, y - 1)], WATER_LINE, 1)
        elif kind == "sludge":
            d.pen(BLACK, 1)
            d.brush(SLUDGE)
            d.rectangle(round(x + 2), round(y - 10), round(x + 32), round(y))
            d.polygon([(x + 2, y - 10), (x + 32, y - 10), (x + 32, y), (x + 2, y)],
                      SLUDGE_HATCH, hatch=wmf.HS_FDIAGONAL)
        d.text(x + 42, y, text, 11)


def draw_title_block(d, model, left):
    right, top, bottom = WIDTH - 12, Y_BOXES, HEIGHT - 12
    d.pen(BLACK, 2)
    d.brush(None)
    d.rectangle(round(left), top, right, bottom)
    row1 = top + 26
    d.line([(left, row1), (right, row1)], BLACK, 1)
    d.text(left + 8, row1 - 7, model.name, 17, bold=True)
    subtitle = "Schemat technologiczny"
    if left + 8 + text_width(model.name, 17, True) + 16 + text_width(subtitle, 10) < right - 8:
        d.text(right - 8, row1 - 8, subtitle, 10, align=wmf.TA_RIGHT)
    tanks = model.single + model.double
    count = f"Liczba zbiorników: {tanks}"
    if model.sludge_tank:
        count += " + zbiornik osadu ZO"
    lines = [
        [(count, False)],
        [(f"jednoprzestrzenne: {model.single}, dwuprzestrzenne: {model.double}", False)],
        [(f"Kubatura zbiorników: {decimal(model.volume)} m", False), ("3", True),
         (f", przepustowość: {range_text(*model.flow)} m", False), ("3", True), ("/d", False)],
        [(f"Liczba mieszkańców: {range_text(*model.population)}", False)],
    ]
    for i, runs in enumerate(lines):
        end = d.superscript_run(left + 8, row1 + 14 + i * 14, runs, 11)
        if end > right - 4:
            raise ValueError(f"row {i + 2} of the title block is too long")


def draw(model):
    d = Drawing()
    tanks, sludge_tank = layout(model)
    every_tank = tanks + ([sludge_tank] if sludge_tank else [])
    chambers = [c for t in tanks for c in t.chambers]
    first, settler = chambers[0], chambers[-1]
    aerated = [c for c in chambers if c.kind == KN]
    denitrification = next((c for c in chambers if c.kind == KD), None)

    # Paper and frame.
    d.pen(WHITE, 1)
    d.brush(WHITE)
    d.rectangle(0, 0, WIDTH, HEIGHT)
    d.pen(FRAME, 2)
    d.brush(None)
    d.rectangle(5, 5, WIDTH - 5, HEIGHT - 5)

    draw_ground(d)
    for tank in every_tank:
        draw_tank(d, tank)
    draw_water_mark(d, first.left + 40)

    for chamber in aerated:
        chamber.diffuser = draw_diffuser(d, chamber)
    draw_hopper(d, settler)

    # Sludge lines, lifted by air-lift pumps.
    target = denitrification or first
    riser = settler.center - 10
    return_in = target.right - (28 if denitrification else 14)
    d.pipe([(settler.center - 10, 428), (riser, Y_RETURN), (return_in, Y_RETURN),
            (return_in, 184)], RETURN_SLUDGE)
    d.vertical_text(riser - 5, 296, "Pompa mamutowa", 10)
    pumps = [(riser + 6, riser)]  # air line and riser of each air-lift pump
    if denitrification:
        last = aerated[-1]
        internal = last.right - 14
        into = denitrification.right - 14
        d.pipe([(internal, 428), (internal, Y_LOWER_LANE), (into, Y_LOWER_LANE), (into, 184)],
               INTERNAL)
        d.vertical_text(internal - 5, 296, "Pompa mamutowa", 10)
        pumps.append((internal + 6, internal))
    if sludge_tank:
        excess = settler.center + 10
        d.pipe([(excess, 428), (excess, Y_LOWER_LANE), (sludge_tank.center + 10, Y_LOWER_LANE),
                (sludge_tank.center + 10, 184)], EXCESS)
        pumps.append((excess - 6, excess))

    # Sewage: inlet, from tank to tank, outlet.
    inlet_x = first.left + 14
    d.text(14, Y_INLET_LABEL, "Dopływ ścieków surowych", 12, bold=True, rgb=SEWAGE)
    d.pipe([(14, Y_PIPE_TOP), (inlet_x, Y_PIPE_TOP), (inlet_x, 182)], SEWAGE,
           halo_above=Y_HALO_END)
    for a, b in zip(tanks, tanks[1:]):
        d.pipe([(a.right - 8, Y_TRANSFER), (b.left + 12, Y_TRANSFER)], SEWAGE)
    for tank in tanks:
        for chamber in tank.chambers[1:]:
            d.pipe([(chamber.left - 10, Y_TRANSFER), (chamber.left + 12, Y_TRANSFER)], SEWAGE)
    outlet_x = settler.right - 14
    outlet_label = text_width("Odpływ ścieków oczyszczonych", 12, True)
    d.text(WIDTH - 14, Y_INLET_LABEL, "Odpływ ścieków oczyszczonych", 12, align=wmf.TA_RIGHT,
           bold=True, rgb=SEWAGE)
    d.line([(outlet_x - 7, Y_WATER - 4), (outlet_x + 7, Y_WATER - 4)], SEWAGE, 3)
    d.pipe([(outlet_x, Y_WATER - 4), (outlet_x, Y_PIPE_TOP), (WIDTH - 14, Y_PIPE_TOP)], SEWAGE,
           halo_above=Y_HALO_END)

    # Air from the blower to the diffusers and the pumps.
    inlet_label = 14 + text_width("Dopływ ścieków surowych", 12, True)
    free_left = inlet_label + 50
    free_right = min(WIDTH - 14 - outlet_label, outlet_x) - 110
    # Air goes down every other aeration chamber at its right wall, which leaves room along
    # the sludge lines for their names; the last one keeps its right side for the pump.
    def right_side(i, chamber):
        return i % 2 == 1 and not (denitrification and chamber is aerated[-1])

    drops = [c.right - 12 if right_side(i, c) else c.left + 12 for i, c in enumerate(aerated)]
    pump_air = [air for air, _ in pumps]
    wanted = (min(drops + pump_air) + max(drops + pump_air)) / 2
    blower_x = min(max(wanted, free_left), free_right)
    draw_blower(d, blower_x, 16)
    d.text(blower_x + 36, 40, "Dmuchawa", 12, bold=True)
    xs = drops + pump_air + [blower_x]
    d.line([(blower_x, 52), (blower_x, Y_AIR)], AIR, 2, clear=True)
    d.line([(min(xs), Y_AIR), (max(xs), Y_AIR)], AIR, 2, clear=True)
    for chamber, x in zip(aerated, drops):
        d.halo([(x, Y_AIR + 8), (x, Y_HALO_END)], 2)
        end = chamber.diffuser[0] if x < chamber.center else chamber.diffuser[1]
        d.line([(x, Y_AIR), (x, 427.5), (end, 427.5)], AIR, 2, clear=True)
    for air, riser_x in pumps:
        d.halo([(air, Y_AIR + 8), (air, Y_HALO_END)], 2)
        d.line([(air, Y_AIR), (air, 404), (riser_x, 412)], AIR, 2, clear=True)

    # Names of the lines, then of the chambers under the tanks.
    d.label_on(riser, return_in, Y_RETURN, "Recyrkulacja osadu", 11, RETURN_SLUDGE)
    if denitrification:
        d.label_on(internal, into, Y_LOWER_LANE, "Recyrkulacja wewnętrzna", 11, INTERNAL)
    if sludge_tank:
        d.label_on(excess, sludge_tank.right, Y_LOWER_LANE, "Osad nadmierny", 11, EXCESS)
    for tank in every_tank:
        for chamber in tank.chambers:
            room = chamber.right - chamber.left + (16 if len(tank.chambers) == 1 else 0) - 4
            for i, line in enumerate(chamber.caption):
                if text_width(line, 12) > room:
                    raise ValueError(f"caption {line!r} is wider than its chamber")
                d.text(chamber.center, Y_CAPTION + i * CAPTION_LEADING, line, 12,
                       align=wmf.TA_CENTER)

    title_left = WIDTH - 12 - 330
    draw_legend(d, model, title_left - 8)
    draw_title_block(d, model, title_left)
    return d


def drawings():
    """Every drawing: (file name without extension, function that draws it)."""
    result = [(model.file, lambda model=model: draw(model)) for model in MODELS]
    for model in MODELS:
        if model.file != "KLAROVITKV-3B":
            name = model.file.replace("KLAROVITKV-", "PROFKV-")
            result.append((name, lambda model=model: sections.draw_section(model)))
    for family in schemes.FAMILIES:
        result.append((family.file, lambda family=family: schemes.draw_scheme(family)))
    return result


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    folder = root / "resources" / "Zasoby" / "7 Dokumenty" / "Rysunki"
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else folder
    (out / "WMF").mkdir(parents=True, exist_ok=True)
    (out / "DWG").mkdir(parents=True, exist_ok=True)
    for name, make in drawings():
        metafile, cad = make().outputs()
        for kind, data in (("WMF", metafile), ("DWG", cad)):
            path = out / kind / f"{name}.{kind.lower()}"
            path.write_bytes(data)
            print(path)


if __name__ == "__main__":
    main()
