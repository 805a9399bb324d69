/*
 * Holds the fixed data of the thirteen plant models and copies it into a Catalogue. The
 * Catalogue's arrays are indexed by model number, so row i of each table here becomes entry i + 1
 * there, and entry 0 stays default. makeCatalogue fills the records first and then the design
 * constants with the DN and non-DN model lists. modelDrawingPath and showModelData read the same
 * tables by model number. The data sheet's ten prefixes come from one table, so the labels-only
 * view and the filled view line up line for line.
 */
#include "selection/catalogue.h"

#include "core/numbers.h"

namespace tv {

namespace {

// One catalogue line in the order of its columns: name, user range (od, doo), flow range,
// installed power, energy demand, tank counts, total volume and the three machine texts in
// count/power form.
struct Row {
    const char* nazwa;
    int od, doo;
    double qOd, qDo, moc, energia;
    int jedno, dwu;
    double kubatura;
    const char *mamutowe, *elektryczne, *dmuchawy;
};

// clang-format off
constexpr Row kRows[kModelCount] = {
    {"KLAROVIT KV-1",        3,   7,  0.4,  1.0, 0.06,  1.4, 1, 1,  3.0, "2/0.02", "-",      "1/0.04"},
    {"KLAROVIT KV-2",        8,  12,  1.2,  1.8, 0.1,   2.0, 1, 1,  4.0, "2/0.02", "-",      "1/0.05"},
    {"KLAROVIT KV-3",       15,  20,  1.2,  3.0, 1.02,  2.5, 2, 1,  6.0, "2/0.02", "1/0.90", "1/0.10"},
    {"KLAROVIT KV-4",       25,  30,  3.5,  5.0, 1.37,  3.7, 4, 0,  9.0, "1/0.01", "2/1.20", "1/0.16"},
    {"KLAROVIT KV-50",      40,  60,  6.0,  9.0, 1.51, 10.0, 4, 0, 16.0, "1/0.01", "2/1.20", "2/0.32"},
    {"KLAROVIT KV-50 DN",   40,  60,  6.0,  9.0, 1.51, 10.0, 4, 0, 16.0, "-",      "6/2.40", "1/0.75"},
    {"KLAROVIT KV-80",      60,  90,  9.0, 13.0, 1.61, 13.0, 4, 0, 18.0, "1/0.01", "2/1.20", "2/0.44"},
    {"KLAROVIT KV-80 DN",   60,  90,  9.0, 13.0, 1.61, 13.0, 4, 0, 18.0, "-",      "6/2.40", "1/0.75"},
    {"KLAROVIT KV-100",     90, 130, 13.0, 19.0, 2.85, 18.0, 6, 0, 38.0, "-",      "5/2.10", "1/0.75"},
    {"KLAROVIT KV-110 DN",  90, 120, 14.0, 18.0, 4.45, 28.0, 7, 0, 40.0, "-",      "6/2.40", "1/0.75"},
    {"KLAROVIT KV-160 DN", 120, 170, 18.0, 26.0, 4.8,  42.0, 7, 0, 51.0, "-",      "6/2.40", "1/1.10"},
    {"KLAROVIT KV-150",    130, 160, 19.0, 24.0, 3.2,  21.0, 6, 0, 54.0, "-",      "5/2.10", "1/1.10"},
    {"KLAROVIT KV-200 DN", 170, 210, 26.0, 32.0, 4.8,  50.0, 7, 0, 61.0, "-",      "6/2.40", "1/1.10"},
};

// Row i holds the constants of model i + 1. A V0zo of 0 marks a model with no separate sludge
// tank, which hasSludgeTank relies on.
constexpr TParametryZbiornika kParams[kModelCount] = {
    // Vp   F      Vowtcz Ap     Vktcz H     V0ows V0zo
    {0.85, 1.038, 0.6,  0.502,  1.1, 1.18, 0.45, 0.0},
    {1.05, 1.65,  0.6,  0.502,  1.1, 1.18, 0.95, 0.0},
    {1.05, 1.65,  0.9,  0.502,  1.9, 1.88, 0.95, 0.0},
    {1.05, 1.65,  2.7,  0.754,  3.1, 1.88, 0.95, 0.0},
    {2.5,  3.14,  2.7,  0.754,  7.0, 1.8,  1.5,  0.0},
    {2.5,  3.14,  2.7,  0.754,  7.0, 1.8,  1.5,  2.0},
    {3.5,  4.52,  2.7,  0.754, 12.0, 1.8,  3.5,  0.0},
    {3.5,  4.52,  2.7,  0.754,  7.0, 1.8,  3.5,  4.0},
    {4.0,  4.52,  5.4,  1.508, 17.0, 1.8,  3.0,  4.0},
    {4.0,  4.52,  5.4,  1.508, 12.0, 1.8,  3.0,  4.0},
    {4.0,  4.52,  5.4,  1.508, 12.0, 1.8,  3.0,  7.0},
    {7.0,  7.16,  5.4,  1.508, 22.0, 1.8,  5.0,  7.0},
    {7.0,  7.16,  5.4,  1.508, 17.0, 1.8,  5.0,  7.0},
};

// The drawings' file names drop the spaces of the model names; modelDrawingPath adds the folder
// and the extension.
constexpr const char* kDrawingNames[kModelCount] = {
    "KLAROVITKV-1",   "KLAROVITKV-2",     "KLAROVITKV-3",     "KLAROVITKV-4",   "KLAROVITKV-50",
    "KLAROVITKV-50DN", "KLAROVITKV-80",   "KLAROVITKV-80DN",  "KLAROVITKV-100", "KLAROVITKV-110DN",
    "KLAROVITKV-160DN", "KLAROVITKV-150", "KLAROVITKV-200DN",
};
// clang-format on

const char* const kSheetPrefixes[10] = {
    "Liczba mieszkańców:  ",
    "Przepustowość:  ",
    "Moc zainstalowania:  ",
    "Zapotrzebowanie energii:  ",
    "Ilość zbiorników jednoprzestrzennych:  ",
    "Ilość zbiorników dwuprzestrzennych:  ",
    "Sumaryczna kubatura zbiorników:  ",
    "Ilość pomp mamutowych:  ",
    "Ilość pomp elektrycznych:  ",
    "Ilość dmuchaw:  ",
};

// line must be 0..9. The prefixes are decoded from UTF-8 because they hold Polish letters.
QString prefix(int line) {
    return QString::fromUtf8(kSheetPrefixes[line]);
}

// A count of machines with their power, "2/0.02", as "2 szt. / 0.02 kW"; "-" (none) stays.
QString countAndPower(const QString& text) {
    // Only the first slash splits: "2/0.02" gives left "2" and mid "0.02".
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return text;
    return text.left(slash) + QStringLiteral(" szt. / ") + text.mid(slash + 1) +
           QStringLiteral(" kW");
}

} // namespace

bool hasSludgeTank(int model) {
    // Model numbers start at 1, so model 6 reads kParams[5], whose V0zo of 2.0 gives true, while
    // model 5 has 0.0 and gives false.
    return model >= 1 && model <= kModelCount && kParams[model - 1].V0zo > 0;
}

// Only entries 1..kModelCount are written, and entry 0 keeps its defaults. The names and machine
// texts are plain ASCII, so Latin-1 decoding leaves them unchanged.
void fillCatalogue(Catalogue& catalogue) {
    for (int i = 0; i < kModelCount; ++i) {
        const Row& r = kRows[i];
        TZbiornik& z = catalogue.zbiorniki[static_cast<size_t>(i + 1)];
        z.numer = i + 1;
        z.nazwa = QString::fromLatin1(r.nazwa);
        z.mieszkancyOd = r.od;
        z.mieszkancyDo = r.doo;
        z.przepustowoscOd = r.qOd;
        z.przepustowoscDo = r.qDo;
        z.mocZainstalowana = r.moc;
        z.zapotrzebowanieEnergii = r.energia;
        z.zbiornikiJednoprzestrzenne = r.jedno;
        z.zbiornikiDwuprzestrzenne = r.dwu;
        z.kubaturaZbiornikow = r.kubatura;
        z.pompyMamutowe = QString::fromLatin1(r.mamutowe);
        z.pompyElektryczne = QString::fromLatin1(r.elektryczne);
        z.dmuchawy = QString::fromLatin1(r.dmuchawy);
    }
}

// Both lists are fixed here in the order the selection scans them; models 1..4 are in neither.
void fillModelTables(Catalogue& catalogue) {
    for (int i = 0; i < kModelCount; ++i)
        catalogue.parametry[static_cast<size_t>(i + 1)] = kParams[i];
    catalogue.modeleDN = {6, 8, 10, 11, 13};
    catalogue.modeleBezDN = {5, 7, 9, 12};
}

Catalogue makeCatalogue() {
    Catalogue c;
    fillCatalogue(c);
    fillModelTables(c);
    return c;
}

// n must be 1..kModelCount; model 1 gives "Zasoby/7 Dokumenty/Rysunki/WMF/KLAROVITKV-1.wmf".
QString modelDrawingPath(int n) {
    return QStringLiteral("Zasoby/7 Dokumenty/Rysunki/WMF/") +
           QString::fromLatin1(kDrawingNames[n - 1]) + QStringLiteral(".wmf");
}

void setModelDataLabels(ModelDataSheet& sheet) {
    for (int line = 0; line < 10; ++line)
        sheet.lines[static_cast<size_t>(line)].setText(prefix(line));
}

// model(n) indexes with at(), so a negative number or one above kModelCount throws
// std::out_of_range.
void showModelData(ModelDataSheet& sheet, const Catalogue& catalogue, int n) {
    if (n == 0) {
        setModelDataLabels(sheet);
        return;
    }
    const TZbiornik& r = catalogue.model(n);
    const QString texts[10] = {
        prefix(0) + ItoStr(r.mieszkancyOd) + "-" + ItoStr(r.mieszkancyDo),
        prefix(1) + RtoStr(r.przepustowoscOd) + "-" + RtoStr(r.przepustowoscDo) +
            QStringLiteral(" m³/d"),
        prefix(2) + RtoStr(r.mocZainstalowana) + QStringLiteral(" kW"),
        prefix(3) + RtoStr(r.zapotrzebowanieEnergii) + QStringLiteral(" kWh/d"),
        prefix(4) + ItoStr(r.zbiornikiJednoprzestrzenne) + QStringLiteral(" szt."),
        prefix(5) + ItoStr(r.zbiornikiDwuprzestrzenne) + QStringLiteral(" szt."),
        prefix(6) + RtoStr(r.kubaturaZbiornikow) + QStringLiteral(" m³"),
        (prefix(7) + countAndPower(r.pompyMamutowe)).left(60),
        (prefix(8) + countAndPower(r.pompyElektryczne)).left(60),
        (prefix(9) + countAndPower(r.dmuchawy)).left(60),
    };
    for (int line = 0; line < 10; ++line)
        sheet.lines[static_cast<size_t>(line)].setText(texts[line]);
}

} // namespace tv
