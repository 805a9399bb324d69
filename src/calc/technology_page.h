#pragma once
// The page "Obliczenia technologiczne": the side lists of the device groups (primary settler,
// aeration chamber or biological reactor, secondary settler) and their calculation steps.

#include "calc/biological_reactor.h"
#include "calc/step.h"
#include "core/projekt.h"
#include "selection/catalogue.h"

namespace tv {

// Step panels of the page.
enum TechnologyPanel {
    kFlowTimePanel = 4,
    kHydraulicLoadPanel = 5,
    kSludgeLoadPanel = 6,
    kCompressorPanel = 53,
    kTotalCapacityPanel = 94,
    kSurfaceLoadPanel = 95,
    kSettlingTimePanel = 96,
    kAirDemandPanel = 97,
    kUnitCapacityPanel = 98,
    kAerationTimePanel = 99,
    kSolidsLoadPanel = 100,
    kReactorFirstPanel = 202, // 202-205: the four groups of the biological reactor
};

// Rows of the side lists, by their texts.
enum PrimarySettlerRow {
    kPrimarySettlerHeading = 0,
    kMeanFlowTimeRow,
    kMaxFlowTimeRow,
    kMeanHydraulicLoadRow,
    kMaxHydraulicLoadRow,
};
enum AerationRow {
    kAerationHeading = 0,
    kBodSludgeLoadRow,
    kMeanAerationTimeRow,
    kUnitCapacityRow,
    kTotalCapacityRow,
    kAirDemandRow,
    kAerationCompressorRow,
};
enum SecondarySettlerRow {
    kSecondarySettlerHeading = 0,
    kSurfaceLoadRow,
    kSettlingTimeRow,
    kSolidsLoadRow,
};
enum ReactorRow {
    kReactorHeading = 0,
    kBiologicalDevicesRow,
    kMultiphaseReactorRow,
    kOxygenDemandRow,
    kOxicChamberRow,
    kReactorCompressorRow,
};

// What the page changes on other pages; the root model provides it.
class TechnologyLinks {
public:
    virtual ~TechnologyLinks() = default;
    // "<  Wstecz" of the mean flow time: the pollutant page with its load balance.
    virtual void backToBalance() = 0;
    // "Przejdź do korekcji danych": the flows page at its first step.
    virtual void correctFlowData() = 0;
    // Leaving the secondary settler: the sludge page, at its first step when `selectFirst`.
    virtual void openSludgePage(bool selectFirst) = 0;
    // The label "A.sr. = " of the excess-sludge step of the sludge page.
    virtual void showSludgeLoadOnSludgePage(const QString& text) = 0;
    virtual void scrollToTop() = 0;
};

class TechnologyPage {
public:
    TechnologyPage(TProjekt& projekt, const Catalogue& catalogue, TechnologyLinks& links);

    StepList primarySettlerList;
    StepList aerationList;
    StepList secondarySettlerList;
    StepList reactorList;
    Panel sideLists{true}; // the four lists, hidden while the guideline's tables are open
    StepSwitch steps{{kFlowTimePanel, kHydraulicLoadPanel, kSludgeLoadPanel, kCompressorPanel,
                      kTotalCapacityPanel, kSurfaceLoadPanel, kSettlingTimePanel, kAirDemandPanel,
                      kUnitCapacityPanel, kAerationTimePanel, kSolidsLoadPanel, kReactorFirstPanel,
                      kReactorFirstPanel + 1, kReactorFirstPanel + 2, kReactorFirstPanel + 3}};

    // Primary settler: flow time (rows 1 and 2) and hydraulic load (rows 3 and 4).
    CalcStep flowTime;
    StepInput& ftVp;
    StepInput& ftQh;
    StepResult& ftTp;
    StepNote& ftSlowNote;      // the mean time is below one hour
    StepNote& ftNoMaxFlowNote; // no Qh,max to compute the maximum row from
    CalcStep hydraulicLoad;
    StepInput& hlQh;
    StepInput& hlF;
    StepResult& hlQf;
    StepNote& hlHighNote; // the mean load is above 3

    // Aeration chamber.
    CalcStep sludgeLoad;
    StepInput& slLsrd;
    StepInput& slVknSr;
    StepInput& slZSr;
    StepInput& slLmaxd;
    StepInput& slVknMax;
    StepInput& slZMax;
    StepResult& slAsr;
    StepResult& slAmax;
    StepNote& slZNote; // Z outside 2.5 - 4
    StepNote& slANote; // A' outside 0.05 - 0.15
    CalcStep aerationTime;
    StepInput& atVknSr;
    StepInput& atQdsr;
    StepInput& atVknMin;
    StepInput& atQdmax;
    StepResult& atTsr;
    StepResult& atTmin;
    CalcStep unitCapacity;
    StepInput& ucK;
    StepInput& ucA;
    StepInput& ucZ;
    StepInput& ucNh;
    StepResult& ucOC;
    CalcStep totalCapacity;
    StepInput& tcOCsh;
    StepInput& tcV;
    StepResult& tcOC;
    CalcStep airDemand;
    StepInput& adOC;
    StepInput& adK;
    StepInput& adH;
    StepResult& adQp;
    StepNote& adBlowerNote; // the blower of the chosen model gives less air than Qp
    CalcStep compressor;
    StepNote& compressorNote; // the blower of the chosen model gives less air than Qp
    Label compressorSheet;    // resource path of the sheet in the rich-text box
    Trigger compressorLoad;

    // Secondary settler.
    CalcStep surfaceLoad;
    StepInput& suQsrh;
    StepInput& suAp;
    StepResult& suQ;
    CalcStep settlingTime;
    StepInput& stVowtcz;
    StepInput& stQsrh;
    StepResult& stTo;
    CalcStep solidsLoad;
    StepInput& soQsrh;
    StepInput& soZ;
    StepInput& soAp;
    StepResult& soZd;

    // The reference tables of the guideline, opened beside the reactor's coefficient fields.
    HelpTable atvTable{"Wartości współczynników z wytycznych ATV-A 131:",
                       "Zasoby/4 Technologia oczyszczania/ATV.htm"};
    // The biological reactor of a plant with a denitrification chamber.
    BiologicalReactor reactor;

    // Every step of the page, for the views.
    std::vector<CalcStep*> allSteps();
    std::vector<const CalcStep*> allSteps() const;

    // Side lists.
    void showPrimarySettlerStep();
    // A new model: the fields of its catalogue constants (Vp, F, VKN,cz) take the new values.
    void releaseCatalogueValues();
    void showAerationStep();
    void showSecondarySettlerStep();
    void showBiologicalStep();
    // A mouse press on one of the four lists clears the selection of the other three.
    void pressList(const StepList& pressed);
    // The list of the device after the primary settler, by `KomoraDN`.
    void showDeviceLists(bool withDN);

    // Primary settler.
    void computeFlowTime();
    void nextFlowTime();
    void computeHydraulicLoad();
    void nextHydraulicLoad();
    void backToFlows();
    // The side list shows the stored flow times and hydraulic loads (those not 0).
    void showStoredPrimarySettler();

    // Aeration chamber.
    void computeSludgeLoad();
    void editSludgeConcentration(StepInput& changed);
    void computeAerationTime();
    void showCompressor();
    void leaveCompressor();
    // The air demand Qp [m3/h] of the branch taken (aeration chamber or reactor), from the record.
    double airDemandQp() const;
    // The warning that the chosen model's blower gives less air than Qp; empty when it suffices.
    QString blowerWarningText() const;
    // Shows that warning on `label`, or hides the label.
    void showBlowerWarning(Label& label) const;

    // Secondary settler.
    void leaveSecondarySettler();

private:
    void declarePrimarySettler();
    void declareAerationChamber();
    void declareSecondarySettler();
    const TParametryZbiornika* chosenModel() const;

    TProjekt& projekt_;
    const Catalogue& catalogue_;
    TechnologyLinks& links_;
};

// The compressor sheet of model n ("Zasoby/4 Technologia oczyszczania/Sprezarka/Kv1.rtf"), empty
// for a number that names no model.
QString compressorSheetPath(int n);

} // namespace tv
