#pragma once
// The biological reactor of a plant with a denitrification chamber: four groups of numbered
// steps on the technological page (nitrogen balance, reactor volumes, oxygen and air demand, oxic
// chamber). Entering a group writes its presets every time.

#include "calc/step.h"
#include "core/projekt.h"
#include "selection/catalogue.h"

namespace tv {

enum ReactorGroup {
    kNitrogenGroup = 202,
    kVolumesGroup = 203,
    kOxygenGroup = 204,
    kOxicGroup = 205
};

class BiologicalReactor {
public:
    // `reactorList` and `primarySettlerList` are the technological page's lists the groups lead
    // to; `atvTable` opens beside the coefficients read from the guideline's tables.
    BiologicalReactor(TProjekt& projekt, const Catalogue& catalogue, StepList& reactorList,
                      StepList& primarySettlerList, HelpTable& atvTable);

    StepGroup nitrogen;
    StepGroup volumes;
    StepGroup oxygen;
    StepGroup oxic;

    // Nitrogen balance: the steps in their order on the panel.
    CalcStep& nitrogenInSludge;         // 1. SNzw
    CalcStep& nitrogenToDenitrify;      // 2. SNDEN
    CalcStep& nitrogenToNitrify;        // 3. SNNITR
    CalcStep& removedBodLoad;           // 4. Lus
    CalcStep& denitrificationPotential; // 5.
    CalcStep& solidsRatio;              // 6. Iloraz, run by step 1
    CalcStep& excessSludgeProduction;   // 7. DeltaX
    // Reactor volumes.
    CalcStep& totalVolume;    // Vkd_kn
    CalcStep& anoxicVolume;   // VKD
    CalcStep& oxicVolume;     // VKN
    CalcStep& sludgeStock;    // EX
    CalcStep& reactorBodLoad; // LbBZT5
    CalcStep& sludgeLoad;     // A
    CalcStep& sludgeAge;      // WO
    // Oxygen and air.
    CalcStep& oxygenDemand; // O2
    CalcStep& oxygenIndex;  // ZapTlenu
    CalcStep& airFlow;      // Qp
    // Oxic chamber.
    CalcStep& sludgeAmount;  // IlocsOsadu
    CalcStep& aerationTimes; // Tsr, Tmin

    // The Δm field of the excess-sludge step of the sludge page, which ΔXi is copied into.
    Field* sludgeDeltaM = nullptr;

    StepGroup* group(int panel);
    // Entering a group: its presets, written every time.
    void enterNitrogenGroup();
    void enterVolumesGroup();
    void enterOxygenGroup();
    void enterOxicGroup();
    void enter(int panel);
    // A new model: the oxic chamber's volume fields take its catalogue volume again.
    void releaseCatalogueValues();

    // The whole pass of the four groups in the order of the data, as "Przelicz wszystko" runs it.
    void computeAll();

private:
    // SeBZT5 of step 1 (g/m3) and its copy in step 4 (kg/m3).
    Field* seBZT5_ = nullptr;
    Field* removedSeBZT5_ = nullptr;
    // Catalogue constants and start values of the oxic chamber's steps.
    Field* oxicX_ = nullptr;
    Field* oxicVktczSr_ = nullptr;
    Field* oxicVktczMin_ = nullptr;

    void declareNitrogenBalance();
    void declareReactorVolumes();
    void declareOxygenDemand();
    void declareOxicChamber();
    void copySeBZT5();
    void copyOxygenDemand();
    void linkGroups();
    // Keeps the step's result text k and the texts of the given inputs in the record.
    void keep(StepTexts& record, const CalcStep& step, std::initializer_list<int> inputs,
              int result = 0);

    TProjekt& projekt_;
    const Catalogue& catalogue_;
    StepList& reactorList_;
    StepList& primarySettlerList_;
    HelpTable& atvTable_;
    KomoraTlenowaDN& record_;
};

} // namespace tv
