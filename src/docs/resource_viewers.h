#pragma once
// The viewers of the documents page: the tables, the installation instructions (shown, printed
// and the chosen model's own through the word processor), the drawings (shown, and opened in the
// desktop's program for WMF or DWG files), and the desktop calculator.

#include "core/form.h"
#include "docs/word_processor.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tv {
class TMainForm;
}

namespace tv::docs {

// Asks the desktop to open an existing file or folder (an absolute path) with its program; false
// when the desktop has no program for it.
using DesktopOpener = std::function<bool(const QString& path)>;
// Starts a program without a shell; false when it could not be started.
using ProgramStarter = std::function<bool(const QString& program)>;

class ResourceViewers {
public:
    ResourceViewers(TMainForm& form, QString resourceDir);

    // Tables: the list's text (typed or chosen) names the page shown.
    static const QStringList kTables;
    Field tableText{QStringLiteral("Bilans ścieków")};
    // The full path of the page to show; empty when the text cannot name a page of the folder.
    Label tablePage;

    // Instructions, likewise.
    static const QStringList kInstructions;
    Field instructionText{QStringLiteral("INSTRUKCJA dla KLAROVIT KV-1")};
    Label instructionPage;

    // Drawings: the list (nothing chosen at first), the choice "Otwórz jako" and the picture.
    // The list names each drawing by its model and kind, model by model in catalogue order;
    // kDrawings holds the file of each entry, in the same order.
    static const QStringList kDrawings;
    static const QStringList kDrawingCaptions;
    StepList drawings{kDrawingCaptions};
    StepList openAs{{QStringLiteral("DWG - w domyślnym programie (Auto CAD)"),
                     QStringLiteral("WMF - Windows Meta File")}};
    Label drawingPath; // the WMF file shown, empty before a drawing is chosen
    // Choosing a drawing of a model also shows that model's data sheet.
    // After "Otwórz" found no program for the file: what the page says, and the button that opens
    // the file's folder instead. Both are hidden again when a file is opened.
    Label noViewer{QString(), false};
    Panel openFolderOffer{false};

    // The page follows the chosen model: when it differs from the one followed last, the
    // drawing list chooses the model's drawing (with its data sheet) and the instruction list
    // the model's instruction. With no model chosen the lists are as at start-up: no drawing,
    // the first model's sheet, the first instruction. A choice of the designer stays until the
    // model changes again.
    void followModel();

    // "Drukuj" of the instructions: the entry's template in the word processor, in its print
    // preview. A text that names no entry opens nothing and raises a Polish message.
    void printInstruction(WordProcessor& office) const;
    // "Otówrz instukcję monatażu dla wybranego modelu": the chosen model's instruction.
    void openModelInstruction(WordProcessor& office) const;
    // Why "Otwórz" of the drawings can do nothing now (nothing chosen in "Otwórz jako"); empty
    // when it can open. openRefusal holds it as the choice changes: the button is disabled while
    // it has a text, and its hint is that text.
    QString openDrawingRefusal() const;
    Label openRefusal;
    // "Otwórz" of the drawings: the chosen drawing (or, with none chosen, its folder) as WMF or
    // DWG, by absolute path in the resource folder. With no format chosen it raises a Polish
    // message; when the desktop has no program for the file, noViewer says so and the file's
    // folder is offered.
    void openDrawingFile(const DesktopOpener& open);
    // "Otwórz folder": the folder of the file that found no program.
    void openDrawingFolder(const DesktopOpener& open) const;
    // "&Kalkulator": the first desktop calculator that is installed.
    static void openCalculator(const ProgramStarter& start);

    // The instruction template of an entry of the list, or of a model (empty when none).
    static QString instructionTemplate(const QString& entry);
    static QString modelInstructionTemplate(int model);
    // The entry of the instruction list, and of the drawing list, that belongs to a model (empty
    // and -1 when none).
    static QString modelInstructionEntry(int model);
    static int modelDrawingEntry(int model);

private:
    QString pagePath(const QString& folder, const QString& text) const;
    QString path(const QString& inFolder) const;

    TMainForm& form_;
    QString resourceDir_;
    int followedModel_ = 0; // the model the lists were last set for, 0 for none
    QString offeredFolder_; // the folder of the file that found no program
};

// The programs "&Kalkulator" looks for, in this order.
inline const QStringList kCalculators{
    QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
    QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
    QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};

} // namespace tv::docs
