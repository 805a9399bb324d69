// The biological reactor's groups: their presets and the moves between them.
#include "calc/biological_reactor.h"
#include "calc/technology_page.h"

#include "core/design_constants.h"
#include "core/numbers.h"

namespace tv {

namespace {
// Unit captions shared by several inputs and results of the constructor below. Each is passed as
// the unit argument of input, keyedInput or result, so the same unit is written the same way on
// every panel.
const QString kGN = QStringLiteral("g N/m3");
const QString kGO2 = QStringLiteral("g O2/m3");
const QString kGM3 = QStringLiteral("g/m3");
const QString kKgM3 = QStringLiteral("kg/m3");
const QString kM3 = QStringLiteral("m3");
const QString kM3d = QStringLiteral("m3/d");
const QString kKgBodD = QStringLiteral("kg BZT5/d");
const QString kKgSm = QStringLiteral("kg s.m.");
const QString kKgSmD = QStringLiteral("kg s.m./d");
const QString kKgSmM3 = QStringLiteral("kg s.m./m3");
const QString kKgNd = QStringLiteral("kg N/d");
const QString kKgO2d = QStringLiteral("kg O2/d");
} // namespace

// The steps, their inputs, results and warnings are declared here in the order the panels show
// them; the declare functions give them their formulas, rules and start values.
BiologicalReactor::BiologicalReactor(TProjekt& projekt, const Catalogue& catalogue,
                                     StepList& reactorList, StepList& primarySettlerList,
                                     HelpTable& atvTable)
    : nitrogen(kNitrogenGroup, QStringLiteral("Obliczenia urządzeń części biologicznej")),
      volumes(kVolumesGroup, QStringLiteral("Obliczenie reaktora wielofazowego")),
      oxygen(kOxygenGroup, QStringLiteral("Obliczenie wymaganej ilości tlenu")),
      oxic(kOxicGroup, QStringLiteral("Obliczenia komory tlenowej")),
      nitrogenInSludge(
          nitrogen.step(QStringLiteral("1. Obliczenie ilości azotu w osadzie czynnym"))),
      nsSbBZT5(nitrogenInSludge.input(QStringLiteral("SbBZT5"), kGO2)),
      nsSeBZT5(nitrogenInSludge.input(QStringLiteral("SeBZT5"), kGO2)),
      nsSNzw(nitrogenInSludge.result(QStringLiteral("SNzw ="), kGN)),
      nitrogenToDenitrify(
          nitrogen.step(QStringLiteral("2. Obliczenie ilości azotu do denitryfikacji"))),
      ndSNog(nitrogenToDenitrify.input(QStringLiteral("SNog"), kGN)),
      ndSNNorg(nitrogenToDenitrify.keyedInput(QStringLiteral("SN_Norg"), QStringLiteral("SN-Norg"),
                                              kGN)),
      ndSNzw(nitrogenToDenitrify.input(QStringLiteral("SNzw"), kGN)),
      ndSNDEN(nitrogenToDenitrify.result(QStringLiteral("SNDEN ="), kGN)),
      nitrogenToNitrify(
          nitrogen.step(QStringLiteral("3. Obliczanie ilości azotu do nitryfikacji"))),
      nnSNog(nitrogenToNitrify.input(QStringLiteral("SNog"), kGN)),
      nnSNNH4(
          nitrogenToNitrify.keyedInput(QStringLiteral("SN_NH4"), QStringLiteral("SN-NH4"), kGN)),
      nnSNorg(nitrogenToNitrify.input(QStringLiteral("SNorg"), kGN)),
      nnSNzw(nitrogenToNitrify.input(QStringLiteral("SNzw"), kGN)),
      nnSNNITR(nitrogenToNitrify.result(QStringLiteral("SNNITR ="), kGN)),
      removedBodLoad(nitrogen.step(QStringLiteral("4. Ładunek BZT5 usuwany w ciągu doby"))),
      rbSbBZT5(removedBodLoad.input(QStringLiteral("SbBZT5"), kKgM3)),
      rbSeBZT5(removedBodLoad.input(QStringLiteral("SeBZT5"), kKgM3)),
      rbQdsr(removedBodLoad.keyedInput(QStringLiteral("Qdsr"), QStringLiteral("Qdśr"), kM3d)),
      rbLus(removedBodLoad.result(QStringLiteral("Łus ="), kKgBodD)),
      denitrificationPotential(
          nitrogen.step(QStringLiteral("5. Obliczenie potencjału denitryfikacji"))),
      dpSNDEN(denitrificationPotential.input(QStringLiteral("SNDEN"), kGN)),
      dpSbBZT5(denitrificationPotential.keyedInput(QStringLiteral("SBZT5"),
                                                   QStringLiteral("SbBZT5"), kGM3)),
      dpPotential(denitrificationPotential.result(QStringLiteral("Potencjał denitryfikacji ="),
                                                  QStringLiteral("g N/g BZT5"))),
      solidsRatio(
          nitrogen.step(QStringLiteral("6. Obliczenie wartosci ilorazu Sb Z.O. / Sb BZT5"))),
      srSbZO(solidsRatio.keyedInput(QStringLiteral("sbZO"), QStringLiteral("Sb Z.O."), kGM3)),
      srSbBZT5(solidsRatio.keyedInput(QStringLiteral("sbBZT5"), QStringLiteral("Sb BZT5"), kGM3)),
      srRatio(solidsRatio.result(QStringLiteral("Iloraz ="), QString())),
      excessSludgeProduction(
          nitrogen.step(QStringLiteral("7. Dobowa produkcja osadu nadmiernego wyniesie"))),
      esDeltaXi(excessSludgeProduction.keyedInput(QStringLiteral("DeltaXi"), QStringLiteral("ΔXi"),
                                                  QStringLiteral("kg s.m./kg BZT5"))),
      esLus(
          excessSludgeProduction.keyedInput(QStringLiteral("Lus"), QStringLiteral("Łus"), kKgBodD)),
      esDeltaX(excessSludgeProduction.result(QStringLiteral("ΔX ="), kKgSmD)),
      totalVolume(volumes.step(
          QStringLiteral("1. Obliczenie objętości komory tlenowej i niedotlenionej KN i KDN"))),
      tvSludgeAge(totalVolume.keyedInput(QStringLiteral("OCsh"), QStringLiteral("WOprzyjęty"),
                                         QStringLiteral("d"))),
      tvDeltaX(totalVolume.keyedInput(QStringLiteral("DeltaX"), QStringLiteral("ΔX"), kKgSmD)),
      tvX(totalVolume.input(QStringLiteral("X"), kKgSmM3)),
      tvVolume(totalVolume.result(QStringLiteral("VKD+KN ="), kM3)),
      anoxicVolume(volumes.step(QStringLiteral("2. Objętość komory niedotlenionej wynosi"))),
      avShare(
          anoxicVolume.keyedInput(QStringLiteral("pkt1.5"), QStringLiteral("VD/VBB"), QString())),
      avTotal(anoxicVolume.keyedInput(QStringLiteral("Vkd_kn"), QStringLiteral("VKD+KN"), kM3)),
      avVKD(anoxicVolume.result(QStringLiteral("VKD ="), kM3)),
      oxicVolume(volumes.step(QStringLiteral("3. Objętość komory tlenowej wynosi"))),
      ovShare(oxicVolume.keyedInput(QStringLiteral("pkt1.5"), QStringLiteral("VD/VBB"), QString())),
      ovTotal(oxicVolume.keyedInput(QStringLiteral("Vkd_kn"), QStringLiteral("VKD+KN"), kM3)),
      ovVKN(oxicVolume.result(QStringLiteral("VKN ="), kM3)),
      sludgeStock(volumes.step(QStringLiteral("4. Zapas osadu w reaktorze"))),
      ssTotal(sludgeStock.keyedInput(QStringLiteral("Vkd_kn"), QStringLiteral("VKD+KN"), kM3)),
      ssX(sludgeStock.input(QStringLiteral("X"), kKgSmM3)),
      ssEX(sludgeStock.result(QStringLiteral("EX ="), kKgSm)),
      reactorBodLoad(volumes.step(QStringLiteral("5.Ładunek BZT5 dopływający do reaktora"))),
      rlQdsr(reactorBodLoad.keyedInput(QStringLiteral("Qdsr"), QStringLiteral("Qdśr"), kM3d)),
      rlSbBZT5(reactorBodLoad.input(QStringLiteral("SbBZT5"), kKgM3)),
      rlLbBZT5(reactorBodLoad.result(QStringLiteral("ŁbBZT5 ="), kKgBodD)),
      sludgeLoad(volumes.step(QStringLiteral("6. Obciążenie osadu ładunkiem BZT5"))),
      slLbBZT5(sludgeLoad.keyedInput(QStringLiteral("LbBZT5"), QStringLiteral("ŁbBZT5"), kKgBodD)),
      slEX(sludgeLoad.input(QStringLiteral("EX"), kKgSm)),
      slA(sludgeLoad.result(QStringLiteral("A ="), QStringLiteral("kg BZT5/kg s.m.·d"))),
      sludgeAge(volumes.step(QStringLiteral("7. Obliczenie wieku osadu"))),
      saVKN(sludgeAge.input(QStringLiteral("VKN"), kM3)),
      saX(sludgeAge.input(QStringLiteral("X"), kKgSmM3)),
      saDeltaX(sludgeAge.keyedInput(QStringLiteral("DeltaX"), QStringLiteral("ΔX"), kKgSmD)),
      saWO(sludgeAge.result(QStringLiteral("WO ="), QStringLiteral("[ dni ]"))),
      oxygenDemand(
          oxygen.step(QStringLiteral("1. Wymaganą ilość tlenu obliczono metodą Eckenfeldera"))),
      odLus(oxygenDemand.keyedInput(QStringLiteral("Lus"), QStringLiteral("Łus"), kKgBodD)),
      odEX(oxygenDemand.keyedInput(QStringLiteral("EX"), QStringLiteral("X"), kKgSm)),
      odSNNITR(oxygenDemand.input(QStringLiteral("SNNITR"), kKgNd)),
      odSNNO3(oxygenDemand.keyedInput(QStringLiteral("SN_NO3"), QStringLiteral("SN-NO3"), kKgNd)),
      odO2(oxygenDemand.result(QStringLiteral("O2 ="), kKgO2d)),
      oxygenIndex(oxygen.step(
          QStringLiteral("2. Wskaźnik zapotrzebowania tlenu w stosunku do ładunku BZT5 "))),
      oiOC(oxygenIndex.input(QStringLiteral("OC"), kKgO2d)),
      oiLbBZT5(oxygenIndex.keyedInput(QStringLiteral("LbBZT5"), QStringLiteral("ŁbBZT5"), kKgBodD)),
      oiIndex(oxygenIndex.result(QStringLiteral("Zapotrzebowanie tlenu ="),
                                 QStringLiteral("kg O2/kg BZT5"))),
      airFlow(oxygen.step(
          QStringLiteral("3. Wymagana ilośc powietrza dostarczana do komór napowietrzania."))),
      afOCsh(airFlow.input(QStringLiteral("OCsh"), QStringLiteral("kg O2/h"))),
      afK(airFlow.input(QStringLiteral("K"), QStringLiteral("g O2/m3·m"))),
      afH(airFlow.input(QStringLiteral("H"), QStringLiteral("m"))),
      afQp(airFlow.result(QStringLiteral("Qp ="), QStringLiteral("m3/h"))),
      afBlowerNote(airFlow.note(QString())),
      sludgeAmount(
          oxic.step(QStringLiteral("1. Obliczanie obciążenia osadu czynnego ładunkiem BZT5"))),
      smVKN(sludgeAmount.input(QStringLiteral("VKN"), kM3)),
      smX(sludgeAmount.input(QStringLiteral("X"), kKgSmM3)),
      smAmount(sludgeAmount.result(QStringLiteral("Ilość osadu ="), kKgSm)),
      aerationTimes(oxic.step(
          QStringLiteral("2. Obliczenie czasu napowietrzania ścieków w komorze tlenowej"))),
      atVktczSr(
          aerationTimes.keyedInput(QStringLiteral("Vktcz_Tsr"), QStringLiteral("Vktcz"), kM3)),
      atQsrd(aerationTimes.keyedInput(QStringLiteral("Qsrd"), QStringLiteral("Qśr.d"), kM3d)),
      atVktczMin(
          aerationTimes.keyedInput(QStringLiteral("Vktcz_Tmin"), QStringLiteral("Vktcz"), kM3)),
      atQmaxd(aerationTimes.keyedInput(QStringLiteral("Qmaxd"), QStringLiteral("Qmax.d"), kM3d)),
      atTsr(aerationTimes.result(QStringLiteral("Tśr ="), QStringLiteral("h"))),
      atTmin(aerationTimes.result(QStringLiteral("Tmin ="), QStringLiteral("h"))),
      projekt_(projekt), catalogue_(catalogue), reactorList_(reactorList),
      primarySettlerList_(primarySettlerList), atvTable_(atvTable),
      record_(projekt.Obliczenia_technologiczne.komoraTlenowaDN) {
    // The declare calls run only after the initialiser list has bound every step, input and result
    // reference, because they attach formulas, rules and start values to those members. linkGroups
    // comes after all four groups are declared.
    declareNitrogenBalance();
    declareReactorVolumes();
    declareOxygenDemand();
    declareOxicChamber();
    linkGroups();

    // The groups follow each other in the reactor list: item 1 to 4, then the compressor.
    nitrogen.back = [this] { primarySettlerList_.selectAndPerform(kMaxHydraulicLoadRow); };
    // The next of one group and the back of the following group name neighbouring rows of the
    // reactor list, giving the chain nitrogen, volumes, oxygen, oxic, compressor. Only the
    // nitrogen group's back leaves the reactor list, for the primary settler's list.
    nitrogen.next = [this] { reactorList_.selectAndPerform(kMultiphaseReactorRow); };
    volumes.back = [this] { reactorList_.selectAndPerform(kBiologicalDevicesRow); };
    volumes.next = [this] { reactorList_.selectAndPerform(kOxygenDemandRow); };
    oxygen.back = [this] { reactorList_.selectAndPerform(kMultiphaseReactorRow); };
    oxygen.next = [this] { reactorList_.selectAndPerform(kOxicChamberRow); };
    oxic.back = [this] { reactorList_.selectAndPerform(kOxygenDemandRow); };
    oxic.next = [this] { reactorList_.selectAndPerform(kReactorCompressorRow); };
}

// Overwrites record.result with the step's latest text of the given result, then rebuilds
// attributes from scratch with one entry per input, in the order the inputs are listed. Clearing
// first means that calling keep again replaces the texts instead of appending a second copy after
// the first.
void BiologicalReactor::keep(StepTexts& record, const CalcStep& step,
                             std::initializer_list<const StepInput*> inputs,
                             const StepResult& result) {
    record.result = step.lastText(result);
    record.attributes.clear();
    for (const StepInput* in : inputs)
        record.attributes << in->field.text();
}

// Searches the four groups by panel number. Any other panel gives nullptr, so a caller has to
// check the pointer before using it.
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
    // Panels outside ReactorGroup are ignored, in the same way that group() returns nullptr for
    // them.
    default:
        break;
    }
}

// setText overwrites the fields on every entry, so a value typed into any of these fields is
// replaced each time the group is opened.
void BiologicalReactor::enterNitrogenGroup() {
    const auto& z = projekt_.Zanieczyszczenia.pollutants;
    const NitrogenConstants& n = projekt_.azot;
    // BZT5's Sj is in kg/m3, and this value stays in kg/m3; the g/m3 fields take it times 1000.
    // For example, Sj 0.25 kg/m3 with a share of 0.6 gives 0.15 kg/m3, which is written as 150.
    const double bodAfterSettler = design::kBodShareAfterPrimarySettler * z[BZT5].Sj; // kg/m3
    nsSbBZT5.field.setText(RtoStr(bodAfterSettler * 1000));
    srSbBZT5.field.setText(RtoStr(bodAfterSettler * 1000));
    // The suspended solids after the primary settler are derived the same way: the share times Sj,
    // converted from kg/m3 to g/m3.
    srSbZO.field.setText(RtoStr(design::kSolidsShareAfterPrimarySettler * z[Zawiesina].Sj * 1000));
    ndSNog.field.setText(RtoStr(n.SNog));
    nnSNog.field.setText(RtoStr(n.SNog));
    // SN_Norg fills two fields: ndSNNorg of step 2 and nnSNorg of step 3.
    ndSNNorg.field.setText(RtoStr(n.SN_Norg));
    nnSNNH4.field.setText(RtoStr(n.SN_NH4));
    nnSNorg.field.setText(RtoStr(n.SN_Norg));
    // Step 4 declares its BZT5 inputs in kg/m3, so this field takes the unscaled value, unlike the
    // g/m3 fields above.
    rbSbBZT5.field.setText(RtoStr(bodAfterSettler));
    // Step 5's copy is rounded to one decimal by formatFixed, while the other copies go through
    // RtoStr.
    dpSbBZT5.field.setText(formatFixed(bodAfterSettler * 1000, 1));
    rbQdsr.field.setText(RtoStr(projekt_.Dobor_oczyszczalni.Q_d_sr));
}

void BiologicalReactor::enterVolumesGroup() {
    // The same sludge concentration X is preset into all three steps of this group that take it.
    for (StepInput* x : {&tvX, &ssX, &saX})
        x->field.preset(design::kReactorSludgeX);
    rlQdsr.field.setText(RtoStr(projekt_.Dobor_oczyszczalni.Q_d_sr));
    // Unlike step 4 of the nitrogen group, this BZT5 is the raw Sj in kg/m3, without the primary
    // settler share.
    rlSbBZT5.field.setText(RtoStr(projekt_.Zanieczyszczenia.pollutants[BZT5].Sj));
}

// The nitrogen to nitrify and the nitrate regained enter the oxygen balance as daily loads,
// kg N/d: the concentration in g N/m3 times the mean daily flow.
void BiologicalReactor::enterOxygenGroup() {
    const double flow = projekt_.Dobor_oczyszczalni.Q_d_sr;
    // Lus and SNNITR are read from record_, not from the nitrogen group's fields, so they carry
    // whatever the record holds when this group is entered.
    odLus.field.setText(RtoStr(record_.LusValue));
    // For example, SNNITR 30 g N/m3 at a mean flow of 500 m3/d gives 30 · 500 / 1000 = 15 kg N/d.
    odSNNITR.field.setText(RtoStr(record_.SNNITRValue * flow / 1000));
    odSNNO3.field.setText(RtoStr(projekt_.azot.SN_NO3 * flow / 1000));
}

void BiologicalReactor::enterOxicGroup() {
    const DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    smX.field.preset(design::kReactorSludgeX);
    atQsrd.field.setText(RtoStr(d.Q_d_sr));
    atQmaxd.field.setText(RtoStr(d.Q_d_max));
    // The catalogue volume is preset only when chosenModel() is nonzero. With 0, both Vktcz fields
    // keep their current contents.
    if (projekt_.chosenModel() != 0) {
        // Both aeration-time inputs get the same catalogue volume of tank d.NrZbiornika. They
        // differ only in the flow paired with them, the mean or the maximum daily flow.
        const QString volume = RtoStr(catalogue_.params(d.NrZbiornika).Vktcz);
        atVktczSr.field.preset(volume);
        atVktczMin.field.preset(volume);
    }
}

// Releases the designer value of the two Vktcz fields that enterOxicGroup presets, acting on both
// fields together.
void BiologicalReactor::releaseCatalogueValues() {
    atVktczSr.field.releaseDesignerValue();
    atVktczMin.field.releaseDesignerValue();
}

// Presses each group's steps in panel order and calls that group's next before pressing the
// following group's steps. next selects and performs the row set in the constructor, and the last
// call leads to the compressor row. solidsRatio is left out of the first list because, as the
// header notes, step 1 runs it.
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
