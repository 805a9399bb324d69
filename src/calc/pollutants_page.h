#pragma once
// The page " Zanieczyszczenia ": the loads of the raw sewage, the required treatment efficiency
// of each pollutant with its advice and correction panels, and the load balance.

#include "calc/step.h"
#include "core/projekt.h"

namespace tv {

// Step panels of the page.
enum PollutantPanel {
    kEfficiencyPanel = 57,
    kBalancePanel = 58,
    kLoadsPanel = 59,
    kCorrectionPanel = 64
};

// Entry fields of later pages that this page writes.
struct PollutantTargets {
    Field* nitrogenSbBZT5 = nullptr;    // SbBZT5 of the nitrogen in activated sludge
    Field* reactorLoadSbBZT5 = nullptr; // SbBZT5 of the BOD5 load flowing to the reactor
    Field* ratioSbZO = nullptr;         // sbZO of the solids to BOD5 ratio
    Field* phosphorusSps = nullptr;     // Sps of the coagulant dose
    Field* phosphorusSpo = nullptr;     // Spo of the coagulant dose
    Field* sludgeLoadLsrd = nullptr;    // "Ł.sr.d  BZT5" of the aeration chamber
    Field* sludgeLoadLmaxd = nullptr;   // "Ł.max.d  BZT5" of the aeration chamber
};

// What the page changes on other pages; the root model provides it.
class PollutantLinks {
public:
    virtual ~PollutantLinks() = default;
    // A denitrification chamber can be offered: a model with one fits the flows.
    virtual bool denitrificationOffered() const = 0;
    // Picks the model again from the models with a denitrification chamber, as the "Tak" answer.
    virtual void chooseDenitrificationModel() = 0;
    virtual void showPhosphorusTab() = 0;
    // "<  Wstecz" of the loads step: the flows page at its maximum-hourly-inflow step.
    virtual void backToMaxHourlyFlow() = 0;
    // "Dalej >" of the balance: the technological page at the mean flow time of the settler.
    virtual void openTechnology() = 0;
};

class PollutantsPage {
public:
    PollutantsPage(TProjekt& projekt, PollutantLinks& links);

    PollutantTargets targets;

    StepList sideList;
    StepSwitch steps{{kEfficiencyPanel, kBalancePanel, kLoadsPanel, kCorrectionPanel}};

    // Loads in raw sewage.
    StepList pollutantList;
    StepList flowChoice;  // the radio group "Q.śr.d.", "Q.max.d.", "Q.max.h."
    Label loadLhs;        // "Ł.sr.d. = "
    Field loadFlow;       // the chosen design flow
    Label loadFlowSymbol; // "Q.sr.d"
    Field concentration;  // Sj of the chosen pollutant, kg/m3
    Label loadResult;     // "Wynik: " + the load of the chosen pollutant at the chosen flow

    // Required efficiency: the formula step, the five rows and the advice panel.
    CalcStep efficiency;
    StepInput& Spi;
    StepInput& Ski;
    StepInput& SpiCopy;  // denominator, a copy of Spi
    StepResult& hResult; // its line carries its own "%"
    StepList efficiencyRows;
    Panel advicePanel{false};
    // The advice: its first sentence, the pollutants over their limits with the computed and the
    // allowed efficiency, the three pieces of advice and what lets the row pass.
    Label adviceText;
    Panel adviceButton{false};
    Label adviceCaption;
    Panel correctionButton{true};

    // Correction of the unit loads.
    Label correctionPrompt;
    Field correctionEntry;
    Label correctionFormula;
    Label correctionEfficiency;
    Label correctionWarning;
    std::array<Label, 4> correctedLines;
    Panel acceptCorrectionButton{false};

    // Load balance.
    Label balanceTypeLine;
    std::array<Label, 3> balanceColumns;

    // Loads step.
    void selectLoadPollutant(int i);
    void selectLoadFlow(int k);
    void leaveLoadsStep();
    void selectPollutantsStep(int k);
    // "<  Wstecz" of the loads step.
    void backToFlowsPage() { links_.backToMaxHourlyFlow(); }
    // Shows the loads step with pollutant 1 chosen (entering the page from the selection).
    void openLoadsStep();

    // Required efficiency.
    void showEfficiencyRow();
    void computeRequiredEfficiency();
    void applyAdvice();
    void applyDenitrificationAdvice();
    void applyPixAdvice();
    // The advice shown now asks for PIX dosing.
    bool pixAdviceShown() const { return advicePanel.visible() && advice_ == Advice::Pix; }
    void openCorrection();
    void correctUnitLoad();
    void acceptCorrection();
    // "<  Wstecz" of the correction panel: back to the efficiency step, the row as it was before
    // the correction was opened.
    void backFromCorrection();
    void leaveEfficiencyStep();
    void backFromEfficiency();
    // Row i shows the stored efficiency, marked when it is over the row's limit.
    void showStoredEfficiency(int i);
    // The pollutants whose stored efficiency is over their limit (without the chamber or PIX
    // that lifts the limit), in their order.
    std::vector<int> pollutantsOverLimit() const;
    // "Uwaga !!!" with the advice of row i, as its computation opens it.
    void showAdviceFor(int i);
    // "BZT5 97.50 % (dopuszczalne 95 %)" for the row.
    QString overLimitText(int i) const;

    // Load balance.
    void generateLoadBalance();
    void leaveLoadBalance();
    void backFromBalance();

    // The page's own state beside its form objects, from a page built the same way.
    void takeStateOf(const PollutantsPage& other) {
        advice_ = other.advice_;
        loadPollutant_ = other.loadPollutant_;
        loadFlowChoice_ = other.loadFlowChoice_;
        correctionRow_ = other.correctionRow_;
        beforeCorrection_ = other.beforeCorrection_;
        correctedLineBefore_ = other.correctedLineBefore_;
    }

private:
    enum class Advice { Denitrification, Pix };
    int row() const { return efficiencyRows.selected(); }
    bool overLimit(int i) const;
    void editInitialConcentration();
    void editAllowedConcentration();
    void openAdvice(int i);
    void showLoad();
    double load(int i, int c) const;

    TProjekt& projekt_;
    PollutantLinks& links_;
    Advice advice_ = Advice::Denitrification;
    // The pollutant and the flow the loads step shows (-1: none chosen yet).
    int loadPollutant_ = -1;
    int loadFlowChoice_ = -1;
    // The row the correction panel changes, and what it held when the panel was opened.
    int correctionRow_ = -1;
    Zanieczyszczenie beforeCorrection_;
    QString correctedLineBefore_;
};

namespace pollutanttexts {
inline const QString kHeadingA =
    QStringLiteral("A. Przykladowe jednostkowe ładunki zanieczyszczeń na MR i dobę");
inline const QString kHeadingB = QStringLiteral("B. Stężenia zanieczyszczeń w ściekach surowych");
inline const QString kHeadingC =
    QStringLiteral("C. Ładunki podstawowych zanieczyszczeń w ściekach surowych");
inline const QString kTextA =
    QStringLiteral("BZT5 - 60 g O2/MR·d,  ChZT - 150 g O2/MR·d,  zawiesina ogólna - 55 g/MR·d,\n"
                   "azot ogólny - 12 g N/MR·d,  fosfor ogólny - 3 g P/MR·d");
inline const QString kTextB = QStringLiteral(
    "Przy jednostkowym zużyciu wody qj = 0.15 m3/d na mieszkańca równoważnego (MR):\n"
    "BZT5 - 400 g O2/m3,  ChZT - 1000 g O2/m3,  zawiesina ogólna - 370 g/m3,\n"
    "azot ogólny - 80 g N/m3,  fosfor ogólny - 20 g P/m3");
inline const QString kTextC =
    QStringLiteral("      Łi = Qi * Si        [ kg O2 / d ] , [ kg O2 / h ]");
inline const QString kChoosePollutant = QStringLiteral("Proszę wybrac ladunek Si");
inline const QString kShowFor = QStringLiteral(" Pokaż obliczenia dla Qi: ");
inline const QString kTimesSi = QStringLiteral(" * Si");

inline const QString kEfficiencyIntro =
    QStringLiteral("Wymagany stopień oczyszczenia ścieków określa się z zależności:");
inline const QString kRegulation = QStringLiteral(
    "Dopuszczalne wartości wskaźników zanieczyszczeń w ściekach oczyszczonych przyjęto wg\n"
    "Rozporządzenia Ministra Środowiska z dnia 29 listopada 2002 r. w sprawie warunków, jakie\n"
    "należy spełnić przy wprowadzaniu ścieków do wód lub do ziemi (Dz. U. Nr 212, poz. 1799).");
inline const QString kEfficiencyLegend =
    QStringLiteral("i - rodzaj zanieczyszczenia,\n"
                   "Spi - stężenie początkowe zanieczyszczenia w ściekach surowych [g/m3],\n"
                   "Ski - dopuszczalne stężenie końcowe w ściekach oczyszczonych [g/m3].");
inline const QString kAdviceTitle = QStringLiteral("Uwaga !!!");
inline const QString kAdviceFirst =
    QStringLiteral("Jedna z powyższych wartości nie spełnia koniecznych warunków.");
inline const QString kAdviceOver = QStringLiteral("Ponad dopuszczalny stopień oczyszczenia: ");
inline const QString kAdviceSteps =
    QStringLiteral("1. Należy zastosować KD jeżli można i jeśli jej nie wybraliśmy przy wstępnym \n"
                   "doborze.\n"
                   "\n"
                   "2. Dla oczyszczalni od  KV-1 do KV-4 należy skorygować wartości stężeń w \n"
                   "ściekach surowych i jeszcze raz przeprowadzić obliczenia.\n"
                   "\n"
                   "3. Jeżli sprawności Pog > 30 % to należy zastosować PIX");
inline const QString kCorrectionButton = QStringLiteral("Przejdź do korekcji danych");
inline const QString kDenitrificationAdvice = QStringLiteral("Zastoduj komorę denitryfikacji");
inline const QString kPixAdvice = QStringLiteral("Proszę zastosowac PIX");

inline const QString kCorrectionHeadingA =
    QStringLiteral("A. Korekcja jednostowych ładunków zanieczyszczeń na MR i dobę");
inline const QString kCorrectionHeadingB =
    QStringLiteral("B. Stężenia zanieczyszczeń w ściekach surowych po korekcji");
inline const QString kCorrectionWater = QStringLiteral(
    "Przyjęta wartość jednostkowego zużycia wody na mieszkańca równoważnego MR qj=0.15 m3/d:");
inline const QString kCorrectionFormula = QStringLiteral("* 0.15 m3/d = ");
inline const QString kCorrectionEfficiency =
    QStringLiteral("Dla powyższych danych sprawnosc wynosi: ");
inline const QString kCorrectionWarning = QStringLiteral(
    "    Wprowadzone dane nie spelniają warunków obliczeń!  Proszę wprowadzic ponownie.");
inline const QString kAcceptCorrection =
    QStringLiteral("Akceptacja i powrót do obliczeń stopnia oczyszczenia scieków");

inline const QString kBalanceHeading = QStringLiteral("Bilans ladunków zanieczyszczeń");
inline const QString kBalanceText = QStringLiteral(
    "Bilans ładunków zanieczyszczeń doprowadzanych do osadnika wstępnego wykonano na\n"
    "podstawie podanych wcześniej stężeń zanieczyszczeń i przepływów dobowych z zależności:\n"
    "Łpi = Spi * Qi   [kg i/d] [kg i/h]\n"
    "gdzie: Qi - przepływ obliczeniowy [m3/d] [m3/h], Spi - stężenie zanieczyszczenia [kg/m3]");
inline const QString kBalanceCaption =
    QStringLiteral("                                       Doprowadzany ładunek zanieczyszczeń");
inline const QString kBalanceLegend =
    QStringLiteral(" Oznaczenia \n\n 1. BZT5\n 2. ChZT\n 3. Zawiesina \n 4. Azot \n 5. Fosfor");
} // namespace pollutanttexts

} // namespace tv
