#pragma once
// The root model of the main window: the design record, the catalogue and every page, and what
// one page writes into another.

#include "calc/phosphorus_page.h"
#include "calc/pollutants_page.h"
#include "calc/sludge_page.h"
#include "calc/start_page.h"
#include "calc/technology_page.h"
#include "selection/catalogue.h"
#include "selection/flows_page.h"

namespace tv {

enum Page {
    kStartPage = 0,
    kFlowsPage,
    kPollutantsPage,
    kTechnologyPage,
    kSludgePage,
    kPhosphorusPage,
    kDocumentsPage,
    kPageCount
};

// Opens the collection of the window's form objects before any of them is built.
struct FormPartsOwner {
    FormParts formParts;
};

class TMainForm : private FormPartsOwner,
                  public LaterPages,
                  public PollutantLinks,
                  public TechnologyLinks,
                  public SludgeLinks,
                  public PhosphorusLinks {
public:
    explicit TMainForm(QDate today = QDate::currentDate());

    TProjekt projekt;
    Catalogue catalogue;
    ModelDataSheet modelSheet;

    StartPage start;
    FlowsPage flows;
    PollutantsPage pollutants;
    TechnologyPage technology;
    SludgePage sludge;
    PhosphorusPage phosphorus;

    StepSwitch pages{{kStartPage, kFlowsPage, kPollutantsPage, kTechnologyPage, kSludgePage,
                      kPhosphorusPage, kDocumentsPage}};
    Trigger scrollTop;

    Panel phosphorusTab{false}; // shown once PIX dosing is chosen
    Label status;               // chosen model and design flows, for the status bar

    Panel helpPanel{false};
    Label helpText;   // resource path of the help text of the current page
    Trigger helpLoad; // the help text is (re)loaded at each toggle

    // The set-up of the window's creation, in order.
    void startUp(QDate today);

    // "    Przejdź do obliczeń   >" of the project panel.
    void goToCalculations();
    // A page tab clicked by the designer.
    void changePage(int page);
    // A page made active by the program.
    void showPage(int page);

    // "?" and the menu item "&Pomoc": shows or hides the help panel, loading the current page's
    // text.
    void toggleHelp();
    void closeHelp() { helpPanel.setVisible(false); }
    // "&O programie ...".
    void about();
    // "&Wyjście" of the menu: the exit panel of the start page, brought to the front.
    void exitCommand();
    // "&Nowy": a new project in the state of a freshly started program, on the project panel's
    // first page.
    void newProject(QDate today = QDate::currentDate());
    // The start page in front with the project panel at `tab`, as the start menu's "Projekty".
    void showProjectTab(int tab);

    // What the flows page writes into the later pages.
    void setAerationListVisible(bool visible) override;
    void openPollutantsPage() override;
    void showSludgeList() override { sludge.showVariantList(); }
    void scrollToTop() override { scrollTop.fire(); }
    void resumeRecalculation() override;
    void flowInputChanged(int step) override;
    void releaseCatalogueValues() override;

    // "&Przelicz wszystko": the whole design chain again, in the order of its data.
    void recalculateAll();

    // The whole design back to the state of a freshly started program with the date `today`:
    // every field, list, caption and panel, the record and the steps' last results.
    void resetToStart(QDate today = QDate::currentDate());

    // What the pollutant page changes elsewhere.
    bool denitrificationOffered() const override;
    void chooseDenitrificationModel() override;
    void showPhosphorusTab() override { phosphorusTab.setVisible(true); }
    void backToMaxHourlyFlow() override;
    void openTechnology() override;

    // What the technological page changes elsewhere.
    void backToBalance() override;
    void correctFlowData() override;
    void openSludgePage(bool selectFirst) override;
    void showSludgeLoadOnSludgePage(const QString& text) override;

    // What the sludge and phosphorus pages change elsewhere.
    void backToSecondarySettler() override;
    void openPhosphorusPage() override;
    QString reactorDeltaXi() const override;
    double flowsNh() const override;
    void backToSludge() override;
    void openDocuments() override { showPage(kDocumentsPage); }

    // Every calculation step of the pages.
    std::vector<CalcStep*> allSteps();
    std::vector<const CalcStep*> allSteps() const;
    // The results may not follow from the inputs: the project was opened, or the designer typed
    // into a field after a result it feeds was computed (its own step's, or any after a complete
    // run), and no "Przelicz wszystko" has run to its end since. Computing one step again does
    // not clear it: the steps after it still hold results of the old value.
    bool resultsOutOfDate() const;
    // A project was opened: its results count as out of date until recomputed, and every value
    // read from the file (other than 0) is the designer's, kept by "Przelicz wszystko" as a typed
    // one.
    void markOpened();
    // The results shown are those read from the project file, not recomputed since it was opened.
    bool resultsFromFile() const { return openedResults_; }

    // The status line after each action of the designer: the model, the flows, the out-of-date
    // mark and the message of the last run or command. The message stays until the designer
    // types into a field, or another message, a new project or a run replaces it.
    void refreshStatus();
    // A message of a command for the status line (a save, a written report, a copy that could not
    // be kept).
    void showMessage(const QString& text);

private:
    void wireSeedTargets();
    // One named operation of "Przelicz wszystko"; an error names it.
    void runOperation(const QString& name, const std::function<void()>& operation);
    // The designer typed into a field of the design (the project information aside).
    void designerTyped(const Field& field);
    // What the last "Przelicz wszystko" or command left for the status bar.
    QString runMessage_;
    bool openedResults_ = false;    // opened from a file, not yet recomputed
    bool typedAfterResult_ = false; // an input typed after a result it feeds was computed
    bool ranThrough_ = false;       // a "Przelicz wszystko" has run to its end
    // The steps after the plant selection, from the pollutants to the phosphorus.
    void recalculateLaterSteps();
};

inline const QString kOutOfDate = QStringLiteral("Wyniki wymagają przeliczenia");
inline const QString kRecalculated = QStringLiteral("Przeliczono cały projekt.");
inline const QString kNothingToRecalculate = QStringLiteral(
    "Nie ma czego przeliczyć: projekt nie ma jeszcze ścieków do oczyszczenia. Proszę na stronie "
    "„Dobór oczyszczalni” zaznaczyć obiekty i wpisać qjui oraz LUi.");

// Help text for a page.
QString helpTextPath(int page);

} // namespace tv
