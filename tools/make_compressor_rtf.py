#!/usr/bin/env python3
"""Builds the blower selection sheets shown under "Dobór wydajności sprężarki".

    python3 tools/make_compressor_rtf.py            # writes all sheets
    python3 tools/make_compressor_rtf.py --markup   # prints the markup of every sheet instead

The sheets go to "resources/Zasoby/4 Technologia oczyszczania/Sprezarka"; the program picks the
sheet of the chosen model by its file name (KV-3 shares Kv2.rtf, KV-50 DN and KV-80 DN the sheets
of KV-50 and KV-80).

    python3 tools/make_compressor_rtf.py --out DIR  # writes them into DIR (for comparing)

Each sheet computes the air demand the way the program's steps do, at the upper end of the
model's flow range with the program's start values (the figures of the model catalogue: flows,
active volume of the aeration chamber, diffuser depth), and describes the blower of the model.
The blowers, their diffusers and K come from src/calc/blower_sheets.def, the table the program
checks its computed air demand against. The sheets are written in the light markup of
make_help_rtf.py and converted by it to ANSI RTF (code page 1250). The script checks that every
blower covers the air demand with a 10-50 % reserve and that the blower power matches the
catalogue; the output is the same byte for byte on every run.
"""

import ast
import math
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_help_rtf  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
TARGET = ROOT / "resources" / "Zasoby" / "4 Technologia oczyszczania" / "Sprezarka"
TABLE = ROOT / "src" / "calc" / "blower_sheets.def"

# --- Design assumptions: the program's start values ------------------------------------------------

S_RAW = 400.0  # g/m3 BOD5 of raw sewage, the start concentration of the pollutant page
K_STEP = 2.2  # k of the unit oxygenation capacity step
NH = 1.3  # Nh of the unit oxygenation capacity step
Z = 3.5  # kg s.m./m3, Z of the sludge load step
K_COARSE = 3.5  # g O2/(m3·m), medium-bubble aeration, the aeration chamber's start value of K
# The reactor of the DN plants: BOD5 after the primary settler (0.8 of the raw), in the effluent
# (the start value of SeBZT5), the excess sludge per kg BOD5 removed and the sludge age the
# designer reads from the ATV-A 131 tables, the nitrogen start constants (g N/m3).
SB_FACTOR = 0.8
SE_BOD = 30.0
DELTA_XI = 0.8
SLUDGE_AGE = 12.0
SN_OG, SN_NORG, SN_NH4, SN_NO3 = 100.0, 3.5, 6.0, 20.5
DP_DIFFUSER = 2.5  # kPa, membrane of the diffuser

# --- Plants (model catalogue) ---------------------------------------------------------------------
# Inhabitants, flows, Vktcz, H and the blower entry as in src/selection/catalogue.cpp.


class Plant:
    def __init__(self, number, name, pe, q, vk, h, blowers, dn=False, airlifts=0):
        self.number = number
        self.name = name
        self.pe = pe  # (from, to) inhabitants
        self.q = q  # (from, to) m3/d
        self.vk = vk  # m3, active volume of the aeration chamber
        self.h = h  # m, diffuser depth
        self.blowers = blowers  # catalogue entry: number / total kW
        self.dn = dn
        self.airlifts = airlifts
        self.hours = 24  # h/d of aeration, from the table


PLANTS = {
    p.name: p
    for p in [
        Plant(1, "KV-1", (3, 7), (0.4, 1.0), 1.1, 1.18, "1/0.04", airlifts=2),
        Plant(2, "KV-2", (8, 12), (1.2, 1.8), 1.1, 1.18, "1/0.05", airlifts=2),
        Plant(3, "KV-3", (15, 20), (1.2, 3.0), 1.9, 1.88, "1/0.10", airlifts=2),
        Plant(4, "KV-4", (25, 30), (3.5, 5.0), 3.1, 1.88, "1/0.16", airlifts=1),
        Plant(5, "KV-50", (40, 60), (6.0, 9.0), 7.0, 1.8, "2/0.32", airlifts=1),
        Plant(6, "KV-50 DN", (40, 60), (6.0, 9.0), 7.0, 1.8, "1/0.75", dn=True),
        Plant(7, "KV-80", (60, 90), (9.0, 13.0), 12.0, 1.8, "2/0.44", airlifts=1),
        Plant(8, "KV-80 DN", (60, 90), (9.0, 13.0), 7.0, 1.8, "1/0.75", dn=True),
        Plant(9, "KV-100", (90, 130), (13.0, 19.0), 17.0, 1.8, "1/0.75"),
        Plant(10, "KV-110 DN", (90, 120), (14.0, 18.0), 12.0, 1.8, "1/0.75", dn=True),
        Plant(11, "KV-160 DN", (120, 170), (18.0, 26.0), 12.0, 1.8, "1/1.10", dn=True),
        Plant(12, "KV-150", (130, 160), (19.0, 24.0), 22.0, 1.8, "1/1.10"),
        Plant(13, "KV-200 DN", (170, 210), (26.0, 32.0), 17.0, 1.8, "1/1.10", dn=True),
    ]
}

# --- Blowers --------------------------------------------------------------------------------------

LINEAR, SIDE_CHANNEL, ROOTS = "linear", "side", "roots"


class Blower:
    def __init__(self, key, kind, flow, power, draw, pmax, noise, mass, protection, name):
        self.key = key
        self.kind = kind
        self.name = name
        self.flow = flow  # l/min of one unit at the working pressure
        self.power = power  # W, rated power of one unit
        self.draw = draw  # W drawn at the working point
        self.pmax = pmax  # kPa, highest allowed pressure
        self.supply = MONO if kind == LINEAR else (MONO + " lub " + THREE if power < 1000 else THREE)
        self.noise = noise  # dB(A) at 1 m
        self.mass = mass  # kg of one unit
        self.protection = protection
        self.count = 1

    def total_flow(self):
        return self.flow * self.count / 1000 * 60  # m3/h


MONO = "230 V / 50 Hz, jednofazowe"
THREE = "400 V / 50 Hz, trójfazowe"


def read_table(path=TABLE):
    """The BLOWER and PLANT entries of the program's table: blower types by key, and per model
    number (blower key, count, diffusers, K, hours of aeration)."""
    types, plants = {}, {}
    for line in path.read_text(encoding="utf-8").splitlines():
        m = re.match(r"(BLOWER|PLANT)\((.*)\)\s*$", line)
        if not m:
            continue
        args = ast.literal_eval("(" + m.group(2) + ",)")
        if m.group(1) == "BLOWER":
            types[args[0]] = args
        else:
            plants[args[0]] = args[1:]
    return types, plants


def plant_blowers():
    """Plant name -> its Blower (with the count of the table), hours and K set on the plant."""
    types, table = read_table()
    out = {}
    for plant in PLANTS.values():
        key, count, diffusers, k, hours = table[plant.number]
        blower = Blower(*types[key])
        blower.count = count
        plant.diffusers = diffusers
        plant.K = k
        plant.hours = hours
        out[plant.name] = blower
    return out


BLOWERS = plant_blowers()

# Sheet file -> plants it serves.
SHEETS = [
    ("Kv1.rtf", ["KV-1"]),
    ("Kv2.rtf", ["KV-2", "KV-3"]),
    ("Kv4.rtf", ["KV-4"]),
    ("Kv-50.rtf", ["KV-50", "KV-50 DN"]),
    ("Kv-80.rtf", ["KV-80", "KV-80 DN"]),
    ("Kv-100.rtf", ["KV-100"]),
    ("Kv-110.rtf", ["KV-110 DN"]),
    ("Kv-160.rtf", ["KV-160 DN"]),
    ("Kv-150.rtf", ["KV-150"]),
    ("Kv-200.rtf", ["KV-200 DN"]),
]
SHEETS = [(name, [(plant, plant) for plant in plants]) for name, plants in SHEETS]

# --- Calculation ----------------------------------------------------------------------------------


def pipe_loss(plant):
    return 0.5 if plant.q[1] <= 5 else 1.0  # kPa, short hoses of the small plants


def size(plant, k=None):
    """Air demand of a plant at the top of its flow range, computed as the program's steps do
    with their start values: a dict of the quantities on the sheet."""
    k = plant.K if k is None else k
    q = plant.q[1]
    r = {"q": q}
    if plant.dn:
        # Nitrogen balance, reactor volumes and the oxygen demand (Eckenfelder) of the reactor.
        sb = SB_FACTOR * S_RAW
        r["Sb"] = sb
        r["Lus"] = q * (sb - SE_BOD) / 1000
        r["dX"] = DELTA_XI * r["Lus"]
        r["EX"] = SLUDGE_AGE * r["dX"]
        r["SNzw"] = 0.04 * (sb - SE_BOD)
        r["SNNITR"] = SN_OG - SN_NH4 - SN_NORG - r["SNzw"]
        r["NN"] = r["SNNITR"] * q / 1000
        r["NO3"] = SN_NO3 * q / 1000
        r["O2"] = 1.25 * (0.5 * r["Lus"] + 0.1 * r["EX"] + 4.6 * r["NN"] - 2.3 * r["NO3"])
        r["OC"] = r["O2"] / 24
    else:
        # Sludge load, unit and total oxygenation capacity of the aeration chamber.
        r["L"] = q * S_RAW / 1000
        r["A"] = r["L"] / (plant.vk * Z)
        r["OCh"] = K_STEP * r["A"] * Z * NH / 24
        r["OC"] = r["OCh"] * plant.vk
    r["Qp"] = 1000 * r["OC"] / (k * plant.h)
    r["t"] = plant.hours
    r["Qt"] = r["Qp"] * 24 / plant.hours  # while the blower runs
    r["p"] = math.ceil(9.81 * plant.h + DP_DIFFUSER + pipe_loss(plant))
    return r


def check(plant, blower, r):
    reserve = blower.total_flow() / r["Qt"] - 1
    if not 0.1 <= reserve <= 0.5:
        raise ValueError("%s: reserve %.0f %% outside 10-50 %%" % (plant.name, reserve * 100))
    coarse = size(plant, K_COARSE)
    if blower.total_flow() >= coarse["Qt"]:
        raise ValueError("%s: the blower would cover medium-bubble aeration too" % plant.name)
    count, kw = plant.blowers.split("/")
    if int(count) != blower.count or round(blower.power * blower.count / 1000, 2) != float(kw):
        raise ValueError("%s: blower does not match the catalogue entry %s" % (plant.name, plant.blowers))
    if r["p"] >= blower.pmax:
        raise ValueError("%s: working pressure above the blower's limit" % plant.name)
    return reserve


# --- Text -----------------------------------------------------------------------------------------


def num(x, digits=2):
    """A number with a decimal comma."""
    return ("%.*f" % (digits, x)).replace(".", ",")


def span(pair, digits=1):
    a, b = pair
    return "%s–%s" % (num(a, digits) if digits else a, num(b, digits) if digits else b)


def watts(w):
    if w < 500:
        return "%d W" % w
    return "%s kW" % num(w / 1000, 2).rstrip("0").rstrip(",")


def row(*cells):
    return "| " + " | ".join(cells) + " |"


def table(header, rows):
    lines = [row(*header), "|---|"]
    lines += [row(*r) for r in rows]
    return lines


def full(name):
    return "KLAROVIT " + name


def names(entries):
    """"KLAROVIT KV-2 i KV-3"."""
    items = [e[0] for e in entries]
    return full(items[0] if len(items) == 1 else ", ".join(items[:-1]) + " i " + items[-1])


def served(entries):
    """The plants of a sheet with their sizes, for its opening sentence."""
    items = [
        "**%s** (%s mieszkańców, Q_{d} do %s m^{3}/d)"
        % (full(p.name), span(p.pe, 0), num(p.q[1], 1))
        for p in (PLANTS[e[0]] for e in entries)
    ]
    return items[0] if len(items) == 1 else ", ".join(items[:-1]) + " i " + items[-1]


def plant_table(entries):
    plants = [PLANTS[e[0]] for e in entries]
    rows = [
        ["Liczba mieszkańców (RLM)"] + [span(p.pe, 0) for p in plants],
        ["Przepustowość Q_{d} [m^{3}/d]"] + [span(p.q) for p in plants],
        ["Komora denitryfikacji"] + ["tak" if p.dn else "nie" for p in plants],
        ["Objętość czynna komory tlenowej V_{KT,cz} [m^{3}]"] + [num(p.vk, 1) for p in plants],
        ["Głębokość zanurzenia dyfuzorów H [m]"] + [num(p.h, 2) for p in plants],
        ["Dmuchawy wg danych modelu (szt./kW)"] + [p.blowers.replace(".", ",") for p in plants],
    ]
    return table(["Dane"] + [p.name for p in plants], rows)


def method_text(entries):
    """Markup lines of the method: paragraphs and the lists of symbols."""
    plants = [PLANTS[e[0]] for e in entries]
    out = [
        "Zapotrzebowanie powietrza obliczono tak, jak oblicza je program w krokach komory "
        "napowietrzania lub reaktora biologicznego, dla górnej granicy przepustowości "
        "oczyszczalni (średni dobowy dopływ Q_{d,śr}) i z wartościami początkowymi programu: "
        "ścieki surowe BZT_{5} = %d g/m^{3}. Wynik kroku „Obliczenie wymaganej ilości "
        "powietrza” porównuje się z wydajnością dmuchawy podaną niżej; gdy ją przekracza, "
        "program pokazuje ostrzeżenie." % S_RAW,
        "",
    ]
    if any(not p.dn for p in plants):
        out += [
            "**Oczyszczalnia bez komory denitryfikacji** (tlenowa stabilizacja osadu):",
            "- obciążenie osadu A' = Ł_{BZT5} / (V_{KN,cz} · Z), Ł_{BZT5} = Q_{d,śr} · %d / 1000 "
            "[kg/d], Z = %s kg s.m./m^{3}," % (S_RAW, num(Z, 1)),
            "- godzinowa wydajność urządzeń napowietrzających OC_{śr,h} = k · A' · Z · N_{h} / 24 "
            "[kg O_{2}/(m^{3} · h)], k = %s, N_{h} = %s," % (num(K_STEP, 1), num(NH, 1)),
            "- całkowita godzinowa wydajność OC' = OC_{śr,h} · V_{KN,cz} [kg O_{2}/h].",
            "",
        ]
    if any(p.dn for p in plants):
        out += [
            "**Oczyszczalnia z komorą denitryfikacji** – zapotrzebowanie tlenu metodą "
            "Eckenfeldera: O_{2} = 1,25 · (0,5 · Ł_{us} + 0,1 · X + 4,6 · S_{N,NITR} − "
            "2,3 · S_{N-NO3}) [kg O_{2}/d], godzinowe OC' = O_{2} / 24 [kg O_{2}/h]",
            "- Ł_{us} = Q_{d,śr} · (S_{b,BZT5} − S_{e,BZT5}) / 1000 – ładunek BZT_{5} usuwany, "
            "S_{b,BZT5} = %d g/m^{3} (po osadniku wstępnym), S_{e,BZT5} = %d g/m^{3},"
            % (SB_FACTOR * S_RAW, SE_BOD),
            "- X = WO · ΔX – masa osadu w reaktorze [kg s.m.], ΔX = %s · Ł_{us} – przyrost osadu, "
            "wiek osadu WO = %d d," % (num(DELTA_XI, 1), SLUDGE_AGE),
            "- S_{N,NITR} – azot do nitryfikacji: %d − %s − %s g/m^{3} bez azotu wbudowanego "
            "w osad (0,04 · (S_{b,BZT5} − S_{e,BZT5})), jako ładunek [kg N/d],"
            % (SN_OG, num(SN_NH4, 1), num(SN_NORG, 1)),
            "- S_{N-NO3} = %s g/m^{3} – azot azotanowy, jako ładunek [kg N/d]." % num(SN_NO3, 1),
            "",
        ]
    ks = sorted({p.K for p in plants})
    diffusers = sorted({p.diffusers for p in plants})
    out += [
        "**Wymagana ilość powietrza** doprowadzana do dyfuzorów na głębokości H: "
        "Q_{p} = 1000 · OC' / (K · H) [m^{3}/h]. Oczyszczalnia ma dyfuzory %s; dla nich "
        "przyjęto K = %s g O_{2}/(m^{3} · m) – ilość tlenu przekazywana ściekom z 1 m^{3} "
        "powietrza na 1 m zanurzenia (typowo 10–14 dla dyfuzorów drobnopęcherzykowych, "
        "3,5–7 dla średnio- i grubopęcherzykowych). Przy K = %s (napowietrzanie "
        "średniopęcherzykowe, wartość początkowa kroku komory napowietrzania) powietrza trzeba "
        "ok. %s raza więcej, niż daje dobrana dmuchawa."
        % (", ".join(diffusers), "; ".join(num(k, 1) for k in ks), num(K_COARSE, 1),
           num(ks[0] / K_COARSE, 1)),
        "",
        "**Ciśnienie robocze** dmuchawy: p = 9,81 · H + Δp_{d} + Δp_{i} [kPa] – słup wody nad "
        "dyfuzorami, opór membran dyfuzorów Δp_{d} ≈ %s kPa oraz przewodów i zaworów "
        "Δp_{i} ≈ 0,5–1,0 kPa, zaokrąglone w górę." % num(DP_DIFFUSER, 1),
        "",
    ]
    return out


def results_table(entries):
    plants = [PLANTS[e[0]] for e in entries]
    rs = [size(p) for p in plants]
    coarse = [size(p, K_COARSE) for p in plants]
    dn = any(p.dn for p in plants)
    plain = any(not p.dn for p in plants)

    def line(label, key, digits, which=None):
        return [label] + [
            num(r[key], digits) if which is None or p.dn == which else "–"
            for p, r in zip(plants, rs)
        ]

    rows = [line("Q_{d,śr} [m^{3}/d]", "q", 1)]
    if plain:
        rows += [
            line("Ł_{BZT5} [kg/d]", "L", 2, False),
            line("A' [kg O_{2}/(kg s.m. · d)]", "A", 3, False),
            line("OC_{śr,h} [kg O_{2}/(m^{3} · h)]", "OCh", 4, False),
        ]
    if dn:
        rows += [
            line("Ł_{us} [kg BZT_{5}/d]", "Lus", 2, True),
            line("X [kg s.m.]", "EX", 1, True),
            line("S_{N,NITR} [kg N/d]", "NN", 3, True),
            line("S_{N-NO3} [kg N/d]", "NO3", 3, True),
            line("O_{2} [kg O_{2}/d]", "O2", 2, True),
        ]
    rows += [
        line("OC' [kg O_{2}/h]", "OC", 3),
        ["Dyfuzory"] + [p.diffusers for p in plants],
        ["K [g O_{2}/(m^{3} · m)]"] + [num(p.K, 1) for p in plants],
        ["H [m]"] + [num(p.h, 2) for p in plants],
        ["**Q_{p} [m^{3}/h]**"] + ["**%s**" % num(r["Qp"], 2) for r in rs],
        ["Czas pracy dmuchawy t_{N} [h/d]"] + ["%d" % r["t"] for r in rs],
        ["Q_{p} w czasie pracy dmuchawy [m^{3}/h]"] + [num(r["Qt"], 2) for r in rs],
        ["Q_{p} przy K = %s [m^{3}/h]" % num(K_COARSE, 1)] + [num(r["Qt"], 2) for r in coarse],
        ["Ciśnienie robocze p [kPa]"] + ["%d" % r["p"] for r in rs],
    ]
    return table(["Wielkość"] + [p.name for p in plants], rows)


KIND_TEXT = {
    LINEAR: "Dmuchawa membranowa liniowa (z napędem elektromagnetycznym): dwie membrany poruszane "
    "drganiami magnesu, bez łożysk i bez smarowania, cicha i energooszczędna, przystosowana do "
    "pracy ciągłej na zewnątrz w obudowie chroniącej przed deszczem.",
    SIDE_CHANNEL: "Dmuchawa boczno-kanałowa (z kanałem bocznym), dwustopniowa: bezstykowy wirnik na "
    "wale silnika, bez smarowania, powietrze wolne od oleju; z filtrem na ssaniu, tłumikami "
    "na ssaniu i tłoczeniu oraz zaworem bezpieczeństwa.",
    ROOTS: "Dmuchawa krzywkowa (typu Roots): dwa wirniki trójzębne, napęd pasowy, przekładnia i "
    "łożyska smarowane olejem poza komorą sprężania – powietrze wolne od oleju; obudowa "
    "dźwiękochłonna z wentylatorem, filtr-tłumik na ssaniu, tłumik na tłoczeniu, zawór "
    "bezpieczeństwa, zawór zwrotny i manometr.",
}


def duty(plant):
    if plant.hours >= 24:
        return "ciągła (24 h/d)"
    on = round(60 * plant.hours / 24)
    return "przerywana, zegar: %d min pracy / %d min postoju (%d h/d)" % (on, 60 - on, plant.hours)


def blower_table(entries):
    plants = [PLANTS[e[0]] for e in entries]
    blowers = [BLOWERS[e[1]] for e in entries]
    reserves = [check(p, b, size(p)) for p, b in zip(plants, blowers)]

    def each(f):
        return [f(p, b) for p, b in zip(plants, blowers)]

    def count(b):
        return "" if b.count == 1 else "%d × " % b.count

    rows = [
        ["Typ"] + each(lambda p, b: count(b) + b.name),
        ["Wydajność nominalna (przy ciśnieniu roboczym)"]
        + each(
            lambda p, b: "%s%d l/min = %s%s m^{3}/h"
            % (count(b), b.flow, count(b), num(b.flow * 60 / 1000, 1))
            + ("" if b.count == 1 else "; razem %s m^{3}/h" % num(b.total_flow(), 1))
        ),
        ["Dyfuzory"] + each(lambda p, b: "%s, K = %s g O_{2}/(m^{3} · m)" % (p.diffusers, num(p.K, 1))),
        ["Ciśnienie robocze (przeciwciśnienie)"]
        + each(lambda p, b: "%d kPa = %d mbar" % (size(p)["p"], size(p)["p"] * 10)),
        ["Ciśnienie maksymalne"] + each(lambda p, b: "%d kPa = %d mbar" % (b.pmax, b.pmax * 10)),
        ["Moc elektryczna"]
        + each(
            lambda p, b: count(b)
            + watts(b.power)
            + ("" if b.draw == b.power else " (pobór w punkcie pracy ok. %s)" % watts(b.draw))
        ),
        ["Zasilanie"] + each(lambda p, b: b.supply),
        ["Poziom hałasu (1 m)"] + each(lambda p, b: "%d dB(A)" % b.noise),
        ["Masa"] + each(lambda p, b: count(b) + num(b.mass, 1) + " kg"),
        ["Stopień ochrony"] + each(lambda p, b: b.protection),
        ["Praca"] + each(lambda p, b: duty(p)),
        ["Zużycie energii przez dmuchawę"]
        + each(lambda p, b: "%s kWh/d" % num(b.draw * b.count * p.hours / 1000, 2)),
        ["**Rezerwa wydajności**"]
        + ["**%d %%**" % round(100 * r) for r in reserves],
    ]
    return table(["Dane techniczne"] + [p.name for p in plants], rows)


def choice_text(entries):
    out = []
    for plant_name, key in entries:
        plant, blower = PLANTS[plant_name], BLOWERS[key]
        r = size(plant)
        reserve = blower.total_flow() / r["Qt"] - 1
        if blower.count == 1:
            what = "%s, wydajność" % blower.name
        else:
            what = "dwie dmuchawy pracujące równolegle na wspólny kolektor – %s, razem" % blower.name
        if plant.hours < 24:
            need = "%s m^{3}/h w czasie pracy %d h/d (średnio w ciągu doby %s m^{3}/h)" % (
                num(r["Qt"], 2), plant.hours, num(r["Qp"], 2))
        else:
            need = "%s m^{3}/h" % num(r["Qp"], 2)
        out.append(
            "**%s:** %s %s m^{3}/h powietrza przy %d kPa (dyfuzory %s, K = %s "
            "g O_{2}/(m^{3} · m)) wobec wymaganych %s; rezerwa %d %%."
            % (full(plant.name), what, num(blower.total_flow(), 1), r["p"], plant.diffusers,
               num(plant.K, 1), need, round(100 * reserve))
        )
    return out


def only(entries, test):
    """"KLAROVIT KV-80 – " when a remark holds for some of the sheet's plants only, else ""."""
    hits = [e[0] for e in entries if test(PLANTS[e[0]], BLOWERS[e[1]])]
    if len(hits) == len(entries):
        return ""
    return " i ".join(full(h) for h in hits) + " – "


def operation(entries):
    plants = [PLANTS[e[0]] for e in entries]
    blowers = [BLOWERS[e[1]] for e in entries]
    out = []
    if any(p.hours >= 24 for p in plants):
        out.append(
            only(entries, lambda p, b: p.hours >= 24)
            + "praca ciągła: dmuchawa pracuje przez całą dobę, także przy małym dopływie ścieków – "
            "osad czynny musi być stale natleniany i utrzymywany w zawieszeniu."
        )
    for p in plants:
        if p.hours < 24:
            on = round(60 * p.hours / 24)
            out.append(
                "%s – praca przerywana sterowana zegarem (sterownikiem) w cyklach godzinnych: "
                "%d min napowietrzania i %d min postoju, razem %d h/d; w czasie postoju zachodzi "
                "denitryfikacja. Czas pracy ustawiono dla Q_{d,max}: przy mniejszym dopływie "
                "można go skrócić, a gdy pod koniec napowietrzania stężenie tlenu w komorze jest "
                "niższe niż 1,5 mg/l – wydłużyć. Przerwa nie powinna przekraczać 30 min, aby w komorze "
                "nie powstały warunki beztlenowe (zagniwanie osadu)." % (full(p.name), on, 60 - on, p.hours)
            )
    if any(p.airlifts for p in plants):
        out.append(
            only(entries, lambda p, b: p.airlifts > 0)
            + "pompy mamutowe (powietrzne) recyrkulacji osadu zasilane są z tej samej dmuchawy "
            "przez zawory regulacyjne; ich pobór powietrza mieści się w rezerwie wydajności – "
            "zawory ustawia się tak, aby ciśnienie przed dyfuzorami nie spadło."
        )
    if any(b.count == 2 for b in blowers):
        out.append(
            only(entries, lambda p, b: b.count == 2)
            + "dwie dmuchawy pracują równolegle, każda z własnym zaworem zwrotnym; przy awarii "
            "jednej druga zapewnia ok. połowy powietrza, co podtrzymuje pracę osadu czynnego "
            "do czasu naprawy."
        )
    if any(b.kind == LINEAR for b in blowers):
        out.append(
            only(entries, lambda p, b: b.kind == LINEAR)
            + "słabsze lub nierównomierne bąblowanie na powierzchni komory tlenowej oznacza "
            "zużycie membran dmuchawy, zabrudzony filtr albo zarastanie dyfuzorów."
        )
    if any(b.kind != LINEAR for b in blowers):
        out.append(
            only(entries, lambda p, b: b.kind != LINEAR)
            + "wzrost ciśnienia na manometrze o więcej niż 3–4 kPa względem wartości po "
            "uruchomieniu oznacza zarastanie dyfuzorów – należy je oczyścić lub wymienić membrany."
        )
    return [capital(item) for item in out]


def capital(text):
    return text[0].upper() + text[1:]


def installation(entries):
    kinds = {BLOWERS[e[1]].kind for e in entries}
    out = [
        "Dmuchawę ustawia się w wentylowanej obudowie lub szafce nad terenem, osłoniętej przed "
        "deszczem, śniegiem i bezpośrednim słońcem, z otworami wentylacyjnymi nie mniejszymi "
        "niż przekrój wlotu; nie wolno jej zamykać w szczelnej studzience ani w zbiorniku "
        "oczyszczalni (wilgoć i gazy kanałowe). Temperatura otoczenia: od −10 do +40 °C.",
        "Powietrze zasysane jest przez filtr; obudowa musi mieć wlot czystego powietrza, z dala "
        "od wylotu wentylacji kanalizacji.",
        "Na przewodzie tłocznym montuje się **zawór zwrotny** – po zatrzymaniu dmuchawy (przerwa "
        "w zasilaniu, postój wg zegara) ścieki nie mogą cofnąć się przewodem do dmuchawy. "
        "Dmuchawę najlepiej ustawić powyżej najwyższego poziomu ścieków w zbiorniku.",
        "Dmuchawę łączy się z instalacją odcinkiem elastycznego węża, aby drgania nie "
        "przenosiły się na rury; przewód prowadzi się ze spadkiem w stronę zbiornika.",
    ]
    if kinds & {SIDE_CHANNEL, ROOTS}:
        out.append(
            only(entries, lambda p, b: b.kind != LINEAR) +
            "powietrze na wylocie ma temperaturę do ok. 60–70 °C: pierwszy odcinek przewodu "
            "tłocznego (ok. 1 m) wykonuje się ze stali lub z węża odpornego na temperaturę. "
            "Zawór bezpieczeństwa ustawia się na ciśnienie nieco niższe od maksymalnego "
            "ciśnienia dmuchawy; na kolektorze montuje się manometr."
        )
    motor = ""
    if kinds & {SIDE_CHANNEL, ROOTS}:
        motor = " Silnik dmuchawy %s zabezpiecza się wyłącznikiem silnikowym." % (
            "boczno-kanałowej" if SIDE_CHANNEL in kinds else "krzywkowej")
    out.append(
        "Zasilanie z osobnego obwodu z wyłącznikiem różnicowoprądowym 30 mA; w szafce "
        "sterowniczej zaleca się sygnalizację awarii dmuchawy (zanik ciśnienia)." + motor
    )
    return [capital(item) for item in out]


def maintenance(entries):
    kinds = {BLOWERS[e[1]].kind for e in entries}
    out = [
        "Filtr powietrza sprawdza się co miesiąc i czyści co 3 miesiące (częściej przy dużym "
        "zapyleniu); zabrudzony filtr zmniejsza wydajność i przegrzewa dmuchawę."
    ]
    if LINEAR in kinds:
        out.append(
            "Membrany i zawory dmuchawy membranowej wymienia się co 2–3 lata pracy ciągłej "
            "(zestaw naprawczy) lub wcześniej, gdy wydajność wyraźnie spadnie. Dmuchawy nie "
            "wolno uruchamiać przy zamkniętym wylocie."
        )
    if SIDE_CHANNEL in kinds:
        out.append(
            "Dmuchawa boczno-kanałowa nie wymaga smarowania; łożyska silnika wymienia się po "
            "ok. 20 000 h pracy lub przy wzroście hałasu."
        )
    if ROOTS in kinds:
        out.append(
            "W dmuchawie krzywkowej co miesiąc sprawdza się poziom oleju, a olej wymienia co "
            "ok. 4000 h pracy; co 3 miesiące kontroluje się napięcie i stan pasków klinowych."
        )
    out.append(
        "Zawór zwrotny sprawdza się przy każdym przeglądzie oczyszczalni, co najmniej raz "
        "w roku."
    )
    return out


def sheet(entries):
    lines = [
        "# Dobór sprężarki (dmuchawy) dla oczyszczalni %s" % names(entries),
        "",
        "Karta dotyczy oczyszczalni %s. Zawiera obliczenie zapotrzebowania powietrza do "
        "napowietrzania komory tlenowej, dane dobranej dmuchawy oraz zalecenia montażu i obsługi."
        % served(entries),
        "",
        "## Dane oczyszczalni",
        "",
    ]
    lines += plant_table(entries)
    lines += ["", "## Zapotrzebowanie powietrza", ""]
    lines += method_text(entries)
    lines += results_table(entries)
    lines += ["", "## Dobrana dmuchawa", ""]
    for text in choice_text(entries):
        lines += [text, ""]
    kinds = []
    for e in entries:
        kind = BLOWERS[e[1]].kind
        if kind not in kinds:
            kinds.append(kind)
    for kind in kinds:
        lines += [KIND_TEXT[kind], ""]
    lines += blower_table(entries)
    for title, items in (
        ("Praca i sterowanie", operation(entries)),
        ("Zalecenia montażowe", installation(entries)),
        ("Obsługa", maintenance(entries)),
    ):
        lines += ["", "## " + title, ""]
        lines += ["- " + item for item in items]
    return "\n".join(lines) + "\n"


def build(name, entries, target):
    text = sheet(entries)
    rtf = make_help_rtf.convert(text, "Dobór sprężarki: " + names(entries))
    rtf = rtf.replace(r"{\*\generator make_help_rtf.py;}", r"{\*\generator make_compressor_rtf.py;}")
    data = rtf.encode("ascii")  # everything outside ASCII must have been escaped
    (target / name).write_bytes(data)


def main(argv):
    if argv[1:] == ["--markup"]:
        for name, entries in SHEETS:
            print("=" * 20, name)
            print(sheet(entries))
        return
    target = TARGET
    if len(argv) == 3 and argv[1] == "--out":
        target = pathlib.Path(argv[2])
    elif argv[1:]:
        sys.exit(__doc__)
    target.mkdir(parents=True, exist_ok=True)
    for name, entries in SHEETS:
        build(name, entries, target)


if __name__ == "__main__":
    main(sys.argv)
