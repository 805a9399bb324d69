#pragma once
// The designs the documentation is made for: a KV-1 without the coagulant, a KV-100 with it and a
// KV-160 DN with the chamber and the coagulant.

#include "../project/designs.h"

#include <ostream>

namespace tv::testing {

// A plant for `users` inhabitants at 150 dm3/d, with the answer `withDN` where the question is
// asked, then "Przelicz wszystko".
inline void plantFor(TMainForm& form, const char* users, bool withDN) {
    setInfo(form, &InformacjeOgolne::ProjektDla, "Osiedle Łąkowe");
    setInfo(form, &InformacjeOgolne::Inwestor, "Gmina Żółkiewka\nul. Świętej Jadwigi 5");
    setInfo(form, &InformacjeOgolne::Obiekt, "Budynki 1–4");
    FlowsPage& flows = form.flows;
    form.goToCalculations();
    flows.clickCategoryBox(5);
    flows.categories.selectAndPerform(5);
    flows.qjui.typeText(QStringLiteral("150"));
    flows.LUi.typeText(QString::fromLatin1(users));
    flows.next(kMeanDaily);
    flows.ndDaily.typeText(QStringLiteral("1.3"));
    flows.next(kMaxDaily);
    flows.T.typeText(QStringLiteral("16"));
    flows.next(kMeanHourly);
    flows.nhHourly.typeText(QStringLiteral("2"));
    flows.next(kMaxHourly);
    flows.accept(kPlantSelection);
    if (flows.questionPanel.visible())
        flows.chooseDenitrification(withDN);
    flows.next(kPlantSelection);
    form.sludge.deltaM().typeText(QStringLiteral("0.7"));
    BiologicalReactor& b = form.technology.reactor;
    b.excessSludgeProduction.inputs[0].field.typeText(QStringLiteral("0.8"));
    b.totalVolume.inputs[0].field.typeText(QStringLiteral("12"));
    b.anoxicVolume.inputs[0].field.typeText(QStringLiteral("0.3"));
    form.recalculateAll();
}

enum class DocDesign { Kv1WithoutPix, Kv100WithPix, Kv160DnWithPix };

inline void PrintTo(DocDesign d, std::ostream* os) {
    const char* const names[] = {"Kv1WithoutPix", "Kv100WithPix", "Kv160DnWithPix"};
    *os << names[static_cast<int>(d)];
}

inline void makeDesign(TMainForm& form, DocDesign design) {
    switch (design) {
    case DocDesign::Kv1WithoutPix:
        plantFor(form, "6", false);
        form.projekt.Zanieczyszczenia.zastosowanoPIX = false;
        break;
    case DocDesign::Kv100WithPix:
        plantFor(form, "100", false);
        break;
    case DocDesign::Kv160DnWithPix:
        designWithDenitrification(form);
        break;
    }
}

} // namespace tv::testing
