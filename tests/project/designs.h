#pragma once
// Designs made by hand through the pages for the project file tests: one with the
// denitrification chamber and texts that test the encoding, and a small plant without it.

#include "../support/design_builder.h"
#include "../support/step_inputs.h"
#include "calc/main_form.h"

namespace tv::testing {

inline void setInfo(TMainForm& form, QString InformacjeOgolne::*member, const char* text) {
    form.start.infoField(member).setText(u(text));
}

// "Przelicz wszystko" as the batch runs it: the chamber question answered as the design had it.
inline void recalculate(TMainForm& form) {
    const bool withChamber = form.projekt.Dobor_oczyszczalni.KomoraDN;
    form.recalculateAll();
    if (form.projekt.przeliczanie && form.flows.questionPanel.visible())
        form.flows.chooseDenitrification(withChamber);
}

// The four flows set straight into the record and the plant chosen for them, with or without the
// chamber where the question is asked: the start of page tests that need a model, not the typing
// of its flows.
inline void plantForFlows(TMainForm& form, double qdsr, double qdmax, double qhsr, double qhmax,
                          bool denitrification) {
    DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    d.Q_d_sr = qdsr;
    d.Q_d_max = qdmax;
    d.Q_h_sr = qhsr;
    d.Q_h_max = qhmax;
    form.flows.selectPlant();
    form.flows.chooseDenitrification(denitrification);
}

// KLAROVIT KV-160 DN for 20 m3/d with the chamber, the calculations entered and the pollutant
// steps passed: the technology page is next.
inline void denitrificationPlantPastThePollutants(TMainForm& form) {
    plantForFlows(form, 20, 26, 1.25, 3.75, true);
    form.flows.continueCalculations();
    form.pollutants.leaveLoadsStep();
    form.pollutants.leaveEfficiencyStep();
    form.pollutants.leaveLoadBalance();
}

// A plant for 20 m3/d from two objects, with the denitrification chamber, computed to the end:
// the design of golden-dn.xml.
inline void designWithDenitrification(TMainForm& form) {
    using IO = InformacjeOgolne;
    setInfo(form, &IO::Temat_projektu, "Oczyszczalnia A & B <C> \"x\" 'y'");
    setInfo(form, &IO::ProjektDla, "Osiedle Łąkowe");
    setInfo(form, &IO::ProjektGmina, "Żółkiewka");
    setInfo(form, &IO::ProjektWoj, "lubelskie");
    setInfo(form, &IO::NrProjektu, "12/2026");
    setInfo(form, &IO::Inwestor, "Gmina Żółkiewka\nul. Świętej Jadwigi 5");
    setInfo(form, &IO::Etap, "Projekt budowlany");
    setInfo(form, &IO::Projektant, "mgr inż. Paweł Gęś");
    setInfo(form, &IO::Uwagi, "   ");
    setInfo(form, &IO::Skala, "1:500");

    DesignBuilder(form)
        .category(kHouses, "160", "100")
        .addedCategory("Szkoła „Żaczek” & żłobek", "100", "40")
        .chamber(true)
        .seBZT5("25")
        .guidelineReadings()
        .computeAll();
}

// KLAROVIT KV-1 for 0.9 m3/d, no chamber, with PIX dosing; the designer reads Δm 0.7.
inline void smallPlant(TMainForm& form) {
    using IO = InformacjeOgolne;
    setInfo(form, &IO::Temat_projektu, "Oczyszczalnia przydomowa");
    setInfo(form, &IO::Obiekt, "Dom jednorodzinny nr 7");
    setInfo(form, &IO::Tom, "I");

    DesignBuilder(form).category(kHouses, "150", "6").t("18").deltaM("0.7").computeAll();
}

} // namespace tv::testing
