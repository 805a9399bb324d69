#pragma once
// The start page: start menu, browser panel, project panel with the project information, and
// the exit panel.

#include "core/form.h"
#include "core/projekt.h"

#include <array>
#include <functional>

namespace tv {

enum StartEntry { kProjekty = 0, kPomoc, kOProgramie, kOFirmie, kWyjscie };
enum ProjectTab { kInformacjaTab = 0, kOtworzTab, kZapiszTab };

class StartPage {
public:
    explicit StartPage(TProjekt& projekt);

    StepList startMenu;
    Panel browserPanel;
    Label browserPage; // resource path shown in the browser panel
    Panel projectPanel;
    StepSwitch projectTabs{{kInformacjaTab, kOtworzTab, kZapiszTab}};
    Panel exitPanel;
    Panel exitQuestion; // "Czy napewno chcesz wyjsc z programu? " with its buttons
    // The designer asked to end the program; the window asks about unsaved data first.
    Trigger quit;

    // Project information, one field per text of Informacje_ogolne that the panel shows.
    struct InfoField {
        const char* caption;
        QString InformacjeOgolne::*member;
        bool multiLine;
    };
    static const std::array<InfoField, 16> kInfoFields;
    std::array<Field, 16> info;
    DateValue data;
    Label modyfikacja;
    Panel newProjectButton; // "Nowy Projekt", hidden

    // Page "Otwórz": the path chosen last, the "OK" button and the summary of the project read.
    Field openPath;
    Panel openOk{false};
    Label openSummary{QString(), false};
    // Page "Zapisz": the path of the last file written.
    Field savePath;

    void chooseStartEntry(int k);
    // Answers of the exit panel.
    void exitYes();
    void exitNo();
    // "Anuluj" (Esc) under the question: the start page as it was before "   * Wyjście" was
    // chosen; nothing of the design changes. Nothing happens while the exit panel is hidden.
    void exitCancel();
    // What else "Anuluj" puts back (the page and tab the menu command "&Wyjście" left); the next
    // answer or choice of the start menu forgets it.
    void setExitReturn(std::function<void()> back) { exitReturn_ = std::move(back); }
    // The hidden "Nowy Projekt": empties the topic.
    void newProjectButtonAction();

    Field& infoField(QString InformacjeOgolne::*member);
    const Field& infoField(QString InformacjeOgolne::*member) const;
    // Brings the project panel to the front with the given page, as the start menu's "Projekty".
    void showProjectPanel(int tab);

private:
    TProjekt& projekt_;
    int shownEntry_ = kProjekty;      // the start-menu entry whose panel is shown
    int entryBeforeExit_ = kProjekty; // the entry "Anuluj" goes back to
    std::function<void()> exitReturn_;
};

namespace starttexts {
inline const QString kExitQuestion = QStringLiteral("Czy napewno chcesz wyjsc z programu? ");
inline const QString kUnsavedQuestion =
    QStringLiteral("Istnieją nie zapisane dane. Czy chcesz je zapisac? ");
} // namespace starttexts

} // namespace tv
