/*
 * Builds the documents page from fixed tables of instructions and drawings, and turns each chosen
 * entry into a file under the resource folder. The constructor wires the text fields to their page
 * paths, and the drawing choice to the WMF path and the model's data sheet. It then calls
 * followModel, which moves both lists to the project's chosen model whenever that model changes.
 * Instructions open through a WordProcessor, while drawings, folders and calculators open through
 * the opener or starter callables passed in. A failure raises a DesignError with a Polish message.
 * offeredFolder_ carries the folder left by a failed openDrawingFile over to openDrawingFolder.
 */
#include "docs/resource_viewers.h"

#include "calc/main_form.h"
#include "core/errors.h"
#include "selection/catalogue.h"

#include <QDir>
#include <QFileInfo>

namespace tv::docs {

namespace {

// Folders relative to resourceDir_. The template and drawing folders end in '/' because file names
// are appended to them directly, while pagePath adds the '/' itself for the two page folders.
const QString kTablesFolder = QStringLiteral("7 Dokumenty/Tabele");
const QString kInstructionsFolder = QStringLiteral("7 Dokumenty/Instrukcje/html");
const QString kInstructionTemplates = QStringLiteral("7 Dokumenty/Instrukcje/Dot/");
const QString kWmfFolder = QStringLiteral("7 Dokumenty/Rysunki/WMF/");
const QString kDwgFolder = QStringLiteral("7 Dokumenty/Rysunki/DWG/");
// Each list entry is this prefix plus a code. kInstructions, instructionTemplate and
// modelInstructionEntry all rebuild the same text, so the three must agree.
const QString kInstructionPrefix = QStringLiteral("INSTRUKCJA dla KLAROVIT ");

// Pairs a list code with its template file. Codes are compared exactly, so "KV-200dn" must be
// typed in lower case to match.
struct InstructionRow {
    const char* code;
    const char* dot;
};

// The instruction entries in the order they are compared, with their templates.
constexpr InstructionRow kInstructionRows[] = {
    {"KV-1", "Inskv-1.dot"},         {"KV-2", "Inskv-2.dot"},       {"KV-3", "Inskv-3.dot"},
    {"KV-4", "Inskv-4.dot"},         {"KV-50", "Inskv-50.dot"},     {"KV-50DN", "Inskv-50DN.dot"},
    {"KV-80", "Inskv-80.dot"},       {"KV-80DN", "Inskv-80DN.dot"}, {"KV-100", "Inskv-100.dot"},
    {"KV-110DN", "Inskv-110DN.dot"}, {"KV-150", "Inskv-150.dot"},   {"KV-160DN", "Inskv-160DN.dot"},
    {"KV-200dn", "Inskv-200DN.dot"}, {"KV-PIX", "Inskv-PIX.dot"},
};

// The instruction of each model, by its number.
constexpr const char* kModelInstructions[] = {
    nullptr,           "Inskv-1.dot",     "Inskv-2.dot",   "Inskv-3.dot",     "Inskv-4.dot",
    "Inskv-50.dot",    "Inskv-50DN.dot",  "Inskv-80.dot",  "Inskv-80DN.dot",  "Inskv-100.dot",
    "Inskv-110DN.dot", "Inskv-160DN.dot", "Inskv-150.dot", "Inskv-200DN.dot",
};

// A text that can only name a file of its own folder: no separator, no parent, no drive.
bool namesAFileOfTheFolder(const QString& name) {
    // Rejects any text containing '/', '\\', "..", ':' or a NUL, so that "../x" or "C:x" gives
    // false and no path step can be formed. The empty text also gives false.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QStringLiteral("..")) &&
           !name.contains(QLatin1Char(':')) && !name.contains(QChar(0));
}

} // namespace

// Page names under kTablesFolder. pagePath appends ".htm" to the chosen name.
const QStringList ResourceViewers::kTables{QStringLiteral("Bilans ścieków"),
                                           QStringLiteral("Współczynniki nierównomierności"),
                                           QStringLiteral("Wstępny dobór oczyszczalni ścieków"),
                                           QStringLiteral("Przyrost masy osadu czynnego")};

// Sorted by code text, so "KV-100" comes before "KV-2", unlike kInstructionRows. followModel
// relies on first() being the KV-1 entry.
const QStringList ResourceViewers::kInstructions = [] {
    // The list shows the entries in alphabetical order of their codes, as the folder does.
    QStringList list;
    for (const char* code : {"KV-1", "KV-100", "KV-110DN", "KV-150", "KV-160DN", "KV-2", "KV-200dn",
                             "KV-3", "KV-4", "KV-50", "KV-50DN", "KV-80", "KV-80DN", "KV-PIX"})
        list << kInstructionPrefix + QString::fromLatin1(code);
    return list;
}();

namespace {

// One drawing entry. Its index is shared by kDrawings, kDrawingCaptions and the drawings list.
struct DrawingRow {
    const char* caption;
    const char* file; // without ".wmf"
    int model;        // the model whose data sheet goes with it, 0 for a scheme of several
};

// The drawings model by model in catalogue order: the model's technological scheme, its vertical
// section (KV-3 then its B version), and after the first model of a family the family's flow
// scheme.
constexpr DrawingRow kDrawingRows[] = {
    {"KLAROVIT KV-1 – schemat technologiczny", "KLAROVITKV-1", 1},
    {"KLAROVIT KV-1 – przekrój pionowy", "PROFKV-1", 1},
    {"KLAROVIT KV-1, KV-2 – schemat przepływu", "SCHEMATKV-1", 0},
    {"KLAROVIT KV-2 – schemat technologiczny", "KLAROVITKV-2", 2},
    {"KLAROVIT KV-2 – przekrój pionowy", "PROFKV-2", 2},
    {"KLAROVIT KV-3 – schemat technologiczny", "KLAROVITKV-3", 3},
    {"KLAROVIT KV-3 – przekrój pionowy", "PROFKV-3", 3},
    {"KLAROVIT KV-3 B – schemat technologiczny", "KLAROVITKV-3B", 3},
    {"KLAROVIT KV-3, KV-3 B – schemat przepływu", "SCHEMATKV-3", 0},
    {"KLAROVIT KV-4 – schemat technologiczny", "KLAROVITKV-4", 4},
    {"KLAROVIT KV-4 – przekrój pionowy", "PROFKV-4", 4},
    {"KLAROVIT KV-4, KV-50, KV-80 – schemat przepływu", "SCHEMATKV-4", 0},
    {"KLAROVIT KV-50 – schemat technologiczny", "KLAROVITKV-50", 5},
    {"KLAROVIT KV-50 – przekrój pionowy", "PROFKV-50", 5},
    {"KLAROVIT KV-50 DN – schemat technologiczny", "KLAROVITKV-50DN", 6},
    {"KLAROVIT KV-50 DN – przekrój pionowy", "PROFKV-50DN", 6},
    {"KLAROVIT KV-80 – schemat technologiczny", "KLAROVITKV-80", 7},
    {"KLAROVIT KV-80 – przekrój pionowy", "PROFKV-80", 7},
    {"KLAROVIT KV-80 DN – schemat technologiczny", "KLAROVITKV-80DN", 8},
    {"KLAROVIT KV-80 DN – przekrój pionowy", "PROFKV-80DN", 8},
    {"KLAROVIT KV-100 – schemat technologiczny", "KLAROVITKV-100", 9},
    {"KLAROVIT KV-100 – przekrój pionowy", "PROFKV-100", 9},
    {"KLAROVIT KV-110 DN – schemat technologiczny", "KLAROVITKV-110DN", 10},
    {"KLAROVIT KV-110 DN – przekrój pionowy", "PROFKV-110DN", 10},
    {"KLAROVIT KV-160 DN – schemat technologiczny", "KLAROVITKV-160DN", 11},
    {"KLAROVIT KV-160 DN – przekrój pionowy", "PROFKV-160DN", 11},
    {"KLAROVIT KV-150 – schemat technologiczny", "KLAROVITKV-150", 12},
    {"KLAROVIT KV-150 – przekrój pionowy", "PROFKV-150", 12},
    {"KLAROVIT KV-200 DN – schemat technologiczny", "KLAROVITKV-200DN", 13},
    {"KLAROVIT KV-200 DN – przekrój pionowy", "PROFKV-200DN", 13},
};

} // namespace

// WMF file names in kDrawingRows order, so kDrawings[k] and kDrawingRows[k] describe the same
// entry.
const QStringList ResourceViewers::kDrawings = [] {
    QStringList list;
    for (const DrawingRow& row : kDrawingRows)
        list << QString::fromLatin1(row.file) + QStringLiteral(".wmf");
    return list;
}();

// Read as UTF-8 because the captions contain the en dash and Polish letters.
const QStringList ResourceViewers::kDrawingCaptions = [] {
    QStringList list;
    for (const DrawingRow& row : kDrawingRows)
        list << QString::fromUtf8(row.caption);
    return list;
}();

// The refusal text is set before any choice, and openAs refreshes it on each choice, so the Open
// button's state follows that choice.
ResourceViewers::ResourceViewers(TMainForm& form, QString resourceDir)
    : form_(form), resourceDir_(std::move(resourceDir)) {
    openRefusal.setText(openDrawingRefusal());
    openAs.setAction([this](int) { openRefusal.setText(openDrawingRefusal()); });
    tableText.setOnChange([this] { tablePage.setText(pagePath(kTablesFolder, tableText.text())); });
    instructionText.setOnChange(
        [this] { instructionPage.setText(pagePath(kInstructionsFolder, instructionText.text())); });
    // Sets both page labels from the fields' initial texts.
    tablePage.setText(pagePath(kTablesFolder, tableText.text()));
    instructionPage.setText(pagePath(kInstructionsFolder, instructionText.text()));
    // A k outside the list, such as -1, leaves the path and the sheet as they were. Flow-scheme
    // rows have model 0, so they show their picture but keep the current sheet.
    drawings.setAction([this](int k) {
        if (k < 0 || k >= kDrawings.size())
            return;
        drawingPath.setText(path(kWmfFolder + kDrawings[k]));
        if (const int model = kDrawingRows[k].model; model > 0)
            showModelData(form_.modelSheet, form_.catalogue, model);
    });
    // Called last, after the drawing action is wired, so that selectAndPerform also updates the
    // picture and the sheet.
    followModel();
}

void ResourceViewers::followModel() {
    // Any number outside 1..kModelCount counts as no model, 0.
    const int chosen = form_.projekt.Dobor_oczyszczalni.NrZbiornika;
    const int model = chosen >= 1 && chosen <= kModelCount ? chosen : 0;
    // Returning when nothing changed keeps the designer's own choices. Since followedModel_ starts
    // at 0, a form with no model chosen leaves the start-up lists untouched.
    if (model == followedModel_)
        return;
    followedModel_ = model;
    if (model == 0) {
        drawings.select(-1);
        drawingPath.setText({});
        showModelData(form_.modelSheet, form_.catalogue, 1);
        instructionText.setText(kInstructions.first());
        return;
    }
    // For example, model 3 selects its drawing entry and the text "INSTRUKCJA dla KLAROVIT KV-3".
    // An index of -1 results when the model's drawing is not in kDrawings.
    drawings.selectAndPerform(modelDrawingEntry(model));
    instructionText.setText(modelInstructionEntry(model));
}

QString ResourceViewers::path(const QString& inFolder) const {
    // QDir::filePath joins inFolder onto resourceDir_, but returns an absolute inFolder unchanged.
    return QDir(resourceDir_).filePath(inFolder);
}

QString ResourceViewers::pagePath(const QString& folder, const QString& text) const {
    // Only the first 100 characters are used. For example, "Bilans ścieków" gives <resourceDir>/7
    // Dokumenty/Tabele/Bilans ścieków.htm, and a rejected name gives an empty label.
    const QString name = text.left(100);
    if (!namesAFileOfTheFolder(name))
        return {};
    return path(folder + QLatin1Char('/') + name + QStringLiteral(".htm"));
}

QString ResourceViewers::instructionTemplate(const QString& entry) {
    // Linear scan with an exact, case-sensitive comparison of the whole entry. No match returns
    // empty.
    for (const InstructionRow& row : kInstructionRows)
        if (entry == kInstructionPrefix + QString::fromLatin1(row.code))
            return QString::fromLatin1(row.dot);
    return {};
}

QString ResourceViewers::modelInstructionTemplate(int model) {
    // The range check comes first because index 0 of kModelInstructions is null.
    if (model < 1 || model > kModelCount)
        return {};
    return QString::fromLatin1(kModelInstructions[model]);
}

QString ResourceViewers::modelInstructionEntry(int model) {
    const QString dot = modelInstructionTemplate(model);
    // Matches by template name rather than by position, since kModelInstructions lists 160DN
    // before 150 while kInstructionRows does the reverse. For example, model 11 gives
    // "Inskv-160DN.dot", which gives "…KV-160DN". The isEmpty test makes an out-of-range model
    // return empty.
    for (const InstructionRow& row : kInstructionRows)
        if (!dot.isEmpty() && dot == QLatin1String(row.dot))
            return kInstructionPrefix + QString::fromLatin1(row.code);
    return {};
}

int ResourceViewers::modelDrawingEntry(int model) {
    if (model < 1 || model > kModelCount)
        return -1;
    // Only the file name is compared, so the folder in modelDrawingPath does not matter. indexOf
    // gives -1 when the name is absent.
    return static_cast<int>(kDrawings.indexOf(QFileInfo(modelDrawingPath(model)).fileName()));
}

void ResourceViewers::printInstruction(WordProcessor& office) const {
    // Truncated like the page path, so the entry looked up matches the text shown.
    const QString entry = instructionText.text().left(100);
    const QString dot = instructionTemplate(entry);
    if (dot.isEmpty())
        throw DesignError(
            QStringLiteral("Nie ma instrukcji \"%1\". Proszę wybrać instrukcję z listy.")
                .arg(entry));
    // The office is reached before the document is made, and the window is shown before the print
    // preview, because both act on the document just created.
    office.connect();
    office.createDocumentFromTemplate(path(kInstructionTemplates + dot), true);
    office.showMaximized();
    office.showPrintPreview();
}

void ResourceViewers::openModelInstruction(WordProcessor& office) const {
    // Uses the project's model number rather than the list's text, so an edited instruction field
    // does not change what opens here.
    const QString dot = modelInstructionTemplate(form_.projekt.Dobor_oczyszczalni.NrZbiornika);
    if (dot.isEmpty())
        throw DesignError(QStringLiteral(
            "Nie dobrano modelu oczyszczalni: instrukcję montażu można otworzyć po doborze "
            "oczyszczalni."));
    office.connect();
    office.createDocumentFromTemplate(path(kInstructionTemplates + dot), true);
    office.showMaximized();
}

QString ResourceViewers::openDrawingRefusal() const {
    // selected() below 0 means nothing is chosen in "Otwórz jako".
    if (openAs.selected() < 0)
        return QStringLiteral("Proszę wybrać w polu „Otwórz jako”, czy otworzyć rysunek jako DWG, "
                              "czy jako WMF.");
    return {};
}

void ResourceViewers::openDrawingFile(const DesktopOpener& open) {
    const QString refusal = openDrawingRefusal();
    if (!refusal.isEmpty())
        throw DesignError(refusal);
    const int k = drawings.selected();
    // With no drawing chosen the name is empty, and the path below becomes the format's folder
    // itself.
    const QString name = k >= 0 ? kDrawings[k] : QString();
    // Index 0 is the DWG entry of openAs.
    const bool dwg = openAs.selected() == 0;
    QString file;
    // Replaces ".wmf" with ".dwg". For example, "PROFKV-1.wmf" becomes 7
    // Dokumenty/Rysunki/DWG/PROFKV-1.dwg. An empty name chops nothing and adds no extension.
    if (dwg)
        file = path(kDwgFolder + name.chopped(name.isEmpty() ? 0 : 4) +
                    (name.isEmpty() ? QString() : QStringLiteral(".dwg")));
    else
        file = path(kWmfFolder + name);
    // QFileInfo::exists also holds for a folder, so the no-drawing case gets past this check.
    if (!QFileInfo::exists(file))
        throw DesignError(QStringLiteral("Nie znaleziono pliku \"%1\".").arg(file));
    const QFileInfo info(file);
    // On success, any earlier offer is withdrawn, so a stale folder cannot be opened later.
    if (open(info.absoluteFilePath())) {
        noViewer.setVisible(false);
        openFolderOffer.setVisible(false);
        offeredFolder_.clear();
        return;
    }
    const QString format = dwg ? QStringLiteral("DWG") : QStringLiteral("WMF");
    // A folder is offered as itself, and a file through its containing folder.
    offeredFolder_ = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    noViewer.setText(
        (info.isDir() ? QStringLiteral("Nie można otworzyć folderu z rysunkami %1: w systemie nie "
                                       "ma programu do przeglądania folderów.")
                            .arg(format)
                      : QStringLiteral("W systemie nie ma programu do otwierania plików %1, więc "
                                       "rysunku „%2” nie można otworzyć. Można otworzyć folder z "
                                       "tym plikiem i wybrać program samodzielnie.")
                            .arg(format, info.fileName())));
    noViewer.setVisible(true);
    // The folder button appears only for a file, since a folder that could not be opened has
    // nothing else to offer.
    openFolderOffer.setVisible(!info.isDir());
}

void ResourceViewers::openDrawingFolder(const DesktopOpener& open) const {
    // Does nothing when no folder has been offered.
    if (offeredFolder_.isEmpty() || open(offeredFolder_))
        return;
    throw DesignError(
        QStringLiteral("Nie można otworzyć folderu „%1”: w systemie nie ma programu do "
                       "przeglądania folderów.")
            .arg(QDir::toNativeSeparators(offeredFolder_)));
}

void ResourceViewers::openCalculator(const ProgramStarter& start) {
    // Stops at the first program that starts. The error is raised only after every name in
    // kCalculators has failed.
    for (const QString& program : kCalculators)
        if (start(program))
            return;
    throw DesignError(
        QStringLiteral("Nie znaleziono kalkulatora. Proszę zainstalować kalkulator, np. pakiet "
                       "gnome-calculator lub galculator."));
}

} // namespace tv::docs
