"""Flow schemes of the plant families (SCHEMATKV-*): the chambers as boxes in the order of flow
from the inlet to the outlet, the air from the blower, and the sludge returned by the air-lift
pump from the secondary settler to the primary one.
"""

import wmf
from canvas import (
    AIR, BLACK, FRAME, HEIGHT, RETURN_SLUDGE, SEWAGE, WATER, WHITE, WIDTH, Drawing, range_text,
    text_width)

CAPTIONS = {
    "OW": ("Osadnik", "wstępny"),
    "KN": ("Komora", "napowietrzania"),
    "OWT": ("Osadnik", "wtórny"),
}


class Family:
    def __init__(self, file, title, models, chambers, shared, flow, population, note):
        self.file = file
        self.title = title
        self.models = models
        self.chambers = chambers  # (kind, number) in the order of flow
        self.shared = shared  # indexes of the chambers sharing a two-space tank
        self.flow = flow
        self.population = population
        self.note = note


FAMILIES = [
    Family("SCHEMATKV-1", "KLAROVIT KV-1, KV-2", "KV-1, KV-2",
           [("OW", ""), ("KN", ""), ("OWT", "")], (0, 1), (0.4, 1.8), (3, 12),
           "osadnik wstępny i komora w zbiorniku dwuprzestrzennym"),
    Family("SCHEMATKV-3", "KLAROVIT KV-3", "KV-3, KV-3 B",
           [("OW", "I"), ("OW", "II"), ("KN", ""), ("OWT", "")], (0, 1), (1.2, 3.0), (15, 20),
           "dwa osadniki wstępne połączone szeregowo"),
    Family("SCHEMATKV-4", "KLAROVIT KV-4, KV-50, KV-80", "KV-4, KV-50, KV-80",
           [("OW", ""), ("KN", "I"), ("KN", "II"), ("OWT", "")], None, (3.5, 13.0), (25, 90),
           "dwie komory napowietrzania połączone szeregowo"),
]

Y_BOX_TOP, Y_BOX_BOTTOM = 200, 290
Y_FLOW = 245
Y_BLOWER = 70
Y_AIR = 140
Y_RETURN = 370
Y_BOXES = 502


def draw_scheme(family):
    d = Drawing()
    d.paper()
    n = len(family.chambers)
    left_room, right_room, gap = 150, 150, 56
    width = (WIDTH - left_room - right_room - gap * (n - 1)) / n
    boxes = []
    for i in range(n):
        x = left_room + i * (width + gap)
        boxes.append((x, x + width))

    # The two-space tank around the chambers that share it.
    if family.shared:
        a, b = boxes[family.shared[0]], boxes[family.shared[1]]
        d.pen(BLACK, 1, wmf.PS_DASH)
        d.brush(None)
        d.rectangle(round(a[0] - 12), Y_BOX_TOP - 30, round(b[1] + 12), Y_BOX_BOTTOM + 14)
        d.text((a[0] + b[1]) / 2, Y_BOX_TOP - 14, "zbiornik dwuprzestrzenny", 10,
               align=wmf.TA_CENTER)

    for (kind, number), (left, right) in zip(family.chambers, boxes):
        d.pen(BLACK, 2)
        d.brush(WATER)
        d.round_rect(round(left), Y_BOX_TOP, round(right), Y_BOX_BOTTOM, 16, 16)
        first, second = CAPTIONS[kind]
        second = (second + " " + number).strip()
        for line in (first, second):
            if text_width(line, 12, True) > right - left - 8:
                raise ValueError(f"caption {line!r} is wider than its box")
        d.text((left + right) / 2, Y_FLOW - 4, first, 12, align=wmf.TA_CENTER, bold=True)
        d.text((left + right) / 2, Y_FLOW + 12, second, 12, align=wmf.TA_CENTER, bold=True)

    # Sewage from the inlet through the chambers to the outlet.
    d.text(20, Y_FLOW - 30, "Dopływ ścieków", 12, bold=True, rgb=SEWAGE)
    d.text(20, Y_FLOW - 15, "surowych", 12, bold=True, rgb=SEWAGE)
    d.pipe([(20, Y_FLOW), (boxes[0][0] - 2, Y_FLOW)], SEWAGE)
    for a, b in zip(boxes, boxes[1:]):
        d.pipe([(a[1] + 4, Y_FLOW), (b[0] - 2, Y_FLOW)], SEWAGE)
    d.pipe([(boxes[-1][1] + 4, Y_FLOW), (WIDTH - 20, Y_FLOW)], SEWAGE)
    d.text(WIDTH - 20, Y_FLOW - 30, "Odpływ ścieków", 12, align=wmf.TA_RIGHT, bold=True,
           rgb=SEWAGE)
    d.text(WIDTH - 20, Y_FLOW - 15, "oczyszczonych", 12, align=wmf.TA_RIGHT, bold=True,
           rgb=SEWAGE)

    # Air from the blower to the aeration chambers and to the air-lift pump.
    aerated = [box for (kind, _), box in zip(family.chambers, boxes) if kind == "KN"]
    settler = boxes[-1]
    pump_x = settler[0] + (settler[1] - settler[0]) * 0.3
    drops = [(left + right) / 2 for left, right in aerated] + [pump_x]
    blower_x = (min(drops) + max(drops)) / 2
    d.pen(BLACK, 2)
    d.brush(WHITE)
    d.rectangle(round(blower_x - 32), Y_BLOWER, round(blower_x + 32), Y_BLOWER + 40)
    d.ellipse(round(blower_x - 14), Y_BLOWER + 6, round(blower_x + 14), Y_BLOWER + 34)
    d.line([(blower_x - 14, Y_BLOWER + 20), (blower_x + 10, Y_BLOWER + 9)], BLACK, 2)
    d.line([(blower_x - 14, Y_BLOWER + 20), (blower_x + 10, Y_BLOWER + 31)], BLACK, 2)
    d.text(blower_x + 40, Y_BLOWER + 25, "Dmuchawa", 12, bold=True)
    d.line([(blower_x, Y_BLOWER + 40), (blower_x, Y_AIR)], AIR, 2)
    d.line([(min(drops), Y_AIR), (max(drops), Y_AIR)], AIR, 2)
    for x in drops[:-1]:
        d.pipe([(x, Y_AIR), (x, Y_BOX_TOP - 2)], AIR, 2)
    d.pipe([(pump_x, Y_AIR), (pump_x, Y_BOX_TOP - 2)], AIR, 2)
    d.text(pump_x + 8, Y_BOX_TOP - 40, "do pompy", 10, rgb=AIR)
    d.text(pump_x + 8, Y_BOX_TOP - 28, "mamutowej", 10, rgb=AIR)

    # Sludge from the secondary settler back to the first chamber.
    back_x = (boxes[0][0] + boxes[0][1]) / 2
    d.pipe([(pump_x, Y_BOX_BOTTOM + 2), (pump_x, Y_RETURN), (back_x, Y_RETURN),
            (back_x, Y_BOX_BOTTOM + 4)], RETURN_SLUDGE)
    d.text((pump_x + back_x) / 2, Y_RETURN + 18, "Recyrkulacja osadu – pompa mamutowa", 11,
           align=wmf.TA_CENTER, rgb=RETURN_SLUDGE)
    d.text((pump_x + back_x) / 2, Y_RETURN + 33,
           "(osad nadmierny usuwany okresowo z osadnika wstępnego)", 10, align=wmf.TA_CENTER)

    draw_legend(d, family)
    draw_title_block(d, family)
    return d


def draw_legend(d, family):
    left, top, right, bottom = 12, Y_BOXES, WIDTH - 12 - 338, HEIGHT - 12
    d.pen(FRAME, 1)
    d.brush(None)
    d.rectangle(left, top, right, bottom)
    d.text(left + 8, top + 16, "Oznaczenia:", 11, bold=True)
    items = [(SEWAGE, "ścieki"), (AIR, "powietrze z dmuchawy"),
             (RETURN_SLUDGE, "recyrkulacja osadu")]
    for i, (rgb, text) in enumerate(items):
        x, y = left + 10, top + 36 + i * 18
        d.line([(x, y - 4), (x + 26, y - 4)], rgb, 3)
        d.arrow_head((x + 34, y - 4), (1, 0), rgb, 9, 4)
        d.text(x + 42, y, text, 11)
    x, y = left + 10 + (right - left - 16) / 2, top + 36
    d.pen(BLACK, 2)
    d.brush(WATER)
    d.round_rect(round(x), round(y - 11), round(x + 34), round(y + 1), 6, 6)
    d.text(x + 42, y, "komora lub osadnik", 11)
    if family.shared:
        d.pen(BLACK, 1, wmf.PS_DASH)
        d.brush(None)
        d.rectangle(round(x), round(y + 7), round(x + 34), round(y + 19))
        d.text(x + 42, y + 18, "zbiornik dwuprzestrzenny", 11)


def draw_title_block(d, family):
    left, right, top, bottom = WIDTH - 12 - 330, WIDTH - 12, Y_BOXES, HEIGHT - 12
    d.pen(BLACK, 2)
    d.brush(None)
    d.rectangle(round(left), top, right, bottom)
    row1 = top + 26
    d.line([(left, row1), (right, row1)], BLACK, 1)
    size = 17 if text_width(family.title, 17, True) < 200 else 14
    d.text(left + 8, row1 - 7, family.title, size, bold=True)
    d.text(right - 8, row1 - 8, "Schemat przepływu", 10, align=wmf.TA_RIGHT)
    rows = [
        [(f"Modele: {family.models}", False)],
        [(family.note[0].upper() + family.note[1:], False)],
        [(f"Przepustowość: {range_text(*family.flow)} m", False), ("3", True), ("/d", False)],
        [(f"Liczba mieszkańców: {range_text(*family.population)}", False)],
    ]
    for i, runs in enumerate(rows):
        end = d.superscript_run(left + 8, row1 + 14 + i * 14, runs, 11)
        if end > right - 4:
            raise ValueError(f"row {i + 2} of the title block is too long")
