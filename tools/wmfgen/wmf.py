"""A small writer of placeable Windows metafiles with 16-bit records.

Coordinates are logical units of an anisotropic window; text is written in code page 1250 with
fonts of the Eastern European character set.
"""

import struct

# Record functions.
SETBKMODE = 0x0102
SETMAPMODE = 0x0103
SETPOLYFILLMODE = 0x0106
SETTEXTALIGN = 0x012E
SELECTOBJECT = 0x012D
DELETEOBJECT = 0x01F0
SETBKCOLOR = 0x0201
SETTEXTCOLOR = 0x0209
SETWINDOWORG = 0x020B
SETWINDOWEXT = 0x020C
CREATEPENINDIRECT = 0x02FA
CREATEFONTINDIRECT = 0x02FB
CREATEBRUSHINDIRECT = 0x02FC
POLYGON = 0x0324
POLYLINE = 0x0325
ELLIPSE = 0x0418
RECTANGLE = 0x041B
ROUNDRECT = 0x061C
ARC = 0x0817
PIE = 0x081A
CHORD = 0x0830
EXTTEXTOUT = 0x0A32

MM_ANISOTROPIC = 8
TRANSPARENT = 1
OPAQUE = 2
WINDING = 2

PS_SOLID = 0
PS_DASH = 1
PS_DOT = 2
PS_NULL = 5
BS_SOLID = 0
BS_NULL = 1
BS_HATCHED = 2
HS_HORIZONTAL = 0
HS_VERTICAL = 1
HS_FDIAGONAL = 2
HS_BDIAGONAL = 3
HS_CROSS = 4
HS_DIAGCROSS = 5

TA_LEFT = 0
TA_RIGHT = 2
TA_CENTER = 6
TA_TOP = 0
TA_BOTTOM = 8
TA_BASELINE = 24

FW_NORMAL = 400
FW_BOLD = 700
EASTEUROPE_CHARSET = 238
FF_SWISS = 0x20
VARIABLE_PITCH = 2

PLACEABLE_KEY = 0x9AC6CDD7


def _words(*values):
    return b"".join(struct.pack("<H", v & 0xFFFF) for v in values)


def _colorref(rgb):
    r, g, b = rgb
    return _words(r | g << 8, b)


def _padded(data):
    return data + b"\0" if len(data) % 2 else data


class Metafile:
    """Records of one metafile; `bytes()` gives the whole file with both headers."""

    def __init__(self, width, height, units_per_inch):
        self.width = width
        self.height = height
        self.units_per_inch = units_per_inch
        self.records = []
        self.slots = []  # object table: True where an object lives
        self.max_objects = 0

    def record(self, function, params=b""):
        assert len(params) % 2 == 0
        self.records.append(struct.pack("<IH", 3 + len(params) // 2, function) + params)

    # Objects take the lowest free slot of the table, as GDI does when playing the file.
    def _new_object(self, function, params):
        self.record(function, params)
        if False in self.slots:
            index = self.slots.index(False)
            self.slots[index] = True
        else:
            index = len(self.slots)
            self.slots.append(True)
        self.max_objects = max(self.max_objects, len(self.slots))
        return index

    def create_pen(self, style, width, rgb):
        return self._new_object(CREATEPENINDIRECT, _words(style, width, 0) + _colorref(rgb))

    def create_brush(self, style, rgb=(0, 0, 0), hatch=0):
        return self._new_object(CREATEBRUSHINDIRECT, _words(style) + _colorref(rgb) + _words(hatch))

    def create_font(self, height, weight=FW_NORMAL, italic=False, face="Arial", escapement=0):
        name = face.encode("cp1250")[:31].ljust(32, b"\0")
        params = _words(
            -height,  # negative: the height of the characters, without internal leading
            0,
            escapement,
            escapement,
            weight,
            1 if italic else 0,  # italic, underline
            EASTEUROPE_CHARSET << 8,  # strike-out, character set
            0,  # output and clip precision
            (VARIABLE_PITCH | FF_SWISS) << 8,  # quality, pitch and family
        )
        return self._new_object(CREATEFONTINDIRECT, params + name)

    def select(self, index):
        self.record(SELECTOBJECT, _words(index))

    def delete(self, index):
        self.record(DELETEOBJECT, _words(index))
        self.slots[index] = False

    def set_map_mode(self, mode):
        self.record(SETMAPMODE, _words(mode))

    def set_window(self, x, y, width, height):
        self.record(SETWINDOWORG, _words(y, x))
        self.record(SETWINDOWEXT, _words(height, width))

    def set_bk_mode(self, mode):
        self.record(SETBKMODE, _words(mode))

    def set_bk_color(self, rgb):
        self.record(SETBKCOLOR, _colorref(rgb))

    def set_poly_fill_mode(self, mode):
        self.record(SETPOLYFILLMODE, _words(mode))

    def set_text_align(self, align):
        self.record(SETTEXTALIGN, _words(align))

    def set_text_color(self, rgb):
        self.record(SETTEXTCOLOR, _colorref(rgb))

    def rectangle(self, left, top, right, bottom):
        self.record(RECTANGLE, _words(bottom, right, top, left))

    def round_rect(self, left, top, right, bottom, corner_width, corner_height):
        self.record(ROUNDRECT, _words(corner_height, corner_width, bottom, right, top, left))

    def ellipse(self, left, top, right, bottom):
        self.record(ELLIPSE, _words(bottom, right, top, left))

    def _arc(self, function, box, start, end):
        left, top, right, bottom = box
        self.record(function, _words(end[1], end[0], start[1], start[0], bottom, right, top, left))

    def arc(self, box, start, end):
        """Counter-clockwise from the ray through `start` to the ray through `end`."""
        self._arc(ARC, box, start, end)

    def pie(self, box, start, end):
        self._arc(PIE, box, start, end)

    def chord(self, box, start, end):
        self._arc(CHORD, box, start, end)

    def _poly(self, function, points):
        flat = [round(c) for p in points for c in p]
        self.record(function, _words(len(points), *flat))

    def polygon(self, points):
        self._poly(POLYGON, points)

    def polyline(self, points):
        self._poly(POLYLINE, points)

    def text(self, x, y, text):
        data = text.encode("cp1250")
        self.record(EXTTEXTOUT, _words(y, x, len(data), 0) + _padded(data))

    def bytes(self):
        eof = struct.pack("<IH", 3, 0)
        body = b"".join(self.records) + eof
        max_record = max(len(r) for r in self.records + [eof]) // 2
        header = struct.pack(
            "<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, self.max_objects, max_record, 0
        )
        placeable = struct.pack(
            "<IHhhhhHI", PLACEABLE_KEY, 0, 0, 0, self.width, self.height, self.units_per_inch, 0
        )
        checksum = 0
        for (word,) in struct.iter_unpack("<H", placeable):
            checksum ^= word
        return placeable + struct.pack("<H", checksum) + header + body
