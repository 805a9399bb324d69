"""The sheet the drawings are drawn on, written at once as a Windows metafile and as CAD entities.

A drawing is described once, in the logical units of a 1000 x 600 window with y growing downwards,
through the GDI-like calls of `Drawing`: pens, brushes and fonts, lines, shapes and texts. Each
call goes both into a `wmf.Metafile` and into a `CadSheet`, which turns it into the entities of a
`dwg.Document` in millimetres of the paper (1 unit = 1/120 inch), y growing upwards.
"""

import math

import dwg
import wmf

WIDTH, HEIGHT = 1000, 600
UNITS_PER_INCH = 120
MM = 25.4 / UNITS_PER_INCH  # millimetres of paper in a logical unit

# Colours.
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
SEWAGE = (0, 84, 166)
AIR = (0, 135, 60)
RETURN_SLUDGE = (150, 85, 25)
INTERNAL = (140, 40, 150)
EXCESS = (215, 105, 0)
WATER = (214, 234, 248)
WATER_LINE = (0, 110, 210)
SLUDGE = (205, 180, 140)
SLUDGE_HATCH = (125, 90, 45)
GROUND = (110, 110, 110)
DIFFUSER = (70, 70, 70)
FRAME = (40, 40, 40)
SAND = (238, 226, 190)
GROUND_WATER = (0, 150, 200)

# The CAD layer of each colour, with the colour's number in the CAD palette.
LAYERS = {
    BLACK: ("KONTURY", 7),
    FRAME: ("RAMKA", 7),
    SEWAGE: ("SCIEKI", 5),
    AIR: ("POWIETRZE", 3),
    RETURN_SLUDGE: ("RECYRKULACJA_OSADU", 34),
    INTERNAL: ("RECYRKULACJA_WEWNETRZNA", 6),
    EXCESS: ("OSAD_NADMIERNY", 30),
    WATER: ("WODA", 151),
    WATER_LINE: ("ZWIERCIADLO", 150),
    SLUDGE: ("OSAD", 42),
    SLUDGE_HATCH: ("OSAD", 42),
    GROUND: ("GRUNT", 8),
    DIFFUSER: ("DYFUZORY", 8),
    SAND: ("ZASYPKA", 41),
    GROUND_WATER: ("WODA_GRUNTOWA", 140),
}
TEXT_LAYER = ("OPISY", 7)  # black texts

# Advance widths of Arial (the same as Helvetica's), in thousandths of the font height.


def _widths(table):
    widths = {}
    for chars, width in table:
        for ch in chars:
            widths[ch] = width
    return widths


REGULAR = _widths(
    [
        (" !,./:;[\\]ftI", 278), ("\"", 355), ("#$0123456789?_abdeghnopqußÄ", 556),
        ("%", 889), ("&ABEKPSVXY", 667), ("'", 191), ("()-`r", 333), ("*", 389),
        ("+<=>~±", 584), ("@", 1015), ("CDHNRUw", 722), ("FTZ", 611), ("GOQ", 778),
        ("J", 500), ("L", 556), ("M", 833), ("W", 944), ("^", 469), ("cksvxyz", 500),
        ("ijl", 222), ("m", 833), ("{}", 334), ("|", 260), ("–", 556),
        ("ąęńó", 556), ("ćśźż", 500), ("ł", 222), ("ĄĘŚ", 667), ("ĆŃ", 722),
        ("Ó", 778), ("ŹŻ", 611), ("Ł", 556),
    ]
)
BOLD = _widths(
    [
        (" ,./I\\ijl", 278), ("!:;()-[]`frt", 333), ("\"", 474),
        ("#$0123456789_aeĄ", 556), ("%", 889), ("&ABCDHKNRUw", 722), ("'", 238), ("*", 389),
        ("+<=>~^±", 584), ("?bdghnopqu", 611), ("@", 975), ("EPSVXY", 667), ("FTZ", 611),
        ("GOQ", 778), ("J", 556), ("L", 611), ("M", 833), ("W", 944), ("cksvxy", 556),
        ("z", 500), ("m", 889), ("r", 389), ("{}", 389), ("|", 280), ("–", 556),
        ("ąę", 556), ("ńó", 611), ("ćś", 556), ("źż", 500), ("ł", 278), ("ĘŚ", 667),
        ("ĆŃ", 722), ("Ó", 778), ("ŹŻ", 611), ("Ł", 611),
    ]
)


def text_width(text, size, bold=False):
    table = BOLD if bold else REGULAR
    return sum(table.get(ch, 600) for ch in text) * size / 1000


ASCENT, DESCENT = 0.75, 0.21  # of the font height, for keeping labels apart
CAP_HEIGHT = 0.716  # of Arial's font height: the height of a CAD text of the same size


def decimal(value, places=1):
    return f"{value:.{places}f}".replace(".", ",")


def range_text(low, high):
    """"0,4–1,0" or "40–60": one decimal for both ends when either needs it."""
    if float(low).is_integer() and float(high).is_integer():
        return f"{int(low)}–{int(high)}"
    return f"{decimal(low)}–{decimal(high)}"


class Box:
    __slots__ = ("left", "top", "right", "bottom")

    def __init__(self, left, top, right, bottom):
        self.left, self.top, self.right, self.bottom = left, top, right, bottom

    def intersects(self, other, margin=0):
        return not (
            self.right + margin <= other.left
            or other.right + margin <= self.left
            or self.bottom + margin <= other.top
            or other.bottom + margin <= self.top
        )


# The CAD side.

LINEWEIGHTS = [0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120,
               140, 158, 200, 211]  # hundredths of a millimetre, by their index in the file
HATCH_SPACING = 8  # logical units between the lines of a hatched brush, as GDI draws them


def lineweight(width):
    """The index of the CAD lineweight nearest to a pen's width."""
    hundredths = max(width, 1) * MM * 100
    return min(range(len(LINEWEIGHTS)), key=lambda i: (abs(LINEWEIGHTS[i] - hundredths), i))


def cad_point(x, y):
    return (round(x * MM, 4), round((HEIGHT - y) * MM, 4))


def hatch_lines(points, hatch):
    """Segments of a hatch pattern inside a polygon (even-odd), in logical units."""
    if hatch == wmf.HS_CROSS:
        return hatch_lines(points, wmf.HS_HORIZONTAL) + hatch_lines(points, wmf.HS_VERTICAL)
    if hatch == wmf.HS_DIAGCROSS:
        return hatch_lines(points, wmf.HS_FDIAGONAL) + hatch_lines(points, wmf.HS_BDIAGONAL)
    direction = {wmf.HS_HORIZONTAL: (1, 0), wmf.HS_VERTICAL: (0, 1),
                 wmf.HS_FDIAGONAL: (1, 1), wmf.HS_BDIAGONAL: (1, -1)}[hatch]
    dx, dy = direction
    norm = math.hypot(dx, dy)
    dx, dy = dx / norm, dy / norm
    nx, ny = -dy, dx
    # GDI's pattern repeats every HATCH_SPACING pixels along x (and y), so its lines lie that far
    # apart horizontally; across them that is the spacing times the normal's x part (or y part).
    step = HATCH_SPACING * (abs(nx) if abs(nx) > 1e-9 else abs(ny))
    offsets = [px * nx + py * ny for px, py in points]
    first = math.ceil(min(offsets) / step)
    last = math.floor(max(offsets) / step)
    edges = list(zip(points, points[1:] + points[:1]))
    segments = []
    for k in range(first, last + 1):
        c = k * step
        cuts = []
        for (x1, y1), (x2, y2) in edges:
            o1, o2 = x1 * nx + y1 * ny - c, x2 * nx + y2 * ny - c
            if (o1 < 0) != (o2 < 0):
                t = o1 / (o1 - o2)
                x, y = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
                cuts.append(x * dx + y * dy)
        cuts.sort()
        for a, b in zip(cuts[::2], cuts[1::2]):
            if b - a > 0.5:
                segments.append(((c * nx + a * dx, c * ny + a * dy),
                                 (c * nx + b * dx, c * ny + b * dy)))
    return segments


class CadSheet:
    """Turns the calls of a drawing into CAD entities: outlines as lines and polylines, solid
    triangles and quadrangles as solids, hatched brushes as hatch lines and texts as texts.
    White, the paper's colour, draws nothing."""

    def __init__(self):
        self.doc = dwg.Document()
        for rgb, (name, color) in list(LAYERS.items()) + [(None, TEXT_LAYER)]:
            if name not in self.doc.layers:
                self.doc.add_layer(name, color)
        self.doc.add_linetype("KRESKI", "Kreskowa __ __ __", [2.5, -1.25])

    def _layer(self, rgb):
        return LAYERS.get(rgb, ("0", 7))[0]

    def _pen(self, pen):
        """Layer, lineweight and linetype of a pen, or None for a pen that draws nothing."""
        rgb, width, style = pen
        if style == wmf.PS_NULL or rgb == WHITE:
            return None
        linetype = "KRESKI" if style == wmf.PS_DASH else None
        return self._layer(rgb), lineweight(width), linetype

    def polyline(self, points, pen, closed=False, bulges=None):
        drawn = self._pen(pen)
        if drawn is None:
            return
        layer, weight, linetype = drawn
        points = [cad_point(x, y) for x, y in points]
        if len(points) == 2 and not closed:
            self.doc.line(points[0], points[1], layer, weight, linetype)
        else:
            self.doc.lwpolyline(points, layer, weight, closed, bulges, linetype)

    def fill(self, points, brush):
        """The inside of a shape: solids for triangles and quadrangles, an outline in the colour
        of the fill for larger shapes, and the lines of a hatched brush."""
        if brush is None:
            return
        rgb, hatch = brush
        if rgb == WHITE:
            return
        if hatch is not None:
            for a, b in hatch_lines(points, hatch):
                self.doc.line(cad_point(*a), cad_point(*b), self._layer(rgb), lineweight(1))
        elif len(points) in (3, 4):
            corners = [cad_point(x, y) for x, y in points]
            if len(corners) == 3:
                corners.append(corners[2])
            # A solid takes its corners in the order 1, 2, 4, 3.
            self.doc.solid([corners[0], corners[1], corners[3], corners[2]], self._layer(rgb))
        else:
            self.doc.lwpolyline([cad_point(x, y) for x, y in points], self._layer(rgb),
                                lineweight(1), closed=True)

    def shape(self, points, pen, brush, bulges=None):
        self.fill(points, brush)
        self.polyline(points, pen, closed=True, bulges=bulges)

    def ellipse(self, left, top, right, bottom, pen, brush):
        rx, ry = (right - left) / 2, (bottom - top) / 2
        cx, cy = left + rx, top + ry
        drawn = self._pen(pen)
        if abs(rx - ry) < 1e-9:
            if brush is not None and brush[0] != WHITE:
                self.doc.circle(cad_point(cx, cy), rx * MM, self._layer(brush[0]), lineweight(1))
            if drawn is not None:
                self.doc.circle(cad_point(cx, cy), rx * MM, drawn[0], drawn[1])
            return
        steps = 48
        points = [(cx + rx * math.cos(2 * math.pi * i / steps),
                   cy + ry * math.sin(2 * math.pi * i / steps)) for i in range(steps)]
        self.shape(points, pen, brush)

    def arc(self, box, start, end, pen):
        """An arc of the ellipse in `box`, counter-clockwise as seen on the sheet from the ray
        through `start` to the ray through `end`."""
        drawn = self._pen(pen)
        if drawn is None:
            return
        left, top, right, bottom = box
        rx, ry = (right - left) / 2, (bottom - top) / 2
        cx, cy = left + rx, top + ry

        def parameter(p):  # angle on the sheet with y upwards, of the point's ray
            return math.atan2(-(p[1] - cy) / ry, (p[0] - cx) / rx)

        a0 = parameter(start)
        a1 = parameter(end)
        while a1 <= a0:
            a1 += 2 * math.pi
        if abs(rx - ry) < 1e-9:
            self.doc.arc(cad_point(cx, cy), rx * MM, a0, a1, drawn[0], drawn[1])
            return
        steps = max(8, int((a1 - a0) / (2 * math.pi) * 64))
        points = [(cx + rx * math.cos(a0 + (a1 - a0) * i / steps),
                   cy - ry * math.sin(a0 + (a1 - a0) * i / steps)) for i in range(steps + 1)]
        self.polyline(points, pen)

    def text(self, x, y, text, size, align, rgb, escapement):
        if rgb == WHITE:
            return
        layer = TEXT_LAYER[0] if rgb == BLACK else self._layer(rgb)
        horizontal = {wmf.TA_LEFT: 0, wmf.TA_CENTER: 1, wmf.TA_RIGHT: 2}[align]
        self.doc.text(cad_point(x, y), size * CAP_HEIGHT * MM, text, layer, horizontal,
                      math.radians(escapement / 10))


class Drawing:
    """A drawing written to both outputs, with pens, brushes and fonts created as needed."""

    def __init__(self):
        self.mf = wmf.Metafile(WIDTH, HEIGHT, UNITS_PER_INCH)
        self.mf.set_map_mode(wmf.MM_ANISOTROPIC)
        self.mf.set_window(0, 0, WIDTH, HEIGHT)
        self.mf.set_bk_mode(wmf.TRANSPARENT)
        self.mf.set_poly_fill_mode(wmf.WINDING)
        self.cad = CadSheet()
        self.current = {}  # kind -> (key, object index)
        self.state = {"pen": (BLACK, 1, wmf.PS_SOLID), "brush": (WHITE, None),
                      "font": (12, False, 0)}
        self.text_boxes = []  # keeps labels from overlapping
        self.obstacles = []  # lines and shapes labels must keep clear of
        self.align = None
        self.text_color = None

    def _use(self, kind, key, create):
        if kind in self.current and self.current[kind][0] == key:
            return
        index = create()
        self.mf.select(index)
        if kind in self.current:
            self.mf.delete(self.current[kind][1])
        self.current[kind] = (key, index)

    def pen(self, rgb=BLACK, width=1, style=wmf.PS_SOLID):
        key = (rgb, width, style) if style != wmf.PS_NULL else None
        self.state["pen"] = (rgb, width, style)
        self._use("pen", key, lambda: self.mf.create_pen(style, width, rgb))

    def no_pen(self):
        self.pen(style=wmf.PS_NULL)

    def brush(self, rgb=None, hatch=None):
        self.state["brush"] = None if rgb is None else (rgb, hatch)
        if rgb is None:
            self._use("brush", None, lambda: self.mf.create_brush(wmf.BS_NULL))
        elif hatch is None:
            self._use("brush", (rgb,), lambda: self.mf.create_brush(wmf.BS_SOLID, rgb))
        else:
            self._use("brush", (rgb, hatch),
                      lambda: self.mf.create_brush(wmf.BS_HATCHED, rgb, hatch))

    def font(self, size, bold=False, escapement=0):
        weight = wmf.FW_BOLD if bold else wmf.FW_NORMAL
        self.state["font"] = (size, bold, escapement)
        self._use("font", (size, weight, escapement),
                  lambda: self.mf.create_font(size, weight, escapement=escapement))

    # Shapes, drawn with the current pen and filled with the current brush.

    def rectangle(self, left, top, right, bottom):
        self.mf.rectangle(left, top, right, bottom)
        self.cad.shape([(left, top), (right, top), (right, bottom), (left, bottom)],
                       self.state["pen"], self.state["brush"])

    def round_rect(self, left, top, right, bottom, corner_width, corner_height):
        self.mf.round_rect(left, top, right, bottom, corner_width, corner_height)
        r = min(corner_width, corner_height, right - left, bottom - top) / 2
        points = [(left + r, top), (right - r, top), (right, top + r), (right, bottom - r),
                  (right - r, bottom), (left + r, bottom), (left, bottom - r), (left, top + r)]
        # A quarter circle at each corner: the bulge of 90 degrees, turning right on the sheet
        # (y down), which is clockwise once y points up.
        bulge = -math.tan(math.pi / 8)
        self.cad.shape(points, self.state["pen"], None, [0, bulge] * 4)
        if self.state["brush"] is not None and self.state["brush"][0] != WHITE:
            inner = [(left + r, top + r), (right - r, top + r), (right - r, bottom - r),
                     (left + r, bottom - r)]
            self.cad.fill(inner, self.state["brush"])

    def ellipse(self, left, top, right, bottom):
        self.mf.ellipse(left, top, right, bottom)
        self.cad.ellipse(left, top, right, bottom, self.state["pen"], self.state["brush"])

    def arc(self, box, start, end):
        self.mf.arc(box, start, end)
        self.cad.arc(box, start, end, self.state["pen"])

    def polyline(self, points):
        self.mf.polyline(points)
        self.cad.polyline(points, self.state["pen"])

    def polygon_shape(self, points):
        self.mf.polygon(points)
        self.cad.shape(points, self.state["pen"], self.state["brush"])

    # Drawing with a pen and a brush chosen per call.

    def keep_clear(self, box):
        self.obstacles.append(box)

    def line(self, points, rgb=BLACK, width=1, style=wmf.PS_SOLID, clear=False):
        self.pen(rgb, width, style)
        self.polyline(points)
        if clear:
            for (x1, y1), (x2, y2) in zip(points, points[1:]):
                half = width / 2 + 1
                self.keep_clear(Box(min(x1, x2) - half, min(y1, y2) - half,
                                    max(x1, x2) + half, max(y1, y2) + half))

    def halo(self, points, width):
        """A white underlay, so that the line drawn next crosses the lines below with a gap."""
        self.line(points, WHITE, width + 6)

    def polygon(self, points, fill, outline=None, width=1, hatch=None):
        if outline is None:
            self.no_pen()
        else:
            self.pen(outline, width)
        self.brush(fill, hatch)
        self.polygon_shape(points)

    def arrow_head(self, tip, direction, rgb, length=10, half_width=4.5):
        dx, dy = direction
        norm = math.hypot(dx, dy)
        dx, dy = dx / norm, dy / norm
        bx, by = tip[0] - dx * length, tip[1] - dy * length
        self.polygon([tip, (bx - dy * half_width, by + dx * half_width),
                      (bx + dy * half_width, by - dx * half_width)], rgb)

    def pipe(self, points, rgb, width=3, arrow=True, clear=True, halo_above=None):
        """A flow line ending in an arrow; `halo_above` keeps crossings above that y open."""
        if halo_above is not None:
            for a, b in zip(points, points[1:]):
                top = min(a[1], b[1])
                if top < halo_above:
                    ya, yb = min(a[1], halo_above), min(b[1], halo_above)
                    self.halo([(a[0], ya), (b[0], yb)], width)
        end = points[-1]
        before = points[-2]
        if arrow:
            # Stop the line short of the tip so that the arrow head keeps its point.
            dx, dy = end[0] - before[0], end[1] - before[1]
            norm = math.hypot(dx, dy)
            short = (end[0] - dx / norm * 6, end[1] - dy / norm * 6)
            self.line(points[:-1] + [short], rgb, width, clear=clear)
            self.arrow_head(end, (dx, dy), rgb)
        else:
            self.line(points, rgb, width, clear=clear)

    def _text_state(self, align, rgb):
        if self.align != align | wmf.TA_BASELINE:
            self.align = align | wmf.TA_BASELINE
            self.mf.set_text_align(self.align)
        if self.text_color != rgb:
            self.text_color = rgb
            self.mf.set_text_color(rgb)

    def _write(self, x, y, text, size, align, rgb, escapement):
        self.mf.text(round(x), round(y), text)
        self.cad.text(x, y, text, size, align, rgb, escapement)

    def text(self, x, y, text, size, align=wmf.TA_LEFT, bold=False, rgb=BLACK, check=True):
        """Text on its baseline at (x, y)."""
        self.font(size, bold)
        self._text_state(align, rgb)
        self._write(x, y, text, size, align, rgb, 0)
        width = text_width(text, size, bold)
        left = {wmf.TA_LEFT: x, wmf.TA_CENTER: x - width / 2, wmf.TA_RIGHT: x - width}[align]
        box = Box(left, y - ASCENT * size, left + width, y + DESCENT * size)
        if check:
            for other in self.text_boxes:
                if box.intersects(other, 1):
                    raise ValueError(f"label {text!r} overlaps another label")
        self.text_boxes.append(box)
        return box

    def vertical_text(self, x, y, text, size, rgb=BLACK):
        """Text reading upwards with its baseline on x, starting at y."""
        self.font(size, escapement=900)
        self._text_state(wmf.TA_LEFT, rgb)
        self._write(x, y, text, size, wmf.TA_LEFT, rgb, 900)
        length = text_width(text, size)
        self.text_boxes.append(Box(x - ASCENT * size, y - length, x + DESCENT * size, y))

    def free_for(self, box, margin=1):
        return not any(box.intersects(o, margin) for o in self.obstacles + self.text_boxes)

    def label_on(self, x1, x2, y, text, size, rgb):
        """Places a label just above a horizontal line from x1 to x2, where nothing is in the
        way, as near to the middle as possible."""
        width = text_width(text, size)
        low, high = min(x1, x2), max(x1, x2)
        middle = (low + high) / 2
        candidates = []
        steps = 80
        for i in range(steps + 1):
            left = low - width / 2 + (high - low) * i / steps
            candidates.append(left)
        candidates.sort(key=lambda left: abs(left + width / 2 - middle))
        for left in candidates:
            left = min(max(left, 14), WIDTH - 14 - width)
            baseline = y - 6
            box = Box(left, baseline - ASCENT * size, left + width, baseline + DESCENT * size)
            if self.free_for(box):
                return self.text(left, baseline, text, size, rgb=rgb)
        raise ValueError(f"no room for the label {text!r}")

    def superscript_run(self, x, y, runs, size, bold=False):
        """Left-aligned runs of text; a run marked True is a raised, smaller exponent."""
        for text, raised in runs:
            if raised:
                small = round(size * 0.65)
                self.text(x, y - size * 0.4, text, small, bold=bold, check=False)
                x += text_width(text, small, bold)
            else:
                self.text(x, y, text, size, bold=bold, check=False)
                x += text_width(text, size, bold)
        return x

    def paper(self):
        """The white sheet and its frame."""
        self.pen(WHITE, 1)
        self.brush(WHITE)
        self.rectangle(0, 0, WIDTH, HEIGHT)
        self.pen(FRAME, 2)
        self.brush(None)
        self.rectangle(5, 5, WIDTH - 5, HEIGHT - 5)

    def outputs(self):
        """The drawing as a metafile and as a DWG file."""
        return self.mf.bytes(), self.cad.doc.bytes()
