#pragma once
// Designs made by hand through the pages, for the benchmarks.

#include "../tests/support/design_builder.h"
#include "calc/main_form.h"

namespace tv::bench {

// The flows of `users` inhabitants at 150 dm3/d (Nd 1.3, Nh 2, inflow time `hours`), "Dobierz"
// with the answer to the denitrification question where one is asked, then the pollutants up to
// the load balance with the PIX advice.
inline void designUpToTheSettler(tv::TMainForm& form, const char* users, const char* hours,
                                 bool withDN) {
    tv::testing::DesignBuilder(form)
        .category(tv::testing::kHouses, "150", users)
        .t(hours)
        .chamber(withDN)
        .toPollutants();

    tv::PollutantsPage& p = form.pollutants;
    p.leaveLoadsStep();
    for (int k = 0; k < tv::kPollutantCount; ++k)
        p.efficiency.pressCompute();
    p.applyAdvice();
    p.efficiency.pressNext();
    p.leaveLoadBalance();
}

// A design of a plant with a denitrification chamber computed by hand through every page: flows,
// selection with "Tak", the pollutants, primary settler, the four groups of the biological
// reactor, compressor, secondary settler, sludge and phosphorus.
inline void designWithDenitrification(tv::TMainForm& form) {
    {
        designUpToTheSettler(form, "130", "16", true);

        tv::TechnologyPage& t = form.technology;
        for (tv::CalcStep* step : {&t.flowTime, &t.flowTime, &t.hydraulicLoad, &t.hydraulicLoad})
            step->pressNext();
        tv::BiologicalReactor& r = t.reactor;
        r.esDeltaXi.field.typeText(QStringLiteral("0.8"));
        r.tvSludgeAge.field.typeText(QStringLiteral("12"));
        r.avShare.field.typeText(QStringLiteral("0.3"));
        r.computeAll();
        for (tv::CalcStep* step : {&t.compressor, &t.surfaceLoad, &t.settlingTime, &t.solidsLoad})
            step->pressNext();
        tv::SludgePage& s = form.sludge;
        for (tv::CalcStep* step : {&s.rawSludge, &s.rawSludgeVolume, &s.excessSludge,
                                   &s.excessSludgeVolume, &s.thickenedSludge, &s.tankFill})
            step->pressNext();
        form.phosphorus.dose.pressNext();
        form.phosphorus.amount.pressCompute();
    }
}

} // namespace tv::bench
