#pragma once
// The root model of the main window: the design record, the catalogue and every page, and what
// one page writes into another.

#include "calc/later_pages.h"
#include "calc/start_page.h"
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

class TMainForm : public LaterPages {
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

    // What the flows page writes into the later pages.
    void setAerationListVisible(bool visible) override;
    void setSludgeTankListVisible(bool visible) override;
    void openPollutantsPage() override;
    void showSludgeList(bool withTankZO) override;
    void scrollToTop() override { scrollTop.fire(); }
    void resumeRecalculation() override {}

private:
    void wireSeedTargets();
};

// Help text for a page.
QString helpTextPath(int page);

} // namespace tv
