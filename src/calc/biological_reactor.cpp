// The biological reactor's groups: their presets and the moves between them.
#include "calc/biological_reactor.h"

#include "core/numbers.h"

namespace tv {

BiologicalReactor::BiologicalReactor(TProjekt& projekt, const Catalogue& catalogue,
                                     StepList& reactorList, StepList& primarySettlerList,
                                     HelpTable& atvTable)
    : nitrogen(kNitrogenGroup, QStringLiteral("Obliczenia urządzeń części biologicznej")),
      volumes(kVolumesGroup, QStringLiteral("Obliczenie reaktora wielofazowego")),
      oxygen(kOxygenGroup, QStringLiteral("Obliczenie wymaganej ilości tlenu")),
      oxic(kOxicGroup, QStringLiteral("Obliczenia komory tlenowej")),
      nitrogenInSludge(
          nitrogen.step(QStringLiteral("1. Obliczenie ilości azotu w osadzie czynnym"))),
      nitrogenToDenitrify(
          nitrogen.step(QStringLiteral("2. Obliczenie ilości azotu do denitryfikacji"))),
      nitrogenToNitrify(
          nitrogen.step(QStringLiteral("3. Obliczanie ilości azotu do nitryfikacji"))),
      removedBodLoad(nitrogen.step(QStringLiteral("4. Ładunek BZT5 usuwany w ciągu doby"))),
      denitrificationPotential(
          nitrogen.step(QStringLiteral("5. Obliczenie potencjału denitryfikacji"))),
      solidsRatio(
          nitrogen.step(QStringLiteral("6. Obliczenie wartosci ilorazu Sb Z.O. / Sb BZT5"))),
      excessSludgeProduction(
          nitrogen.step(QStringLiteral("7. Dobowa produkcja osadu nadmiernego wyniesie"))),
      totalVolume(volumes.step(
          QStringLiteral("1. Obliczenie objętości komory tlenowej i niedotlenionej KN i KDN"))),
      anoxicVolume(volumes.step(QStringLiteral("2. Objętość komory niedotlenionej wynosi"))),
      oxicVolume(volumes.step(QStringLiteral("3. Objętość komory tlenowej wynosi"))),
      sludgeStock(volumes.step(QStringLiteral("4. Zapas osadu w reaktorze"))),
      reactorBodLoad(volumes.step(QStringLiteral("5.Ładunek BZT5 dopływający do reaktora"))),
      sludgeLoad(volumes.step(QStringLiteral("6. Obciążenie osadu ładunkiem BZT5"))),
      sludgeAge(volumes.step(QStringLiteral("7. Obliczenie wieku osadu"))),
      oxygenDemand(
          oxygen.step(QStringLiteral("1. Wymaganą ilość tlenu obliczono metodą Eckenfeldera"))),
      oxygenIndex(oxygen.step(
          QStringLiteral("2. Wskaźnik zapotrzebowania tlenu w stosunku do ładunku BZT5 "))),
      airFlow(oxygen.step(
          QStringLiteral("3. Wymagana ilośc powietrza dostarczana do komór napowietrzania."))),
      sludgeAmount(
          oxic.step(QStringLiteral("1. Obliczanie obciążenia osadu czynnego ładunkiem BZT5"))),
      aerationTimes(oxic.step(
          QStringLiteral("2. Obliczenie czasu napowietrzania ścieków w komorze tlenowej"))),
      projekt_(projekt), catalogue_(catalogue), reactorList_(reactorList),
      primarySettlerList_(primarySettlerList), atvTable_(atvTable),
      record_(projekt.Obliczenia_technologiczne.komoraTlenowaDN) {
    declareNitrogenBalance();
    declareReactorVolumes();
    declareOxygenDemand();
    declareOxicChamber();
    linkGroups();

    // The groups follow each other in the reactor list: item 1 to 4, then the compressor.
    nitrogen.back = [this] { primarySettlerList_.selectAndPerform(4); };
    nitrogen.next = [this] { reactorList_.selectAndPerform(2); };
    volumes.back = [this] { reactorList_.selectAndPerform(1); };
    volumes.next = [this] { reactorList_.selectAndPerform(3); };
    oxygen.back = [this] { reactorList_.selectAndPerform(2); };
    oxygen.next = [this] { reactorList_.selectAndPerform(4); };
    oxic.back = [this] { reactorList_.selectAndPerform(3); };
    oxic.next = [this] { reactorList_.selectAndPerform(5); };
}

void BiologicalReactor::keep(StepTexts& record, const CalcStep& step,
                             std::initializer_list<int> inputs, int result) {
    record.result = step.lastTexts().value(result);
    record.attributes.clear();
    for (int k : inputs)
        record.attributes << step.inputs[static_cast<size_t>(k)].field.text();
}

StepGroup* BiologicalReactor::group(int panel) {
    for (StepGroup* g : {&nitrogen, &volumes, &oxygen, &oxic})
        if (g->panel == panel)
            return g;
    return nullptr;
}

void BiologicalReactor::enter(int panel) {
    switch (panel) {
    case kNitrogenGroup:
        enterNitrogenGroup();
        break;
    case kVolumesGroup:
        enterVolumesGroup();
        break;
    case kOxygenGroup:
        enterOxygenGroup();
        break;
    case kOxicGroup:
        enterOxicGroup();
        break;
    default:
        break;
    }
}

void BiologicalReactor::enterNitrogenGroup() {
    const auto& z = projekt_.Zanieczyszczenia.pollutants;
    const NitrogenConstants& n = projekt_.azot;
    const double bodAfterSettler = 0.8 * z[BZT5].Sj; // kg/m3
    nitrogenInSludge.inputs[0].field.setText(RtoStr(bodAfterSettler * 1000));
    solidsRatio.inputs[1].field.setText(RtoStr(bodAfterSettler * 1000));
    solidsRatio.inputs[0].field.setText(RtoStr(0.7 * z[Zawiesina].Sj * 1000));
    nitrogenToDenitrify.inputs[0].field.setText(RtoStr(n.SNog));
    nitrogenToNitrify.inputs[0].field.setText(RtoStr(n.SNog));
    nitrogenToDenitrify.inputs[1].field.setText(RtoStr(n.SN_Norg));
    nitrogenToNitrify.inputs[1].field.setText(RtoStr(n.SN_NH4));
    nitrogenToNitrify.inputs[2].field.setText(RtoStr(n.SN_Norg));
    removedBodLoad.inputs[0].field.setText(RtoStr(bodAfterSettler));
    denitrificationPotential.inputs[1].field.setText(formatFixed(bodAfterSettler * 1000, 1));
    removedBodLoad.inputs[2].field.setText(RtoStr(projekt_.Dobor_oczyszczalni.Q_d_sr));
}

void BiologicalReactor::enterVolumesGroup() {
    for (CalcStep* step : {&totalVolume, &sludgeStock, &sludgeAge})
        for (StepInput& in : step->inputs)
            if (in.symbol.text() == QStringLiteral("X"))
                in.field.preset(QStringLiteral("3.0"));
    reactorBodLoad.inputs[0].field.setText(RtoStr(projekt_.Dobor_oczyszczalni.Q_d_sr));
    reactorBodLoad.inputs[1].field.setText(RtoStr(projekt_.Zanieczyszczenia.pollutants[BZT5].Sj));
}

// The nitrogen to nitrify and the nitrate regained enter the oxygen balance as daily loads,
// kg N/d: the concentration in g N/m3 times the mean daily flow.
void BiologicalReactor::enterOxygenGroup() {
    const double flow = projekt_.Dobor_oczyszczalni.Q_d_sr;
    oxygenDemand.inputs[0].field.setText(RtoStr(record_.LusValue));
    oxygenDemand.inputs[2].field.setText(RtoStr(record_.SNNITRValue * flow / 1000));
    oxygenDemand.inputs[3].field.setText(RtoStr(projekt_.azot.SN_NO3 * flow / 1000));
}

void BiologicalReactor::enterOxicGroup() {
    const DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    oxicX_->preset(QStringLiteral("3.0"));
    aerationTimes.inputs[1].field.setText(RtoStr(d.Q_d_sr));
    aerationTimes.inputs[3].field.setText(RtoStr(d.Q_d_max));
    if (d.NrZbiornika >= 1 && d.NrZbiornika <= kModelCount) {
        const QString volume = RtoStr(catalogue_.params(d.NrZbiornika).Vktcz);
        oxicVktczSr_->preset(volume);
        oxicVktczMin_->preset(volume);
    }
}

void BiologicalReactor::releaseCatalogueValues() {
    oxicVktczSr_->releaseDesignerValue();
    oxicVktczMin_->releaseDesignerValue();
}

void BiologicalReactor::computeAll() {
    for (CalcStep* step : {&nitrogenInSludge, &nitrogenToDenitrify, &nitrogenToNitrify,
                           &removedBodLoad, &denitrificationPotential, &excessSludgeProduction})
        step->pressCompute();
    nitrogen.next();
    for (CalcStep* step : {&totalVolume, &anoxicVolume, &oxicVolume, &sludgeStock, &reactorBodLoad,
                           &sludgeLoad, &sludgeAge})
        step->pressCompute();
    volumes.next();
    for (CalcStep* step : {&oxygenDemand, &oxygenIndex, &airFlow})
        step->pressCompute();
    oxygen.next();
    for (CalcStep* step : {&sludgeAmount, &aerationTimes})
        step->pressCompute();
    oxic.next();
}

} // namespace tv
