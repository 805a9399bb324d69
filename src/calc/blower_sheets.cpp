// The blowers of the compressor sheets, read from blower_sheets.def.
#include "calc/blower_sheets.h"

#include "core/numbers.h"
#include "selection/catalogue.h"

#include <array>

namespace tv {

namespace {

// One BLOWER row of the .def file, keeping only the columns the sheets use. The draw, pmax, noise,
// mass and protection columns are dropped by the macro below.
struct BlowerType {
    const char* key;
    const char* kind;
    double flow;  // l/min
    double power; // W
    const char* name;
};

// One PLANT row: the model number, the key of its blower type, and how many blowers run side by
// side, with the diffusers, K and the daily hours.
struct PlantBlower {
    int model;
    const char* key;
    int count;
    const char* diffusers;
    double K;
    int hours;
};

// blower_sheets.def is included twice with opposite macro definitions. The first pass expands only
// BLOWER rows, into kTypes; the second expands only PLANT rows, into kPlants.
#define BLOWER(key, kind, flow, power, draw, pmax, noise, mass, protection, name)                  \
    {key, kind, flow, power, name},
#define PLANT(model, key, count, diffusers, K, hours)
constexpr BlowerType kTypes[] = {
#include "calc/blower_sheets.def"
};
#undef BLOWER
#undef PLANT

#define BLOWER(key, kind, flow, power, draw, pmax, noise, mass, protection, name)
#define PLANT(model, key, count, diffusers, K, hours) {model, key, count, diffusers, K, hours},
constexpr PlantBlower kPlants[] = {
#include "calc/blower_sheets.def"
};
#undef BLOWER
#undef PLANT

// The assert checks only the row count, so a model number repeated in kPlants would overwrite one
// sheet and leave another model's sheet at its defaults.
static_assert(std::size(kPlants) == kModelCount, "one blower entry per model");

// The array has kModelCount + 1 sheets so that a model number can index it directly; sheet 0 stays
// default. If several types share a key, the search keeps the last match.
std::array<BlowerSheet, kModelCount + 1> makeSheets() {
    std::array<BlowerSheet, kModelCount + 1> sheets;
    for (const PlantBlower& p : kPlants) {
        const BlowerType* type = nullptr;
        for (const BlowerType& t : kTypes)
            if (QLatin1String(t.key) == QLatin1String(p.key))
                type = &t;
        // at() throws std::out_of_range when a PLANT row's model number is larger than
        // kModelCount.
        BlowerSheet& s = sheets.at(static_cast<size_t>(p.model));
        s.model = p.model;
        s.blower = QString::fromUtf8(type->name);
        s.kind = QString::fromLatin1(type->kind);
        s.count = p.count;
        s.unitFlow = type->flow;
        s.power = type->power;
        s.diffusers = QString::fromUtf8(p.diffusers);
        s.K = p.K;
        s.hours = p.hours;
    }
    return sheets;
}

QString m3h(double x) {
    return formatFixed(x, 2) + QStringLiteral(" m³/h");
}

} // namespace

const BlowerSheet* blowerSheet(int n) {
    // The sheets are built once, on the first call. 0 and out-of-range numbers return nullptr, so
    // the default sheet 0 is never handed out.
    static const std::array<BlowerSheet, kModelCount + 1> sheets = makeSheets();
    if (n < 1 || n > kModelCount)
        return nullptr;
    return &sheets.at(static_cast<size_t>(n));
}

QString blowerWarning(int n, const QString& modelName, double Qp) {
    const BlowerSheet* s = blowerSheet(n);
    // For example, Qp 10 m3/h with hours 12 needs 10 · 24 / 12 = 20 m3/h. Two blowers of 100 l/min
    // deliver 2 · 100 · 60 / 1000 = 12 m3/h, so this case builds the warning.
    if (!s || s->neededFlow(Qp) <= s->airFlow())
        return {};
    QString demand = QStringLiteral("Obliczona ilość powietrza Qp = ") + m3h(Qp);
    // The running-time figure appears only when the blowers run less than 24 h, since at 24 h
    // neededFlow equals Qp.
    if (s->hours < 24)
        demand += QStringLiteral(" (przy pracy dmuchawy %1 h/d: %2)")
                      .arg(s->hours)
                      .arg(m3h(s->neededFlow(Qp)));
    // A single blower is named alone; several are shown as "count × name".
    const QString blowers =
        s->count == 1 ? s->blower : QStringLiteral("%1 × %2").arg(s->count).arg(s->blower);
    return demand + QStringLiteral(" przekracza wydajność dmuchawy oczyszczalni ") + modelName +
           QStringLiteral(" według karty doboru sprężarki: ") + m3h(s->airFlow()) +
           QStringLiteral(" (") + blowers + QStringLiteral("; dyfuzory ") + s->diffusers +
           QStringLiteral(", K = ") + shortestDecimal(s->K) +
           QStringLiteral(" g O2/(m³·m)). Sprawdź wskaźnik K przyjęty dla dyfuzorów albo dobierz "
                          "większą dmuchawę.");
}

QString oxygenUtilisationHint() {
    return QStringLiteral(
        "Typowe wartości K w ściekach: dyfuzory drobnopęcherzykowe (membranowe) ok. 10–14 "
        "g O2/(m³·m), średnio- i grubopęcherzykowe ok. 3.5–7 g O2/(m³·m). Dmuchawy na kartach "
        "doboru sprężarki dobrano dla dyfuzorów drobnopęcherzykowych, K = 12.6.");
}

} // namespace tv
