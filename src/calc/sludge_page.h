#pragma once
// The page "Gospodarka osadowa": raw and excess sludge, their volumes and the time in which the
// plant's sludge space fills, in the variant with mixed sludges in the primary settler or the
// variant with a separate sludge tank "ZO".

#include "calc/step.h"
#include "core/projekt.h"
#include "selection/catalogue.h"

namespace tv {

enum SludgePanel {
    kRawSludgePanel = 13,
    kRawSludgeVolumePanel = 14,
    kSettlerFillPanel = 15,
    kExcessSludgePanel = 16,
    kExcessSludgeVolumePanel = 17,
    kMixedSludgePanel = 23,
    kThickenedSludgePanel = 24,
    kMixedSludgeVolumePanel = 25,
    kTankFillPanel = 27,
};

// Rows of the list of the variant with mixed sludges in the primary settler.
enum MixedSludgeRow {
    kRawSludgeRow = 0,
    kRawSludgeVolumeRow,
    kExcessSludgeRow,
    kExcessSludgeVolumeRow,
    kMixedSludgeRow,
    kMixedSludgeVolumeRow,
    kSettlerFillRow,
};
// Rows of the list of the variant with a sludge tank "ZO".
enum TankZoRow {
    kTankRawSludgeRow = 0,
    kTankRawSludgeVolumeRow,
    kTankExcessSludgeRow,
    kTankExcessSludgeVolumeRow,
    kThickenedSludgeRow,
    kTankFillRow,
};

// What the page changes elsewhere; the root model provides it.
class SludgeLinks {
public:
    virtual ~SludgeLinks() = default;
    // "<  Wstecz" of the first step: the secondary settler's solids load.
    virtual void backToSecondarySettler() = 0;
    // "Dalej >" of a fill time: the phosphorus page at its first step.
    virtual void openPhosphorusPage() = 0;
    virtual void scrollToTop() = 0;
    // The text of ΔXi on the biological reactor page, which Δm takes with a chamber.
    virtual QString reactorDeltaXi() const = 0;
    // The hourly non-uniformity coefficient Nh of the flows page, as typed.
    virtual double flowsNh() const = 0;
};

class SludgePage {
public:
    SludgePage(TProjekt& projekt, const Catalogue& catalogue, SludgeLinks& links);

    StepList mixedSludgeList; // ends with "   - Czas wypełnienia komór OWs"
    StepList tankZoList;      // ends with "   - Czas wypełniania zbiornika osadu ZO"
    Panel sideLists{true};    // both lists, hidden while the growth table takes their room
    StepSwitch steps{{kRawSludgePanel, kRawSludgeVolumePanel, kSettlerFillPanel, kExcessSludgePanel,
                      kExcessSludgeVolumePanel, kMixedSludgePanel, kThickenedSludgePanel,
                      kMixedSludgeVolumePanel, kTankFillPanel}};

    // Each step with its inputs and results, in the order the panel shows them. An input's key
    // is the attribute under which the project file keeps it, else the record member the step
    // stores it in.
    CalcStep rawSludge; // G1
    StepInput& rsQdsr;  // "Qdsr"
    StepInput& rsSz;    // "Sz"
    StepInput& rsHz;    // "hz"
    StepResult& rsG1;
    CalcStep rawSludgeVolume; // V1
    StepInput& rvG1;          // "G1"
    StepInput& rvW1;          // "W1"
    StepResult& rvV1;
    CalcStep excessSludge; // G2
    StepInput& esQdsr;     // "Qdsr"
    StepInput& esSbzt5;    // "Sbzt5"
    StepInput& esHm;       // "hm"
    StepInput& esHb;       // "hb"
    StepInput& esDeltaM;   // "Delta_m"
    StepResult& esG2;
    CalcStep excessSludgeVolume; // V2
    StepInput& evG2;             // "G2"
    StepInput& evW2;             // "W2"
    StepResult& evV2;
    CalcStep thickenedSludge; // V22
    StepInput& tsG2;          // "G2"
    StepInput& tsW22;         // "W22"
    StepResult& tsV22;
    CalcStep mixedSludge; // G3
    StepInput& msG1;      // "G1"
    StepInput& msG2;      // "G2"
    StepResult& msG3;
    CalcStep mixedSludgeVolume; // V3
    StepInput& mvG3;            // "G3"
    StepInput& mvW3;            // "W3"
    StepResult& mvV3;
    CalcStep settlerFill; // tmax of the primary settler's sludge part
    StepInput& sfV0ows;   // "V0ows"
    StepInput& sfV1;      // "V1"
    StepResult& sfTmax;
    CalcStep tankFill; // tmax of the sludge tank ZO
    StepInput& tfV0zo; // "V0zo"
    StepInput& tfV22;  // "V22"
    StepResult& tfTmax;

    Label excessSludgeAsr; // "A'.sr. = ", replaced by the aeration chamber with "A.sr. = " + A'
    // The table of activated-sludge growth beside the Δm field, with its caption.
    HelpTable growthTable{
        "Na podstawie A'.sr. proszę dobrac odpowiednie wartosci z ponizej tabeli:",
        "Zasoby/7 Dokumenty/Tabele/Przyrost masy osadu czynnego.htm"};

    // Fields that the flows and the selection seed.
    Field& rawSludgeQdsr();    // "Q.d.sr." of G1
    Field& excessSludgeQsrd(); // "Qsr.d" of G2
    Field& settlerFillV0ows(); // "VoOWs" of the settler's fill time
    Field& tankFillV0zo();     // "Vo ZO" of the tank's fill time
    Field& deltaM();           // Δm of G2

    std::vector<CalcStep*> allSteps();
    std::vector<const CalcStep*> allSteps() const;

    // The plant keeps its excess sludge in a tank "ZO": every model whose catalogue gives the tank
    // a volume (the plants with a denitrification chamber and the two larger ones without).
    bool tankVariant() const;
    StepList& variantList() { return tankVariant() ? tankZoList : mixedSludgeList; }
    // The page's show action: the default texts of the coefficients.
    void resetSludgeDefaults();
    // Shows the list of the plant's variant and hides the other.
    void showVariantList();
    // Entering and leaving the Δm field.
    void enterDeltaM();
    void leaveDeltaM() { growthTable.setShown(false); }
    // Selects and shows the step of panel n in the list of the plant's variant.
    void showStep(int panel);

private:
    void declareSteps();
    void showEntry(const StepList& list, int k);

    TProjekt& projekt_;
    const Catalogue& catalogue_;
    SludgeLinks& links_;
};

} // namespace tv
