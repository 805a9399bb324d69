#!/usr/bin/env python3
"""Builds the installation and operating instructions of the KLAROVIT KV plants and of the PIX
coagulant dosing station: one HTML page and one Word 97 template of the same text for each.

    python3 tools/make_instructions.py              # writes html/*.htm and Dot/*.dot into
                                                    # "resources/Zasoby/7 Dokumenty/Instrukcje"
    python3 tools/make_instructions.py --check      # the same, then builds everything again in a
                                                    # temporary folder and compares the bytes, and
                                                    # opens every template again to read its text
    python3 tools/make_instructions.py --out DIR    # writes DIR/html and DIR/Dot instead
    python3 tools/make_instructions.py --sources DIR  # only the pages and the flat ODF sources,
                                                      # without LibreOffice

Each instruction is written once as a list of blocks (headings, paragraphs, lists, tables) and
rendered twice: as a plain HTML 4 page for the program's browser and as flat ODF, which a headless
LibreOffice stores as a Word 97 template. The ODF side, the model catalogue and the LibreOffice
conversion (private profile, Basic macro, fixed metadata dates, SAL_RAND_REPEATABLE) come from
make_doc_templates.py, so both sets of templates are built the same way. The output is the same
byte for byte on every run.
"""

import argparse
import filecmp
import html
import pathlib
import shutil
import sys
import tempfile
import time
from xml.sax.saxutils import escape

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_doc_templates as mdt  # noqa: E402  (the folder is put on the path just above)

ROOT = mdt.ROOT
TARGET = ROOT / "resources" / "Zasoby" / "7 Dokumenty" / "Instrukcje"
HTML_DIR = "html"
DOT_DIR = "Dot"
PIX = "PIX"

# key: (page name without ".htm", template name without ".dot"); the key is a catalogue number
# or PIX for the dosing station.
FILES = {
    1: ("INSTRUKCJA dla KLAROVIT KV-1", "Inskv-1"),
    2: ("INSTRUKCJA dla KLAROVIT KV-2", "Inskv-2"),
    3: ("INSTRUKCJA dla KLAROVIT KV-3", "Inskv-3"),
    4: ("INSTRUKCJA dla KLAROVIT KV-4", "Inskv-4"),
    5: ("INSTRUKCJA dla KLAROVIT KV-50", "Inskv-50"),
    6: ("INSTRUKCJA dla KLAROVIT KV-50DN", "Inskv-50DN"),
    7: ("INSTRUKCJA dla KLAROVIT KV-80", "Inskv-80"),
    8: ("INSTRUKCJA dla KLAROVIT KV-80DN", "Inskv-80DN"),
    9: ("INSTRUKCJA dla KLAROVIT KV-100", "Inskv-100"),
    10: ("INSTRUKCJA dla KLAROVIT KV-110DN", "Inskv-110DN"),
    11: ("INSTRUKCJA dla KLAROVIT KV-160DN", "Inskv-160DN"),
    12: ("INSTRUKCJA dla KLAROVIT KV-150", "Inskv-150"),
    13: ("INSTRUKCJA dla KLAROVIT KV-200dn", "Inskv-200DN"),
    PIX: ("INSTRUKCJA dla KLAROVIT KV-PIX", "Inskv-PIX"),
}

MAKER = "Torvaneski"
pl = mdt.pl
M3 = mdt.M3
M3D = mdt.M3D
DM3 = "dm^{3}"

# The coagulant dose of the program's phosphorus step with its default data: raw-sewage
# phosphorus 20 g P/m3, permitted 5 g P/m3, excess factor 1.3 (see chapter_phosphorus of
# make_doc_templates.py): DPIX = (Sps - Spo) * 2.7 * (1 - 0.3) * kn / 0.12 [g/m3].
PIX_SPS, PIX_SPO, PIX_KN = 20.0, 5.0, 1.3
PIX_DOSE = (PIX_SPS - PIX_SPO) * 2.7 * (1 - 0.3) * PIX_KN / 0.12
PIX_DENSITY = 1.5  # kg/dm3, the order of the solution's density; the supplier's sheet rules


def keys():
    """Every instruction, in a fixed order: the models by catalogue number, then the station."""
    return sorted(k for k in FILES if k != PIX) + [PIX]


# --- Blocks --------------------------------------------------------------------------------------


class Blocks:
    """An instruction as a list of blocks; it takes the calls of make_doc_templates.Doc that the
    instructions use, so the plant description of the documentation can be reused as it is."""

    def __init__(self):
        self.items = []

    def p(self, markup, style="Text_20_body"):
        self.items.append(("p", style, markup))

    def f(self, markup):
        self.items.append(("p", "Wzor", markup))

    def legend(self, *lines):
        self.items.append(("legend", lines))

    def h(self, level, text, new_page=False):
        self.items.append(("h", level, text, new_page))

    def ul(self, items, numbered=False):
        self.items.append(("ul", list(items), numbered))

    def caption(self, markup):
        self.items.append(("caption", markup))

    def table(self, widths, header, rows, cell="CellB", align=None):
        self.items.append(("table", widths, header, rows, cell, align))

    def contents(self):
        self.items.append(("contents",))


# --- HTML ----------------------------------------------------------------------------------------

GREEN = "#2e7d32"
HEAD_BG = "#dcedc8"


def html_inline(markup):
    out = []
    pos = 0
    for m in mdt.INLINE.finditer(markup):
        out.append(html.escape(markup[pos:m.start()], quote=False))
        pos = m.end()
        kind = m.lastgroup
        if kind == "bm":
            raise SystemExit("an instruction holds no bookmarks: %s" % markup)
        if kind in ("bs", "be"):
            continue  # the documentation's sections: an instruction shows its model's text whole
        if kind == "sub":
            out.append("<sub>%s</sub>" % html.escape(m.group("sub"), quote=False))
        elif kind == "sup":
            out.append("<sup>%s</sup>" % html.escape(m.group("sup"), quote=False))
        elif kind == "b":
            out.append("<b>%s</b>" % html.escape(m.group("b"), quote=False))
        elif kind == "tab":
            out.append(" ")
        else:
            out.append("<br>")
    out.append(html.escape(markup[pos:], quote=False))
    return "".join(out)


def heading_numbers(blocks):
    """The chapter numbers that the ODF outline numbering gives, for the HTML headings."""
    numbers = []
    counters = [0, 0, 0]
    for item in blocks.items:
        if item[0] != "h":
            continue
        level = item[1]
        counters[level - 1] += 1
        for k in range(level, 3):
            counters[k] = 0
        numbers.append(".".join(str(c) for c in counters[:level]) + ".")
    return numbers


def render_html(blocks, title):
    numbers = heading_numbers(blocks)
    out = ['<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">', "<html>", "<head>",
           '<meta charset="utf-8">',
           '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">',
           "<title>%s</title>" % html.escape(title, quote=False), "</head>",
           '<body style="font-family: Arial, Helvetica, sans-serif; font-size: 10pt;">']
    heading = 0
    for item in blocks.items:
        kind = item[0]
        if kind == "p":
            style, markup = item[1], item[2]
            text = html_inline(markup)
            if style == "Tytul":
                out.append('<h2 align="center" style="color: %s;">%s</h2>' % (GREEN, text))
            elif style == "Tytul_20_nazwa":
                out.append('<h2 align="center">%s</h2>' % text)
            elif style in ("Podtytul", "Podtytul_20_modelu"):
                out.append('<p align="center"><i>%s</i></p>' % text)
            elif style == "Wzor":
                out.append('<p style="margin-left: 20px;">%s</p>' % text)
            elif text:
                out.append("<p>%s</p>" % text)
        elif kind == "legend":
            out.append('<p style="margin-left: 20px; font-size: 9pt;">gdzie: %s</p>'
                       % "<br>".join(html_inline(line) for line in item[1]))
        elif kind == "h":
            level, text = item[1], item[2]
            tag = "h3" if level == 1 else "h4"
            out.append('<%s style="color: %s;"><a name="r%d"></a>%s %s</%s>'
                       % (tag, GREEN, heading + 1, numbers[heading], html_inline(text), tag))
            heading += 1
        elif kind == "ul":
            tag = "ol" if item[2] else "ul"
            out.append("<%s>" % tag)
            out.extend("<li>%s</li>" % html_inline(x) for x in item[1])
            out.append("</%s>" % tag)
        elif kind == "caption":
            out.append("<p><b>%s</b></p>" % html_inline(item[1]))
        elif kind == "table":
            widths, header, rows, cell, align = item[1:]
            align = align or ["l"] + ["c"] * (len(widths) - 1)
            frame = ' border="1"' if cell != "CellT" else ' border="0"'
            out.append('<table%s cellpadding="4" cellspacing="0" width="100%%">' % frame)
            if header:
                out.append('<tr bgcolor="%s">%s</tr>' % (HEAD_BG, "".join(
                    "<th>%s</th>" % html_inline(h) for h in header)))
            for row in rows:
                out.append("<tr>%s</tr>" % "".join(
                    '<td align="%s">%s</td>' % ("left" if align[k] == "l" else "center",
                                                html_inline(text))
                    for k, text in enumerate(row)))
            out.append("</table>")
        elif kind == "contents":
            out.append('<h3 style="color: %s;">Spis treści</h3>' % GREEN)
            entries = []
            k = 0
            for other in blocks.items:
                if other[0] == "h":
                    if other[1] == 1:
                        entries.append('<a href="#r%d">%s %s</a>'
                                       % (k + 1, numbers[k], html_inline(other[2])))
                    k += 1
            out.append("<p>%s</p>" % "<br>\n".join(entries))
    out += ["</body>", "</html>", ""]
    return "\n".join(out)


# --- Flat ODF ------------------------------------------------------------------------------------


def render_doc(blocks):
    d = mdt.Doc()
    for item in blocks.items:
        kind = item[0]
        if kind == "p":
            d.p(item[2], item[1])
        elif kind == "legend":
            d.legend(*item[1])
        elif kind == "h":
            d.h(item[1], item[2], new_page=item[3])
        elif kind == "ul":
            d.ul(item[1], numbered=item[2])
        elif kind == "caption":
            d.caption(item[1])
        elif kind == "table":
            d.table(item[1], item[2], item[3], cell=item[4], align=item[5])
        elif kind == "contents":
            mdt.contents_page(d)
    return d


def master_styles_xml(header):
    return ('<style:master-page style:name="Standard" style:page-layout-name="pm_standard">'
            '<style:header><text:p text:style-name="Header">%s<text:tab/>%s</text:p>'
            '</style:header><style:footer><text:p text:style-name="Footer">Strona '
            '<text:page-number text:select-page="current">1</text:page-number> z '
            '<text:page-count>1</text:page-count></text:p></style:footer></style:master-page>'
            '<style:master-page style:name="Tytulowa" style:display-name="Tytułowa" '
            'style:page-layout-name="pm_tytul" style:next-style-name="Standard"/>'
            % (escape(header), MAKER))


def document_xml(blocks, title, header):
    d = render_doc(blocks)
    if d.par.bookmarks:
        raise SystemExit("an instruction holds no bookmarks: %s" % d.par.bookmarks)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<office:document %s office:version="1.3" '
            'office:mimetype="application/vnd.oasis.opendocument.text">\n'
            '<office:meta><meta:generator>make_instructions.py</meta:generator>'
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
            % (mdt.NS, escape(title), mdt.FIXED_DATE, mdt.FIXED_DATE, mdt.styles_xml(),
               mdt.automatic_styles_xml(d), master_styles_xml(header), d.xml()))


# --- Words and numbers ---------------------------------------------------------------------------


def volume_range(low, high):
    """A range of volumes in m3, written in dm3 when it is small: 0.055, 0.11 -> "55–110 dm3",
    0.62, 1.24 -> "0,6–1,2 m3"."""
    if high < 1.0:
        return "%d–%d %s" % (round(low * 200) * 5, round(high * 200) * 5, DM3)
    return "%s–%s %s" % (pl(round(low, 1)), pl(round(high, 1)), M3)


def count_word(n, one, few, many):
    if n == 1:
        return "%d %s" % (n, one)
    if n % 10 in (2, 3, 4) and n % 100 not in (12, 13, 14):
        return "%d %s" % (n, few)
    return "%d %s" % (n, many)


def blower_text(m):
    count, power = m.blowers.split("/")
    n = int(count)
    if n == 1:
        return "dmuchawa o mocy %s kW" % pl(float(power))
    return "%s o łącznej mocy %s kW" % (count_word(n, "dmuchawa", "dmuchawy", "dmuchaw"),
                                         pl(float(power)))


def aeration_name(m):
    return "komora nitryfikacji" if m.dn else "komora napowietrzania"


def aeration_gen(m):
    return "komory nitryfikacji" if m.dn else "komory napowietrzania"


def aeration_loc(m):
    return "komorze nitryfikacji" if m.dn else "komorze napowietrzania"


# --- The plant instructions ----------------------------------------------------------------------


def title_block(b, first, second, variant):
    # The title page has a page style of its own, without the header; the table of contents
    # starts the pages with a header and footer.
    b.p("", "P_tytul")
    b.p("INSTRUKCJA", "Tytul")
    b.p("montażu, rozruchu i eksploatacji", "Podtytul")
    b.p(first, "Tytul_20_nazwa")
    b.p(second, "Podtytul_20_modelu")
    if variant:
        b.p(variant, "Podtytul_20_modelu")
    b.p("Producent: %s" % MAKER, "Podtytul_20_modelu")
    b.p("", "Tytul_20_odstep_20_maly")
    b.p("Instrukcję należy przeczytać przed rozpoczęciem montażu i przechowywać razem "
        "z dokumentacją techniczną oczyszczalni oraz dziennikiem eksploatacji. Wskazówki "
        "oznaczone słowem **Uwaga** dotyczą bezpieczeństwa ludzi i trwałości urządzeń.")
    b.contents()


def chapter_purpose(b, m):
    b.h(1, "Przeznaczenie i zasada działania", new_page=True)
    b.p("Oczyszczalnia %s służy do biologicznego oczyszczania ścieków bytowych z budynków "
        "mieszkalnych, pensjonatów, obiektów usługowych i innych obiektów, z których odpływają "
        "ścieki o składzie zbliżonym do ścieków z gospodarstw domowych. Jest przeznaczona dla "
        "%d–%d mieszkańców, przy średnim dobowym dopływie ścieków %s–%s %s."
        % (m.name, m.od, m.do, pl(m.q_od), pl(m.q_do), M3D))
    mdt.plant_description(b, m)
    if m.dn:
        b.p("Dzięki komorze denitryfikacji oczyszczalnia usuwa także znaczną część azotu: "
            "ścieki z komory nitryfikacji, zawierające azotany, są zawracane pompą do komory "
            "denitryfikacji (recyrkulacja wewnętrzna).")
    b.p("Do oczyszczalni wolno odprowadzać wyłącznie ścieki bytowe. **Uwaga:** nie wolno "
        "wprowadzać do niej:")
    b.ul(["wód opadowych z dachów i utwardzonych powierzchni, wód drenażowych i wody z basenów,",
          "olejów, smarów, farb, rozpuszczalników, paliw i innych substancji ropopochodnych,",
          "leków, środków ochrony roślin, kwasów i zasad oraz dużych ilości środków "
          "dezynfekcyjnych (chloru),",
          "popłuczyn z regeneracji zmiękczaczy i odżelaziaczy wody,",
          "odpadów stałych: chusteczek nawilżanych, pieluch, artykułów higienicznych, "
          "niedopałków, resztek jedzenia, żwirku dla zwierząt,",
          "ścieków z produkcji i hodowli, odcieków z kiszonek i gnojowicy."])
    b.p("Oczyszczalnia pracuje najlepiej przy równomiernym dopływie ścieków. Krótkotrwałe "
        "zwiększenie dopływu (np. przyjazd gości) nie zakłóca jej pracy, ale średni dobowy "
        "dopływ nie powinien przekraczać %s %s; dłuższe przeciążenie pogarsza jakość ścieków "
        "oczyszczonych." % (pl(m.q_do), M3D))


def chapter_data(b, m):
    b.h(1, "Dane techniczne")
    b.caption("Tabela 1. Dane techniczne oczyszczalni %s" % m.name)
    rows = [
        ["Liczba obsługiwanych mieszkańców", "%d–%d" % (m.od, m.do)],
        ["Przepustowość (średni dobowy dopływ ścieków)", "%s–%s %s" % (pl(m.q_od), pl(m.q_do),
                                                                       M3D)],
        ["Moc zainstalowana", "%s kW" % pl(m.power)],
        ["Zapotrzebowanie energii elektrycznej", "%s kWh/d" % pl(m.energy)],
        ["Zbiorniki jednoprzestrzenne", "%d szt." % m.single],
        ["Zbiorniki dwuprzestrzenne", "%d szt." % m.double],
        ["Sumaryczna kubatura zbiorników", "%s %s" % (pl(m.volume), M3)],
        ["Pompy mamutowe (liczba / moc)", mdt.units_text(m.airlift)],
        ["Pompy elektryczne (liczba / moc)", mdt.units_text(m.pumps)],
        ["Dmuchawy (liczba / moc)", mdt.units_text(m.blowers)],
        ["Osadnik wstępny – część przepływowa / część osadowa",
         "%s %s / %s %s" % (pl(m.Vp), M3, pl(m.V0ows), M3)],
        ["Osadnik wstępny – powierzchnia w planie", "%s m^{2}" % pl(m.F)],
        ["%s – objętość czynna" % aeration_name(m).capitalize(), "%s %s" % (pl(m.Vkn), M3)],
        ["Głębokość zanurzenia dyfuzorów", "%s m" % pl(m.H)],
        ["Osadnik wtórny – część przepływowa / powierzchnia w planie",
         "%s %s / %s m^{2}" % (pl(m.Vowt), M3, pl(m.Ap))],
    ]
    if m.tank:
        rows.append(["Zbiornik osadu ZO – objętość", "%s %s" % (pl(m.V0zo), M3)])
    rows.append(["Komora denitryfikacji", "tak" if m.dn else "nie"])
    b.table([11.0, 6.0], ["Parametr", "Wartość"], rows)
    b.p("Rozmieszczenie zbiorników, rzędne dopływu i odpływu oraz połączenia między zbiornikami "
        "pokazuje rysunek technologiczny modelu (w programie: Dokumenty – Rysunki). Napięcie "
        "zasilania i prądy znamionowe urządzeń podają ich tabliczki znamionowe oraz schemat "
        "szafki sterowniczej.")


def chapter_transport(b, m):
    b.h(1, "Transport, rozładunek i składowanie")
    b.p("Oczyszczalnię dostarcza się w postaci %s z zamontowanym wyposażeniem wewnętrznym; "
        "osobno pakowane są: %s, szafka sterownicza i przewody. Zbiorniki są oznaczone zgodnie "
        "z rysunkiem technologicznym – nie wolno zamieniać ich miejscami, ponieważ rzędne ich "
        "króćców są różne." % (mdt.tanks_phrase(m.single, m.double), blower_text(m)))
    b.ul([
        "Zbiorniki przewozi się puste, w pozycji pracy, na płaskiej skrzyni ładunkowej, "
        "zabezpieczone pasami transportowymi z tworzywa; nie wolno ich spinać łańcuchami ani "
        "linami stalowymi bez podkładek.",
        "Do rozładunku używa się dźwigu lub żurawia HDS i zawiesia pasowego zaczepionego "
        "w punktach do tego przeznaczonych. **Uwaga:** nie wolno podnosić zbiorników za króćce, "
        "rury, nadstawki włazów ani wyposażenie wewnętrzne, zrzucać ich, przetaczać ani ciągnąć "
        "po ziemi. Pod podnoszonym ładunkiem nie wolno przebywać.",
        "W temperaturze poniżej 0 °C tworzywo jest mniej odporne na uderzenia – zbiorniki należy "
        "wtedy przenosić ze szczególną ostrożnością.",
        "Zbiorniki składuje się na równym podłożu bez kamieni i ostrych przedmiotów. Puste "
        "zbiorniki są lekkie i mają dużą powierzchnię – trzeba je zabezpieczyć przed "
        "przewróceniem i przesunięciem przez wiatr.",
        "Dmuchawę, pompy, szafkę sterowniczą i przewody przechowuje się w suchym, zamkniętym "
        "pomieszczeniu.",
        "Przy odbiorze należy sprawdzić kompletność dostawy według listy wysyłkowej i obejrzeć "
        "zbiorniki; uszkodzenia transportowe wpisuje się do protokołu w obecności przewoźnika.",
    ])


def chapter_site(b, m):
    b.h(1, "Posadowienie zbiorników")
    b.h(2, "Miejsce ustawienia")
    b.p("Miejsce ustawienia oczyszczalni wskazuje projekt zagospodarowania działki. Przy jego "
        "wyborze należy uwzględnić:")
    b.ul([
        "odległości od budynków, okien i drzwi, granicy działki, studni i ujęć wody, drzew "
        "oraz sieci uzbrojenia terenu wymagane przez przepisy techniczno-budowlane i prawo "
        "wodne,",
        "dojazd pojazdu asenizacyjnego – wąż ssawny musi sięgać do wszystkich komór, z których "
        "usuwa się osad,",
        "teren poza zasięgiem zalewów i spływu wód opadowych, bez ruchu pojazdów nad "
        "zbiornikami,",
        "możliwie krótkie połączenie z dmuchawą i szafką sterowniczą,",
        "spadek terenu umożliwiający grawitacyjny dopływ ścieków i odpływ ścieków "
        "oczyszczonych do odbiornika.",
    ])
    b.p("Wymagane formalności (zgłoszenie albo pozwolenie na budowę, zgłoszenie wodnoprawne "
        "albo pozwolenie wodnoprawne) zależą od przepustowości oczyszczalni i sposobu "
        "odprowadzania ścieków oczyszczonych; ustala je projektant według aktualnych przepisów "
        "Prawa budowlanego i Prawa wodnego.")
    b.h(2, "Wykop i podłoże")
    b.ul([
        "Wykop wykonuje się z odstępem co najmniej 0,5 m od ścian zbiorników, aby można było "
        "zagęścić zasypkę; skarpy zabezpiecza się przed osypywaniem zgodnie z przepisami BHP "
        "dla robót ziemnych.",
        "Głębokość wykopu ustala się tak, aby króciec dopływowy znalazł się na rzędnej "
        "wynikającej z wyjścia kanalizacji z budynku i wymaganego spadku przewodu.",
        "W gruncie suchym i nośnym zbiorniki ustawia się na zagęszczonej, wypoziomowanej "
        "podsypce z piasku lub pospółki grubości 15–20 cm.",
        "W gruncie słabonośnym lub przy wodzie gruntowej zbiorniki ustawia się na płycie "
        "betonowej lub żelbetowej (według projektu konstrukcji), na warstwie wyrównawczej "
        "z piasku grubości 3–5 cm.",
        "Przy wodzie gruntowej wykop odwadnia się aż do zakończenia zasypki i napełnienia "
        "zbiorników wodą.",
    ])
    b.h(2, "Zabezpieczenie przed wyporem")
    uplift = m.volume * 9.81
    b.p("Pusty zbiornik zanurzony w wodzie gruntowej jest wypierany ku górze z siłą równą "
        "ciężarowi wypartej wody. Przy całkowitym zanurzeniu zbiorników oczyszczalni %s "
        "(kubatura %s %s) siła wyporu wynosi ok. %d kN (ok. %s t); zmniejsza ją jedynie "
        "niewielki ciężar zbiorników z tworzywa."
        % (m.name, pl(m.volume), M3, round(uplift), pl(m.volume)))
    b.ul([
        "Jeżeli zwierciadło wody gruntowej może się podnieść powyżej dna wykopu, zbiorniki "
        "kotwi się do płyty dociążającej z betonu pasami kotwiącymi z tworzywa lub ze stali "
        "nierdzewnej, prowadzonymi w miejscach wskazanych na rysunku zbiornika – nigdy przez "
        "króćce i rury.",
        "Masę płyty i kotew ustala projektant konstrukcji dla najwyższego przewidywanego poziomu "
        "wody gruntowej, z zapasem bezpieczeństwa. Do oszacowania: beton zanurzony w wodzie "
        "waży efektywnie ok. 14 kN/m^{3}, więc do zrównoważenia pełnego wyporu samym betonem "
        "potrzeba ok. 0,7 m^{3} betonu na każdy m^{3} zanurzonej objętości zbiorników; "
        "pomaga też ciężar gruntu nad wystającą poza zbiorniki częścią płyty.",
        "**Uwaga:** przy wysokim poziomie wody gruntowej zbiorników nie wolno całkowicie "
        "opróżniać – także przy wywozie osadu (rozdział 9). Po wywozie komory napełnia się "
        "niezwłocznie wodą.",
    ])
    b.h(2, "Ustawienie, połączenie i zasypka")
    b.ul([
        "Zbiorniki ustawia się na przygotowanym podłożu, poziomuje (poziomica na krawędzi "
        "włazu) i sprawdza rzędne dopływu i odpływu z rysunkiem technologicznym.",
        "Zbiorniki łączy się przewodami przelewowymi, tłocznymi i powietrznymi według rysunku "
        "technologicznego; połączenia muszą być szczelne i nie mogą przenosić naprężeń.",
        "Zasypkę z piasku lub pospółki bez kamieni i gruzu układa się warstwami grubości "
        "20–30 cm i zagęszcza ręcznie; przy ścianach zbiorników nie używa się ciężkich "
        "zagęszczarek mechanicznych.",
        "Równocześnie z zasypką napełnia się wszystkie komory czystą wodą – poziom wody "
        "w zbiornikach powinien wyprzedzać poziom zasypki o ok. 20–30 cm, a między sąsiednimi "
        "komorami nie może powstawać duża różnica poziomów.",
        "Jeżeli przykrycie zbiorników jest mniejsze niż głębokość przemarzania gruntu, "
        "zbiorniki i przewody ociepla się płytami z polistyrenu ekstrudowanego.",
        "Pokrywy włazów wyprowadza się nadstawkami ok. 5–10 cm ponad teren, aby nie spływała "
        "do nich woda opadowa, i zostawia się do nich stały dostęp.",
        "Nad zbiornikami i w ich pobliżu nie wolno prowadzić ruchu pojazdów ani składować "
        "ciężkich materiałów; gdy jest to nieuniknione, wykonuje się płytę odciążającą według "
        "projektu konstrukcji.",
    ])


def chapter_connections(b, m):
    b.h(1, "Podłączenie instalacji")
    b.h(2, "Dopływ ścieków")
    b.ul([
        "Przewód dopływowy wykonuje się z rur kanalizacyjnych do układania w gruncie, o średnicy "
        "króćca dopływowego, ze spadkiem co najmniej 2 % w kierunku oczyszczalni, możliwie "
        "prosto i bez zagłębień, w których zatrzymywałyby się ścieki.",
        "Przed oczyszczalnią i na zmianach kierunku przewodu montuje się studzienki "
        "rewizyjne.",
        "Przewód prowadzi się poniżej głębokości przemarzania albo ociepla.",
        "Do przewodu nie wolno włączać rynien, drenażu ani wpustów podwórzowych.",
    ])
    b.h(2, "Odpływ ścieków oczyszczonych")
    b.ul([
        "Ścieki oczyszczone odprowadza się do odbiornika wskazanego w projekcie: do rowu lub "
        "cieku, do ziemi przez drenaż rozsączający lub studnię chłonną albo do kanalizacji.",
        "Na odpływie montuje się studzienkę kontrolną, z której pobiera się próbki ścieków "
        "oczyszczonych.",
        "Przewód odpływowy układa się ze spadkiem w kierunku odbiornika; wylot do rowu lub "
        "cieku umacnia się i zabezpiecza przed cofaniem się wody. Jeżeli odbiornik leży wyżej "
        "niż wylot oczyszczalni, potrzebna jest przepompownia ścieków oczyszczonych.",
    ])
    b.h(2, "Doprowadzenie powietrza")
    airlift = " oraz do pomp mamutowych" if m.airlift != "-" else ""
    b.p("Powietrze do dyfuzorów%s tłoczy %s. Dmuchawę ustawia się:" % (airlift, blower_text(m)))
    b.ul([
        "w szafce lub obudowie przewietrzanej, chronionej przed deszczem i zalaniem, na "
        "stabilnym podłożu powyżej terenu,",
        "tak, aby wlot powietrza z filtrem nie zasysał kurzu, liści ani spalin,",
        "możliwie blisko oczyszczalni – przewód powietrzny powinien być krótki, ułożony ze "
        "spadkiem w stronę zbiorników (odpływ skroplin), bez załamań i ostrych łuków.",
    ])
    if m.airlift != "-":
        b.p("Rozdział powietrza między dyfuzory i pompy mamutowe ustawia się zaworami na "
            "rozdzielaczu (rozdział 7).")
    b.p("Odcinek przewodu bezpośrednio za dmuchawą musi być odporny na temperaturę tłoczonego "
        "powietrza (według instrukcji dmuchawy).")
    b.h(2, "Zasilanie elektryczne i sterowanie")
    b.ul([
        "Pracą dmuchawy%s steruje szafka sterownicza ze sterownikiem czasowym, zabezpieczeniami "
        "i sygnalizacją awarii. Ustawia się ją przy oczyszczalni lub w budynku, w miejscu "
        "suchym, niezalewanym i dostępnym." % (" i pomp" if m.pumps != "-" else ""),
        "Szafkę zasila się osobnym obwodem z rozdzielnicy budynku, z zabezpieczeniem "
        "nadprądowym i wyłącznikiem różnicowoprądowym 30 mA. Przekrój przewodów i "
        "zabezpieczenia dobiera się do mocy zainstalowanej %s kW i długości linii."
        % pl(m.power),
        "Kabel układa się w ziemi na głębokości co najmniej 0,7 m, w rurze osłonowej, "
        "z taśmą ostrzegawczą nad nim.",
        "Przewody urządzeń wprowadza się do zbiorników szczelnymi przepustami; połączeń "
        "przewodów nie wykonuje się wewnątrz zbiorników.",
        "**Uwaga:** podłączenie wykonuje elektryk z wymaganymi uprawnieniami; protokół pomiarów "
        "(skuteczność ochrony przeciwporażeniowej, rezystancja izolacji) przechowuje się "
        "z dokumentacją oczyszczalni.",
    ])


def chapter_ventilation(b, m):
    b.h(1, "Wentylacja")
    b.p("W osadniku wstępnym%s powstają gazy fermentacyjne: dwutlenek węgla, siarkowodór "
        "i metan, a dmuchawa wtłacza do oczyszczalni powietrze, które musi z niej uchodzić. "
        "Oczyszczalnia wymaga dlatego stałej wentylacji grawitacyjnej:"
        % (" i w zbiorniku osadu" if m.tank else ""))
    b.ul([
        "pion kanalizacyjny budynku musi być wyprowadzony ponad dach i zakończony wywiewką; "
        "zawór napowietrzający nie zastępuje wywiewki,",
        "oczyszczalnię wyposaża się w wywiewkę (kominek wentylacyjny) wyprowadzoną co najmniej "
        "0,6 m ponad teren, z dala od okien i miejsc wypoczynku,",
        "otworów wentylacyjnych w pokrywach nie wolno zasłaniać ziemią, śniegiem ani roślinami,",
        "przewód dopływowy między budynkiem a oczyszczalnią musi być drożny na całej długości – "
        "to nim powietrze przepływa między oczyszczalnią a pionem.",
    ])
    b.p("Przykry zapach przy oczyszczalni świadczy zwykle o niedrożnej wentylacji, zbyt małej "
        "ilości powietrza albo przepełnieniu osadnika osadem (rozdział 8).")


def chapter_startup(b, m):
    b.h(1, "Rozruch")
    b.h(2, "Przed rozruchem")
    b.p("Przed uruchomieniem sprawdza się, czy:")
    b.ul([
        "zbiorniki są wypoziomowane i zasypane, a połączenia szczelne,",
        "przewody dopływowy i odpływowy są drożne, a wentylacja wykonana,",
        "dmuchawa i przewody powietrzne są podłączone, a filtr wlotowy dmuchawy czysty,",
        "instalacja elektryczna została sprawdzona i jest protokół pomiarów.",
    ])
    b.h(2, "Napełnienie wodą")
    b.p("Wszystkie komory napełnia się czystą wodą do poziomu roboczego (dolnej krawędzi "
        "przewodu odpływowego), jeżeli nie zostały napełnione już przy zasypce. Potrzeba nieco "
        "mniej wody niż sumaryczna kubatura zbiorników, tj. mniej niż %s %s. Po 24 h sprawdza "
        "się, czy poziom wody się nie obniżył – obniżenie oznacza nieszczelność, którą trzeba "
        "usunąć przed rozruchem." % (pl(m.volume), M3))
    b.h(2, "Uruchomienie urządzeń")
    items = [
        "Załącza się zasilanie szafki sterowniczej i dmuchawę; w %s powinno być widoczne "
        "równomierne wypływanie pęcherzyków powietrza na całej powierzchni." % aeration_loc(m),
    ]
    if m.airlift != "-":
        items.append("Zaworami na rozdzielaczu powietrza ustawia się pracę pomp mamutowych: "
                     "strumień zawracanego osadu powinien być ciągły i spokojny, a większość "
                     "powietrza powinna trafiać do dyfuzorów.")
    if m.pumps != "-":
        items.append("Sprawdza się pracę pomp elektrycznych i ich wyłączników pływakowych oraz "
                     "nastawy sterownika czasowego według instrukcji szafki sterowniczej.")
    if m.dn:
        items.append("Sprawdza się recyrkulację wewnętrzną z komory nitryfikacji do komory "
                     "denitryfikacji.")
    items.append("Nastawy sterownika i wyniki sprawdzenia wpisuje się do protokołu rozruchu.")
    b.ul(items)
    b.h(2, "Wpracowanie osadu czynnego")
    low, high = 0.05 * m.Vkn, 0.10 * m.Vkn
    b.p("Oczyszczalnię uruchamia się, gdy zaczynają do niej dopływać ścieki. Osad czynny "
        "rozwija się w niej samoczynnie; pełną skuteczność oczyszczania oczyszczalnia osiąga "
        "zwykle po 4–8 tygodniach, zimą – gdy ścieki są chłodniejsze niż ok. 10 °C – po "
        "dłuższym czasie. W tym okresie możliwe są piana na powierzchni %s i mętny odpływ."
        % aeration_gen(m))
    b.p("Wpracowanie można przyspieszyć, zaszczepiając %s osadem czynnym z pracującej "
        "oczyszczalni biologicznej w ilości ok. 5–10 %% jej objętości czynnej (%s %s), "
        "tj. ok. %s. Nie stosuje się przy tym żadnych środków chemicznych; biopreparaty nie "
        "są potrzebne."
        % (aeration_name(m).replace("komora", "komorę"), pl(m.Vkn), M3, volume_range(low, high)))
    b.p("**Uwaga:** dmuchawy nie wyłącza się, także podczas dłuższej nieobecności "
        "użytkowników – bez powietrza osad czynny obumiera w ciągu kilku godzin, a oczyszczalnia "
        "zaczyna wydzielać przykry zapach.")


def chapter_operation(b, m):
    b.h(1, "Eksploatacja")
    b.p("Oczyszczalnia pracuje samoczynnie. Użytkownik kontroluje jej pracę według tabeli 2, "
        "a czynności wymagające otwierania zbiorników lub urządzeń wykonuje osoba "
        "przeszkolona albo serwis.")
    pumps = []
    if m.airlift != "-":
        pumps.append("pomp mamutowych")
    if m.pumps != "-":
        pumps.append("pomp elektrycznych")
    pumps = " i ".join(pumps)
    weekly = ("równomierne napowietrzanie %s; ciągły przepływ osadu zawracanego z osadnika "
              "wtórnego (praca %s)" % (aeration_gen(m), pumps))
    if m.dn:
        weekly += "; recyrkulacja do komory denitryfikacji"
    weekly += "; odpływ ścieków klarowny, bez kłaczków osadu"
    monthly = ("próba osadu (punkt 8.1); czyszczenie filtra wlotowego dmuchawy; usunięcie "
               "kożucha i części pływających z osadników")
    quarterly = "pomiar grubości warstwy osadu w osadniku wstępnym"
    if m.tank:
        quarterly += " i w zbiorniku osadu ZO"
    quarterly += "; kontrola przewodów powietrznych i zaworów"
    if m.pumps != "-":
        quarterly += ", pomp i wyłączników pływakowych"
    b.caption("Tabela 2. Kontrole okresowe")
    b.table([3.6, 13.4], ["Kiedy", "Czynność"], [
        ["codziennie", "kontrolka awarii w szafce sterowniczej; praca dmuchawy (słychać ją, "
                       "a z przewodu nie uchodzi powietrze); brak przykrego zapachu"],
        ["co tydzień", weekly],
        ["co miesiąc", monthly + "; sprawdzenie wyłącznika różnicowoprądowego przyciskiem TEST"],
        ["co 3 miesiące", quarterly],
        ["co 6–12 miesięcy", "wywóz osadu (rozdział 9); przegląd dmuchawy według jej instrukcji "
                             "(membrany, łopatki, filtr); kontrola dyfuzorów; badanie ścieków "
                             "oczyszczonych, jeśli wymaga go pozwolenie"],
        ["raz w roku", "przegląd całej oczyszczalni przez serwis; przegląd instalacji "
                       "elektrycznej"],
    ], align=["l", "l"])
    b.h(2, "Próba osadu")
    b.p("Z %s pobiera się naczyniem ok. 1 dm^{3} ścieków z osadem, wlewa do przezroczystego "
        "cylindra lub słoja o pojemności 1 dm^{3} i po 30 minutach odczytuje objętość "
        "osadu V_{30}:" % aeration_gen(m))
    b.ul([
        "ok. 300–500 cm^{3}/dm^{3} – ilość osadu prawidłowa,",
        "powyżej ok. 600 cm^{3}/dm^{3} – za dużo osadu: należy usunąć osad nadmierny "
        "(rozdział 9),",
        "poniżej ok. 100 cm^{3}/dm^{3} – osad jeszcze się nie wpracował albo jest wymywany "
        "z oczyszczalni (przeciążenie hydrauliczne).",
    ])
    b.p("Ciecz nad osadem powinna być klarowna; mętna ciecz lub osad unoszący się na "
        "powierzchni wskazują na zaburzenie pracy (punkt 8.3).")
    b.h(2, "Dziennik eksploatacji")
    b.p("W dzienniku eksploatacji zapisuje się datę i wynik każdej kontroli i próby osadu, "
        "wywozy osadu (z potwierdzeniem odbioru), awarie, naprawy i przeglądy serwisowe.")
    b.h(2, "Nieprawidłowości i ich usuwanie")
    b.caption("Tabela 3. Nieprawidłowości w pracy oczyszczalni")
    rows = [
        ["brak pęcherzyków powietrza w %s" % aeration_loc(m),
         "dmuchawa wyłączona lub uszkodzona, zapchany filtr, nieszczelny lub zagięty przewód",
         "sprawdzić zasilanie i zabezpieczenia, oczyścić filtr, sprawdzić przewód; gdy to nie "
         "pomaga – serwis"],
        ["w jednym miejscu duże pęcherze, w innych brak napowietrzania",
         "uszkodzony lub odłączony dyfuzor", "serwis – naprawa lub wymiana dyfuzora"],
        ["przykry zapach (zgniłych jaj)",
         "za mało powietrza, niedrożna wentylacja, osadnik przepełniony osadem, przeciążenie",
         "sprawdzić dmuchawę i wentylację, wywieźć osad"],
        ["mętny odpływ, kłaczki osadu w odpływie",
         "za dużo osadu, duże jednorazowe zrzuty ścieków, przeciążenie",
         "próba osadu, wywóz osadu nadmiernego; rozłożyć zrzuty (pranie, kąpiele) w czasie"],
        ["biała piana", "okres wpracowania, nadmiar środków piorących",
         "zwykle ustępuje sama; ograniczyć detergenty"],
        ["brązowa gęsta piana lub kożuch", "stary osad, nadmiar osadu",
         "wywóz osadu nadmiernego"],
        ["podniesiony poziom ścieków, cofanie się ścieków w kanalizacji",
         "niedrożny odpływ lub odbiornik%s" % (", awaria pompy" if m.pumps != "-" else ""),
         "udrożnić odpływ%s" % (", sprawdzić pompy i pływaki" if m.pumps != "-" else "")],
        ["sygnalizacja awarii w szafce", "zadziałanie zabezpieczenia, awaria urządzenia",
         "postępować według instrukcji szafki; po ponownym zadziałaniu zabezpieczenia nie "
         "załączać – wezwać elektryka lub serwis"],
    ]
    b.table([4.6, 5.8, 6.6], ["Objaw", "Prawdopodobna przyczyna", "Postępowanie"], rows,
            align=["l", "l", "l"])


def chapter_sludge(b, m):
    b.h(1, "Usuwanie osadu")
    if m.tank:
        b.p("Osad wstępny gromadzi się w części osadowej osadnika wstępnego (%s %s), a osad "
            "nadmierny, odprowadzany z osadnika wtórnego, w zbiorniku osadu ZO (%s %s), w którym "
            "się zagęszcza. Osad usuwa się z obu tych komór." % (pl(m.V0ows), M3, pl(m.V0zo), M3))
    else:
        b.p("Osad wstępny oraz osad nadmierny, odprowadzany z osadnika wtórnego, gromadzą się "
            "w części osadowej osadnika wstępnego (%s %s). Z niej usuwa się osad." %
            (pl(m.V0ows), M3))
    b.p("Osad usuwa się, gdy jego warstwa zajmie ok. 2/3 wysokości części osadowej, i nie "
        "rzadziej niż co t_{max} dni, obliczone w dokumentacji technicznej projektu (rozdział "
        "„Gospodarka osadowa”). Przy pełnym obciążeniu oczyszczalni oznacza to zwykle wywóz co "
        "3–6 miesięcy, przy mniejszym – rzadziej, lecz nie rzadziej niż raz w roku. Jeżeli próba "
        "osadu wykazuje nadmiar osadu czynnego, przy wywozie odsysa się także ok. 1/4–1/3 "
        "zawartości %s." % aeration_gen(m))
    b.ul([
        "Osad odbiera pojazd asenizacyjny firmy mającej zezwolenie gminy i przekazuje go do "
        "stacji zlewnej oczyszczalni komunalnej; potwierdzenie odbioru przechowuje się "
        "z dziennikiem eksploatacji.",
        "Na czas odsysania wyłącza się dmuchawę i pompy.",
        "Wąż ssawny wprowadza się do dna części osadowej tak, aby nie uszkodzić przegród, "
        "przewodów i dyfuzorów; odsysa się osad z dna i kożuch z powierzchni.",
        "W osadniku pozostawia się ok. 20 % osadu – przyspiesza to ponowne wpracowanie się "
        "oczyszczalni.",
        "**Uwaga:** komór nie opróżnia się całkowicie; przy wysokim poziomie wody gruntowej "
        "grozi to wyparciem lub odkształceniem zbiorników.",
        "Po wywozie komory niezwłocznie uzupełnia się czystą wodą do poziomu roboczego "
        "i ponownie załącza urządzenia.",
        "Wywóz wpisuje się do dziennika eksploatacji.",
    ])


def chapter_safety(b, m):
    b.h(1, "Bezpieczeństwo i higiena pracy")
    b.p("Obsługę oczyszczalni mogą wykonywać wyłącznie dorosłe osoby zapoznane z tą instrukcją. "
        "**Uwaga:**")
    b.ul([
        "**Zabrania się wchodzenia do zbiorników.** W zbiornikach mogą występować siarkowodór, "
        "metan, dwutlenek węgla i niedobór tlenu – grożą one utratą przytomności i śmiercią "
        "w ciągu kilku minut; siarkowodór w dużym stężeniu przestaje być wyczuwalny węchem. "
        "Prace wewnątrz zbiorników wykonuje wyłącznie wyspecjalizowana firma, po przewietrzeniu, "
        "z miernikiem gazów, w szelkach bezpieczeństwa i z asekuracją co najmniej dwóch osób "
        "na zewnątrz.",
        "Poszkodowanego nie wolno ratować, wchodząc do zbiornika bez sprzętu ochrony dróg "
        "oddechowych – należy wezwać pomoc (numer alarmowy 112).",
        "Metan tworzy z powietrzem mieszaninę wybuchową: przy otwartych włazach nie wolno palić "
        "tytoniu ani używać otwartego ognia.",
        "Pokrywy włazów muszą być zamknięte i zabezpieczone przed otwarciem przez dzieci "
        "i osoby postronne; otwartego włazu nie pozostawia się bez nadzoru. Pokrywy nie są "
        "przeznaczone do ruchu pojazdów.",
        "Prace przy urządzeniach elektrycznych i przy pompach wykonuje się po odłączeniu "
        "zasilania i zabezpieczeniu go przed przypadkowym załączeniem. Obudowy dmuchawy nie "
        "otwiera się w czasie jej pracy.",
        "Ścieki i osad zawierają drobnoustroje chorobotwórcze: przy pracach przy oczyszczalni "
        "używa się rękawic i odzieży ochronnej, a po ich zakończeniu myje i dezynfekuje ręce; "
        "osobom obsługującym zaleca się szczepienie przeciw tężcowi.",
        "Dzieci i zwierzęta nie powinny przebywać przy otwartej oczyszczalni.",
    ])


# The models whose plant has the denitrification chamber (their names end in "DN").
DN_MODELS = {6, 8, 10, 11, 13}


def model_instruction(number):
    m = mdt.Model(number, False)
    m.dn = number in DN_MODELS
    m.chamber = m.dn  # the instruction describes the plant as its model is built
    b = Blocks()
    variant = ("z osadem czynnym, komorą denitryfikacji i zbiornikiem osadu" if m.dn
               else "z osadem czynnym i zbiornikiem osadu" if m.tank
               else "z osadem czynnym")
    title_block(b, "oczyszczalni ścieków %s" % m.name,
                "biologiczna oczyszczalnia ścieków bytowych %s" % variant,
                "dla %d–%d mieszkańców, %s–%s %s" % (m.od, m.do, pl(m.q_od), pl(m.q_do), M3D))
    chapter_purpose(b, m)
    chapter_data(b, m)
    chapter_transport(b, m)
    chapter_site(b, m)
    chapter_connections(b, m)
    chapter_ventilation(b, m)
    chapter_startup(b, m)
    chapter_operation(b, m)
    chapter_sludge(b, m)
    chapter_safety(b, m)
    title = "Instrukcja montażu, rozruchu i eksploatacji oczyszczalni %s" % m.name
    return b, title, "Instrukcja – oczyszczalnia %s" % m.name


# --- The PIX dosing station ----------------------------------------------------------------------


def pix_instruction():
    b = Blocks()
    title_block(b, "stacji dawkowania koagulantu PIX",
                "chemiczne strącanie fosforu w oczyszczalniach KLAROVIT KV", None)

    b.h(1, "Przeznaczenie", new_page=True)
    b.p("Stacja dawkowania podaje do oczyszczalni KLAROVIT KV koagulant żelazowy PIX – wodny "
        "roztwór siarczanu żelaza(III). Żelazo wiąże fosforany rozpuszczone w ściekach "
        "w nierozpuszczalne związki, które wraz z osadem czynnym opadają w osadniku wtórnym "
        "i są usuwane z osadem nadmiernym.")
    b.p("Stację stosuje się, gdy wymagane zmniejszenie stężenia fosforu ogólnego jest większe "
        "niż osiągane na drodze biologicznej (ok. 30 %), np. gdy ścieki odprowadza się do "
        "jezior i ich dopływów. Potrzebę dawkowania, dawkę koagulantu i nastawę pompy określa "
        "dokumentacja techniczna projektu (wariant z dawkowaniem PIX). Stacja współpracuje "
        "z każdym modelem typoszeregu KLAROVIT KV.")

    b.h(1, "Budowa stacji")
    b.ul([
        "zbiornik koagulantu z tworzywa odpornego na kwasy (PE), z podziałką lub wskaźnikiem "
        "poziomu, ustawiony w wannie wychwytowej o pojemności nie mniejszej niż pojemność "
        "zbiornika,",
        "pompa dozująca membranowa z regulacją liczby skoków (i długości skoku), zasilana "
        "z szafki sterowniczej oczyszczalni,",
        "lanca ssawna z zaworem stopowym i sitkiem, opcjonalnie z czujnikiem niskiego poziomu, "
        "który zatrzymuje pompę i sygnalizuje konieczność uzupełnienia koagulantu,",
        "przewód tłoczny z PE prowadzony w rurze osłonowej do oczyszczalni, z zaworem zwrotnym "
        "przy pompie i końcówką dozującą w komorze,",
        "wyposażenie ochronne: okulary lub osłona twarzy, rękawice kwasoodporne, fartuch, "
        "butelka z płynem do płukania oczu.",
    ])
    b.p("Wszystkie części mające styczność z koagulantem wykonuje się z tworzyw sztucznych "
        "(PE, PP, PVC). **Uwaga:** PIX niszczy stal zwykłą i ocynkowaną, miedź i mosiądz – "
        "nie wolno ich używać w stacji.")

    b.h(1, "Dawka koagulantu i nastawa pompy")
    b.h(2, "Dawka i dobowa ilość koagulantu")
    b.p("Dawkę koagulantu oblicza się w dokumentacji projektu ze wzoru:")
    b.f("D_{PIX} = (S_{ps} − S_{po}) · 2,7 · (1 − 0,3) · k_{n} / 0,12   [g/m^{3}]")
    b.legend("S_{ps} – średnie stężenie fosforu w ściekach surowych [g P/m^{3}],",
             "S_{po} – dopuszczalne stężenie fosforu w odpływie [g P/m^{3}],",
             "2,7 – dawka żelaza potrzebna do usunięcia 1 g fosforu [g Fe/g P],",
             "0,3 – udział fosforu usuwanego na drodze biologicznej,",
             "k_{n} – współczynnik nadmiaru koagulantu, 0,12 – zawartość żelaza w koagulancie.")
    b.p("Dobowa ilość koagulantu: Q_{PIX} = D_{PIX} · Q_{d,śr}. Wynik wzoru jest masą "
        "koagulantu; objętość otrzymuje się, dzieląc ją przez gęstość roztworu podaną w karcie "
        "charakterystyki (dla PIX ok. %s kg/dm^{3})." % pl(PIX_DENSITY))
    b.p("Przy danych przyjmowanych domyślnie w programie (S_{ps} = %s g P/m^{3}, S_{po} = %s "
        "g P/m^{3}, k_{n} = %s) dawka wynosi ok. %d g/m^{3}. Tabela 1 podaje dla tej dawki "
        "orientacyjne zużycie koagulantu przy górnej granicy przepustowości modeli; dla "
        "konkretnej oczyszczalni obowiązują wartości z dokumentacji projektu."
        % (pl(PIX_SPS), pl(PIX_SPO), pl(PIX_KN), round(PIX_DOSE)))
    rows = []
    for number in sorted(mdt.CATALOGUE):
        m = mdt.Model(number, True)
        kg = PIX_DOSE * m.q_do / 1000
        dm3 = kg / PIX_DENSITY
        rows.append([m.name, pl(m.q_do), pl(round(kg, 2)), pl(round(dm3, 2)),
                     "%d" % round(dm3 * 30)])
    b.caption("Tabela 1. Orientacyjne zużycie koagulantu PIX przy dawce %d g/m^{3}"
              % round(PIX_DOSE))
    b.table([5.0, 3.0, 3.0, 3.0, 3.0],
            ["Model", "Q_{d} [m^{3}/d]", "Q_{PIX} [kg/d]", "Q_{PIX} [dm^{3}/d]",
             "zużycie [dm^{3}/30 d]"], rows)
    b.h(2, "Miejsce dawkowania")
    b.p("Koagulant dawkuje się do komory napowietrzania (w modelach z komorą denitryfikacji – "
        "do komory nitryfikacji), w strefę intensywnego mieszania nad dyfuzorami. Końcówkę "
        "przewodu dozującego mocuje się nad zwierciadłem ścieków, tak aby krople spadały "
        "wprost do mieszanych ścieków, a przewód nie zasysał ścieków i nie zarastał osadem. "
        "Koagulantu nie dawkuje się bezpośrednio do osadnika wtórnego.")
    b.h(2, "Nastawa pompy")
    b.p("Nastawa pompy to liczba skoków na minutę (i długość skoku), przy której pompa podaje "
        "w ciągu doby ilość Q_{PIX}. Ustala się ją następująco:")
    b.ul([
        "z dokumentacji projektu odczytuje się dobową ilość koagulantu i przelicza ją na "
        "objętość w cm^{3}/d,",
        "wydajność jednego skoku V_{s} [cm^{3}] odczytuje się z karty pompy albo mierzy: pompa "
        "zasysa koagulant z cylindra miarowego przez kilka minut, a ubytek dzieli się przez "
        "liczbę skoków,",
        "liczba skoków na dobę: n = Q_{PIX} / V_{s}; liczba skoków na minutę: n podzielone przez "
        "liczbę minut pracy pompy w ciągu doby (1440 przy pracy ciągłej),",
        "nastawę zapisuje się w dzienniku eksploatacji i na naklejce przy pompie.",
    ], numbered=True)
    b.p("Przykład: Q_{PIX} = 1800 cm^{3}/d, V_{s} = 0,5 cm^{3} → n = 3600 skoków/d; przy pracy "
        "ciągłej 3600 / 1440 = 2,5 skoku/min.")
    b.p("Po tygodniu porównuje się ubytek koagulantu w zbiorniku z ilością obliczoną, a po "
        "4–6 tygodniach – wynik badania fosforu ogólnego w ściekach oczyszczonych z wartością "
        "wymaganą. Gdy fosforu jest za dużo, nastawę zwiększa się o 10–20 %; gdy jest go "
        "wyraźnie mniej niż potrzeba – zmniejsza. **Uwaga:** nadmiar koagulantu obniża odczyn "
        "i zasadowość ścieków, może hamować nitryfikację i zabarwia odpływ na rdzawo.")

    b.h(1, "Montaż")
    b.ul([
        "Zbiornik i pompę ustawia się w szafce, obudowie lub pomieszczeniu chronionym przed "
        "mrozem, deszczem i bezpośrednim nasłonecznieniem, na stabilnym podłożu, w wannie "
        "wychwytowej, możliwie blisko oczyszczalni.",
        "Pompę montuje się na wysokości zgodnej z jej instrukcją (zwykle nad zbiornikiem albo "
        "obok niego, z krótkim przewodem ssawnym).",
        "Przewód tłoczny prowadzi się w rurze osłonowej ze spadkiem w stronę oczyszczalni, "
        "poniżej głębokości przemarzania albo w otulinie; do zbiornika oczyszczalni "
        "wprowadza się go szczelnym przepustem.",
        "Pompę zasila się z szafki sterowniczej oczyszczalni tak, aby dawkowała tylko wtedy, "
        "gdy pracuje dmuchawa – koagulant musi trafiać do mieszanych ścieków. Podłączenie "
        "wykonuje elektryk z wymaganymi uprawnieniami.",
        "Przy stacji umieszcza się tablicę z nazwą koagulantu, zasadami bezpieczeństwa "
        "i numerami alarmowymi.",
    ])

    b.h(1, "Rozruch stacji")
    b.p("Dawkowanie koagulantu rozpoczyna się po wpracowaniu się osadu czynnego, tj. zwykle "
        "4–8 tygodni po rozruchu oczyszczalni.")
    b.ul([
        "szczelność przewodów i pracę pompy sprawdza się najpierw na czystej wodzie,",
        "zbiornik napełnia się koagulantem (rozdział 7), zakłada lancę ssawną i odpowietrza "
        "głowicę pompy według jej instrukcji,",
        "ustawia się nastawę pompy (punkt 3.3) i sprawdza, czy koagulant wypływa z końcówki "
        "dozującej,",
        "datę rozruchu, nastawę i poziom koagulantu w zbiorniku wpisuje się do dziennika "
        "eksploatacji.",
    ], numbered=True)

    b.h(1, "Obsługa")
    b.caption("Tabela 2. Kontrole stacji dawkowania")
    b.table([3.6, 13.4], ["Kiedy", "Czynność"], [
        ["codziennie", "praca pompy (kontrolka, skoki membrany); brak wycieków"],
        ["co tydzień", "poziom koagulantu w zbiorniku (wpis do dziennika); stan przewodu "
                       "i końcówki dozującej; wanna wychwytowa sucha"],
        ["co miesiąc", "czyszczenie sitka zaworu stopowego i końcówki dozującej z osadów "
                       "żelaza; sprawdzenie zaworów pompy"],
        ["co 3 miesiące", "badanie fosforu ogólnego w ściekach oczyszczonych; korekta nastawy"],
        ["raz w roku", "wymiana membrany i zaworów pompy według instrukcji jej producenta"],
    ], align=["l", "l"])
    b.ul([
        "Koagulant uzupełnia się, zanim jego poziom spadnie poniżej ok. 10 % pojemności "
        "zbiornika; pompa nie może pracować na sucho – zapowietrzona głowica przestaje dawkować.",
        "Strącanie fosforu zwiększa ilość osadu (ok. 6,8 kg suchej masy osadu na 1 kg "
        "usuniętego fosforu) – osad trzeba wywozić częściej niż bez dawkowania; częstotliwość "
        "sprawdza się próbą osadu według instrukcji oczyszczalni.",
        "Przerwy w dawkowaniu i zmiany nastawy wpisuje się do dziennika eksploatacji.",
    ])

    b.h(1, "Bezpieczne postępowanie z koagulantem")
    b.p("PIX jest kwaśną cieczą: drażni skórę, może trwale uszkodzić oczy i niszczy metale. "
        "Przed pracą z nim należy przeczytać kartę charakterystyki dostawcy i stosować się do "
        "niej. **Uwaga:**")
    b.ul([
        "przy przelewaniu koagulantu, obsłudze pompy i czyszczeniu przewodów używa się okularów "
        "lub osłony twarzy, rękawic kwasoodpornych i fartucha,",
        "koagulant przelewa się pompką ręczną lub przez lejek – nigdy nie zasysa się go ustami,",
        "koagulant przechowuje się w oryginalnych, oznakowanych pojemnikach, w wannie "
        "wychwytowej, z dala od zasad, wybielaczy i środków z chlorem (po zmieszaniu z nimi "
        "wydziela się chlor) oraz z dala od żywności i wody pitnej; dostęp mają tylko osoby "
        "przeszkolone,",
        "koagulantu nie miesza się z innymi chemikaliami,",
        "wyciek zbiera się piaskiem lub innym sorbentem i neutralizuje wapnem lub sodą; małe "
        "ilości można spłukać wodą do komory napowietrzania oczyszczalni – nie do gruntu, rowu "
        "ani kanalizacji deszczowej,",
        "puste pojemniki zwraca się dostawcy albo przekazuje jako odpad zgodnie z kartą "
        "charakterystyki; nie wolno ich używać do innych celów.",
    ])
    b.h(2, "Pierwsza pomoc")
    b.ul([
        "oczy: natychmiast płukać dużą ilością wody, co najmniej 15 minut, przy odchylonych "
        "powiekach, i zgłosić się do okulisty,",
        "skóra: zdjąć zanieczyszczoną odzież, spłukać skórę dużą ilością wody,",
        "połknięcie: wypłukać usta wodą, nie wywoływać wymiotów, wezwać lekarza i pokazać mu "
        "kartę charakterystyki.",
    ])
    b.p("Pozostałe zasady bezpieczeństwa – w szczególności zakaz wchodzenia do zbiorników "
        "i zasady pracy przy urządzeniach elektrycznych – podaje instrukcja oczyszczalni.")

    b.h(1, "Dane techniczne")
    b.caption("Tabela 3. Dane techniczne stacji dawkowania")
    b.table([7.0, 10.0], ["Parametr", "Wartość"], [
        ["Koagulant", "PIX – wodny roztwór siarczanu żelaza(III); zawartość żelaza przyjęta "
                      "w obliczeniach 12 %"],
        ["Dawka koagulantu", "według dokumentacji projektu; przy danych domyślnych programu "
                             "ok. %d g/m^{3}" % round(PIX_DOSE)],
        ["Miejsce dawkowania", "komora napowietrzania, w modelach DN komora nitryfikacji"],
        ["Pompa dozująca", "membranowa, z regulacją liczby i długości skoku"],
        ["Zbiornik koagulantu", "z PE, w wannie wychwytowej; pojemność dobrana tak, aby jedno "
                                "napełnienie wystarczało na co najmniej miesiąc"],
        ["Sterowanie", "z szafki sterowniczej oczyszczalni, dawkowanie w czasie pracy "
                       "dmuchawy"],
    ], align=["l", "l"])
    return (b, "Instrukcja montażu, rozruchu i eksploatacji stacji dawkowania koagulantu PIX",
            "Instrukcja – stacja dawkowania koagulantu PIX")


def instruction(key):
    return pix_instruction() if key == PIX else model_instruction(key)


# --- Building ------------------------------------------------------------------------------------


def write_sources(html_dir, fodt_dir):
    """Writes every page and every flat ODF source; returns [(template name, source path)]."""
    html_dir.mkdir(parents=True, exist_ok=True)
    fodt_dir.mkdir(parents=True, exist_ok=True)
    sources = []
    for key in keys():
        page, template = FILES[key]
        blocks, title, header = instruction(key)
        (html_dir / (page + ".htm")).write_text(render_html(blocks, title), encoding="utf-8")
        path = fodt_dir / (template + ".fodt")
        path.write_text(document_xml(blocks, title, header), encoding="utf-8")
        sources.append((template, path))
    return sources


def build(out_dir, work):
    """Writes out_dir/html/*.htm and out_dir/Dot/*.dot, using the scratch folder work."""
    src_dir = work / "src"
    dot_dir = work / "dot"
    dot_dir.mkdir(parents=True)
    sources = write_sources(out_dir / HTML_DIR, src_dir)
    profile = mdt.make_profile(work)
    listing = work / "list.txt"
    log = work / "log.txt"
    listing.write_text("".join("%s\n%s\n" % (path, dot_dir / (name + ".dot"))
                               for name, path in sources), encoding="utf-8")
    mdt.run_soffice(profile, ['macro:///Standard.Module1.ConvertList("%s","%s")'
                              % (listing, log)])
    status = log.read_text(encoding="utf-8").strip() if log.exists() else "no log"
    if status != "ok":
        raise SystemExit("conversion macro: %s" % status)
    target = out_dir / DOT_DIR
    target.mkdir(parents=True, exist_ok=True)
    written = []
    for name, _path in sources:
        dot = dot_dir / (name + ".dot")
        if not dot.exists():
            raise SystemExit("LibreOffice wrote no %s" % dot.name)
        shutil.copyfile(dot, target / dot.name)
        written.append(target / dot.name)
    written += [out_dir / HTML_DIR / (FILES[k][0] + ".htm") for k in keys()]
    return written


def reload_check(out_dir, work):
    """Opens every template again as plain text: it must hold its title and every chapter."""
    back = work / "back"
    back.mkdir()
    dots = [out_dir / DOT_DIR / (FILES[k][1] + ".dot") for k in keys()]
    mdt.run_soffice(work / "profile-check",
                    ["--convert-to", "txt:Text (encoded):UTF8", "--outdir", str(back)]
                    + [str(p) for p in dots])
    problems = []
    for key in keys():
        template = FILES[key][1]
        path = back / (template + ".txt")
        if not path.exists():
            problems.append("%s: LibreOffice could not open it" % template)
            continue
        text = path.read_text(encoding="utf-8-sig")
        blocks, _title, _header = instruction(key)
        wanted = [item[2] for item in blocks.items if item[0] == "h"]
        name = "stacji dawkowania" if key == PIX else mdt.CATALOGUE[key][0]
        missing = [w for w in [name] + wanted if w not in text]
        if missing:
            problems.append("%s: the text lacks %s" % (template, missing))
        if "Spis treści zostanie uaktualniony" in text:
            problems.append("%s: the table of contents was not updated" % template)
    return problems


def check(out_dir, written):
    problems = []
    with tempfile.TemporaryDirectory(prefix="instructions-") as tmp:
        work = pathlib.Path(tmp)
        second = work / "second"
        second.mkdir()
        again = build(second / "out", second)
        for first, other in zip(written, again):
            if first.name != other.name or not filecmp.cmp(first, other, shallow=False):
                problems.append("%s: a second build gives other bytes" % first.name)
        problems += reload_check(out_dir, work)
    for path in written:
        print("%-40s %7d bytes" % (path.name, path.stat().st_size))
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    print("check passed: %d pages and %d templates, every chapter in every template, second "
          "build byte-identical" % (len(keys()), len(keys())))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="build twice, compare the bytes and read every template back")
    parser.add_argument("--out", type=pathlib.Path, default=TARGET,
                        help="output folder (gets html/ and Dot/)")
    parser.add_argument("--sources", type=pathlib.Path,
                        help="only write the pages and the flat ODF sources into this folder")
    args = parser.parse_args()
    if args.sources:
        for name, path in write_sources(args.sources / HTML_DIR, args.sources / "fodt"):
            print(path)
        return 0
    if not pathlib.Path(mdt.SOFFICE).exists():
        raise SystemExit("LibreOffice is missing (%s); install libreoffice-writer" % mdt.SOFFICE)
    start = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="instructions-") as tmp:
        written = build(args.out, pathlib.Path(tmp))
    print("%d pages and %d templates in %s (%.1f s)"
          % (len(keys()), len(keys()), args.out, time.monotonic() - start))
    if args.check:
        return check(args.out, written)
    return 0


if __name__ == "__main__":
    sys.exit(main())
