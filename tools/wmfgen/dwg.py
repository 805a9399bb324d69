"""A small writer of AutoCAD 2000 drawings (.dwg, version AC1015) with 2D entities in model space.

The file is laid out as the format describes it for this version: the file header with the
locators of its sections, the header variables, the classes (none are needed), the objects and
the object map with the file position of each handle. Objects are bit streams: bit codes for
shorts, longs and doubles that store common values in two bits, handle references at the end,
and a CRC after each object and section.

    doc = Document()
    doc.add_layer("OPISY", 7)
    doc.line((0, 0), (100, 50), "0", lineweight=7)
    doc.text((10, 10), 2.5, "Opis", "OPISY")
    data = doc.bytes()

The tables hold what a reader needs: the block records *Model_Space and *Paper_Space with their
BLOCK and ENDBLK entities, the layers, the line types ByBlock, ByLayer and Continuous (and any
added), the text style Standard, the dimension style Standard, the application ACAD, and the
empty tables of views, user coordinate systems and viewports; a named object dictionary holds
ACAD_GROUP. Texts are ASCII, other characters written as \\U+XXXX, which readers decode
whatever their code page.
"""

import struct

VERSION = b"AC1015"
CODEPAGE = 30  # ANSI_1252 among the code pages of the file header

# Object types.
TEXT, BLOCK, ENDBLK, ARC, CIRCLE, LINE, SOLID = 1, 4, 5, 17, 18, 19, 31
DICTIONARY = 42
BLOCK_CONTROL, BLOCK_HEADER = 48, 49
LAYER_CONTROL, LAYER = 50, 51
STYLE_CONTROL, STYLE = 52, 53
LTYPE_CONTROL, LTYPE = 56, 57
VIEW_CONTROL = 60
UCS_CONTROL = 62
VPORT_CONTROL = 64
APPID_CONTROL, APPID = 66, 67
DIMSTYLE_CONTROL, DIMSTYLE = 68, 69
VP_ENT_HDR_CONTROL = 70
LWPOLYLINE = 77

# Handle reference codes.
SOFT_OWNER, HARD_OWNER, SOFT_POINTER, HARD_POINTER = 2, 3, 4, 5

BYLAYER_COLOR = 256
LINEWEIGHT_BYLAYER = 29
LINEWEIGHT_DEFAULT = 31

SENTINELS = {
    "header": (bytes.fromhex("CF7B1F23FDDE38A95F7C68B84E6D335F"),
               bytes.fromhex("3084E0DC0221C756A0839747B192CCA0")),
    "classes": (bytes.fromhex("8DA1C4B8C4A9F8C5C0DCF45FE7CFB68A"),
                bytes.fromhex("725E3B473B56073A3F230BA018304975")),
    "file": bytes.fromhex("95A04E2899821AE55E41E05F9D3A4D00"),
}
# The file header's CRC is XORed with a value that depends on the number of section locators.
LOCATOR_CRC_XOR = {3: 0xA598, 4: 0x8101, 5: 0x3CC4, 6: 0x8461}


def _crc_table():
    table = []
    for i in range(256):
        crc = i
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
        table.append(crc)
    return table


CRC_TABLE = _crc_table()


def crc16(data, seed):
    crc = seed
    for byte in data:
        crc = (crc >> 8) ^ CRC_TABLE[(crc ^ byte) & 0xFF]
    return crc


class Bits:
    """A stream of bits, most significant bit of each byte first."""

    def __init__(self):
        self.value = 0
        self.length = 0

    def put(self, value, count):
        self.value = (self.value << count) | (value & ((1 << count) - 1))
        self.length += count

    def raw(self, data):
        for byte in data:
            self.put(byte, 8)

    def extend(self, other):
        self.put(other.value, other.length)

    def bytes(self):
        pad = -self.length % 8
        return (self.value << pad).to_bytes((self.length + pad) // 8, "big")

    # Bit codes.
    def b(self, flag):
        self.put(1 if flag else 0, 1)

    def bb(self, value):
        self.put(value, 2)

    def rc(self, value):
        self.put(value, 8)

    def rs(self, value):
        self.raw(struct.pack("<H", value & 0xFFFF))

    def rl(self, value):
        self.raw(struct.pack("<I", value & 0xFFFFFFFF))

    def rd(self, value):
        self.raw(struct.pack("<d", value))

    def bs(self, value):
        value &= 0xFFFF
        if value == 0:
            self.bb(2)
        elif value == 256:
            self.bb(3)
        elif value < 256:
            self.bb(1)
            self.rc(value)
        else:
            self.bb(0)
            self.rs(value)

    def bl(self, value):
        value &= 0xFFFFFFFF
        if value == 0:
            self.bb(2)
        elif value < 256:
            self.bb(1)
            self.rc(value)
        else:
            self.bb(0)
            self.rl(value)

    def bd(self, value):
        if value == 1.0:
            self.bb(1)
        elif value == 0.0:
            self.bb(2)
        else:
            self.bb(0)
            self.rd(value)

    def dd(self, value, default):
        if value == default:
            self.bb(0)
        else:
            self.bb(3)
            self.rd(value)

    def rd2(self, point):
        self.rd(point[0])
        self.rd(point[1])

    def bd3(self, point):
        for c in point:
            self.bd(c)

    def bt(self, thickness=0.0):
        if thickness == 0.0:
            self.b(1)
        else:
            self.b(0)
            self.bd(thickness)

    def be(self, normal=(0.0, 0.0, 1.0)):
        if tuple(normal) == (0.0, 0.0, 1.0):
            self.b(1)
        else:
            self.b(0)
            self.bd3(normal)

    def cmc(self, color):
        self.bs(color)

    def tv(self, text):
        data = "".join(ch if ord(ch) < 128 else f"\\U+{ord(ch):04X}" for ch in text).encode("ascii")
        self.bs(len(data))
        self.raw(data)

    def h(self, code, handle=0):
        data = handle.to_bytes((handle.bit_length() + 7) // 8, "big") if handle else b""
        self.put(code << 4 | len(data), 8)
        self.raw(data)


def modular_short(value):
    out = b""
    while True:
        word = value & 0x7FFF
        value >>= 15
        if value:
            out += struct.pack("<H", word | 0x8000)
        else:
            return out + struct.pack("<H", word)


def modular_char(value):
    """A signed modular char: seven bits a byte, the last byte's 0x40 bit the sign."""
    negative = value < 0
    value = abs(value)
    out = bytearray()
    while value >= 0x40:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    out.append(value | (0x40 if negative else 0))
    return bytes(out)


class Object:
    """One object of the file: its data bits and its handle references."""

    def __init__(self, kind, handle):
        self.kind = kind
        self.handle = handle
        self.data = Bits()
        self.refs = Bits()

    def bytes(self):
        head = Bits()
        head.bs(self.kind)
        start = head.length
        body = Bits()
        body.h(0, self.handle)
        body.bs(0)  # no extended data
        body.extend(self.data)
        bitsize = start + 32 + body.length
        head.rl(bitsize)
        head.extend(body)
        head.extend(self.refs)
        data = head.bytes()
        size = modular_short(len(data))
        crc = crc16(size + data, 0xC0C1)
        return size + data + struct.pack("<H", crc)


class Document:
    """The tables and the model space entities of one drawing."""

    def __init__(self):
        self.next_handle = 1
        h = self._handle
        self.control = {name: h() for name in (
            "block", "layer", "style", "ltype", "view", "ucs", "vport", "appid", "dimstyle",
            "vp_ent_hdr")}
        self.named_objects = h()
        self.groups = h()
        self.ltypes = {"ByBlock": h(), "ByLayer": h(), "Continuous": h()}
        self.ltype_data = {"ByBlock": ("", []), "ByLayer": ("", []),
                           "Continuous": ("Solid line", [])}
        self.layers = {}
        self.add_layer("0", 7)
        self.style = h()
        self.appid = h()
        self.dimstyle = h()
        self.model_space, self.paper_space = h(), h()
        self.model_block, self.model_endblk = h(), h()
        self.paper_block, self.paper_endblk = h(), h()
        self.entities = []  # (kind, handle, layer, lineweight, linetype, write)
        self.extents = None

    def _handle(self):
        handle = self.next_handle
        self.next_handle += 1
        return handle

    # Tables.

    def add_layer(self, name, color):
        self.layers[name] = (self._handle(), color)

    def add_linetype(self, name, description, dashes):
        """A line type of dashes (positive) and gaps (negative), in drawing units."""
        self.ltypes[name] = self._handle()
        self.ltype_data[name] = (description, dashes)

    # Entities.

    def _grow(self, points):
        for x, y in points:
            if self.extents is None:
                self.extents = [x, y, x, y]
            else:
                e = self.extents
                e[0], e[1], e[2], e[3] = min(e[0], x), min(e[1], y), max(e[2], x), max(e[3], y)

    def _entity(self, kind, layer, lineweight, linetype, write):
        if layer not in self.layers:
            raise KeyError(f"no layer {layer!r}")
        self.entities.append((kind, self._handle(), layer, lineweight, linetype, write))

    def line(self, start, end, layer="0", lineweight=LINEWEIGHT_BYLAYER, linetype=None):
        self._grow([start, end])

        def write(bits):
            bits.b(1)  # z coordinates are zero
            bits.rd(start[0])
            bits.dd(end[0], start[0])
            bits.rd(start[1])
            bits.dd(end[1], start[1])
            bits.bt()
            bits.be()
        self._entity(LINE, layer, lineweight, linetype, write)

    def lwpolyline(self, points, layer="0", lineweight=LINEWEIGHT_BYLAYER, closed=False,
                   bulges=None, linetype=None):
        self._grow(points)
        if bulges is not None and not any(bulges):
            bulges = None

        def write(bits):
            flags = (512 if closed else 0) | (16 if bulges else 0)
            bits.bs(flags)
            bits.bl(len(points))
            if bulges:
                bits.bl(len(bulges))
            bits.rd2(points[0])
            for previous, point in zip(points, points[1:]):
                bits.dd(point[0], previous[0])
                bits.dd(point[1], previous[1])
            for bulge in bulges or []:
                bits.bd(bulge)
        self._entity(LWPOLYLINE, layer, lineweight, linetype, write)

    def circle(self, center, radius, layer="0", lineweight=LINEWEIGHT_BYLAYER):
        self._grow([(center[0] - radius, center[1] - radius),
                    (center[0] + radius, center[1] + radius)])

        def write(bits):
            bits.bd3((center[0], center[1], 0.0))
            bits.bd(radius)
            bits.bt()
            bits.be()
        self._entity(CIRCLE, layer, lineweight, None, write)

    def arc(self, center, radius, start, end, layer="0", lineweight=LINEWEIGHT_BYLAYER):
        """Counter-clockwise from the angle `start` to `end`, in radians."""
        self._grow([(center[0] - radius, center[1] - radius),
                    (center[0] + radius, center[1] + radius)])

        def write(bits):
            bits.bd3((center[0], center[1], 0.0))
            bits.bd(radius)
            bits.bt()
            bits.be()
            bits.bd(start)
            bits.bd(end)
        self._entity(ARC, layer, lineweight, None, write)

    def solid(self, corners, layer="0"):
        """A filled quadrangle with its corners in the order 1, 2, 4, 3 round it."""
        self._grow(corners)

        def write(bits):
            bits.bt()
            bits.bd(0.0)  # elevation
            for corner in corners:
                bits.rd2(corner)
            bits.be()
        self._entity(SOLID, layer, LINEWEIGHT_BYLAYER, None, write)

    def text(self, position, height, text, layer="0", horizontal=0, rotation=0.0):
        """One line of text on its baseline; `horizontal` 0, 1 or 2 aligns it left, centred or
        right at `position`."""
        self._grow([position])

        def write(bits):
            flags = 0x01 | 0x04 | 0x10 | 0x20 | 0x80  # elevation, oblique, width, generation,
            if horizontal == 0:                     # vertical alignment: their defaults
                flags |= 0x02 | 0x40
            if rotation == 0.0:
                flags |= 0x08
            bits.rc(flags)
            bits.rd2(position)
            if not flags & 0x02:
                bits.dd(position[0], position[0])
                bits.dd(position[1], position[1])
            bits.be()
            bits.bt()
            if not flags & 0x08:
                bits.rd(rotation)
            bits.rd(height)
            bits.tv(text)
            if not flags & 0x40:
                bits.bs(horizontal)
        self._entity(TEXT, layer, LINEWEIGHT_BYLAYER, None, write, )

    # Writing.

    def _common_entity(self, kind, handle, layer, lineweight=LINEWEIGHT_BYLAYER, linetype=None,
                       owner=None, links=(0, 0)):
        """An entity with its common data; the caller adds its own data and handles."""
        obj = Object(kind, handle)
        d = obj.data
        d.b(0)  # no graphics
        d.bb(0 if owner else 2)  # owned by a block record, or in model space
        d.bl(0)  # reactors
        d.b(0)  # previous and next entity given as handles
        d.cmc(BYLAYER_COLOR)
        d.bd(1.0)  # line type scale
        d.bb(3 if linetype else 0)  # line type: by layer or the one in the handles
        d.bb(0)  # plot style by layer
        d.bs(0)  # visible
        d.rc(lineweight)
        r = obj.refs
        if owner:
            r.h(SOFT_POINTER, owner)
        r.h(HARD_OWNER)  # no extension dictionary
        r.h(SOFT_POINTER, links[0])
        r.h(SOFT_POINTER, links[1])
        r.h(HARD_POINTER, self.layers[layer][0])
        if linetype:
            r.h(HARD_POINTER, self.ltypes[linetype])
        return obj

    def _common_object(self, kind, handle, owner):
        obj = Object(kind, handle)
        obj.data.bl(0)  # reactors
        obj.refs.h(SOFT_POINTER, owner)
        obj.refs.h(HARD_OWNER)  # no extension dictionary
        return obj

    def _control(self, kind, name, entries, extra=()):
        obj = self._common_object(kind, self.control[name], 0)
        obj.data.bl(len(entries))
        if kind == DIMSTYLE_CONTROL:
            obj.data.rc(0)
        for handle in entries:
            obj.refs.h(SOFT_OWNER, handle)
        for handle in extra:
            obj.refs.h(HARD_OWNER, handle)
        return obj

    def _table_entry(self, kind, handle, control, name):
        obj = self._common_object(kind, handle, self.control[control])
        d = obj.data
        d.tv(name)
        d.b(0)  # 64-flag
        d.bs(0)  # xref index + 1
        d.b(0)  # not dependent on an xref
        obj.refs.h(HARD_POINTER)  # no xref block
        return obj

    def _block_header(self, handle, name, block, endblk, first, last):
        obj = self._table_entry(BLOCK_HEADER, handle, "block", name)
        d = obj.data
        d.b(0)  # anonymous
        d.b(0)  # has attributes
        d.b(0)  # is an xref
        d.b(0)  # xref overlaid
        d.b(0)  # loaded
        d.bd3((0.0, 0.0, 0.0))  # base point
        d.tv("")  # xref path
        d.rc(0)  # no inserts
        d.tv("")  # description
        d.bl(0)  # no preview
        r = obj.refs
        r.h(HARD_OWNER, block)
        r.h(SOFT_POINTER, first)
        r.h(SOFT_POINTER, last)
        r.h(HARD_OWNER, endblk)
        r.h(HARD_POINTER)  # layout
        return obj

    def _objects(self):
        objects = []
        c = self.control
        layer_handles = [h for h, _ in self.layers.values()]
        named_ltypes = [h for name, h in self.ltypes.items() if name not in ("ByBlock", "ByLayer")]
        objects.append(self._control(BLOCK_CONTROL, "block", [],
                                     [self.model_space, self.paper_space]))
        objects.append(self._control(LAYER_CONTROL, "layer", layer_handles))
        objects.append(self._control(STYLE_CONTROL, "style", [self.style]))
        objects.append(self._control(LTYPE_CONTROL, "ltype", named_ltypes,
                                     [self.ltypes["ByBlock"], self.ltypes["ByLayer"]]))
        objects.append(self._control(VIEW_CONTROL, "view", []))
        objects.append(self._control(UCS_CONTROL, "ucs", []))
        objects.append(self._control(VPORT_CONTROL, "vport", []))
        objects.append(self._control(APPID_CONTROL, "appid", [self.appid]))
        objects.append(self._control(DIMSTYLE_CONTROL, "dimstyle", [self.dimstyle]))
        objects.append(self._control(VP_ENT_HDR_CONTROL, "vp_ent_hdr", []))

        # The named object dictionary with the (empty) dictionary of groups.
        nod = self._common_object(DICTIONARY, self.named_objects, 0)
        nod.data.bl(1)
        nod.data.bs(0)  # cloning
        nod.data.rc(0)  # hard owner flag
        nod.data.tv("ACAD_GROUP")
        nod.refs.h(SOFT_OWNER, self.groups)
        objects.append(nod)
        groups = self._common_object(DICTIONARY, self.groups, self.named_objects)
        groups.data.bl(0)
        groups.data.bs(0)
        groups.data.rc(0)
        objects.append(groups)

        for name, (description, dashes) in self.ltype_data.items():
            obj = self._table_entry(LTYPE, self.ltypes[name], "ltype", name)
            d = obj.data
            d.tv(description)
            d.bd(float(sum(abs(x) for x in dashes)))
            d.rc(ord("A"))
            d.rc(len(dashes))
            for length in dashes:
                d.bd(float(length))
                d.bs(0)  # no shape
                d.rd(0.0)
                d.rd(0.0)
                d.bd(1.0)  # scale
                d.bd(0.0)  # rotation
                d.bs(0)  # shape flags
            d.raw(bytes(256))  # text of the dashes
            for _ in dashes:
                obj.refs.h(HARD_POINTER)  # no shape file
            objects.append(obj)

        for name, (handle, color) in self.layers.items():
            obj = self._table_entry(LAYER, handle, "layer", name)
            obj.data.bs(0x02 | 0x10 | LINEWEIGHT_DEFAULT << 5)  # on, plotted
            obj.data.cmc(color)
            obj.refs.h(HARD_POINTER)  # plot style
            obj.refs.h(HARD_POINTER, self.ltypes["Continuous"])
            objects.append(obj)

        style = self._table_entry(STYLE, self.style, "style", "Standard")
        d = style.data
        d.b(0)  # not vertical
        d.b(0)  # a font, not a shape file
        d.bd(0.0)  # no fixed height
        d.bd(1.0)  # width factor
        d.bd(0.0)  # oblique angle
        d.rc(0)  # generation
        d.bd(2.5)  # last height
        d.tv("arial.ttf")
        d.tv("")
        objects.append(style)

        appid = self._table_entry(APPID, self.appid, "appid", "ACAD")
        appid.data.rc(0)
        objects.append(appid)

        objects.append(self._dimstyle())

        objects.append(self._block_header(self.model_space, "*Model_Space", self.model_block,
                                          self.model_endblk,
                                          self.entities[0][1] if self.entities else 0,
                                          self.entities[-1][1] if self.entities else 0))
        objects.append(self._block_header(self.paper_space, "*Paper_Space", self.paper_block,
                                          self.paper_endblk, 0, 0))
        for block, endblk, owner, name in (
                (self.model_block, self.model_endblk, self.model_space, "*Model_Space"),
                (self.paper_block, self.paper_endblk, self.paper_space, "*Paper_Space")):
            obj = self._common_entity(BLOCK, block, "0", owner=owner)
            obj.data.tv(name)
            objects.append(obj)
            objects.append(self._common_entity(ENDBLK, endblk, "0", owner=owner))

        handles = [e[1] for e in self.entities]
        for i, (kind, handle, layer, lineweight, linetype, write) in enumerate(self.entities):
            previous = handles[i - 1] if i > 0 else 0
            following = handles[i + 1] if i + 1 < len(handles) else 0
            obj = self._common_entity(kind, handle, layer, lineweight, linetype,
                                      links=(previous, following))
            write(obj.data)
            if kind == TEXT:
                obj.refs.h(HARD_POINTER, self.style)
            objects.append(obj)
        return objects

    def _dimstyle(self):
        obj = self._table_entry(DIMSTYLE, self.dimstyle, "dimstyle", "Standard")
        d = obj.data
        self._dimension_variables(d)
        d.b(0)  # unknown
        r = obj.refs
        r.h(HARD_POINTER, self.style)  # text style
        for _ in range(4):  # arrow blocks: leader, both ends, first, second
            r.h(HARD_POINTER)
        return obj

    @staticmethod
    def _dimension_variables(d, header=False):
        """The dimension variables in the order the dimension style (and, with a few more
        handles between, the header) stores them."""
        if not header:
            d.tv("")  # DIMPOST
            d.tv("")  # DIMAPOST
        for value in (1.0, 2.5, 0.625, 3.75, 1.25, 0.0, 0.0, 0.0, 0.0):
            d.bd(value)  # DIMSCALE ASZ EXO DLI EXE RND DLE TP TM
        for flag in (0, 0, 0, 0, 0, 0):
            d.b(flag)  # DIMTOL LIM TIH TOH SE1 SE2
        d.bs(1)  # DIMTAD
        d.bs(8)  # DIMZIN
        d.bs(0)  # DIMAZIN
        for value in (2.5, 2.5, 0.0, 0.0394, 1.0, 0.0, 1.0, 0.625):
            d.bd(value)  # DIMTXT CEN TSZ ALTF LFAC TVP TFAC GAP
        d.bd(0.0)  # DIMALTRND
        d.b(0)  # DIMALT
        d.bs(3)  # DIMALTD
        d.b(1)  # DIMTOFL
        d.b(0)  # DIMSAH
        d.b(0)  # DIMTIX
        d.b(0)  # DIMSOXD
        d.cmc(0)  # DIMCLRD
        d.cmc(0)  # DIMCLRE
        d.cmc(0)  # DIMCLRT
        for value in (0, 2, 2, 2, 3, 0, 0, 2, ord(","), 0, 0):
            d.bs(value)  # DIMADEC DEC TDEC ALTU ALTTD AUNIT FRAC LUNIT DSEP TMOVE JUST
        d.b(0)  # DIMSD1
        d.b(0)  # DIMSD2
        for value in (0, 8, 0, 0):
            d.bs(value)  # DIMTOLJ TZIN ALTZ ALTTZ
        d.b(0)  # DIMUPT
        d.bs(3)  # DIMATFIT
        if not header:
            d.bs(-2)  # DIMLWD by block
            d.bs(-2)  # DIMLWE by block

    def _header_variables(self):
        d = Bits()
        for value in (412148564080.0, 1.0, 1.0, 1.0):
            d.bd(value)
        for _ in range(4):
            d.tv("")
        d.bl(24)
        d.bl(0)
        d.h(HARD_POINTER)  # current viewport entity header
        for flag in (1, 1, 0, 0, 1, 1, 0, 1, 0):
            d.b(flag)  # DIMASO DIMSHO PLINEGEN ORTHOMODE REGENMODE FILLMODE QTEXTMODE
            # PSLTSCALE LIMCHECK
        for flag in (1, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0):
            d.b(flag)  # USRTIMER SKPOLY ANGDIR SPLFRAME MIRRTEXT WORLDVIEW TILEMODE
            # PLIMCHECK VISRETAIN DISPSILH PELLIPSE
        d.bs(1)  # PROXYGRAPHICS
        d.bs(3020)  # TREEDEPTH
        for value in (2, 2, 0, 0, 1, 0):
            d.bs(value)  # LUNITS LUPREC AUNITS AUPREC ATTMODE PDMODE
        for _ in range(5):
            d.bs(0)  # USERI1-5
        for value in (8, 6, 6, 6, 6, 6, 6, 3, 70, 0, 64, 4, 0, 50):
            d.bs(value)  # SPLINESEGS SURFU SURFV SURFTYPE SURFTAB1 SURFTAB2 SPLINETYPE
            # SHADEDGE SHADEDIF UNITMODE MAXACTVP ISOLINES CMLJUST TEXTQLTY
        for value in (1.0, 2.5, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0):
            d.bd(value)  # LTSCALE TEXTSIZE TRACEWID SKETCHINC FILLETRAD THICKNESS ANGBASE
            # PDSIZE PLINEWID
        for _ in range(5):
            d.bd(0.0)  # USERR1-5
        for value in (0.0, 0.0, 0.0, 0.0, 0.5, 1.0, 1.0):
            d.bd(value)  # CHAMFERA-D FACETRES CMLSCALE CELTSCALE
        d.tv("acad")  # MENUNAME
        for value in (2460311, 0, 2460311, 0, 0, 0, 0, 0):
            d.bl(value)  # TDCREATE TDUPDATE TDINDWG TDUSRTIMER: day and milliseconds
        d.cmc(BYLAYER_COLOR)  # CECOLOR
        d.h(0, self.next_handle)  # HANDSEED
        d.h(HARD_POINTER, self.layers["0"][0])  # CLAYER
        d.h(HARD_POINTER, self.style)  # TEXTSTYLE
        d.h(HARD_POINTER, self.ltypes["ByLayer"])  # CELTYPE
        d.h(HARD_POINTER, self.dimstyle)  # DIMSTYLE
        d.h(HARD_POINTER)  # CMLSTYLE
        d.bd(0.0)  # PSVPSCALE
        extents = self.extents or [0.0, 0.0, 0.0, 0.0]
        for space_min, space_max, limits in (
                ((0.0, 0.0, 0.0), (0.0, 0.0, 0.0), (420.0, 297.0)),
                ((extents[0], extents[1], 0.0), (extents[2], extents[3], 0.0),
                 (extents[2], extents[3]))):
            d.bd3((0.0, 0.0, 0.0))  # INSBASE
            d.bd3(space_min)  # EXTMIN
            d.bd3(space_max)  # EXTMAX
            d.rd2((0.0, 0.0))  # LIMMIN
            d.rd2(limits)  # LIMMAX
            d.bd(0.0)  # ELEVATION
            d.bd3((0.0, 0.0, 0.0))  # UCSORG
            d.bd3((1.0, 0.0, 0.0))  # UCSXDIR
            d.bd3((0.0, 1.0, 0.0))  # UCSYDIR
            d.h(HARD_POINTER)  # UCSNAME
            d.h(HARD_POINTER)  # UCSORTHOREF
            d.bs(0)  # UCSORTHOVIEW
            d.h(HARD_POINTER)  # UCSBASE
            for _ in range(6):
                d.bd3((0.0, 0.0, 0.0))  # UCSORGTOP BOTTOM LEFT RIGHT FRONT BACK
        d.tv("")  # DIMPOST
        d.tv("")  # DIMAPOST
        self._dimension_variables(d, header=True)
        d.h(HARD_POINTER, self.style)  # DIMTXSTY
        for _ in range(4):
            d.h(HARD_POINTER)  # DIMLDRBLK DIMBLK DIMBLK1 DIMBLK2
        d.bs(-2)  # DIMLWD
        d.bs(-2)  # DIMLWE
        for name in ("block", "layer", "style", "ltype", "view", "ucs", "vport", "appid",
                     "dimstyle", "vp_ent_hdr"):
            d.h(HARD_OWNER, self.control[name])
        d.h(HARD_POINTER, self.groups)  # ACAD_GROUP
        d.h(HARD_POINTER)  # ACAD_MLINESTYLE
        d.h(HARD_OWNER, self.named_objects)
        d.bs(1)  # TSTACKALIGN
        d.bs(70)  # TSTACKSIZE
        d.tv("")  # HYPERLINKBASE
        d.tv("")  # STYLESHEET
        d.h(HARD_POINTER)  # layouts
        d.h(HARD_POINTER)  # plot settings
        d.h(HARD_POINTER)  # plot styles
        d.bl(LINEWEIGHT_BYLAYER | 0x0800 | 0x2000)  # CELWEIGHT, EXTNAMES, PSTYLEMODE
        d.bs(4)  # INSUNITS: millimetres
        d.bs(0)  # CEPSNTYPE
        d.tv("{6C8E1A52-2F0B-4D3E-9A51-3B7D2C4E5F60}")  # FINGERPRINTGUID
        d.tv("{7D9F2B63-3A1C-4E4F-8B62-4C8E3D5F6A71}")  # VERSIONGUID
        d.h(HARD_POINTER, self.paper_space)
        d.h(HARD_POINTER, self.model_space)
        d.h(HARD_POINTER, self.ltypes["ByLayer"])
        d.h(HARD_POINTER, self.ltypes["ByBlock"])
        d.h(HARD_POINTER, self.ltypes["Continuous"])
        return d.bytes()

    @staticmethod
    def _classes():
        """The classes of objects without a fixed type number; the dictionary with a default
        entry, which the named object dictionary of a new drawing may hold."""
        d = Bits()
        d.bs(500)  # class number
        d.bs(0)  # proxy capabilities
        d.tv("ObjectDBX Classes")
        d.tv("AcDbDictionaryWithDefault")
        d.tv("ACDBDICTIONARYWDFLT")
        d.b(0)  # was a zombie
        d.bs(0x1F3)  # an object, not an entity
        return d.bytes()

    @staticmethod
    def _section(kind, data):
        start, end = SENTINELS[kind]
        sized = struct.pack("<I", len(data)) + data
        return start + sized + struct.pack("<H", crc16(sized, 0xC0C1)) + end

    @staticmethod
    def _object_map(positions):
        """Sections of at most 2032 bytes of handle and position offsets, each with its size
        and CRC, big-endian, ending with an empty section."""
        out = b""
        items = sorted(positions.items())
        i = 0
        while True:
            body = b""
            last_handle = last_position = 0
            while i < len(items) and len(body) < 2032 - 10:
                handle, position = items[i]
                body += modular_char(handle - last_handle) + modular_char(position - last_position)
                last_handle, last_position = handle, position
                i += 1
            section = struct.pack(">H", len(body) + 2) + body
            out += section + struct.pack(">H", crc16(section, 0xC0C1))
            if not body:
                return out

    def bytes(self):
        locators = 3
        header_size = 0x19 + 9 * locators + 2 + 16
        header = self._section("header", self._header_variables())
        classes = self._section("classes", self._classes())
        position = header_size + len(header) + len(classes)
        data = b""
        positions = {}
        for obj in self._objects():
            positions[obj.handle] = position + len(data)
            data += obj.bytes()
        object_map = self._object_map(positions)

        sections = [
            (0, header_size, len(header)),
            (1, header_size + len(header), len(classes)),
            (2, position + len(data), len(object_map)),
        ]
        head = VERSION + bytes([0, 0, 0, 0, 0, 15, 1])
        head += struct.pack("<IBBH", 0, 0, 0, CODEPAGE)  # no preview image
        head += struct.pack("<I", locators)
        for number, seeker, size in sections:
            head += struct.pack("<BII", number, seeker, size)
        head += struct.pack("<H", crc16(head, 0) ^ LOCATOR_CRC_XOR[locators])
        head += SENTINELS["file"]
        assert len(head) == header_size
        return head + header + classes + data + object_map
