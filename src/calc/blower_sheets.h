#pragma once
// The blower of each plant model as its compressor sheet states it, and the check of a computed
// air demand against it. The figures come from blower_sheets.def, which the sheets are written
// from too.

#include <QString>

namespace tv {

struct BlowerSheet {
    int model = 0;       // 1..13
    QString blower;      // name of the blower type
    QString kind;        // "linear", "side" or "roots"
    int count = 0;       // blowers working side by side
    double unitFlow = 0; // l/min of one blower at the working pressure
    double power = 0;    // W, rated power of one blower
    QString diffusers;   // e.g. "membranowe drobnopęcherzykowe"
    double K = 0;        // g O2/(m3·m) of the diffusers in sewage, as the sheet assumes
    int hours = 24;      // hours of aeration a day

    // m3/h the blowers deliver together while they run.
    double airFlow() const { return unitFlow * count * 60 / 1000; }
    // m3/h the blowers must deliver while they run for a mean demand of `Qp` m3/h over the day.
    double neededFlow(double Qp) const { return Qp * 24 / hours; }
};

// The sheet's blower of model n; nullptr for a number that names no model.
const BlowerSheet* blowerSheet(int n);

// The warning shown when the air demand `Qp` [m3/h] needs more air than the blower of model n
// (named `modelName`) delivers, with both figures; empty when the blower suffices or no model
// is chosen.
QString blowerWarning(int n, const QString& modelName, double Qp);

// The hint of the K fields: the typical values of fine- and medium-bubble diffusers in sewage.
QString oxygenUtilisationHint();

} // namespace tv
