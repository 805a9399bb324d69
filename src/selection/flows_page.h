#pragma once
// The page "Dobór oczyszczalni": the four flow steps and the plant selection.

#include "core/form.h"
#include "core/projekt.h"
#include "selection/catalogue.h"
#include "selection/later_steps.h"

namespace tv {

// Side-list entries and step panels of the page, in order.
enum FlowStep { kMeanDaily = 0, kMaxDaily, kMeanHourly, kMaxHourly, kPlantSelection };

class FlowsPage {
public:
    FlowsPage(TProjekt& projekt, const Catalogue& catalogue, LaterPages& later);

    // Where the flows and the selection write start texts of later steps.
    SeedTargets targets;

    StepList sideList;
    StepSwitch steps{{kMeanDaily, kMaxDaily, kMeanHourly, kMaxHourly, kPlantSelection}};

    // Mean daily flow.
    StepList categories;
    Label countLine;
    Label nameLine;
    Label objectFormula;
    Field qjui;
    Field LUi;
    Label objectFlowLine;
    Field sum; // running sum of qjui * LUi, read-only
    Label meanDailyResult;
    Field newObjectName;
    HelpTable qjuiTable;

    // Maximum daily flow.
    Field ndDaily;
    Field qdsrDaily; // read-only copy of Qd,śr
    HelpTable ndTable;
    Label maxDailyResult;

    // Mean hourly inflow.
    Field T;
    Field qdsrHourly; // disabled copy of Qd,śr
    Label invalidValues;
    Label meanHourlyResult;

    // Maximum hourly inflow.
    Field ndHourly;
    Field nhHourly;
    Field qhsrHourly; // read-only copy of Qh,śr
    HelpTable ndNhTable;
    Label maxHourlyResult;

    // Plant selection.
    Label selectionResult;
    Panel continueButton;
    Panel questionPanel;
    Panel drawingPanel;
    Label drawing; // resource path of the drawing in the drawing panel

    // Category list.
    void selectCategory();
    void toggleCategory();
    void clickCategoryBox(int k); // select judged by the old box state, then toggle
    void pressSpace();            // toggles the box of the selected entry and shows its values
    void addCategory();
    // The count of ticked categories, in the record and beside the list.
    void recountCategories();

    // Flow steps.
    void computeMeanDailyFlow();
    void acceptMaxDailyFlow();
    void acceptMeanHourlyInflow();
    void acceptMaxHourlyInflow();

    // The result text of the maximum-daily, mean-hourly or maximum-hourly step: its side-list
    // entry and its line "Wynik: " with the unit.
    void showFlowResult(FlowStep step, const QString& text);

    // "Oblicz" or "Akceptuj" of a flow step.
    void accept(FlowStep step);
    // Navigation: "Dalej >" and "<  Wstecz" of each flow step.
    void next(FlowStep step);
    void back(FlowStep step);

    // Help tables: the qjui table opens on a mouse click, the others on entering the field.
    void clickQjui() { qjuiTable.setShown(true); }
    void leaveQjui() { qjuiTable.setShown(false); }
    void enterNdDaily() { ndTable.setShown(true); }
    void leaveNdDaily() { ndTable.setShown(false); }
    void enterNdNhHourly() { ndNhTable.setShown(true); }
    void leaveNdNhHourly() { ndNhTable.setShown(false); }

    // Plant selection.
    enum class SeedVariant { AfterSelect, AfterAnswer };
    void selectPlant();
    void chooseDenitrification(bool withDN);
    void seedLaterSteps(SeedVariant variant);
    // The model whose catalogue constants the later steps' fields hold (-1: none yet).
    int catalogueModel = -1;
    void modifyData();
    void continueCalculations();

    // Whether the denitrification list holds a model for the current Qd,śr and the selected model
    // has a variant with a denitrification chamber (models 5..13).
    bool denitrificationModelFits() const;

private:
    // Applies the zero guard to the fields a step computes from, as leaving them would.
    void settleFields(FlowStep step);
    void performEntry(int k);
    void editObjectValue(bool unitAmount);
    void setSelectedModel(int n);
    TObiekt* selectedObject();

    TProjekt& projekt_;
    const Catalogue& catalogue_;
    LaterPages& later_;
};

// Texts of the page, each defined once.
namespace flowtexts {
inline const QString kMeanDailyLabel = QStringLiteral("Średnia dobowa ilosc sieków");
inline const QString kMaxDailyLabel = QStringLiteral("Maksymalna dobowa ilość ścieków");
inline const QString kMeanHourlyLabel = QStringLiteral("Średni godzinowy dopływ ścieków");
inline const QString kMaxHourlyLabel = QStringLiteral("Maksymalny godzinowy dopływ ścieków");
inline const QString kInvalidValues = QStringLiteral("Proszę wprowadzić poprawne wartości!");
inline const QString kAskSelection =
    QStringLiteral("Czy dobrac oczyszczalnie na podstawie wprowadzonych danych?");
inline const QString kNoTank =
    QStringLiteral("Nie udalo się dobrac odpowiedniego zbiornika. Zmień dane.");
inline const QString kNoType =
    QStringLiteral("Nie udalo się dobrac odpowiedniego typu oczyszczalni.");
inline const QString kChosen = QStringLiteral("Dobrany model to: ");
inline const QString kTypeLine = QStringLiteral("   TYP OCZYSZCZALNI: ");
inline const QString kResult = QStringLiteral("Wynik: ");
inline const QString kCountCaption = QStringLiteral("Ilosc obiektów:");
inline const QString kCountPrefix = QStringLiteral("Ilosc obiektów: ");
inline const QString kNameCaption = QStringLiteral("Nazwa obiektu: ");
inline const QString kObjectFlow = QStringLiteral("Qd. sr. dla powyższego obiektu: ");
// qjui is given per user in dm3/d, so the object's flow qjui * LUi is in dm3/d too.
inline const QString kObjectFlowUnit = QStringLiteral(" dm3/d");
inline const QString kDailyUnit = QStringLiteral(" m3/d");
inline const QString kHourlyUnit = QStringLiteral(" m3/h");
inline const QString kObjectFormula = QStringLiteral("qjui                        *  LUi");
} // namespace flowtexts

// The category list at start.
QStringList startCategories();

} // namespace tv
