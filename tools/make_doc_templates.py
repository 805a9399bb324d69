#!/usr/bin/env python3
"""Builds the 26 Word 97 documentation templates that the program fills with a project's values.

    python3 tools/make_doc_templates.py            # writes "resources/Zasoby/8 Dokumentacja/*.dot"
    python3 tools/make_doc_templates.py --check    # the same, then builds them again in a
                                                   # temporary folder and compares the bytes,
                                                   # opens every template again and checks its
                                                   # bookmarks and its table of contents
    python3 tools/make_doc_templates.py --out DIR  # writes into DIR instead
    python3 tools/make_doc_templates.py --fodt DIR # only writes the source documents (.fodt)

Every template is the technical documentation of one model of the KLAROVIT KV line, without or
with phosphorus precipitation by the coagulant PIX. The document is written here as flat ODF XML
and converted by a headless LibreOffice with a private profile: a small Basic macro, installed in
that profile, opens each source document, updates its table of contents (page numbers included)
and stores it with the filter "MS Word 97 Vorlage". One LibreOffice process converts all 26.

The program puts each value at a point bookmark, so every such bookmark is collapsed
(<text:bookmark/>), occurs once and stands where its value belongs, with the unit after it.
BOOKMARK_GROUPS and MARKERS say which of them a template holds. The text that only one choice of
the denitrification chamber keeps (models 5 to 13 can be designed either way) is spanned by a
section bookmark named after the choice, "sekcja_DN_..." or "sekcja_bezDN_..."; the program
deletes the sections of the other choice and then updates the table of contents. The builder
refuses a document whose bookmarks or sections differ from those sets.

The output is the same byte for byte on every run: the document metadata carries fixed dates, the
macro stores the document unmodified (so LibreOffice keeps those dates), and LibreOffice runs
with SAL_RAND_REPEATABLE so that the hidden heading bookmarks of the table-of-contents field get
the same names every time.
"""

import argparse
import contextlib
import filecmp
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

ROOT = pathlib.Path(__file__).resolve().parent.parent
TARGET = ROOT / "resources" / "Zasoby" / "8 Dokumentacja"
SOFFICE = os.environ.get("SOFFICE", "/usr/lib/libreoffice/program/soffice")
FILTER = "MS Word 97 Vorlage"
FIXED_DATE = "2024-03-01T08:00:00"

# --- The model catalogue (as in src/selection/catalogue.cpp) -------------------------------------

# number: (name, inhabitants from, to, flow from, to [m3/d], power [kW], energy [kWh/d],
#          single-space tanks, two-space tanks, tank volume [m3], airlift pumps, electric pumps,
#          blowers ("count/kW" or "-"))
CATALOGUE = {
    1: ("KLAROVIT KV-1", 3, 7, 0.4, 1.0, 0.06, 1.4, 1, 1, 3.0, "2/0.02", "-", "1/0.04"),
    2: ("KLAROVIT KV-2", 8, 12, 1.2, 1.8, 0.1, 2.0, 1, 1, 4.0, "2/0.02", "-", "1/0.05"),
    3: ("KLAROVIT KV-3", 15, 20, 1.2, 3.0, 1.02, 2.5, 2, 1, 6.0, "2/0.02", "1/0.90", "1/0.10"),
    4: ("KLAROVIT KV-4", 25, 30, 3.5, 5.0, 1.37, 3.7, 4, 0, 9.0, "1/0.01", "2/1.20", "1/0.16"),
    5: ("KLAROVIT KV-50", 40, 60, 6.0, 9.0, 1.51, 10.0, 4, 0, 16.0, "1/0.01", "2/1.20", "2/0.32"),
    6: ("KLAROVIT KV-50 DN", 40, 60, 6.0, 9.0, 1.51, 10.0, 4, 0, 16.0, "-", "6/2.40", "1/0.75"),
    7: ("KLAROVIT KV-80", 60, 90, 9.0, 13.0, 1.61, 13.0, 4, 0, 18.0, "1/0.01", "2/1.20", "2/0.44"),
    8: ("KLAROVIT KV-80 DN", 60, 90, 9.0, 13.0, 1.61, 13.0, 4, 0, 18.0, "-", "6/2.40", "1/0.75"),
    9: ("KLAROVIT KV-100", 90, 130, 13.0, 19.0, 2.85, 18.0, 6, 0, 38.0, "-", "5/2.10", "1/0.75"),
    10: ("KLAROVIT KV-110 DN", 90, 120, 14.0, 18.0, 4.45, 28.0, 7, 0, 40.0, "-", "6/2.40",
         "1/0.75"),
    11: ("KLAROVIT KV-160 DN", 120, 170, 18.0, 26.0, 4.8, 42.0, 7, 0, 51.0, "-", "6/2.40",
         "1/1.10"),
    12: ("KLAROVIT KV-150", 130, 160, 19.0, 24.0, 3.2, 21.0, 6, 0, 54.0, "-", "5/2.10", "1/1.10"),
    13: ("KLAROVIT KV-200 DN", 170, 210, 26.0, 32.0, 4.8, 50.0, 7, 0, 61.0, "-", "6/2.40",
         "1/1.10"),
}

# number: (Vp, F, Vowtcz, Ap, Vktcz, H, V0ows, V0zo): primary settler flow part [m3] and plan
# area [m2], secondary settler flow part [m3] and plan area [m2], active volume of the aeration
# chamber [m3], diffuser depth [m], sludge part of the primary settler [m3], sludge tank ZO [m3]
PARAMS = {
    1: (0.85, 1.038, 0.6, 0.502, 1.1, 1.18, 0.45, 0.0),
    2: (1.05, 1.65, 0.6, 0.502, 1.1, 1.18, 0.95, 0.0),
    3: (1.05, 1.65, 0.9, 0.502, 1.9, 1.88, 0.95, 0.0),
    4: (1.05, 1.65, 2.7, 0.754, 3.1, 1.88, 0.95, 0.0),
    5: (2.5, 3.14, 2.7, 0.754, 7.0, 1.8, 1.5, 0.0),
    6: (2.5, 3.14, 2.7, 0.754, 7.0, 1.8, 1.5, 2.0),
    7: (3.5, 4.52, 2.7, 0.754, 12.0, 1.8, 3.5, 0.0),
    8: (3.5, 4.52, 2.7, 0.754, 7.0, 1.8, 3.5, 4.0),
    9: (4.0, 4.52, 5.4, 1.508, 17.0, 1.8, 3.0, 4.0),
    10: (4.0, 4.52, 5.4, 1.508, 12.0, 1.8, 3.0, 4.0),
    11: (4.0, 4.52, 5.4, 1.508, 12.0, 1.8, 3.0, 7.0),
    12: (7.0, 7.16, 5.4, 1.508, 22.0, 1.8, 5.0, 7.0),
    13: (7.0, 7.16, 5.4, 1.508, 17.0, 1.8, 5.0, 7.0),
}

# number: (template without coagulant, template with coagulant)
TEMPLATES = {
    1: ("program1kv1", "program11kv1"),
    2: ("program1kv2", "program11kv2"),
    3: ("program1kv3", "program11kv3"),
    4: ("program1kv4", "program11kv4"),
    5: ("program1kv50", "program11kv50"),
    7: ("program1kv80", "program11kv80"),
    9: ("program2kv100", "program22kv100"),
    12: ("program2kv150", "program22kv150"),
    6: ("program3kv50DN", "program33kv50DN"),
    8: ("program3kv80DN", "program33kv80DN"),
    10: ("program3kv110DN", "program33kv110DN"),
    11: ("program3kv160DN", "program33kv160DN"),
    13: ("program3kv200DN", "program33kv200DN"),
}

# --- Bookmarks, in the order the program visits them ---------------------------------------------


def _numbered(prefix, count):
    return [prefix + str(i) for i in range(1, count + 1)]


ALL_MODELS = frozenset(range(1, 14))

# (group, models that hold it, only with coagulant, names)
BOOKMARK_GROUPS = [
    ("common", ALL_MODELS, False, [
        "projektOczyszczalnia", "projektDla", "projektGmina", "projektWoj", "projektData",
        "projektInwestor", "projektObiekt", "cel_i_zakres_typocz", "lokalizacja_dzialka",
        "charakt_obiekt", "charakt_uzytkownicy", "bilans_wskazniki", "bilans_wspolczynniki",
        "bilans_qdsr", "bilans_qdmax_nd", "bilans_qdmax_qdsr", "bilans_qdmax", "bilans_T",
        "bilans_qhsr_Qdsr", "bilans_Qhsr", "bilans_Qhmax", "bilans_qhmax_nd", "bilans_qhmax_nh",
        "bilans_qhmax_qdsr", "scieki_skzog", "scieki_skbzt5", "scieki_skchzt", "scieki_sknog",
        "scieki_skpog", "scieki_BZT5", "scieki_CHZT", "scieki_ZO", "scieki_Nog", "scieki_Po",
        "scieki_So_BZT5", "scieki_So_CHZT", "scieki_So_ZO", "scieki_So_Nog", "scieki_So_Pog",
        "scieki_Lsrd_bzt5", "scieki_Lsrd_chzt", "scieki_Lsrd_zo", "scieki_Lsrd_Nog",
        "scieki_Lsrd_Pog", "scieki_h_bzt5", "scieki_h_chzt", "scieki_h_zog", "scieki_h_nog",
        "scieki_h_pog", "ladunki_tabela1_nazwaocz"]
        + _numbered("ladunki_tabela1_lsrd", 5) + _numbered("ladunki_tabela1_lmaxd", 5)
        + _numbered("ladunki_tabela1_lmaxh", 5) + [
        "technologia_urzadzenia", "technologia_tpsr", "technologia_tpmin", "technologia_qfsr",
        "technologia_qfmax"]),
    ("aeration", ALL_MODELS, False, [
        "technologia_kom_nap_Asrpr", "technologia_kom_nap_Tsr", "technologia_kom_nap_T_sr",
        "technologia_kom_nap_T_min", "technologia_kom_nap_OCsr", "technologia_kom_nap_OCsrh",
        "technologia_kom_nap_Qp"]),
    ("biological", frozenset(range(5, 14)), False, [
        "biologiczna_sbzt5", "biologiczna_sbzog", "biologiczna_sbnog", "biologiczna_sbpog",
        "biologiczna_snog", "biologiczna_snno3", "biologiczna_snnorg", "biologiczna_snnh4",
        "biologiczna_Snzw_sbbzt5", "biologiczna_Snzw_sebzt5", "biologiczna_Snzw",
        "biologiczna_SNDEN_SNog", "biologiczna_SNDEN_SNNorg", "biologiczna_SNDEN_SNzw",
        "biologiczna_SNDEN", "biologiczna_SNNITR_snog", "biologiczna_SNNITR_snnh4",
        "biologiczna_SNNITR_snnorg", "biologiczna_SNNITR_snzw", "biologiczna_SNNITR",
        "biologiczna_potencjal_snden", "biologiczna_potencjal_sbzt5", "biologiczna_potencjal",
        "biologiczna_potencjal_stosunek1", "biologiczna_potencjal_stosunek2",
        "biologiczna_potencjal_wiek_osadu", "biologiczna_iloraz__sbzog_sbzt5",
        "biologiczna_potencjal_wiek_osadu_dobor", "biologiczna_deltaX1", "biologiczna_Lus_sbzt5",
        "biologiczna_Lus_sebzt5", "biologiczna_Lus_qdsr", "biologiczna_Lus",
        "biologiczna_deltax_deltaxi", "biologiczna_deltax_lus", "biologiczna_deltax2",
        "biologiczna_X", "biologiczna_VKDKN_wo", "biologiczna_VKDKN_deltax", "biologiczna_VKDKN_x",
        "biologiczna_VKDKN", "biologiczna_VKDN", "biologiczna_VKN", "biologiczna_Ex_vkdnkn",
        "biologiczna_Ex_X", "biologiczna_Ex", "biologiczna_LBBZT5_qdsr",
        "biologiczna_LBBZT5_sbbzt5", "biologiczna_LBBZT5", "biologiczna_A_lbbzt5",
        "biologiczna_A_Ex", "biologiczna_A", "biologiczna_WO_vkn", "biologiczna_WO_x",
        "biologiczna_WO_deltax", "biologiczna_WO", "biologiczna_O2_lus", "biologiczna_O2_Ex",
        "biologiczna_O2_snnitr", "biologiczna_O2_snnho3", "biologiczna_O2", "biologiczna_O2_na_h",
        "biologiczna_wsk_OC", "biologiczna_wsk_lbbzt5", "biologiczna_wsk", "biologiczna_QP_oc",
        "biologiczna_QP_K", "biologiczna_QP_H", "biologiczna_QP"]),
    ("sludge tank", frozenset({6, 8, 9, 10, 11, 12, 13}), False, [
        "gospodarka_G1_qsrd", "gospodarka_G1_Sz", "gospodarka_G1_hz", "gospodarka_G1",
        "gospodarka_V1_g1", "gospodarka_V1_w1", "gospodarka_V1", "gospodarka_G2_qdsr",
        "gospodarka_G2_sbzt5", "gospodarka_G2_hm", "gospodarka_G2_hb", "gospodarka_G2_deltam",
        "gospodarka_G2", "gospodarka_V2_g2", "gospodarka_V2_w2", "gospodarka_V2",
        "gospodarka_V22_g2", "gospodarka_V22_w22", "gospodarka_V22", "gospodarka_tmax_vozo",
        "gospodarka_tmax_v22", "gospodarka_tmax"]),
    ("after", ALL_MODELS, False, [
        "technologia_kom_nap_sprezarka", "technologia_osadnik_q", "technologia_osadnik_T0",
        "technologia_osadnik_Zd", "technologia_dobrane_urzadzenia"]),
    ("settler sludge", frozenset({1, 2, 3, 4, 5, 7}), False, [
        "technologia_GO_G1", "technologia_GO_Sz", "technologia_GO_V1", "technologia_GO_G2",
        "technologia_GO_V2", "technologia_GO_G3", "technologia_GO_V3", "technologia_GO_tmax"]),
    ("pix", ALL_MODELS, True, [
        "PIX_dpix", "PIX_qpix_dpix", "PIX_qpix_qsrd", "PIX_qpix", "PIX_tabela_typocz",
        "PIX_tabela_Qsrd", "PIX_tabela_Dpix", "PIX_tabela_Qpix", "PIX_tabela_nP1",
        "PIX_tabela_nastawa", "PIX_tabela_czas"]),
    ("permit", ALL_MODELS, False, [
        "wniosek_Inwestor", "wniosek_KVtyp", "wniosek_urzadzenia", "wniosek_Qdsr",
        "wniosek_Qdmax", "wniosek_Qhmax", "wniosek_Skzog", "wniosek_SkBZT5", "wniosek_SkNog",
        "wniosek_SkPog"]),
]


# Point bookmarks the program fills after the run of the table above, for the values that the
# table leaves empty: who drew the design up, and the reactor's influent and nitrate figures.
MARKERS = [
    ("uzup_opracowal", ALL_MODELS),
    ("uzup_sbzog", frozenset(range(5, 14))),
    ("uzup_sbpog", frozenset(range(5, 14))),
    ("uzup_snno3", frozenset(range(5, 14))),
    ("uzup_O2_na_h", frozenset(range(5, 14))),
]

# The parts of models 5 to 13 that depend on the chamber choice, each in a section of either
# choice (SECTION_NO_DN and SECTION_DN + the tag), and whether only the coagulant's templates
# have it.
SECTION_TAGS = [("tytul", False), ("zakres", False), ("azot", False), ("ciag", False),
                ("pix_ciag", True), ("komora", False), ("reaktor", False), ("dmuchawa", False),
                ("pix", True)]


def expected_bookmarks(model, coagulant):
    names = []
    for _group, models, coagulant_only, group_names in BOOKMARK_GROUPS:
        if model in models and (coagulant or not coagulant_only):
            names.extend(group_names)
    return names + [name for name, models in MARKERS if model in models]


def expected_sections(model, coagulant):
    if model < 5:
        return []
    names = []
    for tag, coagulant_only in SECTION_TAGS:
        if coagulant or not coagulant_only:
            if tag != "reaktor":
                names.append(SECTION_NO_DN + tag)
            if tag != "komora":
                names.append(SECTION_DN + tag)
    return names


def all_templates():
    """(file stem, model, with coagulant) of the 26 templates, in a fixed order."""
    out = []
    for model in sorted(TEMPLATES):
        plain, coagulant = TEMPLATES[model]
        out.append((plain, model, False))
        out.append((coagulant, model, True))
    return out


# --- Inline markup -------------------------------------------------------------------------------
# [[name]] point bookmark, [[+name]] and [[-name]] start and end of a section bookmark,
# _{x} subscript, ^{x} superscript, **x** bold, \t tab, \n line break.

INLINE = re.compile(r"\[\[(?P<bm>\w+)\]\]|\[\[\+(?P<bs>\w+)\]\]|\[\[-(?P<be>\w+)\]\]"
                    r"|_\{(?P<sub>[^}]*)\}|\^\{(?P<sup>[^}]*)\}"
                    r"|\*\*(?P<b>.+?)\*\*|(?P<tab>\t)|(?P<br>\n)")
SPAN_STYLES = {"sub": "T_sub", "sup": "T_sup", "b": "T_b"}

# A part of the text that only one choice of the chamber keeps is spanned by a bookmark whose name
# tells the choice: the program deletes the parts of the other choice, paragraphs and all.
SECTION_DN = "sekcja_DN_"        # kept with the denitrification chamber
SECTION_NO_DN = "sekcja_bezDN_"  # kept without it


class Paragraphs:
    """Renders inline markup and collects the bookmarks it places."""

    def __init__(self):
        self.bookmarks = []
        self.sections = []
        # Section starts waiting for the next paragraph.
        self.pending = []

    def _text(self, text, state):
        # ODF collapses a space that follows another space, a paragraph start or an empty
        # element (a bookmark): such spaces are written as <text:s/>.
        out = []
        for ch in text:
            if ch == " ":
                out.append(" " if state["after_char"] else "<text:s/>")
                state["after_char"] = False
            else:
                out.append(escape(ch))
                state["after_char"] = True
        return "".join(out)

    def inline(self, markup):
        state = {"after_char": False}
        out = ['<text:bookmark-start text:name="%s"/>' % name for name in self.pending]
        self.pending = []
        pos = 0
        for m in INLINE.finditer(markup):
            out.append(self._text(markup[pos:m.start()], state))
            pos = m.end()
            kind = m.lastgroup
            if kind == "bm":
                name = m.group("bm")
                self.bookmarks.append(name)
                out.append('<text:bookmark text:name="%s"/>' % name)
                state["after_char"] = False
            elif kind == "bs":
                self.sections.append(m.group("bs"))
                out.append('<text:bookmark-start text:name="%s"/>' % m.group("bs"))
            elif kind == "be":
                out.append('<text:bookmark-end text:name="%s"/>' % m.group("be"))
            elif kind in SPAN_STYLES:
                body = self._text(m.group(kind), state)
                out.append('<text:span text:style-name="%s">%s</text:span>'
                           % (SPAN_STYLES[kind], body))
            elif kind == "tab":
                out.append("<text:tab/>")
                state["after_char"] = False
            else:
                out.append("<text:line-break/>")
                state["after_char"] = False
        out.append(self._text(markup[pos:], state))
        return "".join(out)

    def p(self, style, markup):
        return '<text:p text:style-name="%s">%s</text:p>' % (style, self.inline(markup))


# --- Document blocks -----------------------------------------------------------------------------


class Doc:
    """The body of one document, block by block."""

    def __init__(self):
        self.par = Paragraphs()
        self.parts = []
        self.tables = 0
        self.table_widths = set()
        self.column_widths = set()
        self.numbered_lists = 0
        self.after_table = False

    def raw(self, xml):
        self.parts.append(xml)
        self.after_table = False

    def p(self, markup, style="Text_20_body"):
        # Table margins do not survive in Word files: the text after a table keeps its distance.
        if self.after_table and style == "Text_20_body":
            style = "Po_20_tabeli"
        self.parts.append(self.par.p(style, markup))
        self.after_table = False

    def f(self, markup):
        self.p(markup, "Wzor")

    def legend(self, *lines):
        for i, line in enumerate(lines):
            last = i == len(lines) - 1
            self.p(("gdzie: " if i == 0 else "") + line,
                   "Objasnienie_20_koniec" if last else "Objasnienie")

    def h(self, level, text, new_page=False):
        style = "H1_nowa_strona" if new_page else "Heading_20_%d" % level
        self.parts.append('<text:h text:style-name="%s" text:outline-level="%d">%s</text:h>'
                          % (style, level, self.par.inline(text)))
        self.after_table = False

    def ul(self, items, numbered=False):
        # Every numbered list has a list style of its own, so that it starts again from 1.
        if numbered:
            self.numbered_lists += 1
            style = "LN%d" % self.numbered_lists
        else:
            style = "Lista"
        rows = "".join('<text:list-item>%s</text:list-item>' % self.par.p("Wyliczenie", item)
                       for item in items)
        self.parts.append('<text:list text:style-name="%s">%s</text:list>' % (style, rows))
        self.after_table = False

    def caption(self, markup):
        self.p(markup, "Podpis_20_tabeli")

    def table(self, widths, header, rows, cell="CellB", align=None):
        """widths in cm; header: one list of cell markups or None; align: per column "c"/"l"."""
        self.tables += 1
        name = "Tabela%d" % self.tables
        align = align or ["l"] + ["c"] * (len(widths) - 1)
        # Short tables stay on one page.
        keep = "K" if len(rows) <= 12 else ""
        self.table_widths.add((round(sum(widths), 2), keep))
        xml = ['<table:table table:name="%s" table:style-name="Tab%s%.2f">'
               % (name, keep, sum(widths))]
        for w in widths:
            xml.append('<table:table-column table:style-name="Col%.2f"/>' % w)
        if header:
            xml.append("<table:table-header-rows><table:table-row>")
            for text in header:
                xml.append('<table:table-cell table:style-name="%s" office:value-type="string">%s'
                           '</table:table-cell>'
                           % ("CellH", self.par.p("Tabela_20_nagl", text)))
            xml.append("</table:table-row></table:table-header-rows>")
        for row in rows:
            xml.append("<table:table-row>")
            for k, text in enumerate(row):
                style = "Tabela_20_lewa" if align[k] == "l" else "Tabela_20_srodek"
                xml.append('<table:table-cell table:style-name="%s" office:value-type="string">%s'
                           '</table:table-cell>' % (cell, self.par.p(style, text)))
            xml.append("</table:table-row>")
        xml.append("</table:table>")
        self.parts.append("".join(xml))
        self.after_table = True
        self.column_widths.update(round(w, 2) for w in widths)

    @contextlib.contextmanager
    def section(self, name):
        """Spans the blocks written inside with the section bookmark `name`: it starts before the
        first paragraph's text and ends after the last paragraph's text."""
        self.par.sections.append(name)
        self.par.pending.append(name)
        start = len(self.parts)
        yield
        if len(self.parts) == start or self.par.pending:
            raise SystemExit("section %s holds no paragraph" % name)
        last = self.parts[-1]
        end = max(last.rfind("</text:p>"), last.rfind("</text:h>"))
        self.parts[-1] = (last[:end] + '<text:bookmark-end text:name="%s"/>' % name
                          + last[end:])

    def xml(self):
        return "\n".join(self.parts)


# --- Numbers and words ---------------------------------------------------------------------------


def pl(x):
    """A catalogue figure in Polish notation: 0.85 -> "0,85", 16.0 -> "16"."""
    text = ("%.3f" % x).rstrip("0").rstrip(".")
    return text.replace(".", ",")


GENITIVE = {2: "dwóch", 3: "trzech", 4: "czterech", 5: "pięciu", 6: "sześciu", 7: "siedmiu"}


def tanks_phrase(single, double):
    def one(n, adjective):
        if n == 1:
            return "jednego zbiornika %sego" % adjective
        return "%s zbiorników %sych" % (GENITIVE[n], adjective)

    parts = []
    if single:
        parts.append(one(single, "jednoprzestrzenn"))
    if double:
        parts.append(one(double, "dwuprzestrzenn"))
    return " i ".join(parts)


def units_text(count_and_power):
    """"2/1.20" -> "2 szt. / 1,2 kW", "-" -> "brak"."""
    if count_and_power == "-":
        return "brak"
    count, power = count_and_power.split("/")
    return "%s szt. / %s kW" % (count, pl(float(power)))


M3 = "m^{3}"
M3D = "m^{3}/d"
M3H = "m^{3}/h"
GM3 = "g/m^{3}"


class Model:
    def __init__(self, number, coagulant):
        self.number = number
        self.coagulant = coagulant
        row = CATALOGUE[number]
        (self.name, self.od, self.do, self.q_od, self.q_do, self.power, self.energy,
         self.single, self.double, self.volume, self.airlift, self.pumps, self.blowers) = row
        (self.Vp, self.F, self.Vowt, self.Ap, self.Vkn, self.H, self.V0ows,
         self.V0zo) = PARAMS[number]
        self.small = number <= 4
        self.tank = self.V0zo > 0
        self.biological = number >= 5


def variants(m, tag, without_dn, with_dn):
    """The two texts of a part that depends on the chamber choice, as (section name, text)
    pairs: for a model that can be designed with and without the denitrification chamber both,
    each in its section; for models 1 to 4 only the text without the chamber, in no section."""
    if not m.biological:
        return [(None, without_dn)]
    # A text for one plant (an installation instruction) says only what its plant has.
    chamber = getattr(m, "chamber", None)
    if chamber is not None:
        return [(None, with_dn if chamber else without_dn)]
    return [(SECTION_NO_DN + tag, without_dn), (SECTION_DN + tag, with_dn)]


def in_section(name, markup):
    return markup if name is None else "[[+%s]]%s[[-%s]]" % (name, markup, name)


def variant_paragraphs(d, m, tag, without_dn, with_dn, style="Text_20_body"):
    for name, markup in variants(m, tag, without_dn, with_dn):
        d.p(in_section(name, markup), style)


# --- The chapters --------------------------------------------------------------------------------


def title_page(d, m):
    d.p("", "P_tytul")
    d.p("DOKUMENTACJA TECHNICZNA", "Tytul")
    d.p("projekt technologiczny oczyszczalni ścieków bytowych", "Podtytul")
    d.p("[[projektOczyszczalnia]]", "Tytul_20_nazwa")
    tank = " i zbiornikiem osadu" if m.tank else ""
    variant_paragraphs(d, m, "tytul", "%s – oczyszczalnia z osadem czynnym%s" % (m.name, tank),
                       "%s – oczyszczalnia z osadem czynnym, komorą denitryfikacji%s"
                       % (m.name, tank), "Podtytul_20_modelu")
    if m.coagulant:
        d.p("z chemicznym strącaniem fosforu koagulantem PIX", "Podtytul_20_modelu")
    d.p("", "Tytul_20_odstep_20_maly")
    d.table([5.0, 12.0], None, [
        ["**Opracowano dla:**", "[[projektDla]]"],
        ["**Obiekt:**", "[[projektObiekt]]"],
        ["**Inwestor:**", "[[projektInwestor]]"],
        ["**Gmina:**", "[[projektGmina]]"],
        ["**Województwo:**", "[[projektWoj]]"],
        ["**Data opracowania:**", "[[projektData]]"],
    ], cell="CellT", align=["l", "l"])
    d.p("", "Tytul_20_odstep_20_maly")
    d.table([5.0, 6.0, 6.0], ["Funkcja", "Imię i nazwisko, nr uprawnień", "Podpis"], [
        ["Opracował", "[[uzup_opracowal]]", ""],
        ["Sprawdził", "", ""],
    ], align=["l", "l", "l"])


def contents_page(d):
    d.p("Spis treści", "P_spis")
    entry = ('<text:table-of-content-entry-template text:outline-level="%d" '
             'text:style-name="Contents_20_%d"><text:index-entry-chapter/>'
             '<text:index-entry-text/><text:index-entry-tab-stop style:type="right" '
             'style:leader-char="."/><text:index-entry-page-number/>'
             '</text:table-of-content-entry-template>')
    d.raw('<text:table-of-content text:protected="true" text:name="Spis treści">'
          '<text:table-of-content-source text:outline-level="2" text:use-index-marks="false">'
          '<text:index-title-template/>' + entry % (1, 1) + entry % (2, 2)
          + '</text:table-of-content-source><text:index-body>'
          '<text:p text:style-name="Contents_20_1">Spis treści zostanie uaktualniony.</text:p>'
          '</text:index-body></text:table-of-content>')


def chapter_purpose(d, m):
    d.h(1, "Cel i zakres opracowania", new_page=True)
    d.p("Przedmiotem opracowania jest projekt technologiczny biologicznej oczyszczalni ścieków "
        "typu [[cel_i_zakres_typocz]] przeznaczonej do oczyszczania ścieków bytowych "
        "z obiektu opisanego w rozdziale 3.")
    d.p("Celem opracowania jest dobór wielkości oczyszczalni z typoszeregu KLAROVIT KV do ilości "
        "i składu dopływających ścieków oraz wykazanie obliczeniami technologicznymi, że "
        "oczyszczalnia zapewni wymagany stopień oczyszczenia ścieków przed ich wprowadzeniem do "
        "odbiornika.")
    d.p("Zakres opracowania obejmuje:")
    items = [
        "bilans ilości ścieków i wyznaczenie przepływów obliczeniowych,",
        "określenie ładunków zanieczyszczeń oraz wymaganego stopnia oczyszczenia ścieków,",
    ] + [in_section(name, "obliczenia technologiczne osadnika wstępnego, %s i osadnika "
                          "wtórnego," % biology)
         for name, biology in variants(m, "zakres", "komory napowietrzania z osadem czynnym",
                                       "reaktora biologicznego z komorą denitryfikacji")] + [
        "sprawdzenie wydajności dmuchawy (sprężarki) powietrza,",
        "bilans osadów ściekowych i określenie częstotliwości ich wywozu,",
    ]
    if m.coagulant:
        items.append("obliczenie dawki koagulantu PIX do chemicznego strącania fosforu,")
    items += [
        "zestawienie danych technicznych oczyszczalni oraz danych do wniosku o wydanie "
        "pozwolenia wodnoprawnego,",
        "wytyczne eksploatacji oczyszczalni i bezpieczeństwa pracy.",
    ]
    d.ul(items)


def chapter_basis(d, m):
    d.h(1, "Podstawa opracowania")
    d.p("Opracowanie wykonano na podstawie:")
    items = [
        "zlecenia inwestora oraz danych o obiekcie i liczbie jego użytkowników przekazanych "
        "przez inwestora,",
        "mapy sytuacyjno-wysokościowej terenu oraz wizji lokalnej,",
        "dokumentacji techniczno-ruchowej i katalogu oczyszczalni typoszeregu KLAROVIT KV,",
        "ustawy z dnia 20 lipca 2017 r. – Prawo wodne (Dz.U. 2017 poz. 1566, z późn. zm.),",
        "ustawy z dnia 27 kwietnia 2001 r. – Prawo ochrony środowiska (tekst jednolity "
        "z późn. zm.),",
        "ustawy z dnia 7 lipca 1994 r. – Prawo budowlane (tekst jednolity z późn. zm.),",
        "rozporządzenia Ministra Gospodarki Morskiej i Żeglugi Śródlądowej z dnia 12 lipca "
        "2019 r. w sprawie substancji szczególnie szkodliwych dla środowiska wodnego oraz "
        "warunków, jakie należy spełnić przy wprowadzaniu do wód lub do ziemi ścieków, a także "
        "przy odprowadzaniu wód opadowych lub roztopowych do wód lub do urządzeń wodnych "
        "(Dz.U. 2019 poz. 1311),",
        "rozporządzenia Ministra Infrastruktury z dnia 12 kwietnia 2002 r. w sprawie warunków "
        "technicznych, jakim powinny odpowiadać budynki i ich usytuowanie (tekst jednolity "
        "z późn. zm.),",
        "rozporządzenia Ministra Infrastruktury z dnia 14 stycznia 2002 r. w sprawie określenia "
        "przeciętnych norm zużycia wody (Dz.U. 2002 nr 8 poz. 70),",
        "normy PN-EN 12566-3 Małe oczyszczalnie ścieków do 50 OLM – Część 3: Kontenerowe i/lub "
        "montowane w miejscu instalacji przydomowe oczyszczalnie ścieków,",
        "normy PN-EN 12255-6 Oczyszczalnie ścieków – Część 6: Procesy osadu czynnego,",
        "wytycznych ATV-DVWK-A 131 „Wymiarowanie jednostopniowych oczyszczalni ścieków z osadem "
        "czynnym” oraz ich nowszego wydania DWA-A 131,",
    ]
    if m.coagulant:
        items.append("karty charakterystyki i instrukcji stosowania koagulantu PIX.")
    else:
        items[-1] = items[-1][:-1] + "."
    d.ul(items, numbered=True)


def chapter_site(d, m):
    d.h(1, "Lokalizacja i charakterystyka obiektu")
    d.h(2, "Lokalizacja oczyszczalni")
    d.p("Oczyszczalnię ścieków projektuje się na działce [[lokalizacja_dzialka]].")
    supply = " oraz dla pojazdu dostarczającego koagulant" if m.coagulant else ""
    d.p("Teren oczyszczalni powinien być dostępny dla pojazdu asenizacyjnego odbierającego osad "
        "ściekowy%s. Miejsce postoju pojazdu należy wyznaczyć tak, aby wąż ssawny sięgał do "
        "wszystkich komór, z których usuwa się osad." % supply)
    d.p("Usytuowanie oczyszczalni względem budynków, granic działki, studni i ujęć wody, drzew "
        "oraz sieci uzbrojenia terenu musi spełniać wymagania przepisów techniczno-budowlanych "
        "i prawa wodnego. Zbiorniki należy posadowić poza terenem zalewowym; przy wysokim "
        "poziomie wód gruntowych zbiorniki należy zabezpieczyć przed wyporem, np. płytą "
        "dociążającą z betonu.")
    d.h(2, "Charakterystyka obiektu i jego użytkowników")
    d.p("Oczyszczalnia będzie przyjmować ścieki bytowe z obiektu: [[charakt_obiekt]].")
    d.p("Użytkownicy obiektu: [[charakt_uzytkownicy]].")
    d.p("Do oczyszczalni nie wolno odprowadzać wód opadowych i roztopowych, wód drenażowych ani "
        "ścieków zawierających substancje toksyczne, oleje mineralne lub produkty ropopochodne. "
        "Ścieki z kuchni o dużej zawartości tłuszczów należy wstępnie podczyścić w separatorze "
        "tłuszczu.")


def chapter_flows(d, m):
    d.h(1, "Bilans ilościowy ścieków")
    d.h(2, "Wskaźniki i współczynniki obliczeniowe")
    d.p("Ilość ścieków określono na podstawie przeciętnych norm zużycia wody, przyjmując, że "
        "ilość odprowadzanych ścieków jest równa ilości zużytej wody; jednostkowe ilości "
        "ścieków q_{j} poszczególnych grup użytkowników podano w rozdziale 3.2. Przyjęte "
        "współczynniki nierównomierności odpływu ścieków – godzinowej N_{h} i dobowej N_{d}:")
    d.p("[[bilans_wskazniki]]", "Wstawka")
    d.p("Do obliczenia maksymalnego dobowego przepływu ścieków przyjęto współczynnik:")
    d.p("[[bilans_wspolczynniki]]", "Wstawka")
    d.h(2, "Przepływy obliczeniowe")
    d.p("Średni dobowy przepływ ścieków:")
    d.f("Q_{d,śr} = Σ q_{j} · M_{j} = [[bilans_qdsr]] " + M3D)
    d.legend("q_{j} – jednostkowa ilość ścieków j-tej grupy użytkowników [" + M3 + "/(M·d)],",
             "M_{j} – liczba użytkowników j-tej grupy.")
    d.p("Maksymalny dobowy przepływ ścieków:")
    d.f("Q_{d,max} = N_{d} · Q_{d,śr} = [[bilans_qdmax_nd]] · [[bilans_qdmax_qdsr]] = "
        "[[bilans_qdmax]] " + M3D)
    d.p("Czas dopływu ścieków do oczyszczalni w ciągu doby: T = [[bilans_T]] h/d.")
    d.p("Średni godzinowy przepływ ścieków:")
    d.f("Q_{h,śr} = Q_{d,śr} / T = [[bilans_qhsr_Qdsr]] / T = [[bilans_Qhsr]] " + M3H)
    d.p("Maksymalny godzinowy przepływ ścieków:")
    d.f("Q_{h,max} = N_{d} · N_{h} · Q_{d,śr} / T = [[bilans_qhmax_nd]] · [[bilans_qhmax_nh]] · "
        "[[bilans_qhmax_qdsr]] / T = [[bilans_Qhmax]] " + M3H)
    d.legend("N_{d} – współczynnik nierównomierności dobowej,",
             "N_{h} – współczynnik nierównomierności godzinowej,",
             "T – liczba godzin dopływu ścieków w ciągu doby.")
    d.p("Przepustowość nominalna oczyszczalni %s wynosi %s–%s %s przy obsłudze od %d do %d "
        "mieszkańców; średni dobowy przepływ ścieków powinien mieścić się w tym zakresie."
        % (m.name, pl(m.q_od), pl(m.q_do), M3D, m.od, m.do))


def chapter_pollutants(d, m):
    d.h(1, "Stężenia i ładunki zanieczyszczeń")
    d.h(2, "Wymagany skład ścieków oczyszczonych")
    d.p("Dopuszczalne wartości wskaźników zanieczyszczeń w ściekach oczyszczonych przyjęto "
        "zgodnie z rozporządzeniem Ministra Gospodarki Morskiej i Żeglugi Śródlądowej z dnia "
        "12 lipca 2019 r. (Dz.U. 2019 poz. 1311) dla oczyszczalni o RLM poniżej 2000. Wartości "
        "dopuszczalne azotu ogólnego i fosforu ogólnego obowiązują, gdy ścieki są wprowadzane "
        "do jezior i ich dopływów lub bezpośrednio do sztucznych zbiorników wodnych położonych "
        "na wodach płynących.")
    d.p("Wymagane stężenia zanieczyszczeń w ściekach oczyszczonych:")
    d.ul(["zawiesina ogólna: S_{k,zog} = [[scieki_skzog]] " + GM3 + ",",
          "BZT_{5}: S_{k,BZT5} = [[scieki_skbzt5]] g O_{2}/m^{3},",
          "ChZT: S_{k,ChZT} = [[scieki_skchzt]] g O_{2}/m^{3},",
          "azot ogólny: S_{k,Nog} = [[scieki_sknog]] g N/m^{3},",
          "fosfor ogólny: S_{k,Pog} = [[scieki_skpog]] g P/m^{3}."])
    d.h(2, "Skład ścieków surowych i wymagany stopień oczyszczenia")
    d.p("Skład ścieków surowych określono na podstawie ładunków jednostkowych zanieczyszczeń "
        "przypadających na jednego mieszkańca równoważnego w ciągu doby. Stężenie "
        "zanieczyszczenia w ściekach surowych:")
    d.f("S_{o} = e · M / Q_{d,śr}   [" + GM3 + "]")
    d.legend("e – ładunek jednostkowy zanieczyszczenia [g/(M·d)],",
             "M – liczba mieszkańców równoważnych.")
    d.p("Średni dobowy ładunek zanieczyszczenia:")
    d.f("Ł_{śr,d} = S_{o} · Q_{d,śr} / 1000   [kg/d]")
    d.p("Wymagany stopień redukcji zanieczyszczenia:")
    d.f("h = (S_{o} − S_{k}) / S_{o} · 100   [%]")
    d.p("Wyniki obliczeń zestawiono w tabeli 1.")
    d.caption("Tabela 1. Skład ścieków surowych i oczyszczonych oraz wymagany stopień redukcji zanieczyszczeń")
    d.table([3.4, 3.6, 3.6, 3.2, 3.2],
            ["Wskaźnik", "Stężenie wymagane S_{k}", "Stężenie S_{o}", "Ładunek Ł_{śr,d}",
             "Redukcja h"],
            [["BZT_{5}", "[[scieki_BZT5]] g O_{2}/m^{3}", "[[scieki_So_BZT5]] g O_{2}/m^{3}",
              "[[scieki_Lsrd_bzt5]] kg/d", "[[scieki_h_bzt5]] %"],
             ["ChZT", "[[scieki_CHZT]] g O_{2}/m^{3}", "[[scieki_So_CHZT]] g O_{2}/m^{3}",
              "[[scieki_Lsrd_chzt]] kg/d", "[[scieki_h_chzt]] %"],
             ["zawiesina ogólna", "[[scieki_ZO]] " + GM3, "[[scieki_So_ZO]] " + GM3,
              "[[scieki_Lsrd_zo]] kg/d", "[[scieki_h_zog]] %"],
             ["azot ogólny", "[[scieki_Nog]] g N/m^{3}", "[[scieki_So_Nog]] g N/m^{3}",
              "[[scieki_Lsrd_Nog]] kg/d", "[[scieki_h_nog]] %"],
             ["fosfor ogólny", "[[scieki_Po]] g P/m^{3}", "[[scieki_So_Pog]] g P/m^{3}",
              "[[scieki_Lsrd_Pog]] kg/d", "[[scieki_h_pog]] %"]])
    variant_paragraphs(
        d, m, "azot",
        "Jeżeli wymagana redukcja azotu ogólnego przekracza ok. 70 %, należy zastosować "
        "oczyszczalnię z komorą denitryfikacji (modele oznaczone symbolem DN).",
        "Wymagana redukcja azotu ogólnego powyżej ok. 70 %% jest osiągalna dzięki komorze "
        "denitryfikacji, w którą wyposażona jest oczyszczalnia %s." % m.name)
    if m.coagulant:
        d.p("Wymagana redukcja fosforu ogólnego przekracza możliwości usuwania fosforu na drodze "
            "biologicznej (ok. 30 %), dlatego zastosowano chemiczne strącanie fosforu "
            "koagulantem PIX (rozdział 8).")
    else:
        d.p("Jeżeli wymagana redukcja fosforu ogólnego przekracza ok. 30 %, należy uzupełnić "
            "oczyszczalnię o chemiczne strącanie fosforu koagulantem PIX.")
    d.h(2, "Ładunki zanieczyszczeń dopływające do oczyszczalni")
    d.p("Ładunki średnie dobowe, maksymalne dobowe i maksymalne godzinowe obliczono jako "
        "iloczyn stężenia zanieczyszczenia w ściekach surowych i odpowiedniego przepływu "
        "obliczeniowego: Q_{d,śr}, Q_{d,max} i Q_{h,max}.")
    d.caption("Tabela 2. Ładunki zanieczyszczeń dopływające do oczyszczalni "
              "[[ladunki_tabela1_nazwaocz]]")
    names = ["BZT_{5}", "ChZT", "zawiesina ogólna", "azot ogólny", "fosfor ogólny"]
    rows = [[str(i), names[i - 1], "[[ladunki_tabela1_lsrd%d]] kg/d" % i,
             "[[ladunki_tabela1_lmaxd%d]] kg/d" % i, "[[ladunki_tabela1_lmaxh%d]] kg/h" % i]
            for i in range(1, 6)]
    d.table([1.2, 4.4, 3.8, 3.8, 3.8],
            ["Lp.", "Wskaźnik", "Ładunek średni dobowy Ł_{śr,d}",
             "Ładunek maksymalny dobowy Ł_{max,d}", "Ładunek maksymalny godzinowy Ł_{max,h}"],
            rows, align=["c", "l", "c", "c", "c"])


def plant_description(d, m):
    airlift = m.airlift != "-"
    tanks = tanks_phrase(m.single, m.double)
    d.p("Oczyszczalnia %s jest mechaniczno-biologiczną oczyszczalnią ścieków bytowych, "
        "pracującą w technologii niskoobciążonego osadu czynnego z tlenową stabilizacją osadu. "
        "Oczyszczalnia składa się z %s o łącznej kubaturze %s %s, wykonanych z tworzywa "
        "sztucznego i posadowionych pod powierzchnią terenu."
        % (m.name, tanks, pl(m.volume), M3))
    d.p("Ścieki przepływają grawitacyjnie przez kolejne komory oczyszczalni:")
    steps = ["osadnik wstępny (OWs) – mechaniczne podczyszczanie ścieków, zatrzymanie zawiesin "
             "łatwo opadających i części pływających oraz gromadzenie osadu,"]
    sludge_to = "zbiornika osadu" if m.tank else "osadnika wstępnego"
    without_dn = ["komora napowietrzania (KN) – komora osadu czynnego, w której mikroorganizmy "
                  "utleniają związki organiczne i azot amonowy; powietrze doprowadza się przez "
                  "dyfuzory drobnopęcherzykowe umieszczone przy dnie,",
                  "osadnik wtórny (OWt) – oddzielenie osadu czynnego od ścieków oczyszczonych; "
                  "osad zawraca się do komory napowietrzania, a osad nadmierny odprowadza do "
                  "%s," % sludge_to]
    with_dn = ["komora denitryfikacji (KD) – komora niedotleniona, mieszana, do której zawraca "
               "się ścieki z komory nitryfikacji; bakterie osadu czynnego redukują azotany do "
               "azotu gazowego, zużywając związki organiczne ścieków,",
               "komora nitryfikacji (KN) – komora napowietrzana, w której zachodzi utlenianie "
               "związków organicznych i nitryfikacja azotu amonowego,",
               "osadnik wtórny (OWt) – oddzielenie osadu czynnego od ścieków oczyszczonych; "
               "osad zawraca się do komory denitryfikacji, a osad nadmierny odprowadza do %s,"
               % sludge_to]
    for name, items in variants(m, "ciag", without_dn, with_dn):
        items = list(items)
        if name is not None:
            items[0] = "[[+%s]]%s" % (name, items[0])
            items[-1] = "%s[[-%s]]" % (items[-1], name)
        steps += items
    if m.tank:
        steps.append("zbiornik osadu (ZO) – gromadzenie i zagęszczanie osadu nadmiernego przed "
                     "jego wywozem,")
    if m.coagulant:
        steps += [in_section(name, "stacja dawkowania koagulantu PIX – pompa dozująca podaje "
                                   "koagulant do komory %s w celu chemicznego strącania "
                                   "fosforu," % chamber)
                  for name, chamber in variants(m, "pix_ciag", "napowietrzania", "nitryfikacji")]
    steps.append("studzienka kontrolna na odpływie – pobór próbek ścieków oczyszczonych przed "
                 "wprowadzeniem ich do odbiornika.")
    d.ul(steps, numbered=True)
    moves = []
    if airlift:
        moves.append("pompy mamutowe (powietrzne) zasilane z dmuchawy")
    if m.pumps != "-":
        moves.append("pompy zatapialne")
    d.p("Recyrkulację osadu i przetłaczanie ścieków wewnątrz oczyszczalni zapewniają %s. Pracą "
        "urządzeń steruje sterownik czasowy umieszczony w szafce sterowniczej."
        % " oraz ".join(moves))


def chapter_technology(d, m):
    d.h(1, "Technologia oczyszczania ścieków")
    d.h(2, "Opis ciągu technologicznego")
    plant_description(d, m)
    d.p("W projekcie przyjęto następujący zestaw urządzeń oczyszczalni:")
    d.p("[[technologia_urzadzenia]]", "Wstawka")

    d.h(2, "Osadnik wstępny")
    d.p("Dane osadnika wstępnego oczyszczalni %s: objętość części przepływowej V_{p} = %s %s, "
        "powierzchnia w planie F = %s m^{2}, objętość części osadowej V_{o,OWs} = %s %s."
        % (m.name, pl(m.Vp), M3, pl(m.F), pl(m.V0ows), M3))
    d.p("Czas przepływu ścieków przez osadnik przy przepływie średnim i maksymalnym:")
    d.f("t_{p,śr} = V_{p} / Q_{h,śr} = [[technologia_tpsr]] h")
    d.f("t_{p,min} = V_{p} / Q_{h,max} = [[technologia_tpmin]] h")
    d.p("Obciążenie hydrauliczne powierzchni osadnika:")
    d.f("q_{F,śr} = Q_{h,śr} / F = [[technologia_qfsr]] m^{3}/(m^{2}·h)")
    d.f("q_{F,max} = Q_{h,max} / F = [[technologia_qfmax]] m^{3}/(m^{2}·h)")
    d.p("Średni czas przepływu przez osadnik powinien być dłuższy niż 1 h, a obciążenie "
        "hydrauliczne powierzchni osadnika nie powinno przekraczać 3 m^{3}/(m^{2}·h).")

    if m.biological:
        with d.section(SECTION_NO_DN + "komora"):
            aeration_chamber(d, m)
        with d.section(SECTION_DN + "reaktor"):
            chapter_reactor(d, m)
    else:
        aeration_chamber(d, m)

    d.h(2, "Dmuchawa (sprężarka) powietrza")
    variant_paragraphs(
        d, m, "dmuchawa", *["Dmuchawa dostarcza powietrze do dyfuzorów komory %s%s. Jej wydajność "
                            "powinna pokrywać obliczoną ilość powietrza Q_{p} z zapasem, przy "
                            "nadciśnieniu odpowiadającym głębokości zanurzenia dyfuzorów "
                            "powiększonej o opory przewodów. W oczyszczalni %s przewidziano: "
                            "dmuchawy – %s."
                            % (chamber, " i pomp mamutowych" if m.airlift != "-" else "",
                               m.name, units_text(m.blowers))
                            for chamber in ("napowietrzania", "nitryfikacji")])
    d.p("Dobrana dmuchawa:")
    d.p("[[technologia_kom_nap_sprezarka]]", "Wstawka")
    d.p("Dmuchawę należy ustawić w wentylowanej obudowie, zabezpieczonej przed opadami "
        "i zalaniem, w miejscu dostępnym dla obsługi. Filtr powietrza dmuchawy należy czyścić "
        "zgodnie z instrukcją producenta.")

    d.h(2, "Osadnik wtórny")
    d.p("Dane osadnika wtórnego oczyszczalni %s: objętość części przepływowej V_{OWt,cz} = %s "
        "%s, powierzchnia w planie (w największym przekroju) A_{p} = %s m^{2}."
        % (m.name, pl(m.Vowt), M3, pl(m.Ap)))
    d.p("Obciążenie hydrauliczne powierzchni osadnika:")
    d.f("q = Q_{h,śr} / A_{p} = [[technologia_osadnik_q]] m^{3}/(m^{2}·h)")
    d.p("Czas przepływu ścieków przez osadnik:")
    d.f("T_{o} = V_{OWt,cz} / Q_{h,śr} = [[technologia_osadnik_T0]] h")
    d.p("Obciążenie powierzchni osadnika ładunkiem zawiesin:")
    d.f("Z_{d} = Q_{h,śr} · Z / A_{p} = [[technologia_osadnik_Zd]] kg s.m./(m^{2}·h)")
    d.h(2, "Zestawienie dobranych urządzeń")
    d.p("Na podstawie obliczeń technologicznych dobrano następujące urządzenia:")
    d.p("[[technologia_dobrane_urzadzenia]]", "Wstawka")


def aeration_chamber(d, m):
    d.h(2, "Komora napowietrzania")
    d.p("Objętość czynna komory napowietrzania oczyszczalni %s wynosi V_{KN,cz} = %s %s, "
        "a dyfuzory umieszczono na głębokości H = %s m." % (m.name, pl(m.Vkn), M3, pl(m.H)))
    d.p("Obciążenie osadu czynnego ładunkiem BZT_{5}:")
    d.f("A' = Ł_{BZT5} / (V_{KN,cz} · Z)")
    d.legend("Ł_{BZT5} – ładunek BZT_{5} dopływający do komory [kg O_{2}/d],",
             "Z – stężenie osadu czynnego w komorze, 2,5–4 kg s.m./m^{3}.")
    d.p("Przyjęto obciążenie osadu A'_{śr} = [[technologia_kom_nap_Asrpr]] kg BZT_{5}/(kg s.m.·d); "
        "dla osadu czynnego z tlenową stabilizacją powinno ono mieścić się w zakresie "
        "0,05–0,15 kg BZT_{5}/(kg s.m.·d).")
    d.p("Czas napowietrzania ścieków w komorze:")
    d.f("T_{śr} = V_{KN,cz} · 24 / Q_{d,śr} = [[technologia_kom_nap_T_sr]] h")
    d.f("T_{min} = V_{KN,cz} · 24 / Q_{d,max} = [[technologia_kom_nap_T_min]] h")
    d.p("Średni czas napowietrzania ścieków przyjęty do dalszych obliczeń: "
        "T_{śr} = [[technologia_kom_nap_Tsr]] h.")
    d.p("Godzinowa wydajność urządzeń napowietrzających:")
    d.f("OC_{śr,h} = k · A' · Z · N_{h} / 24 = [[technologia_kom_nap_OCsr]] kg O_{2}/(m^{3}·h)")
    d.legend("k – współczynnik zależny od wieku osadu i przyrostu osadu nadmiernego, k = 2,2,",
             "N_{h} – współczynnik godzinowej nierównomierności zapotrzebowania tlenu, "
             "N_{h} = 1,3.")
    d.p("Całkowita godzinowa wydajność urządzeń napowietrzających:")
    d.f("OC'_{śr,h} = OC_{śr,h} · V_{KN,cz} = [[technologia_kom_nap_OCsrh]] kg O_{2}/h")
    d.p("Wymagana ilość powietrza doprowadzanego do dyfuzorów:")
    d.f("Q_{p} = 1000 · OC'_{śr,h} / (K · H) = [[technologia_kom_nap_Qp]] " + M3H)
    d.legend("K – wskaźnik wykorzystania tlenu z powietrza w ściekach [g O_{2}/(m^{3}·m)],",
             "H – głębokość zanurzenia dyfuzora [m].")


def chapter_reactor(d, m):
    d.h(2, "Reaktor biologiczny z komorą denitryfikacji")
    d.p("Reaktor biologiczny zwymiarowano według wytycznych ATV-DVWK-A 131 jako układ komory "
        "denitryfikacji (KD) i komory nitryfikacji (KN) z recyrkulacją wewnętrzną ścieków oraz "
        "recyrkulacją osadu z osadnika wtórnego.")
    d.h(3, "Stężenia zanieczyszczeń w dopływie do reaktora")
    d.p("Stężenia zanieczyszczeń w ściekach dopływających do reaktora (po osadniku wstępnym):")
    d.ul(["BZT_{5}: S_{b,BZT5} = [[biologiczna_sbzt5]] g O_{2}/m^{3},",
          "zawiesina ogólna: S_{b,zog} = [[biologiczna_sbzog]][[uzup_sbzog]] " + GM3 + ",",
          "azot ogólny: S_{b,Nog} = [[biologiczna_sbnog]] g N/m^{3},",
          "fosfor ogólny: S_{b,Pog} = [[biologiczna_sbpog]][[uzup_sbpog]] g P/m^{3} (osadnik "
          "wstępny zatrzymuje niewiele fosforu: przyjęto stężenie w ściekach surowych)."])
    d.p("Stężenia azotu przyjęte do bilansu azotu:")
    d.ul(["azot ogólny w dopływie do reaktora: S_{N,og} = [[biologiczna_snog]] g N/m^{3},",
          "azot azotanowy w odpływie: S_{N-NO3} = [[biologiczna_snno3]][[uzup_snno3]] "
          "g N/m^{3},",
          "azot organiczny w odpływie: S_{N,org} = [[biologiczna_snnorg]] g N/m^{3},",
          "azot amonowy w odpływie: S_{N-NH4} = [[biologiczna_snnh4]] g N/m^{3}."])
    d.h(3, "Bilans azotu")
    d.p("Azot wbudowany w biomasę osadu czynnego:")
    d.f("S_{Nzw} = 0,04 · (S_{b,BZT5} − S_{e,BZT5}) = 0,04 · ([[biologiczna_Snzw_sbbzt5]] − "
        "[[biologiczna_Snzw_sebzt5]]) = [[biologiczna_Snzw]] g N/m^{3}")
    d.legend("S_{e,BZT5} – BZT_{5} w ściekach oczyszczonych [g O_{2}/m^{3}].")
    d.p("Azot do denitryfikacji:")
    d.f("S_{NDEN} = S_{N,og} − S_{N-Norg} − S_{Nzw} = [[biologiczna_SNDEN_SNog]] − "
        "[[biologiczna_SNDEN_SNNorg]] − [[biologiczna_SNDEN_SNzw]] = [[biologiczna_SNDEN]] "
        "g N/m^{3}")
    d.legend("S_{N-Norg} – azot azotanowy i organiczny pozostający w ściekach oczyszczonych "
             "[g N/m^{3}].")
    d.p("Azot do nitryfikacji:")
    d.f("S_{NNITR} = S_{N,og} − S_{N-NH4} − S_{N,org} − S_{Nzw} = [[biologiczna_SNNITR_snog]] − "
        "[[biologiczna_SNNITR_snnh4]] − [[biologiczna_SNNITR_snnorg]] − "
        "[[biologiczna_SNNITR_snzw]] = [[biologiczna_SNNITR]] g N/m^{3}")
    d.h(3, "Potencjał denitryfikacji i wiek osadu")
    d.f("S_{NDEN} / S_{b,BZT5} = [[biologiczna_potencjal_snden]] / "
        "[[biologiczna_potencjal_sbzt5]] = [[biologiczna_potencjal]] g N/g BZT_{5}")
    d.p("Obliczonemu potencjałowi denitryfikacji odpowiada według wytycznych stosunek objętości "
        "komory denitryfikacji do objętości reaktora V_{D}/V_{BB} = "
        "[[biologiczna_potencjal_stosunek1]]; do obliczeń przyjęto V_{D}/V_{BB} = "
        "[[biologiczna_potencjal_stosunek2]]. Wymagany wiek osadu wynosi "
        "WO = [[biologiczna_potencjal_wiek_osadu]] d.")
    d.p("Stosunek stężenia zawiesiny do BZT_{5} w dopływie do reaktora:")
    d.f("S_{b,zog} / S_{b,BZT5} = [[biologiczna_iloraz__sbzog_sbzt5]]")
    d.p("Dla tego stosunku i wieku osadu WO = [[biologiczna_potencjal_wiek_osadu_dobor]] d "
        "odczytano z tablic wytycznych jednostkową produkcję osadu nadmiernego "
        "ΔX_{j} = [[biologiczna_deltaX1]] kg s.m./kg BZT_{5}.")
    d.h(3, "Produkcja osadu nadmiernego")
    d.p("Ładunek BZT_{5} usuwany w ciągu doby:")
    d.f("Ł_{us} = (S_{b,BZT5} − S_{e,BZT5}) · Q_{d,śr} = ([[biologiczna_Lus_sbzt5]] − "
        "[[biologiczna_Lus_sebzt5]]) · [[biologiczna_Lus_qdsr]] = [[biologiczna_Lus]] "
        "kg BZT_{5}/d")
    d.p("Dobowa produkcja osadu nadmiernego:")
    d.f("ΔX = ΔX_{j} · Ł_{us} = [[biologiczna_deltax_deltaxi]] · [[biologiczna_deltax_lus]] = "
        "[[biologiczna_deltax2]] kg s.m./d")
    d.h(3, "Objętość reaktora")
    d.p("Przyjęte stężenie osadu czynnego w reaktorze: X = [[biologiczna_X]] kg s.m./m^{3}.")
    d.p("Łączna objętość komór denitryfikacji i nitryfikacji:")
    d.f("V_{KD+KN} = WO · ΔX / X = [[biologiczna_VKDKN_wo]] · [[biologiczna_VKDKN_deltax]] / "
        "[[biologiczna_VKDKN_x]] = [[biologiczna_VKDKN]] " + M3)
    d.p("Objętość komory denitryfikacji: V_{KD} = V_{D}/V_{BB} · V_{KD+KN} = "
        "[[biologiczna_VKDN]] " + M3 + ".")
    d.p("Objętość komory nitryfikacji: V_{KN} = (1 − V_{D}/V_{BB}) · V_{KD+KN} = "
        "[[biologiczna_VKN]] " + M3 + ".")
    d.p("Zapas osadu w reaktorze:")
    d.f("E_{X} = V_{KD+KN} · X = [[biologiczna_Ex_vkdnkn]] · [[biologiczna_Ex_X]] = "
        "[[biologiczna_Ex]] kg s.m.")
    d.p("Ładunek BZT_{5} dopływający do reaktora:")
    d.f("Ł_{b,BZT5} = Q_{d,śr} · S_{b,BZT5} = [[biologiczna_LBBZT5_qdsr]] · "
        "[[biologiczna_LBBZT5_sbbzt5]] = [[biologiczna_LBBZT5]] kg BZT_{5}/d")
    d.p("Obciążenie osadu ładunkiem BZT_{5}:")
    d.f("A = Ł_{b,BZT5} / E_{X} = [[biologiczna_A_lbbzt5]] / [[biologiczna_A_Ex]] = "
        "[[biologiczna_A]] kg BZT_{5}/(kg s.m.·d)")
    d.p("Sprawdzenie wieku osadu w komorze nitryfikacji:")
    d.f("WO = V_{KN} · X / ΔX = [[biologiczna_WO_vkn]] · [[biologiczna_WO_x]] / "
        "[[biologiczna_WO_deltax]] = [[biologiczna_WO]] d")
    d.h(3, "Zapotrzebowanie tlenu i powietrza")
    d.p("Wymaganą ilość tlenu obliczono metodą Eckenfeldera:")
    d.f("O_{2} = 1,25 · (0,5 · Ł_{us} + 0,1 · X + 4,6 · S_{NNITR} − 2,3 · S_{N-NO3}) = "
        "1,25 · (0,5 · [[biologiczna_O2_lus]] + 0,1 · [[biologiczna_O2_Ex]] + 4,6 · "
        "[[biologiczna_O2_snnitr]] − 2,3 · [[biologiczna_O2_snnho3]]) = [[biologiczna_O2]] "
        "kg O_{2}/d")
    d.legend("1,25 – współczynnik bezpieczeństwa,",
             "0,5 · Ł_{us} – tlen na usunięcie BZT_{5}, 0,1 · X – tlen na samoutlenianie "
             "biomasy [kg O_{2}/d],",
             "4,6 · S_{NNITR} – tlen na nitryfikację, 2,3 · S_{N-NO3} – tlen odzyskany "
             "w denitryfikacji [kg O_{2}/d].")
    d.p("Godzinowe zapotrzebowanie tlenu: OC = O_{2} / 24 = "
        "[[biologiczna_O2_na_h]][[uzup_O2_na_h]] kg O_{2}/h.")
    d.p("Wskaźnik zapotrzebowania tlenu w stosunku do ładunku BZT_{5}:")
    d.f("OC / Ł_{b,BZT5} = [[biologiczna_wsk_OC]] / [[biologiczna_wsk_lbbzt5]] = "
        "[[biologiczna_wsk]] kg O_{2}/kg BZT_{5}")
    d.p("Wymagana ilość powietrza dostarczanego do komory nitryfikacji:")
    d.f("Q_{p} = OC / (K · H) · 1000 = [[biologiczna_QP_oc]] / ([[biologiczna_QP_K]] · "
        "[[biologiczna_QP_H]]) · 1000 = [[biologiczna_QP]] " + M3H)
    d.legend("K – wskaźnik wykorzystania tlenu z powietrza w ściekach [g O_{2}/(m^{3}·m)],",
             "H – głębokość zanurzenia dyfuzora [m].")


def chapter_sludge(d, m):
    d.h(1, "Gospodarka osadowa")
    if m.tank:
        d.p("Osad wstępny gromadzi się w części osadowej osadnika wstępnego (V_{o,OWs} = %s %s), "
            "a osad nadmierny jest odprowadzany z osadnika wtórnego do zbiornika osadu ZO "
            "o objętości V_{o,ZO} = %s %s, w którym ulega zagęszczeniu. Osady wywozi się "
            "pojazdem asenizacyjnym do oczyszczalni komunalnej."
            % (pl(m.V0ows), M3, pl(m.V0zo), M3))
        d.h(2, "Osad wstępny")
        d.f("G_{1} = Q_{d,śr} · S_{z} · h_{z} = [[gospodarka_G1_qsrd]] · [[gospodarka_G1_Sz]] · "
            "[[gospodarka_G1_hz]] = [[gospodarka_G1]] kg s.m./d")
        d.legend("S_{z} – średnie stężenie zawiesin w ściekach dopływających [kg/m^{3}],",
                 "h_{z} – skuteczność usuwania zawiesin w osadniku wstępnym.")
        d.f("V_{1} = G_{1} / (10 · (100 − W_{1})) = [[gospodarka_V1_g1]] / (10 · (100 − "
            "[[gospodarka_V1_w1]])) = [[gospodarka_V1]] " + M3D)
        d.legend("W_{1} – uwodnienie osadu wstępnego [%], zwykle W_{1} = 94 %.")
        d.h(2, "Osad nadmierny")
        d.f("G_{2} = Q_{d,śr} · S_{b,BZT5} · (1 − h_{m}) · h_{b} · Δm = [[gospodarka_G2_qdsr]] · "
            "[[gospodarka_G2_sbzt5]] · (1 − [[gospodarka_G2_hm]]) · [[gospodarka_G2_hb]] · "
            "[[gospodarka_G2_deltam]] = [[gospodarka_G2]] kg s.m./d")
        d.legend("S_{b,BZT5} – BZT_{5} ścieków dopływających [kg/m^{3}],",
                 "h_{m} – redukcja BZT_{5} w osadniku wstępnym, h_{b} – skuteczność usuwania "
                 "BZT_{5} w części biologicznej,",
                 "Δm – jednostkowy przyrost osadu nadmiernego [kg s.m./kg BZT_{5}].")
        d.f("V_{2} = G_{2} / (10 · (100 − W_{2})) = [[gospodarka_V2_g2]] / (10 · (100 − "
            "[[gospodarka_V2_w2]])) = [[gospodarka_V2]] " + M3D)
        d.legend("W_{2} – uwodnienie osadu w komorze napowietrzania [%], zwykle W_{2} = 99,6 %.")
        d.p("Objętość osadu nadmiernego po zagęszczeniu w zbiorniku osadu:")
        d.f("V_{22} = G_{2} / (10 · (100 − W_{22})) = [[gospodarka_V22_g2]] / (10 · (100 − "
            "[[gospodarka_V22_w22]])) = [[gospodarka_V22]] " + M3D)
        d.legend("W_{22} – uwodnienie osadu zagęszczonego [%], zwykle W_{22} = 97 %.")
        d.h(2, "Częstotliwość wywozu osadu")
        d.f("t_{max} = V_{o,ZO} / V_{22} = [[gospodarka_tmax_vozo]] / [[gospodarka_tmax_v22]] = "
            "[[gospodarka_tmax]] d")
        d.p("Osad należy wywozić ze zbiornika osadu nie rzadziej niż co t_{max} dni, a z części "
            "osadowej osadnika wstępnego – gdy warstwa osadu zajmie ok. 2/3 jej wysokości.")
    else:
        d.p("Osad wstępny oraz osad nadmierny odprowadzany z osadnika wtórnego gromadzą się "
            "w części osadowej osadnika wstępnego o objętości V_{o,OWs} = %s %s. Osad wywozi "
            "się pojazdem asenizacyjnym do oczyszczalni komunalnej." % (pl(m.V0ows), M3))
        d.h(2, "Ilość osadów")
        d.p("Osad wstępny: G_{1} = Q_{d,śr} · S_{z} · h_{z} = [[technologia_GO_G1]] kg s.m./d, "
            "przy średnim stężeniu zawiesin w ściekach surowych S_{z} = [[technologia_GO_Sz]] "
            "kg/m^{3}; objętość osadu V_{1} = G_{1} / (10 · (100 − W_{1})) = "
            "[[technologia_GO_V1]] " + M3D + " (uwodnienie W_{1} = 94 %).")
        d.p("Osad nadmierny: G_{2} = [[technologia_GO_G2]] kg s.m./d; objętość osadu "
            "V_{2} = G_{2} / (10 · (100 − W_{2})) = [[technologia_GO_V2]] " + M3D
            + " (uwodnienie W_{2} = 99,6 %).")
        d.p("Osady mieszane: G_{3} = G_{1} + G_{2} = [[technologia_GO_G3]] kg s.m./d; objętość "
            "osadów V_{3} = G_{3} / (10 · (100 − W_{3})) = [[technologia_GO_V3]] " + M3D
            + " (uwodnienie W_{3} = 95,5 %).")
        d.h(2, "Częstotliwość wywozu osadu")
        d.f("t_{max} = V_{o,OWs} / V_{1} = [[technologia_GO_tmax]] d")
        d.p("Osad należy wywozić z osadnika wstępnego nie rzadziej niż co t_{max} dni. Przy "
            "każdym wywozie w osadniku pozostawia się ok. 20 % osadu, co przyspiesza "
            "ponowne wpracowanie się oczyszczalni.")


def chapter_phosphorus(d, m):
    d.h(1, "Chemiczne strącanie fosforu – dawkowanie PIX")
    variant_paragraphs(
        d, m, "pix", *["Fosfor, którego nie usuwa się na drodze biologicznej, strąca się "
                       "koagulantem żelazowym PIX dawkowanym do komory %s. Powstające fosforany "
                       "żelaza wraz z osadem czynnym oddziela się w osadniku wtórnym i usuwa "
                       "z osadem nadmiernym." % chamber
                       for chamber in ("napowietrzania", "nitryfikacji")])
    d.p("Wymagana dawka koagulantu:")
    d.f("D_{PIX} = (S_{ps} − S_{po}) · 2,7 · (1 − 0,3) · k_{n} / 0,12 = [[PIX_dpix]] g/m^{3}")
    d.legend("S_{ps} – średnie stężenie fosforu w ściekach surowych [g P/m^{3}],",
             "S_{po} – dopuszczalne stężenie fosforu w odpływie [g P/m^{3}],",
             "2,7 – dawka żelaza potrzebna do usunięcia 1 g fosforu [g Fe/g P],",
             "0,3 – udział fosforu usuwanego na drodze biologicznej,",
             "k_{n} – współczynnik nadmiaru koagulantu, 0,12 – zawartość żelaza w koagulancie.")
    d.p("Dobowa ilość koagulantu:")
    d.f("Q_{PIX} = D_{PIX} · Q_{d,śr} = [[PIX_qpix_dpix]] · [[PIX_qpix_qsrd]] = [[PIX_qpix]] "
        "g/d")
    d.p("Nastawę pompy dozującej i czas zużycia 1000 kg koagulantu (t = 10^{6} / Q_{PIX}) "
        "podano w tabeli 3.")
    d.caption("Tabela 3. Dawkowanie koagulantu PIX")
    d.table([3.6, 2.2, 2.2, 2.4, 2.0, 2.2, 2.4],
            ["Typ oczyszczalni", "Q_{śr,d}", "D_{PIX}", "Q_{PIX}", "Pompa n_{P1}",
             "Nastawa pompy", "Czas zużycia 1000 kg"],
            [["[[PIX_tabela_typocz]]", "[[PIX_tabela_Qsrd]] " + M3D, "[[PIX_tabela_Dpix]] "
              + GM3, "[[PIX_tabela_Qpix]] g/d", "[[PIX_tabela_nP1]]", "[[PIX_tabela_nastawa]]",
              "[[PIX_tabela_czas]] d"]])
    d.p("Koagulant należy przechowywać w oryginalnym, szczelnie zamkniętym pojemniku ustawionym "
        "w wannie wychwytowej. PIX jest cieczą o odczynie kwaśnym i działaniu żrącym; "
        "przy jego przelewaniu i obsłudze pompy dozującej należy stosować rękawice i okulary "
        "ochronne.")


def chapter_data(d, m):
    d.h(1, "Dane techniczne oczyszczalni %s" % m.name)
    d.caption("Tabela %d. Dane techniczne oczyszczalni" % (4 if m.coagulant else 3))
    rows = [
        ["Typ oczyszczalni", m.name],
        ["Liczba obsługiwanych mieszkańców", "%d–%d" % (m.od, m.do)],
        ["Przepustowość nominalna", "%s–%s %s" % (pl(m.q_od), pl(m.q_do), M3D)],
        ["Moc zainstalowana", "%s kW" % pl(m.power)],
        ["Zapotrzebowanie energii elektrycznej", "%s kWh/d" % pl(m.energy)],
        ["Zbiorniki jednoprzestrzenne", "%d szt." % m.single],
        ["Zbiorniki dwuprzestrzenne", "%d szt." % m.double],
        ["Sumaryczna kubatura zbiorników", "%s %s" % (pl(m.volume), M3)],
        ["Pompy mamutowe (liczba / moc)", units_text(m.airlift)],
        ["Pompy elektryczne (liczba / moc)", units_text(m.pumps)],
        ["Dmuchawy (liczba / moc)", units_text(m.blowers)],
        ["Osadnik wstępny – objętość części przepływowej V_{p}", "%s %s" % (pl(m.Vp), M3)],
        ["Osadnik wstępny – powierzchnia w planie F", "%s m^{2}" % pl(m.F)],
        ["Osadnik wstępny – objętość części osadowej V_{o,OWs}", "%s %s" % (pl(m.V0ows), M3)],
        ["Komora %s – objętość czynna V_{KN,cz}"
         % ("napowietrzania (nitryfikacji)" if m.biological else "napowietrzania"),
         "%s %s" % (pl(m.Vkn), M3)],
        ["Głębokość zanurzenia dyfuzorów H", "%s m" % pl(m.H)],
        ["Osadnik wtórny – objętość części przepływowej V_{OWt,cz}", "%s %s" % (pl(m.Vowt), M3)],
        ["Osadnik wtórny – powierzchnia w planie A_{p}", "%s m^{2}" % pl(m.Ap)],
    ]
    if m.tank:
        rows.append(["Zbiornik osadu ZO – objętość V_{o,ZO}", "%s %s" % (pl(m.V0zo), M3)])
    if m.coagulant:
        rows.append(["Stacja dawkowania koagulantu", "pompa dozująca PIX"])
    d.table([10.5, 6.5], ["Parametr", "Wartość"], rows)


def chapter_permit(d, m):
    d.h(1, "Dane do wniosku o wydanie pozwolenia wodnoprawnego")
    d.p("Wprowadzanie oczyszczonych ścieków do wód lub do ziemi w ilości przekraczającej "
        "granice zwykłego korzystania z wód i zgłoszenia wodnoprawnego wymaga pozwolenia "
        "wodnoprawnego, wydawanego na wniosek inwestora przez właściwy organ Państwowego "
        "Gospodarstwa Wodnego Wody Polskie. Dane oczyszczalni potrzebne do wniosku zestawiono "
        "w tabeli %d." % (5 if m.coagulant else 4))
    d.caption("Tabela %d. Dane do wniosku o pozwolenie wodnoprawne" % (5 if m.coagulant else 4))
    d.table([8.5, 8.5], ["Dane", "Wartość"], [
        ["Inwestor (wnioskodawca)", "[[wniosek_Inwestor]]"],
        ["Typ oczyszczalni", "[[wniosek_KVtyp]]"],
        ["Urządzenia oczyszczalni", "[[wniosek_urzadzenia]]"],
        ["Średni dobowy przepływ ścieków Q_{d,śr}", "[[wniosek_Qdsr]] " + M3D],
        ["Maksymalny dobowy przepływ ścieków Q_{d,max}", "[[wniosek_Qdmax]] " + M3D],
        ["Maksymalny godzinowy przepływ ścieków Q_{h,max}", "[[wniosek_Qhmax]] " + M3H],
        ["Zawiesina ogólna w ściekach oczyszczonych", "[[wniosek_Skzog]] " + GM3],
        ["BZT_{5} w ściekach oczyszczonych", "[[wniosek_SkBZT5]] g O_{2}/m^{3}"],
        ["Azot ogólny w ściekach oczyszczonych", "[[wniosek_SkNog]] g N/m^{3}"],
        ["Fosfor ogólny w ściekach oczyszczonych", "[[wniosek_SkPog]] g P/m^{3}"],
    ], align=["l", "l"])
    d.p("Do wniosku należy dołączyć operat wodnoprawny, mapę z lokalizacją oczyszczalni "
        "i miejsca wylotu ścieków oraz charakterystykę odbiornika.")


def chapter_operation(d, m):
    d.h(1, "Eksploatacja i bezpieczeństwo pracy")
    d.h(2, "Rozruch oczyszczalni")
    d.p("Przed rozruchem należy sprawdzić szczelność zbiorników i połączeń, napełnić "
        "oczyszczalnię czystą wodą i uruchomić dmuchawę%s. Pełną skuteczność oczyszczania "
        "oczyszczalnia osiąga po wpracowaniu się osadu czynnego, zwykle po 4–8 tygodniach; "
        "wpracowanie można przyspieszyć, zaszczepiając komorę osadem czynnym z pracującej "
        "oczyszczalni." % (" i pompy" if m.pumps != "-" else ""))
    d.h(2, "Obsługa bieżąca")
    items = [
        "codziennie – kontrola pracy dmuchawy i sygnalizacji awarii w szafce sterowniczej,",
        "raz w tygodniu – kontrola równomierności napowietrzania i pracy %s,"
        % ("pomp mamutowych" if m.airlift != "-" else "pomp recyrkulacyjnych"),
        "raz w miesiącu – pomiar objętości osadu w komorze napowietrzania (test "
        "sedymentacyjny w cylindrze o pojemności 1 dm^{3}) i czyszczenie filtra dmuchawy,",
        "okresowo – usuwanie części pływających z osadników i wywóz osadu zgodnie "
        "z rozdziałem 7,",
    ]
    if m.coagulant:
        items.append("raz w tygodniu – kontrola stanu koagulantu w zbiorniku i pracy pompy "
                     "dozującej,")
    items.append("prowadzenie dziennika eksploatacji z zapisami wyników kontroli, wywozów osadu "
                 "i napraw.")
    d.ul(items)
    d.h(2, "Bezpieczeństwo i higiena pracy")
    d.p("Obsługę oczyszczalni mogą wykonywać wyłącznie osoby przeszkolone w zakresie jej "
        "eksploatacji i zasad bezpieczeństwa. W szczególności:")
    items = [
        "zabrania się wchodzenia do zbiorników bez ich przewietrzenia, sprawdzenia atmosfery "
        "i asekuracji drugiej osoby – w zbiornikach mogą występować siarkowodór, metan "
        "i niedobór tlenu,",
        "pokrywy włazów muszą być zamknięte i zabezpieczone przed otwarciem przez osoby "
        "postronne,",
        "prace przy urządzeniach elektrycznych wykonuje się po odłączeniu zasilania; instalacja "
        "powinna mieć ochronę przeciwporażeniową z wyłącznikiem różnicowoprądowym,",
        "przy pracach z osadem i ściekami należy stosować odzież ochronną i rękawice "
        "oraz przestrzegać zasad higieny osobistej,",
    ]
    if m.coagulant:
        items.append("koagulant PIX należy przechowywać i przelewać zgodnie z jego kartą "
                     "charakterystyki, w rękawicach i okularach ochronnych,")
    items[-1] = items[-1][:-1] + "."
    d.ul(items)


def build_body(m):
    d = Doc()
    title_page(d, m)
    contents_page(d)
    chapter_purpose(d, m)
    chapter_basis(d, m)
    chapter_site(d, m)
    chapter_flows(d, m)
    chapter_pollutants(d, m)
    chapter_technology(d, m)
    chapter_sludge(d, m)
    if m.coagulant:
        chapter_phosphorus(d, m)
    chapter_data(d, m)
    chapter_permit(d, m)
    chapter_operation(d, m)
    return d


# --- The whole flat ODF document -----------------------------------------------------------------

NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
      'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
      'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
      'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
      'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
      'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
      'xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" '
      'xmlns:dc="http://purl.org/dc/elements/1.1/" '
      'xmlns:xlink="http://www.w3.org/1999/xlink"')

TEXT_WIDTH = 17.0  # cm: A4 less 2.5 cm left and 1.5 cm right margin
BLUE = "#1f3864"
CELL_BORDER = "0.5pt solid #000000"


def paragraph_style(name, parent="Standard", display=None, para="", text="", extra="",
                    right_tab=None):
    disp = ' style:display-name="%s"' % display if display else ""
    tabs = ""
    if right_tab is not None:
        position, leader = right_tab
        dots = ' style:leader-style="dotted" style:leader-text="."' if leader else ""
        tabs = ('<style:tab-stops><style:tab-stop style:position="%.2fcm" style:type="right"%s/>'
                '</style:tab-stops>' % (position, dots))
    return ('<style:style style:name="%s"%s style:family="paragraph" '
            'style:parent-style-name="%s"%s><style:paragraph-properties %s>%s'
            '</style:paragraph-properties><style:text-properties %s/></style:style>'
            % (name, disp, parent, extra, para, tabs, text))


def styles_xml():
    s = []
    s.append('<style:default-style style:family="paragraph"><style:paragraph-properties '
             'style:tab-stop-distance="1.25cm" style:writing-mode="lr-tb"/>'
             '<style:text-properties style:font-name="Arial" fo:font-size="11pt" '
             'fo:language="pl" fo:country="PL" style:font-name-asian="Arial" '
             'style:font-name-complex="Arial" fo:hyphenate="false"/></style:default-style>')
    s.append('<style:style style:name="Standard" style:family="paragraph" style:class="text"/>')
    s.append(paragraph_style("Text_20_body", display="Text body",
                             para='fo:margin-top="0cm" fo:margin-bottom="0.2cm" '
                                  'fo:line-height="120%" fo:text-align="justify" '
                                  'fo:orphans="2" fo:widows="2"'))
    s.append(paragraph_style("Po_20_tabeli", parent="Text_20_body", display="Po tabeli",
                             para='fo:margin-top="0.35cm"'))
    s.append(paragraph_style("Wstawka", parent="Text_20_body", display="Wstawka",
                             para='fo:margin-left="1cm" fo:text-align="start"'))
    s.append(paragraph_style("Wzor", parent="Standard", display="Wzór",
                             para='fo:margin-left="1cm" fo:margin-top="0.1cm" '
                                  'fo:margin-bottom="0.2cm" fo:text-align="start" '
                                  'fo:keep-together="always"'))
    s.append(paragraph_style("Objasnienie", parent="Standard", display="Objaśnienie",
                             para='fo:margin-left="1cm" fo:margin-bottom="0.05cm"',
                             text='fo:font-size="9.5pt"'))
    s.append(paragraph_style("Objasnienie_20_koniec", parent="Objasnienie",
                             display="Objaśnienie koniec", para='fo:margin-bottom="0.25cm"'))
    s.append(paragraph_style("Wyliczenie", parent="Text_20_body", display="Wyliczenie",
                             para='fo:margin-bottom="0.1cm"'))
    s.append(paragraph_style("Heading", parent="Standard",
                             para='fo:margin-top="0.5cm" fo:margin-bottom="0.3cm" '
                                  'fo:keep-with-next="always"',
                             text='fo:font-weight="bold" fo:color="%s"' % BLUE,
                             extra=' style:next-style-name="Text_20_body"'))
    for level, size, margin in ((1, "14pt", "0.6cm"), (2, "12pt", "0.45cm"), (3, "11pt", "0.35cm")):
        italic = ' fo:font-style="italic"' if level == 3 else ""
        s.append(paragraph_style("Heading_20_%d" % level, parent="Heading",
                                 display="Heading %d" % level,
                                 para='fo:margin-top="%s" fo:margin-bottom="0.25cm"' % margin,
                                 text='fo:font-size="%s" fo:font-weight="bold"%s' % (size, italic),
                                 extra=' style:default-outline-level="%d" '
                                       'style:next-style-name="Text_20_body"' % level))
    s.append(paragraph_style("Tytul", display="Tytuł",
                             para='fo:text-align="center" fo:margin-bottom="0.4cm"',
                             text='fo:font-size="24pt" fo:font-weight="bold" fo:color="%s"' % BLUE))
    s.append(paragraph_style("Podtytul", display="Podtytuł",
                             para='fo:text-align="center" fo:margin-bottom="1.2cm"',
                             text='fo:font-size="14pt"'))
    s.append(paragraph_style("Tytul_20_nazwa", display="Tytuł nazwa",
                             para='fo:text-align="center" fo:margin-bottom="0.6cm"',
                             text='fo:font-size="18pt" fo:font-weight="bold"'))
    s.append(paragraph_style("Podtytul_20_modelu", display="Podtytuł modelu",
                             para='fo:text-align="center" fo:margin-bottom="0.2cm"',
                             text='fo:font-size="12pt" fo:font-style="italic"'))
    s.append(paragraph_style("Tytul_20_odstep", display="Tytuł odstęp",
                             para='fo:margin-top="3cm"'))
    s.append(paragraph_style("Tytul_20_odstep_20_maly", display="Tytuł odstęp mały",
                             para='fo:margin-top="1.2cm"'))
    s.append(paragraph_style("Tabela_20_lewa", display="Tabela lewa",
                             para='fo:text-align="start"', text='fo:font-size="10pt"'))
    s.append(paragraph_style("Tabela_20_srodek", display="Tabela środek",
                             para='fo:text-align="center"', text='fo:font-size="10pt"'))
    s.append(paragraph_style("Tabela_20_nagl", display="Tabela nagłówek",
                             para='fo:text-align="center"',
                             text='fo:font-size="10pt" fo:font-weight="bold"'))
    s.append(paragraph_style("Podpis_20_tabeli", display="Podpis tabeli",
                             para='fo:margin-top="0.3cm" fo:margin-bottom="0.15cm" '
                                  'fo:keep-with-next="always"',
                             text='fo:font-size="10pt" fo:font-weight="bold"'))
    s.append(paragraph_style("Spis_20_tresci_20_tytul", display="Spis treści tytuł",
                             para='fo:margin-bottom="0.5cm"',
                             text='fo:font-size="16pt" fo:font-weight="bold" fo:color="%s"' % BLUE))
    for level, indent in ((1, "0cm"), (2, "0.6cm")):
        weight = 'fo:font-weight="bold"' if level == 1 else ""
        s.append(paragraph_style("Contents_20_%d" % level, display="Contents %d" % level,
                                 para='fo:margin-left="%s" fo:margin-top="%s" '
                                      'fo:margin-bottom="0.08cm"'
                                      % (indent, "0.2cm" if level == 1 else "0cm"),
                                 text=weight,
                                 right_tab=(TEXT_WIDTH - (0.6 if level == 2 else 0), True)))
    s.append(paragraph_style("Header", display="Header",
                             para='fo:padding-bottom="0.1cm" '
                                  'fo:border-bottom="0.5pt solid #808080"',
                             text='fo:font-size="9pt" fo:color="#404040"',
                             right_tab=(TEXT_WIDTH, False)))
    s.append(paragraph_style("Footer", display="Footer", para='fo:text-align="center"',
                             text='fo:font-size="9pt" fo:color="#404040"'))
    # Lists and heading numbers.
    s.append('<text:list-style style:name="Lista">%s</text:list-style>' % "".join(
        '<text:list-level-style-bullet text:level="%d" text:bullet-char="–">'
        '<style:list-level-properties text:list-level-position-and-space-mode="label-alignment">'
        '<style:list-level-label-alignment text:label-followed-by="listtab" '
        'text:list-tab-stop-position="%.2fcm" fo:text-indent="-0.5cm" fo:margin-left="%.2fcm"/>'
        '</style:list-level-properties></text:list-level-style-bullet>'
        % (lvl, 0.6 + 0.5 * lvl, 0.6 + 0.5 * lvl) for lvl in (1,)))
    levels = []
    for lvl in range(1, 11):
        if lvl <= 3:
            width = (0.8, 1.1, 1.4)[lvl - 1]
            levels.append('<text:outline-level-style text:level="%d" style:num-format="1" '
                          'style:num-suffix="." text:display-levels="%d">'
                          '<style:list-level-properties '
                          'text:list-level-position-and-space-mode="label-alignment">'
                          '<style:list-level-label-alignment text:label-followed-by="listtab" '
                          'text:list-tab-stop-position="%.2fcm" fo:text-indent="-%.2fcm" '
                          'fo:margin-left="%.2fcm"/></style:list-level-properties>'
                          '</text:outline-level-style>' % (lvl, lvl, width, width, width))
        else:
            levels.append('<text:outline-level-style text:level="%d" style:num-format=""/>' % lvl)
    s.append('<text:outline-style style:name="Outline">%s</text:outline-style>' % "".join(levels))
    return "".join(s)


def automatic_styles_xml(doc):
    a = []
    a.append('<style:style style:name="T_sub" style:family="text"><style:text-properties '
             'style:text-position="sub 58%"/></style:style>')
    a.append('<style:style style:name="T_sup" style:family="text"><style:text-properties '
             'style:text-position="super 58%"/></style:style>')
    a.append('<style:style style:name="T_b" style:family="text"><style:text-properties '
             'fo:font-weight="bold"/></style:style>')
    # The title page has a page style of its own; the table of contents starts the pages with
    # a header and footer, and the first chapter starts on a new page.
    a.append('<style:style style:name="P_tytul" style:family="paragraph" '
             'style:parent-style-name="Tytul_20_odstep" style:master-page-name="Tytulowa"/>')
    a.append('<style:style style:name="P_spis" style:family="paragraph" '
             'style:parent-style-name="Spis_20_tresci_20_tytul" '
             'style:master-page-name="Standard"/>')
    a.append('<style:style style:name="H1_nowa_strona" style:family="paragraph" '
             'style:parent-style-name="Heading_20_1"><style:paragraph-properties '
             'fo:break-before="page"/></style:style>')
    for width, keep in sorted(doc.table_widths):
        split = ' style:may-break-between-rows="false"' if keep else ""
        a.append('<style:style style:name="Tab%s%.2f" style:family="table"><style:table-properties '
                 'style:width="%.2fcm" table:align="center" fo:margin-top="0.1cm" '
                 'fo:margin-bottom="0.3cm"%s/></style:style>' % (keep, width, width, split))
    for k in range(1, doc.numbered_lists + 1):
        a.append('<text:list-style style:name="LN%d"><text:list-level-style-number text:level="1" '
                 'style:num-suffix=")" style:num-format="1"><style:list-level-properties '
                 'text:list-level-position-and-space-mode="label-alignment">'
                 '<style:list-level-label-alignment text:label-followed-by="listtab" '
                 'text:list-tab-stop-position="1.1cm" fo:text-indent="-0.7cm" '
                 'fo:margin-left="1.1cm"/></style:list-level-properties>'
                 '</text:list-level-style-number></text:list-style>' % k)
    for width in sorted(doc.column_widths):
        a.append('<style:style style:name="Col%.2f" style:family="table-column">'
                 '<style:table-column-properties style:column-width="%.2fcm"/></style:style>'
                 % (width, width))
    cell = ('<style:style style:name="%s" style:family="table-cell"><style:table-cell-properties '
            'fo:padding="0.08cm" %s/></style:style>')
    a.append(cell % ("CellB", 'fo:border="%s" style:vertical-align="middle"' % CELL_BORDER))
    a.append(cell % ("CellH", 'fo:border="%s" fo:background-color="#d9e2f3" '
                              'style:vertical-align="middle"' % CELL_BORDER))
    a.append(cell % ("CellT", 'fo:border-bottom="0.5pt solid #a0a0a0" fo:border-top="none" '
                              'fo:border-left="none" fo:border-right="none" '
                              'fo:padding-top="0.2cm"'))
    page = ('<style:page-layout style:name="%s"><style:page-layout-properties '
            'fo:page-width="21cm" fo:page-height="29.7cm" style:print-orientation="portrait" '
            'fo:margin-top="1.5cm" fo:margin-bottom="1.5cm" fo:margin-left="2.5cm" '
            'fo:margin-right="1.5cm"/>%s'
            '</style:page-layout>')
    hf = ('<style:header-style><style:header-footer-properties fo:min-height="0.6cm" '
          'fo:margin-bottom="0.5cm"/></style:header-style><style:footer-style>'
          '<style:header-footer-properties fo:min-height="0.6cm" fo:margin-top="0.5cm"/>'
          '</style:footer-style>')
    a.append(page % ("pm_standard", hf))
    a.append(page % ("pm_tytul", ""))
    return "".join(a)


def master_styles_xml(m):
    variant = " z dawkowaniem PIX" if m.coagulant else ""
    return ('<style:master-page style:name="Standard" style:page-layout-name="pm_standard">'
            '<style:header><text:p text:style-name="Header">Oczyszczalnia ścieków %s%s'
            '<text:tab/>Dokumentacja techniczna</text:p></style:header>'
            '<style:footer><text:p text:style-name="Footer">Strona '
            '<text:page-number text:select-page="current">1</text:page-number> z '
            '<text:page-count>1</text:page-count></text:p></style:footer></style:master-page>'
            '<style:master-page style:name="Tytulowa" style:display-name="Tytułowa" '
            'style:page-layout-name="pm_tytul" style:next-style-name="Standard"/>'
            % (escape(m.name), variant))


def document_xml(stem, m):
    body = build_body(m)
    placed = body.par.bookmarks
    expected = expected_bookmarks(m.number, m.coagulant)
    if sorted(placed) != sorted(expected):
        missing = sorted(set(expected) - set(placed))
        extra = sorted(set(placed) - set(expected))
        twice = sorted({b for b in placed if placed.count(b) > 1})
        raise SystemExit("%s: bookmarks differ from the group table: missing %s, extra %s, "
                         "twice %s" % (stem, missing, extra, twice))
    sections = body.par.sections
    if sorted(sections) != sorted(expected_sections(m.number, m.coagulant)):
        raise SystemExit("%s: sections %s differ from %s"
                         % (stem, sorted(sections), expected_sections(m.number, m.coagulant)))
    title = "Dokumentacja techniczna oczyszczalni %s%s" % (
        m.name, " z dawkowaniem PIX" if m.coagulant else "")
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<office:document %s office:version="1.3" '
            'office:mimetype="application/vnd.oasis.opendocument.text">\n'
            '<office:meta><meta:generator>make_doc_templates.py</meta:generator>'
            '<dc:title>%s</dc:title><dc:language>pl-PL</dc:language>'
            '<meta:creation-date>%s</meta:creation-date><dc:date>%s</dc:date>'
            '<meta:editing-cycles>1</meta:editing-cycles>'
            '<meta:editing-duration>PT0S</meta:editing-duration></office:meta>\n'
            '<office:font-face-decls><style:font-face style:name="Arial" svg:font-family="Arial" '
            'style:font-family-generic="swiss" style:font-pitch="variable"/>'
            '</office:font-face-decls>\n'
            '<office:styles>%s</office:styles>\n'
            '<office:automatic-styles>%s</office:automatic-styles>\n'
            '<office:master-styles>%s</office:master-styles>\n'
            '<office:body><office:text>\n%s\n</office:text></office:body></office:document>\n'
            % (NS, escape(title), FIXED_DATE, FIXED_DATE, styles_xml(), automatic_styles_xml(body),
               master_styles_xml(m), body.xml()))


# --- LibreOffice ---------------------------------------------------------------------------------

BASIC = """Sub ConvertList(listFile As String, logFile As String)
  Dim n As Integer, src As String, dst As String
  On Error GoTo Failed
  n = FreeFile
  Open listFile For Input As #n
  Do While Not EOF(n)
    Line Input #n, src
    Line Input #n, dst
    ConvertOne(src, dst)
  Loop
  Close #n
  WriteLog(logFile, "ok")
  Exit Sub
Failed:
  WriteLog(logFile, "error " & Err & " in line " & Erl & ": " & Error$ & " (" & src & ")")
End Sub

Sub ConvertOne(src As String, dst As String)
  Dim args(0) As New com.sun.star.beans.PropertyValue
  args(0).Name = "Hidden"
  args(0).Value = True
  doc = StarDesktop.loadComponentFromURL(ConvertToURL(src), "_blank", 0, args())
  indexes = doc.getDocumentIndexes()
  For i = 0 To indexes.getCount() - 1
    indexes.getByIndex(i).update()
  Next i
  REM The word and character counts that the Word file records are otherwise counted in the
  REM background and may be stored half done; reading them counts them now.
  words = doc.WordCount
  REM Stored unmodified, the document keeps the dates of its source.
  doc.setModified(False)
  Dim props(0) As New com.sun.star.beans.PropertyValue
  props(0).Name = "FilterName"
  props(0).Value = "FILTER"
  doc.storeToURL(ConvertToURL(dst), props())
  doc.close(True)
End Sub

Sub WriteLog(logFile As String, message As String)
  Dim n As Integer
  n = FreeFile
  Open logFile For Output As #n
  Print #n, message
  Close #n
End Sub
""".replace("FILTER", FILTER)

MACRO = ('<?xml version="1.0" encoding="UTF-8"?>\n'
         '<!DOCTYPE script:module PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" '
         '"module.dtd">\n<script:module xmlns:script="http://openoffice.org/2000/script" '
         'script:name="Module1" script:language="StarBasic">'
         + escape(BASIC, {'"': "&quot;"}) + "</script:module>\n")


def soffice_env():
    env = dict(os.environ)
    env["SAL_RAND_REPEATABLE"] = "1"  # fixed names of the hidden heading bookmarks
    env["TZ"] = "UTC"
    env["LC_ALL"] = "C.UTF-8"
    return env


def run_soffice(profile, args, timeout=900):
    cmd = [SOFFICE, "-env:UserInstallation=" + profile.as_uri(), "--headless", "--norestore",
           "--nologo", "--nodefault", "--nolockcheck"] + args
    result = subprocess.run(cmd, env=soffice_env(), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=timeout, text=True)
    if result.returncode != 0:
        raise SystemExit("soffice failed (%d): %s" % (result.returncode, result.stderr))
    return result


def make_profile(folder):
    """A private LibreOffice profile with the conversion macro in its Standard library."""
    profile = folder / "profile"
    run_soffice(profile, ["--terminate_after_init"])
    module = profile / "user" / "basic" / "Standard" / "Module1.xba"
    if not module.exists():
        raise SystemExit("the LibreOffice profile has no Standard library: %s" % module)
    module.write_text(MACRO, encoding="utf-8")
    return profile


def write_sources(folder):
    sources = []
    for stem, number, coagulant in all_templates():
        path = folder / (stem + ".fodt")
        path.write_text(document_xml(stem, Model(number, coagulant)), encoding="utf-8")
        sources.append((stem, path))
    return sources


def build(out_dir, work):
    """Writes the 26 templates into out_dir, using the scratch folder work."""
    src_dir = work / "src"
    dot_dir = work / "dot"
    src_dir.mkdir()
    dot_dir.mkdir()
    sources = write_sources(src_dir)
    profile = make_profile(work)
    listing = work / "list.txt"
    log = work / "log.txt"
    listing.write_text("".join("%s\n%s\n" % (path, dot_dir / (stem + ".dot"))
                               for stem, path in sources), encoding="utf-8")
    run_soffice(profile, ['macro:///Standard.Module1.ConvertList("%s","%s")' % (listing, log)])
    status = log.read_text(encoding="utf-8").strip() if log.exists() else "no log"
    if status != "ok":
        raise SystemExit("conversion macro: %s" % status)
    out_dir.mkdir(parents=True, exist_ok=True)
    written = []
    for stem, _path in sources:
        dot = dot_dir / (stem + ".dot")
        if not dot.exists():
            raise SystemExit("LibreOffice wrote no %s" % dot.name)
        shutil.copyfile(dot, out_dir / dot.name)
        written.append(out_dir / dot.name)
    return written


# --- Check ---------------------------------------------------------------------------------------

TEXT_NS = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"


def reload_check(dots, work):
    """Opens every template again as flat ODF and compares its bookmarks with the group table."""
    back = work / "back"
    back.mkdir()
    profile = work / "profile-check"
    run_soffice(profile, ["--convert-to", "fodt", "--outdir", str(back)] + [str(p) for p in dots])
    problems = []
    counts = {}
    for stem, number, coagulant in all_templates():
        path = back / (stem + ".fodt")
        if not path.exists():
            problems.append("%s: LibreOffice could not open it" % stem)
            continue
        tree = ET.parse(path)
        points = [e.get("{%s}name" % TEXT_NS) for e in tree.iter("{%s}bookmark" % TEXT_NS)]
        ranges = [e.get("{%s}name" % TEXT_NS) for e in tree.iter("{%s}bookmark-start" % TEXT_NS)]
        expected = expected_bookmarks(number, coagulant)
        missing = sorted(set(expected) - set(points))
        extra = sorted(set(points) - set(expected))
        twice = sorted({b for b in points if points.count(b) > 1})
        if missing or extra or twice:
            problems.append("%s: missing %s, extra %s, twice %s"
                            % (stem, missing, extra, twice))
        if sorted(ranges) != sorted(expected_sections(number, coagulant)):
            problems.append("%s: sections %s" % (stem, sorted(ranges)))
        entries = [e for toc in tree.iter("{%s}table-of-content" % TEXT_NS)
                   for body in toc.iter("{%s}index-body" % TEXT_NS)
                   for e in body.iter("{%s}p" % TEXT_NS)]
        if len(entries) < 10:
            problems.append("%s: the table of contents has %d entries" % (stem, len(entries)))
        counts[stem] = len(points)
    return problems, counts


def check(out_dir, written):
    problems = []
    with tempfile.TemporaryDirectory(prefix="doc-templates-") as tmp:
        work = pathlib.Path(tmp)
        second = work / "second"
        second.mkdir()
        again = build(second / "out", second)
        for first, other in zip(written, again):
            if not filecmp.cmp(first, other, shallow=False):
                problems.append("%s: a second build gives other bytes" % first.name)
        reload_problems, counts = reload_check(written, work)
        problems += reload_problems
    for stem, count in counts.items():
        print("%-20s %3d bookmarks" % (stem + ".dot", count))
    size = max(p.stat().st_size for p in written)
    print("largest template: %s (%d bytes)"
          % (", ".join(p.name for p in written if p.stat().st_size == size), size))
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    print("check passed: %d templates, bookmarks as listed, second build byte-identical"
          % len(written))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="build twice, compare the bytes and check every template's bookmarks")
    parser.add_argument("--out", type=pathlib.Path, default=TARGET, help="output folder")
    parser.add_argument("--fodt", type=pathlib.Path,
                        help="only write the flat ODF sources into this folder")
    args = parser.parse_args()
    if args.fodt:
        args.fodt.mkdir(parents=True, exist_ok=True)
        for stem, _path in write_sources(args.fodt):
            print(args.fodt / (stem + ".fodt"))
        return 0
    if not pathlib.Path(SOFFICE).exists():
        raise SystemExit("LibreOffice is missing (%s); install libreoffice-writer" % SOFFICE)
    start = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="doc-templates-") as tmp:
        written = build(args.out, pathlib.Path(tmp))
    print("%d templates in %s (%.1f s)" % (len(written), args.out, time.monotonic() - start))
    if args.check:
        return check(args.out, written)
    return 0


if __name__ == "__main__":
    sys.exit(main())
