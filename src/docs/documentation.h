#pragma once
// The technical documentation of a project: the template of the chosen model, the bookmarks
// that are filled in their order with the project's values, and the run that types them into
// the word processor while a progress bar moves from 0 to 120.

#include "core/form.h"
#include "docs/word_processor.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tv {
class TMainForm;
}

namespace tv::docs {

// Which runs visit a row of the bookmark table.
enum class When {
    Always,
    WithoutDN,     // the aeration chamber
    WithDN,        // the biological reactor with its denitrification chamber
    SludgeTank,    // models 6, 8, 9, 10, 11, 12 and 13: excess sludge with a tank
    SettlerSludge, // models 1, 2, 3, 4, 5 and 7: sludge held in the settler
    WithPIX,       // phosphorus removed with the coagulant
};

// One visit of the run: the bookmark, then the `warning`, if any, typed as a warning, the texts
// typed one after another (none: the bookmark is only visited) and the file `insert`, if any,
// inserted after them as formatted text; or, with an empty bookmark, one step of the progress
// bar.
struct Visit {
    QString bookmark;
    QStringList texts;
    When when = When::Always;
    QString insert;
    QString warning;
    bool progress() const { return bookmark.isEmpty(); }
};

// The template of a model with or without the coagulant, e.g. "program33kv160DN.dot"; empty for
// a model outside the catalogue.
QString templateName(int model, bool pix);
// Every model, with and without the coagulant: the 26 template names.
QStringList allTemplateNames();
// The bookmarks a template must hold: those of every row that a project with its model and
// coagulant choice can visit. A model above 4 can be designed with and without the
// denitrification chamber; models 1 to 4 only without.
QStringList templateBookmarks(int model, bool pix);

// Beyond those, the shipped templates hold bookmarks of two more kinds, which a template of the
// designer's own may lack:
// - "uzup_..." point bookmarks for values the table leaves empty (who drew the design up, the
//   reactor's influent and nitrate figures), filled after the table's run;
// - section bookmarks spanning the text that only one choice of the denitrification chamber
//   keeps, "sekcja_DN_..." (kept with the chamber) and "sekcja_bezDN_..." (kept without it);
//   the sections of the other choice are deleted, paragraphs and all, and the table of contents
//   is updated.
// The bookmarks of both kinds in the shipped template of a model with or without the coagulant.
QStringList templateMarkers(int model, bool pix);
// Whether the section bookmark `name` is deleted from the document of a design with (`dn`) or
// without the denitrification chamber; false for a bookmark that spans no section.
bool sectionRemoved(const QString& name, bool dn);

struct DocumentationInput {
    QString resourceDir; // the folder "Zasoby"
    QDate today = QDate::currentDate();
    QLocale locale; // the program's (Polish) short date format
};

// The rows of the run for the open project, in order, with the values formatted now: numbers as
// RtoStr, field texts as they stand. Rows whose condition fails are left out.
std::vector<Visit> documentationRun(const TMainForm& form, const DocumentationInput& input);
// The "uzup_..." bookmarks of the open project with their texts, in the order they are filled.
std::vector<Visit> completionRun(const TMainForm& form, const DocumentationInput& input);

// The state the documentation tab shows.
class DocumentationPage {
public:
    Label status{QString(), false};
    Panel progressBar{false};
    int progress = 0;
    static constexpr int kProgressMax = 120;
    std::function<void()> onProgress;            // the bar repaints at each step
    std::function<void(const QString&)> message; // a message box the designer closes

    // "Generuj dokumentację techniczną": makes the document from the model's template and types
    // the project into it, then shows it. The template and every bookmark of the run are checked
    // before anything is typed. No model chosen, a missing template or bookmark, or an office
    // that cannot be reached raise a DesignError with a Polish message; the label and the bar
    // then stay as they were at that moment.
    void generate(const TMainForm& form, WordProcessor& office, const DocumentationInput& input);
    // The same document stored as `path` (.odt, .docx or .pdf) without showing it.
    void generateInto(const TMainForm& form, WordProcessor& office, const DocumentationInput& input,
                      const QString& path);

private:
    // Makes the document hidden and fills it; on an error while typing, a document that is
    // `shown` at the end is shown as far as it got, any other is closed.
    void fill(const TMainForm& form, WordProcessor& office, const DocumentationInput& input,
              bool shown);
    void advance();
};

inline const QString kGenerating = QStringLiteral("Generowanie dokumentacji ...    proszę czekać.");
inline const QString kGenerated =
    QStringLiteral("Dokumentacja została stworzona. Proszę zapisać stworzony plik.");
inline const QString kGeneratedMessage = QStringLiteral(
    "Tworzenie dokumentacji zostało zakończone. Proszę sprawdzić i zaktualizować spis treści.");

} // namespace tv::docs
