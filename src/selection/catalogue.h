#pragma once
// The plant model catalogue: 13 models, their design constants and the eligibility lists.

#include "core/form.h"
#include "core/projekt.h"

#include <QString>
#include <array>
#include <vector>

namespace tv {

// One catalogue record, as shown on the model's data sheet.
struct TZbiornik {
    int numer = 0;
    QString nazwa; // at most 23 characters
    int mieszkancyOd = 0;
    int mieszkancyDo = 0;
    double przepustowoscDo = 0; // m3/d, upper flow bound used by the selection
    double przepustowoscOd = 0; // m3/d, shown only
    double mocZainstalowana = 0;
    double zapotrzebowanieEnergii = 0;
    int zbiornikiJednoprzestrzenne = 0;
    int zbiornikiDwuprzestrzenne = 0;
    double kubaturaZbiornikow = 0; // m3
    QString pompyMamutowe;         // e.g. "2/0.02", "-" for none
    QString pompyElektryczne;
    QString dmuchawy;
};

// Design constants of a model that seed the later steps.
struct TParametryZbiornika {
    double Vp = 0;     // m3, flow part of the primary settler
    double F = 0;      // m2, plan area of the primary settler
    double Vowtcz = 0; // m3, flow part of the secondary settler
    double Ap = 0;     // m2, plan area of the secondary settler
    double Vktcz = 0;  // m3, active volume of the aeration chamber
    double H = 0;      // m, depth of the aeration diffuser
    double V0ows = 0;  // m3, sludge part of the primary settler
    double V0zo = 0;   // m3, separate sludge tank "ZO" (0 when there is none)
};

// Constant program data, indexed by model number 1..13 (index 0 unused).
struct Catalogue {
    std::array<TZbiornik, kModelCount + 1> zbiorniki;
    std::array<TParametryZbiornika, kModelCount + 1> parametry;
    std::vector<int> modeleDN;    // models with a denitrification chamber, in scan order
    std::vector<int> modeleBezDN; // models 5..13 without one, in scan order

    const TZbiornik& model(int n) const { return zbiorniki.at(static_cast<size_t>(n)); }
    const TParametryZbiornika& params(int n) const { return parametry.at(static_cast<size_t>(n)); }
};

// Whether model n has a separate sludge tank ZO (its catalogue volume V0zo is above 0); false for
// a number that is no model.
bool hasSludgeTank(int model);

void fillCatalogue(Catalogue& catalogue);
void fillModelTables(Catalogue& catalogue);
// A catalogue with everything filled, as at start-up.
Catalogue makeCatalogue();

// Resource path of model n's drawing ("Zasoby/7 Dokumenty/Rysunki/WMF/KLAROVITKV-...wmf").
QString modelDrawingPath(int n);

// The ten lines of the model data sheet.
struct ModelDataSheet {
    std::array<Label, 10> lines;
};

void setModelDataLabels(ModelDataSheet& sheet);
// Model n's data into the ten lines, each value with its unit (flows in m³/d, powers in kW,
// the energy in kWh/d, the volume in m³, tanks, pumps and blowers counted in "szt."); n = 0
// leaves the prefixes alone.
void showModelData(ModelDataSheet& sheet, const Catalogue& catalogue, int n);

} // namespace tv
