/*
 * Drives the start page, whose five-entry menu switches between three panels. The browser panel
 * shows the help and about pages, the project panel holds the project, and the exit panel asks its
 * question. Sixteen info fields are bound both ways to InformacjeOgolne members through the
 * member-pointer table kInfoFields, and an index into that table is also an index into info.
 * shownEntry_ and entryBeforeExit_ track the menu, so that cancelling the exit returns to the
 * entry open before it. exitReturn_ can hold a callback that runs instead of focusing the menu.
 */
#include "calc/start_page.h"

namespace tv {

const std::array<StartPage::InfoField, 16> StartPage::kInfoFields{{
    {"Temat projektu", &InformacjeOgolne::Temat_projektu, false},
    {"Dla", &InformacjeOgolne::ProjektDla, false},
    {"Gmina", &InformacjeOgolne::ProjektGmina, false},
    {"Województwo", &InformacjeOgolne::ProjektWoj, false},
    {"Nr projektu", &InformacjeOgolne::NrProjektu, false},
    {"Egzemplarz", &InformacjeOgolne::Egzemplarz, false},
    {"Nr archiwalny", &InformacjeOgolne::NrArchiwalny, false},
    {"Inwestor", &InformacjeOgolne::Inwestor, true},
    {"Etap", &InformacjeOgolne::Etap, false},
    {"Obiekt", &InformacjeOgolne::Obiekt, false},
    {"Część", &InformacjeOgolne::Czesc, false},
    {"Tom", &InformacjeOgolne::Tom, false},
    {"Projektant", &InformacjeOgolne::Projektant, false},
    {"Asystent", &InformacjeOgolne::Asystent, false},
    {"Uwagi", &InformacjeOgolne::Uwagi, true},
    {"Skala", &InformacjeOgolne::Skala, false},
}};

StartPage::StartPage(TProjekt& projekt)
    : startMenu({QStringLiteral("   * Projekty"), QStringLiteral("   * Pomoc"),
                 QStringLiteral("   * O programie"), QStringLiteral("   * O firmie"),
                 QStringLiteral("   * Wyjście")}),
      browserPanel(true), projectPanel(false), exitPanel(false), exitQuestion(true),
      modyfikacja(QStringLiteral("Data ostatniej modyfikacji: "), false), newProjectButton(false),
      projekt_(projekt) {
    // Each field starts from the project's value and writes every change back to the same member.
    for (size_t i = 0; i < kInfoFields.size(); ++i) {
        QString InformacjeOgolne::*member = kInfoFields[i].member;
        info[i].setText(projekt_.Informacje_ogolne.*member);
        info[i].setOnChange(
            [this, i, member] { projekt_.Informacje_ogolne.*member = info[i].text(); });
    }
    data.setDate(projekt_.Informacje_ogolne.Data);
    data.setOnChange([this] { projekt_.Informacje_ogolne.Data = data.date(); });
    startMenu.setAction([this](int k) { chooseStartEntry(k); });
    openPath.setReadOnly(true);
    savePath.setReadOnly(true);
}

// Linear lookup. A member not found in the table falls back to info[0], the "Temat projektu"
// field.
Field& StartPage::infoField(QString InformacjeOgolne::*member) {
    for (size_t i = 0; i < kInfoFields.size(); ++i)
        if (kInfoFields[i].member == member)
            return info[i];
    return info[0];
}

const Field& StartPage::infoField(QString InformacjeOgolne::*member) const {
    for (size_t i = 0; i < kInfoFields.size(); ++i)
        if (kInfoFields[i].member == member)
            return info[i];
    return info[0];
}

void StartPage::chooseStartEntry(int k) {
    // Indexed by menu entry. The null entries have no page and are never read, since only kPomoc
    // to kOFirmie load a page.
    static const char* const kPages[] = {
        nullptr,
        "Zasoby/9 Pomoc/pomoc_www.htm",
        "Zasoby/1 Torvaneski/Torvaneski-o-programie.htm",
        "Zasoby/1 Torvaneski/Torvaneski-o-firmie.htm",
        nullptr,
    };
    browserPanel.setVisible(k >= kPomoc && k <= kOFirmie);
    projectPanel.setVisible(k == kProjekty);
    exitPanel.setVisible(k == kWyjscie);
    if (k >= kPomoc && k <= kOFirmie)
        browserPage.setText(QString::fromUtf8(kPages[k]));
    if (k == kWyjscie) {
        // Choosing Wyjście again keeps the earlier entry, so cancelling never returns to the exit
        // panel itself.
        if (shownEntry_ != kWyjscie)
            entryBeforeExit_ = shownEntry_;
        exitQuestion.setVisible(true);
    }
    // Any menu choice drops a pending return callback.
    exitReturn_ = {};
    shownEntry_ = k;
}

void StartPage::showProjectPanel(int tab) {
    exitReturn_ = {};
    shownEntry_ = kProjekty;
    startMenu.select(kProjekty);
    exitPanel.setVisible(false);
    browserPanel.setVisible(false);
    projectPanel.setVisible(true);
    projectTabs.show(tab);
}

void StartPage::exitYes() {
    // The window asks about unsaved data in its one question box before the program ends.
    quit.fire();
}

void StartPage::exitNo() {
    showProjectPanel(kInformacjaTab);
    projectTabs.takeFocus();
}

void StartPage::exitCancel() {
    if (!exitPanel.visible())
        return;
    // The callback is moved out first, because chooseStartEntry below clears exitReturn_.
    std::function<void()> back = std::move(exitReturn_);
    startMenu.select(entryBeforeExit_);
    chooseStartEntry(entryBeforeExit_);
    if (back)
        back();
    else
        startMenu.takeFocus();
}

void StartPage::newProjectButtonAction() {
    // A new project starts with an empty topic field.
    infoField(&InformacjeOgolne::Temat_projektu).setText(QString());
}

} // namespace tv
