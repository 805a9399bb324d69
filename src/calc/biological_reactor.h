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

    // Each step is followed by its inputs, results and warnings in the order the panel shows
    // them. An input's key is the attribute name under which the project file keeps it.

    // Nitrogen balance: the steps in their order on the panel.
    CalcStep& nitrogenInSludge; // 1. SNzw
    StepInput& nsSbBZT5;        // "SbBZT5"
    StepInput& nsSeBZT5;        // "SeBZT5"
    StepResult& nsSNzw;
    CalcStep& nitrogenToDenitrify; // 2. SNDEN
    StepInput& ndSNog;             // "SNog"
    StepInput& ndSNNorg;           // "SN_Norg"
    StepInput& ndSNzw;             // "SNzw"
    StepResult& ndSNDEN;
    CalcStep& nitrogenToNitrify; // 3. SNNITR
    StepInput& nnSNog;           // "SNog"
    StepInput& nnSNNH4;          // "SN_NH4"
    StepInput& nnSNorg;          // "SNorg"
    StepInput& nnSNzw;           // "SNzw"
    StepResult& nnSNNITR;
    CalcStep& removedBodLoad; // 4. Lus
    StepInput& rbSbBZT5;      // "SbBZT5", kg/m3
    StepInput& rbSeBZT5;      // "SeBZT5", kg/m3: SeBZT5 of step 1 / 1000
    StepInput& rbQdsr;        // "Qdsr"
    StepResult& rbLus;
    CalcStep& denitrificationPotential; // 5.
    StepInput& dpSNDEN;                 // "SNDEN"
    StepInput& dpSbBZT5;                // "SBZT5"
    StepResult& dpPotential;
    CalcStep& solidsRatio; // 6. Iloraz, run by step 1
    StepInput& srSbZO;     // "sbZO"
    StepInput& srSbBZT5;   // "sbBZT5"
    StepResult& srRatio;
    CalcStep& excessSludgeProduction; // 7. DeltaX
    StepInput& esDeltaXi;             // "DeltaXi"
    StepInput& esLus;                 // "Lus"
    StepResult& esDeltaX;
    // Reactor volumes.
    CalcStep& totalVolume;  // Vkd_kn
    StepInput& tvSludgeAge; // "OCsh": the design sludge age WOprzyjęty
    StepInput& tvDeltaX;    // "DeltaX"
    StepInput& tvX;         // "X"
    StepResult& tvVolume;
    CalcStep& anoxicVolume; // VKD
    StepInput& avShare;     // "pkt1.5": VD/VBB
    StepInput& avTotal;     // "Vkd_kn"
    StepResult& avVKD;
    CalcStep& oxicVolume; // VKN
    StepInput& ovShare;   // "pkt1.5": VD/VBB
    StepInput& ovTotal;   // "Vkd_kn"
    StepResult& ovVKN;
    CalcStep& sludgeStock; // EX
    StepInput& ssTotal;    // "Vkd_kn"
    StepInput& ssX;        // "X"
    StepResult& ssEX;
    CalcStep& reactorBodLoad; // LbBZT5
    StepInput& rlQdsr;        // "Qdsr"
    StepInput& rlSbBZT5;      // "SbBZT5"
    StepResult& rlLbBZT5;
    CalcStep& sludgeLoad; // A
    StepInput& slLbBZT5;  // "LbBZT5"
    StepInput& slEX;      // "EX"
    StepResult& slA;
    CalcStep& sludgeAge; // WO
    StepInput& saVKN;    // "VKN"
    StepInput& saX;      // "X"
    StepInput& saDeltaX; // "DeltaX"
    StepResult& saWO;
    // Oxygen and air.
    CalcStep& oxygenDemand; // O2
    StepInput& odLus;       // "Lus"
    StepInput& odEX;        // "EX": the sludge stock, shown as X
    StepInput& odSNNITR;    // "SNNITR"
    StepInput& odSNNO3;     // "SN_NO3"
    StepResult& odO2;
    CalcStep& oxygenIndex; // ZapTlenu
    StepInput& oiOC;       // "OC"
    StepInput& oiLbBZT5;   // "LbBZT5"
    StepResult& oiIndex;
    CalcStep& airFlow; // Qp
    StepInput& afOCsh; // "OCsh"
    StepInput& afK;    // "K"
    StepInput& afH;    // "H"
    StepResult& afQp;
    StepNote& afBlowerNote; // the blower of the chosen model gives less air than Qp
    // Oxic chamber.
    CalcStep& sludgeAmount; // IlocsOsadu
    StepInput& smVKN;       // "VKN"
    StepInput& smX;         // "X"
    StepResult& smAmount;
    CalcStep& aerationTimes; // Tsr, Tmin: the file keeps the first two inputs under Tsr, the
                             // other two under Tmin, both times with the attribute Vktcz
    StepInput& atVktczSr;    // "Vktcz_Tsr"
    StepInput& atQsrd;       // "Qsrd"
    StepInput& atVktczMin;   // "Vktcz_Tmin"
    StepInput& atQmaxd;      // "Qmaxd"
    StepResult& atTsr;
    StepResult& atTmin;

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
    void declareNitrogenBalance();
    void declareReactorVolumes();
    void declareOxygenDemand();
    void declareOxicChamber();
    void copySeBZT5();
    void copyOxygenDemand();
    void linkGroups();
    // Keeps the text of the step's given result and the texts of the given inputs in the record.
    void keep(StepTexts& record, const CalcStep& step,
              std::initializer_list<const StepInput*> inputs, const StepResult& result);

    TProjekt& projekt_;
    const Catalogue& catalogue_;
    StepList& reactorList_;
    StepList& primarySettlerList_;
    HelpTable& atvTable_;
    KomoraTlenowaDN& record_;
};

} // namespace tv
