#!/usr/bin/env python3
"""Builds the program's RTF help texts from UTF-8 sources written with a light markup.

    python3 tools/make_help_rtf.py                # tools/help/*.txt into "resources/Zasoby/9 Pomoc"
    python3 tools/make_help_rtf.py --out DIR      # tools/help/*.txt into DIR
    python3 tools/make_help_rtf.py SOURCE OUTPUT   # one file

The RTF is ANSI with code page 1250 and an Arial font with \\fcharset238: Polish letters are written
as \\'xx escapes, characters outside cp1250 as \\uN with a "?" fallback.

Markup (blocks are separated by blank lines; the lines of one block are joined with a space):
    # Title              heading of the whole text
    ## Section           section heading
    - item               bullet item; following lines that do not start a new block continue it
    1. item              numbered item
    | a | b |            table row; a line "|---|" under a row makes that row a bold header
    anything else        an ordinary paragraph
Inline: **bold**, __italic__, _{subscript}, ^{superscript}.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = ROOT / "tools" / "help"
TARGET = ROOT / "resources" / "Zasoby" / "9 Pomoc"

BODY = r"\plain\f0\fs20 "
PARAGRAPH = r"\pard\sa100" + BODY
HEADING_1 = r"\pard\sa200\keepn\plain\f0\fs32\b\cf1 "
HEADING_2 = r"\pard\sb200\sa80\keepn\plain\f0\fs24\b\cf1 "
LIST_ITEM = r"\pard\li400\fi-260\tx400\sa60" + BODY
TABLE_WIDTH = 5800  # twips: about 390 pixels, narrow enough for the help panel
WRAP = 90


def escape(text):
    """Plain text as RTF: cp1250 letters as \\'xx, other characters as \\uN."""
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif " " <= ch <= "~":
            out.append(ch)
        else:
            try:
                out.append("\\'%02x" % ch.encode("cp1250")[0])
            except UnicodeEncodeError:
                code = ord(ch)
                if code > 0xFFFF:
                    raise ValueError("character outside the BMP: %r" % ch)
                out.append("\\u%d?" % (code - 0x10000 if code > 0x7FFF else code))
    return "".join(out)


INLINE = re.compile(r"\*\*(?P<b>.+?)\*\*|__(?P<i>.+?)__|_\{(?P<sub>.+?)\}|\^\{(?P<super>.+?)\}")
INLINE_WORDS = {"b": r"\b", "i": r"\i", "sub": r"\sub", "super": r"\super"}


def inline(text):
    """Text with inline markup as RTF; each marked span is a group of its own."""
    out, pos = [], 0
    for m in INLINE.finditer(text):
        out.append(escape(text[pos : m.start()]))
        kind = m.lastgroup
        out.append("{%s %s}" % (INLINE_WORDS[kind], inline(m.group(kind))))
        pos = m.end()
    out.append(escape(text[pos:]))
    return "".join(out)


def wrap(line):
    """Breaks a long RTF line after spaces; line ends are not text in RTF, so nothing is lost."""
    lines = []
    while len(line) > WRAP:
        cut = line.rfind(" ", 0, WRAP)
        if cut <= 0:
            break
        lines.append(line[: cut + 1])
        line = line[cut + 1 :]
    lines.append(line)
    return "\n".join(lines)


def parse(source):
    """Blocks of the source: (kind, data) tuples."""
    blocks = []
    for line in source.splitlines():
        stripped = line.strip()
        if not stripped:
            blocks.append(("blank", None))
        elif stripped.startswith("## "):
            blocks.append(("h2", stripped[3:]))
        elif stripped.startswith("# "):
            blocks.append(("h1", stripped[2:]))
        elif stripped.startswith("- "):
            blocks.append(("bullet", stripped[2:]))
        elif re.match(r"\d+\. ", stripped):
            number, text = stripped.split(" ", 1)
            blocks.append(("number", (number, text)))
        elif re.fullmatch(r"\|[-| ]+\|", stripped):
            if not blocks or blocks[-1][0] != "row":
                raise ValueError("header line without a row above it")
            blocks[-1] = ("row", (blocks[-1][1][0], True))
        elif stripped.startswith("|"):
            cells = [c.strip() for c in stripped.strip("|").split("|")]
            blocks.append(("row", (cells, False)))
        elif blocks and blocks[-1][0] in ("p", "bullet", "number"):
            kind, data = blocks[-1]
            if kind == "number":
                blocks[-1] = (kind, (data[0], data[1] + " " + stripped))
            else:
                blocks[-1] = (kind, data + " " + stripped)
        else:
            blocks.append(("p", stripped))
    return [b for b in blocks if b[0] != "blank"]


def column_edges(rows):
    """Right cell edges in twips, shared out by the longest text of each column."""
    columns = max(len(cells) for cells, _ in rows)
    longest = [max(6, *(len(c[i]) for c, _ in rows if i < len(c))) for i in range(columns)]
    # Long descriptions wrap; the share of a column grows more slowly than its text.
    weights = [min(n, 40) ** 0.8 for n in longest]
    edges, right = [], 0
    for w in weights:
        right += round(TABLE_WIDTH * w / sum(weights))
        edges.append(right)
    edges[-1] = TABLE_WIDTH
    return edges


def table(rows):
    edges = column_edges(rows)
    border = "".join(r"\clbrdr%s\brdrs\brdrw10" % side for side in "tlbr")
    # One line per cell: a line end between two control words is not text.
    cells = [r"%s\cellx%d" % (border, e) for e in edges]
    definition = "\n".join([r"\trowd\trgaph70\trleft0"] + cells)
    out = []
    for cells, header in rows:
        out.append(definition)
        for cell in cells:
            text = inline(cell)
            if header:
                text = r"{\b %s}" % text
            out.append(wrap(r"\pard\intbl\sa0" + BODY + text + r"\cell"))
        out.append(r"\row")
    return out


def convert(source, title):
    lines = [
        r"{\rtf1\ansi\ansicpg1250\deff0\deflang1045",
        r"{\fonttbl{\f0\fswiss\fcharset238 Arial;}}",
        r"{\colortbl;\red31\green56\blue100;}",
        r"{\*\generator make_help_rtf.py;}",
        r"{\info{\title %s}}" % escape(title),
        r"\viewkind4\uc1",
    ]
    blocks = parse(source)
    i = 0
    spaced = False  # the paragraph follows a table or a list and needs room above it
    while i < len(blocks):
        kind, data = blocks[i]
        if kind == "row":
            rows = []
            while i < len(blocks) and blocks[i][0] == "row":
                rows.append(blocks[i][1])
                i += 1
            lines.extend(table(rows))
            spaced = True
            continue
        if kind == "h1":
            text = HEADING_1 + inline(data)
        elif kind == "h2":
            text = HEADING_2 + inline(data)
        elif kind == "bullet":
            text = LIST_ITEM + r"\'95\tab " + inline(data)
        elif kind == "number":
            text = LIST_ITEM + escape(data[0]) + r"\tab " + inline(data[1])
        else:
            text = PARAGRAPH + inline(data)
            if spaced:
                text = text.replace(r"\pard", r"\pard\sb120", 1)
        spaced = kind in ("bullet", "number")
        lines.append(wrap(text + r"\par"))
        i += 1
    lines.append("}")
    return "\n".join(lines).replace("\n", "\r\n") + "\r\n"


def build(source_path, output_path):
    source = pathlib.Path(source_path).read_text(encoding="utf-8")
    first = next(l for l in source.splitlines() if l.strip())
    title = "Pomoc: " + first.lstrip("# ").strip()
    rtf = convert(source, title)
    rtf.encode("ascii")  # everything outside ASCII must have been escaped
    pathlib.Path(output_path).write_bytes(rtf.encode("ascii"))


def build_all(target):
    target.mkdir(parents=True, exist_ok=True)
    for source in sorted(SOURCES.glob("*.txt")):
        build(source, target / (source.stem + ".rtf"))


def main(argv):
    if len(argv) == 3 and argv[1] == "--out":
        build_all(pathlib.Path(argv[2]))
    elif len(argv) == 3:
        build(argv[1], argv[2])
    elif len(argv) == 1:
        build_all(TARGET)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
