/*
 * Builds the calculation report as a list of parts, each a run of blocks, from the main form's
 * project record and its calculation steps, and turns single blocks into plain text. makeReport
 * calls the section builders in a fixed order, and each one appends parts through a Builder that
 * also numbers the sections. The builders take figures from the record (form.projekt) and
 * formulas, inputs and results from the step objects, and they skip steps that have no result.
 * Once every part exists, a last pass raises the powers of m3, dm3 and m2 in all block texts.
 * plainText reads a finished block back as one string and flattens a formula tree into linear
 * text.
 */
#include "report/report_content.h"

#include "calc/blower_sheets.h"
#include "calc/main_form.h"
#include "core/numbers.h"

#include <QRegularExpression>
#include <algorithm>

namespace tv::report {

namespace {

// Every literal in the file goes through this, so the Polish letters and typographic signs are
// read as UTF-8.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Stands in a table cell or unit column wherever a value or unit is empty or missing.
const QString kDash = u("–");
// Added to a step's part as a warning when the step reports outOfDate().
const QString kStepOutOfDate = u("Dane kroku zmieniono po obliczeniu: wynik wymaga przeliczenia.");

// Only kind and text are set; every other field keeps the Block defaults.
Block textBlock(Block::Kind kind, const QString& text) {
    Block b;
    b.kind = kind;
    b.text = text;
    return b;
}

// Every call in this file passes the header row first and the data rows after it.
Block tableBlock(std::vector<QStringList> rows) {
    Block b;
    b.kind = Block::Kind::Table;
    b.rows = std::move(rows);
    return b;
}

// Whitespace-only text counts as empty: "  " gives the dash and " Abc " gives "Abc".
QString orDash(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? kDash : t;
}

QString yesNo(bool on) {
    return on ? u("tak") : u("nie");
}

// Each line trimmed, empty lines dropped: captions and warnings carry the window's spacing.
QString tidyLines(const QString& text) {
    // simplified() also collapses inner runs of whitespace, so "  a   b \n\n c" becomes "a b\nc".
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString t = line.simplified();
        if (!t.isEmpty())
            lines << t;
    }
    return lines.join(QLatin1Char('\n'));
}

// These are the four reactor groups in print order. The list is used both to flatten the reactor's
// steps and to find the group heading of a step.
std::vector<const StepGroup*> reactorGroups(const TMainForm& form) {
    const BiologicalReactor& r = form.technology.reactor;
    return {&r.nitrogen, &r.volumes, &r.oxygen, &r.oxic};
}

// --- Calculation steps -----------------------------------------------------------------------

// The text of a result line without "Wynik:" or a leading "=".
QString lineValue(const StepResult& r) {
    // "Wynik:" is six characters long, so mid(6) drops it. For example "Wynik: = 12" becomes "=
    // 12" and then "12".
    QString v = r.line.text().trimmed();
    if (v.startsWith(u("Wynik:")))
        v = v.mid(6).trimmed();
    if (v.startsWith(QLatin1Char('=')))
        v = v.mid(1).trimmed();
    return v;
}

// A step has a result when it computed one since the design was opened or started, or when its
// result line shows one read from the project file.
bool hasResult(const CalcStep& step) {
    // A value computed in this session counts first. Otherwise any non-empty result line counts,
    // which covers results read from the project file.
    if (!step.lastResults().empty())
        return true;
    return std::any_of(step.results.begin(), step.results.end(),
                       [](const StepResult& r) { return !lineValue(r).isEmpty(); });
}

// A symbol caption that starts with "*" stands for a product in the window's formula.
bool multiplies(const StepInput& in) {
    return in.symbol.text().trimmed().startsWith(QLatin1Char('*'));
}

QString inputSymbol(const StepInput& in) {
    // The caption is simplified before the "*" is removed, so " * a_b" gives "a_b".
    QString s = in.symbol.text().simplified();
    if (s.startsWith(QLatin1Char('*')))
        s = s.mid(1).trimmed();
    return s;
}

QString inputValue(const StepInput& in) {
    return orDash(in.field.text());
}

// An empty or blank unit leaves the value bare: "12" with " m3 " gives "12 m3", and "12" with ""
// gives "12".
QString withUnit(const QString& value, const QString& unit) {
    const QString t = unit.trimmed();
    return t.isEmpty() ? value : value + QLatin1Char(' ') + t;
}

// The caption of a result without its "=": "tp_max =" -> "tp_max".
QString resultCaption(const StepResult& r) {
    // The caption is simplified first, so a trailing "=" after several spaces is still found and
    // chopped.
    QString c = r.lhs.text().simplified();
    if (c.endsWith(QLatin1Char('=')))
        c.chop(1);
    return c.trimmed();
}

// The value of a result as its line shows it, without "Wynik:" or a leading "=".
QString resultValue(const CalcStep& step, const StepResult& r) {
    // The text shown in the window takes precedence. Only when that is empty, and the step holds a
    // computed value at this result's index, is the value formatted through resultText with
    // r.shown. The index check keeps lastResult from being asked for a result that was never
    // computed.
    QString v = lineValue(r);
    if (v.isEmpty() && step.indexOf(r) < step.lastResults().size())
        v = resultText(step.lastResult(r), r.shown);
    return v;
}

// Searches depth-first, left to right, and returns the slot index of the first Result node, or -1
// when the tree has none. For row(resultSlot(0), frac(...)) it returns 0.
int firstResultIndex(const Formula& node) {
    if (node.kind == Formula::Kind::Result)
        return node.index;
    for (const Formula& p : node.parts)
        if (const int k = firstResultIndex(p); k >= 0)
            return k;
    return -1;
}

// The formula once with the symbols in the input slots and once with the values, followed by
// its result.
void addFormula(std::vector<Block>& blocks, const CalcStep& step, const Formula& declared) {
    // The resolved tree is shared by both blocks below. They differ only in the texts put into its
    // slots.
    const Formula formula = step.resolveSlots(declared);
    Block symbols;
    symbols.kind = Block::Kind::Formula;
    symbols.formula = formula;
    // Input slot k takes the k-th entry of step.inputs. An input marked with "*" is preceded by a
    // centred dot, so it reads as a product.
    for (const StepInput& in : step.inputs)
        symbols.inputSlots << (multiplies(in) ? u(" · ") : QString()) + inputSymbol(in);
    for (const StepResult& r : step.results)
        symbols.resultSlots << r.lhs.text().simplified();

    // The copy keeps the formula and the result slots. Only the input slots change from symbols to
    // the field texts.
    Block values = symbols;
    values.inputSlots.clear();
    for (const StepInput& in : step.inputs)
        values.inputSlots << (multiplies(in) ? u(" · ") : QString()) + inputValue(in);
    // The value line ends with " = value unit" of the first result the formula mentions. The
    // bounds check skips the tail when the formula names a result the step does not have.
    const int k = firstResultIndex(formula);
    if (k >= 0 && static_cast<size_t>(k) < step.results.size()) {
        const StepResult& r = step.results[static_cast<size_t>(k)];
        values.tail = u(" = ") + withUnit(resultValue(step, r), r.unit);
    }
    blocks.push_back(std::move(symbols));
    blocks.push_back(std::move(values));
}

// A step's part holds, in order: its heading, its non-blank legend lines, two blocks per formula,
// the inputs list, one line per result, the visible notes, and the out-of-date warning. Keeping
// all of this in one part keeps the step on one page when it fits.
Part stepPart(const CalcStep& step) {
    Part part;
    std::vector<Block>& b = part.blocks;
    b.push_back(textBlock(Block::Kind::Heading, step.title.simplified()));
    for (const QString& line : step.legend)
        if (!line.trimmed().isEmpty())
            b.push_back(textBlock(Block::Kind::Legend, line.simplified()));
    for (const Formula& formula : step.formulas)
        addFormula(b, step, formula);

    Block data = textBlock(Block::Kind::Inputs, u("Dane:"));
    for (const StepInput& in : step.inputs) {
        const QString item = inputSymbol(in) + u(" = ") + withUnit(inputValue(in), in.unit);
        if (!data.items.contains(item)) // the same field may stand in two formula lines
            data.items << item;
    }
    // The "Dane:" block appears only when at least one input produced an item.
    if (!data.items.isEmpty())
        b.push_back(std::move(data));
    for (const StepResult& r : step.results)
        b.push_back(textBlock(Block::Kind::Result, u("Wynik: ") + resultCaption(r) + u(" = ") +
                                                       withUnit(resultValue(step, r), r.unit)));
    // A note is printed only when its label is visible and carries text. Its lines are tidied
    // first.
    for (const StepNote& note : step.notes)
        if (note.label.visible() && !note.label.text().trimmed().isEmpty())
            b.push_back(textBlock(Block::Kind::Warning, tidyLines(note.label.text())));
    if (step.outOfDate())
        b.push_back(textBlock(Block::Kind::Warning, kStepOutOfDate));
    return part;
}

// --- The design's data -----------------------------------------------------------------------

class Builder {
public:
    // Keeps a reference to the report, so the report must outlive the builder.
    explicit Builder(Report& report) : report_(report) {}

    // This appends a new part and returns a reference to it. The emplace_back can reallocate the
    // vector, so each builder finishes with one part before it asks for the next.
    Part& part() { return report_.parts.emplace_back(); }
    // The counter advances on every call, so sections are numbered 1., 2., … in call order. A
    // caller must only ask for a section it will actually print, or the numbering skips.
    Block section(const QString& title) {
        current_ = title;
        return textBlock(Block::Kind::Section, QString::number(++sections_) + u(". ") + title);
    }
    const QString& currentSection() const { return current_; }

private:
    Report& report_;
    int sections_ = 0;
    QString current_;
};

// The steps of the sludge variant of the chosen model, in the order of the design: the settler
// keeps mixed sludge, the tank ZO thickened sludge.
std::vector<const CalcStep*> sludgeSteps(const TMainForm& form) {
    // The tank variant gives six steps that end with the thickened sludge and the tank fill.
    // Otherwise seven steps end with the mixed sludge, its volume and the settler fill.
    const SludgePage& s = form.sludge;
    if (s.tankVariant())
        return {&s.rawSludge,          &s.rawSludgeVolume, &s.excessSludge,
                &s.excessSludgeVolume, &s.thickenedSludge, &s.tankFill};
    return {&s.rawSludge,   &s.rawSludgeVolume,   &s.excessSludge, &s.excessSludgeVolume,
            &s.mixedSludge, &s.mixedSludgeVolume, &s.settlerFill};
}

// The steps of the aeration chamber or of the reactor, as the design has the chamber or not.
std::vector<const CalcStep*> chamberSteps(const TMainForm& form) {
    const TechnologyPage& t = form.technology;
    // Without the denitrification chamber this returns the five steps of the aeration chamber.
    // With it, it returns every step of the reactor groups in group order.
    if (!form.projekt.Dobor_oczyszczalni.KomoraDN)
        return {&t.sludgeLoad, &t.aerationTime, &t.unitCapacity, &t.totalCapacity, &t.airDemand};
    std::vector<const CalcStep*> list;
    for (const StepGroup* g : reactorGroups(form))
        for (const CalcStep& s : g->steps)
            list.push_back(&s);
    return list;
}

// The efficiency counts as computed when its step has a result, or when any pollutant's stored h
// is nonzero, as with values read from a file.
bool efficiencyComputed(const TMainForm& form) {
    const auto& all = form.projekt.Zanieczyszczenia.pollutants;
    return hasResult(form.pollutants.efficiency) ||
           std::any_of(all.begin(), all.end(), [](const Zanieczyszczenie& z) { return z.h != 0; });
}

// Either settler step having a result is enough, and so is a nonzero stored mean flow time or mean
// hydraulic load.
bool primarySettlerComputed(const TMainForm& form) {
    const TechnologyPage& tp = form.technology;
    const ObliczeniaTechnologiczne& t = form.projekt.Obliczenia_technologiczne;
    return hasResult(tp.flowTime) || hasResult(tp.hydraulicLoad) || t.tp_sr != 0 || t.qF_sr != 0;
}

// Every step of the design as the chosen model, chamber and dosing make it, in order, with
// whether it has a result (computed, or read from the project file).
std::vector<std::pair<QString, bool>> designSteps(const TMainForm& form) {
    // The order follows the order in which steps() prints sections: efficiency, primary settler,
    // chamber or reactor, secondary settler, sludge, then phosphorus removal when PIX is dosed.
    const TechnologyPage& t = form.technology;
    std::vector<std::pair<QString, bool>> out;
    out.emplace_back(form.pollutants.efficiency.title.simplified(), efficiencyComputed(form));
    // Both primary settler steps share one flag, because primarySettler prints both of them or
    // neither.
    const bool settler = primarySettlerComputed(form);
    for (const CalcStep* step : {&t.flowTime, &t.hydraulicLoad})
        out.emplace_back(step->title.simplified(), settler);
    std::vector<const CalcStep*> later = chamberSteps(form);
    for (const CalcStep* step : {&t.surfaceLoad, &t.settlingTime, &t.solidsLoad})
        later.push_back(step);
    for (const CalcStep* step : sludgeSteps(form))
        later.push_back(step);
    if (form.projekt.Zanieczyszczenia.zastosowanoPIX)
        for (const CalcStep* step : {&form.phosphorus.dose, &form.phosphorus.amount})
            later.push_back(step);
    for (const CalcStep* step : later)
        out.emplace_back(step->title.simplified(), hasResult(*step));
    return out;
}

// The steps of the design without a result, listed on the first page: the report leaves them
// out.
void notComputed(Part& p, const TMainForm& form) {
    // A title is listed once even when several steps carry it. When nothing is missing, no blocks
    // are added.
    QStringList missing;
    for (const auto& [title, done] : designSteps(form))
        if (!done && !missing.contains(title))
            missing << title;
    if (missing.isEmpty())
        return;
    // A group heading comes first, then one sentence that lists the missing titles joined by "; ".
    p.blocks.push_back(textBlock(Block::Kind::Group, kNotComputed));
    p.blocks.push_back(textBlock(Block::Kind::Text,
                                 u("Te kroki projektu nie mają jeszcze wyników i raport ich nie "
                                   "zawiera: ") +
                                     missing.join(u("; ")) + u(".")));
}

// Everything on the first page goes into one part: the title, section 1, the project table, at
// most one out-of-date warning and the list of steps without results. The results-from-file
// warning takes precedence over the changed-data warning.
void identification(Builder& builder, const TMainForm& form) {
    const InformacjeOgolne& info = form.projekt.Informacje_ogolne;
    Part& p = builder.part();
    p.blocks.push_back(textBlock(Block::Kind::Title, kReportTitle));
    p.blocks.push_back(builder.section(u("Dane projektu")));
    std::vector<QStringList> rows{{u("Pozycja"), u("Treść")},
                                  {u("Temat projektu"), orDash(info.Temat_projektu)},
                                  {u("Projekt dla"), orDash(info.ProjektDla)}};
    // Further texts of the project panel, where the designer filled them in.
    const std::pair<const char*, const QString*> optional[] = {
        {"Gmina", &info.ProjektGmina}, {"Województwo", &info.ProjektWoj},
        {"Obiekt", &info.Obiekt},      {"Numer projektu", &info.NrProjektu},
        {"Etap", &info.Etap},
    };
    // Optional rows sit between "Projekt dla" and "Inwestor" in the order of this array, and only
    // when their text is not blank.
    for (const auto& [caption, text] : optional)
        if (!text->trimmed().isEmpty())
            rows.push_back({u(caption), text->trimmed()});
    rows.push_back({u("Inwestor"), orDash(tidyLines(info.Inwestor))});
    rows.push_back({u("Projektant"), orDash(info.Projektant)});
    // An invalid date prints the dash; a valid one prints as day.month.year.
    rows.push_back({u("Data"), info.Data.isValid() ? info.Data.toString(u("dd.MM.yyyy")) : kDash});
    p.blocks.push_back(tableBlock(std::move(rows)));
    if (form.resultsFromFile())
        p.blocks.push_back(textBlock(
            Block::Kind::Warning,
            kOutOfDate + u(": wyniki odczytano z pliku projektu i nie przeliczono ich od jego "
                           "otwarcia („Przelicz wszystko”).")));
    else if (form.resultsOutOfDate())
        p.blocks.push_back(textBlock(Block::Kind::Warning,
                                     kOutOfDate + u(": dane zmieniono po obliczeniu wyników i nie "
                                                    "przeliczono ich od tego czasu („Przelicz "
                                                    "wszystko”).")));
    notComputed(p, form);
}

void plantSelection(Builder& builder, const TMainForm& form) {
    const DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    // A chosen model of zero means no model, and then no catalogue lookup is done for its name.
    const bool chosen = form.projekt.chosenModel() != 0;
    Part& p = builder.part();
    p.blocks.push_back(builder.section(u("Dobór oczyszczalni")));
    p.blocks.push_back(
        textBlock(Block::Kind::Text,
                  u("Dobrany model oczyszczalni: ") +
                      (chosen ? form.catalogue.model(d.NrZbiornika).nazwa : u("nie dobrano"))));
    p.blocks.push_back(
        textBlock(Block::Kind::Text, u("Komora denitryfikacji: ") + yesNo(d.KomoraDN)));
    p.blocks.push_back(
        textBlock(Block::Kind::Text, u("Dozowanie koagulantu PIX: ") +
                                         yesNo(form.projekt.Zanieczyszczenia.zastosowanoPIX)));

    // Sources and flows are separate parts, so a page break may fall between the tables but not
    // inside one of them with its caption.
    Part& sources = builder.part();
    sources.blocks.push_back(textBlock(Block::Kind::Group, u("Źródła ścieków")));
    std::vector<QStringList> rows{
        {u("Źródło ścieków"), u("qj [dm3/d]"), u("LU"), u("qj · LU [dm3/d]")}};
    double total = 0;
    // Only the selected objects are listed, and the total sums their Q_d_sr_i. For example, two
    // selected sources of 300 and 450 give a "Razem" row of 750.
    for (const TObiekt& o : d.obiekty)
        if (o.wybrany) {
            rows.push_back(
                {orDash(o.nazwa), RtoStr(o.qjui), shortestDecimal(o.LUi), RtoStr(o.Q_d_sr_i)});
            total += o.Q_d_sr_i;
        }
    // A single row means only the header is there: no source is selected, so a sentence replaces
    // the legend and table.
    if (rows.size() == 1) {
        sources.blocks.push_back(
            textBlock(Block::Kind::Text, u("Nie wybrano żadnego źródła ścieków.")));
    } else {
        rows.push_back({u("Razem"), QString(), QString(), RtoStr(total)});
        sources.blocks.push_back(textBlock(
            Block::Kind::Legend,
            u("qj - jednostkowa ilość ścieków od użytkownika, LU - liczba użytkowników")));
        sources.blocks.push_back(tableBlock(std::move(rows)));
    }

    Part& flows = builder.part();
    flows.blocks.push_back(textBlock(Block::Kind::Group, u("Przepływy obliczeniowe")));
    // Every figure here is the stored value from the record. Nothing is recomputed.
    flows.blocks.push_back(tableBlock({
        {u("Wielkość"), u("Symbol"), u("Wartość"), u("Jednostka")},
        {u("Średni dobowy przepływ ścieków"), u("Qd,śr"), RtoStr(d.Q_d_sr), u("m3/d")},
        {u("Współczynnik nierównomierności dobowej"), u("Nd"), RtoStr(d.Nd), kDash},
        {u("Maksymalny dobowy przepływ ścieków"), u("Qd,max"), RtoStr(d.Q_d_max), u("m3/d")},
        {u("Czas dopływu ścieków w ciągu doby"), u("T"), RtoStr(d.T), u("h")},
        {u("Średni godzinowy przepływ ścieków"), u("Qh,śr"), RtoStr(d.Q_h_sr), u("m3/h")},
        {u("Współczynnik nierównomierności godzinowej"), u("Nh"), RtoStr(d.Nh), kDash},
        {u("Maksymalny godzinowy przepływ ścieków"), u("Qh,max"), RtoStr(d.Q_h_max), u("m3/h")},
    }));
}

void pollutants(Builder& builder, const TMainForm& form) {
    // The names must follow the index order of the pollutants array, the same order used in
    // efficienciesAndLoads.
    static const char* const kNames[kPollutantCount] = {"BZT5", "ChZT", "Zawiesina ogólna",
                                                        "Azot ogólny", "Fosfor ogólny"};
    Part& p = builder.part();
    p.blocks.push_back(builder.section(u("Zanieczyszczenia")));
    p.blocks.push_back(
        textBlock(Block::Kind::Legend,
                  u("Sj - stężenie w ściekach surowych, Sp - stężenie w ściekach dopływających, "
                    "Sk - dopuszczalne stężenie w ściekach oczyszczonych, h - wymagany stopień "
                    "oczyszczenia")));
    std::vector<QStringList> rows{
        {u("Zanieczyszczenie"), u("Sj [kg/m3]"), u("Sp [g/m3]"), u("Sk [g/m3]"), u("h [%]")}};
    for (int i = 0; i < kPollutantCount; ++i) {
        const Zanieczyszczenie& z =
            form.projekt.Zanieczyszczenia.pollutants[static_cast<size_t>(i)];
        // Concentrations go through RtoStr, while h is printed with exactly two decimals.
        rows.push_back(
            {u(kNames[i]), RtoStr(z.Sj), RtoStr(z.Sp), RtoStr(z.Sk), formatFixed(z.h, 2)});
    }
    p.blocks.push_back(tableBlock(std::move(rows)));
}

// A derivation written out: the formula with symbols, then with the values and its result.
void derivation(std::vector<Block>& blocks, const Formula& formula, const QString& lhs,
                const QStringList& symbols, const QStringList& values, const QString& result) {
    // Pushes two formula blocks. The first has the symbols in the input slots. The copy keeps lhs
    // in result slot 0 and takes the values, with the result as its tail.
    Block b;
    b.kind = Block::Kind::Formula;
    b.formula = formula;
    b.resultSlots = {lhs};
    b.inputSlots = symbols;
    blocks.push_back(b);
    b.inputSlots = values;
    b.tail = u(" = ") + result;
    blocks.push_back(std::move(b));
}

// The required efficiency of each pollutant and the loads carried into the plant, each row with
// its own derivation.
void efficienciesAndLoads(Builder& builder, const TMainForm& form) {
    static const char* const kNames[kPollutantCount] = {"BZT5", "ChZT", "Zawiesina ogólna",
                                                        "Azot ogólny", "Fosfor ogólny"};
    const SekcjaZanieczyszczenia& z = form.projekt.Zanieczyszczenia;
    const DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    // The efficiency part is added only when the efficiency counts as computed. The loads part
    // below is always added.
    if (efficiencyComputed(form)) {
        Part& p = builder.part();
        p.blocks.push_back(textBlock(Block::Kind::Heading, u("Wymagany stopień oczyszczenia")));
        p.blocks.push_back(textBlock(Block::Kind::Text, u("h = (Sp − Sk) / Sp · 100 [%]")));
        std::vector<QStringList> rows{{u("Zanieczyszczenie"), u("h = (Sp − Sk) / Sp · 100")}};
        for (int i = 0; i < kPollutantCount; ++i) {
            const Zanieczyszczenie& x = z.pollutants[static_cast<size_t>(i)];
            // Each row writes out the arithmetic with the stored Sp, Sk and h. The h shown is the
            // stored one, not recomputed from Sp and Sk.
            rows.push_back({u(kNames[i]), u("(") + RtoStr(x.Sp) + u(" − ") + RtoStr(x.Sk) +
                                              u(") / ") + RtoStr(x.Sp) + u(" · 100 = ") +
                                              formatFixed(x.h, 2) + u(" %")});
        }
        p.blocks.push_back(tableBlock(std::move(rows)));
    }
    Part& p = builder.part();
    p.blocks.push_back(textBlock(Block::Kind::Heading, u("Ładunki zanieczyszczeń")));
    p.blocks.push_back(textBlock(Block::Kind::Text,
                                 u("Ładunek dopływający do oczyszczalni: Ł = Q · Sj, ze stężeniem "
                                   "Sj [kg/m3] i przepływem Qd,śr, Qd,max [m3/d] lub Qh,max "
                                   "[m3/h].")));
    std::vector<QStringList> rows{{u("Zanieczyszczenie"), u("Łśr,d = Qd,śr · Sj [kg/d]"),
                                   u("Łmax,d = Qd,max · Sj [kg/d]"),
                                   u("Łmax,h = Qh,max · Sj [kg/h]")}};
    for (int i = 0; i < kPollutantCount; ++i) {
        const double Sj = z.pollutants[static_cast<size_t>(i)].Sj;
        // The product is computed here, not read from the record. For example, Q = 120 m3/d and Sj
        // = 0.3 kg/m3 give 36 kg/d.
        const auto load = [Sj](double Q) {
            return RtoStr(Q) + u(" · ") + RtoStr(Sj) + u(" = ") + RtoStr(Q * Sj);
        };
        rows.push_back({u(kNames[i]), load(d.Q_d_sr), load(d.Q_d_max), load(d.Q_h_max)});
    }
    p.blocks.push_back(tableBlock(std::move(rows)));
}

// The primary settler's flow times and hydraulic loads at the mean and the maximum inflow: each
// of its two steps shows only its last row, the record keeps all four.
void primarySettler(Builder& builder, const TMainForm& form) {
    // When neither settler figure exists, the whole section is left out and takes no section
    // number.
    if (!primarySettlerComputed(form))
        return;
    const ObliczeniaTechnologiczne& t = form.projekt.Obliczenia_technologiczne;
    using namespace fx;
    // Result slot 0 followed by input 0 over input 1. The four derivations reuse this one tree and
    // change only the slot texts.
    const Formula ratio = row({resultSlot(0), frac(fieldSlot(0), fieldSlot(1))});
    Part& p = builder.part();
    p.blocks.push_back(builder.section(u("Osadnik wstępny")));
    p.blocks.push_back(textBlock(Block::Kind::Heading, u("Czas przepływu przez osadnik")));
    p.blocks.push_back(textBlock(Block::Kind::Legend,
                                 u("tp - czas przepływu przez osadnik [h], Vp - objętość części "
                                   "przepływowej osadnika [m3], Qh - godzinowy przepływ ścieków "
                                   "[m3/h]")));
    // Both derivations put the stored Vp over a flow and use the stored tp as the result, so they
    // show the figures in the record even where a step shows only one row.
    derivation(p.blocks, ratio, u("tp,śr ="), {u("Vp"), u("Qh,śr")},
               {RtoStr(t.Vp), RtoStr(t.Q_h_sr)}, RtoStr(t.tp_sr) + u(" h"));
    derivation(p.blocks, ratio, u("tp,max ="), {u("Vp"), u("Qh,max")},
               {RtoStr(t.Vp), RtoStr(t.Q_h_max)}, RtoStr(t.tp_max) + u(" h"));
    Part& q = builder.part();
    q.blocks.push_back(textBlock(Block::Kind::Heading, u("Obciążenie hydrauliczne osadnika")));
    q.blocks.push_back(textBlock(Block::Kind::Legend,
                                 u("qF - obciążenie hydrauliczne osadnika [m/h], F - powierzchnia "
                                   "osadnika w planie [m2]")));
    derivation(q.blocks, ratio, u("qF,śr ="), {u("Qh,śr"), u("F")}, {RtoStr(t.Q_h_sr), RtoStr(t.F)},
               RtoStr(t.qF_sr) + u(" m/h"));
    derivation(q.blocks, ratio, u("qF,max ="), {u("Qh,max"), u("F")},
               {RtoStr(t.Q_h_max), RtoStr(t.F)}, RtoStr(t.qF_max) + u(" m/h"));
    // The visible notes of both settler steps go under the hydraulic load part, which is the last
    // part of the section.
    for (const CalcStep* step : {&form.technology.flowTime, &form.technology.hydraulicLoad})
        for (const StepNote& note : step->notes)
            if (note.label.visible())
                q.blocks.push_back(textBlock(Block::Kind::Warning, tidyLines(note.label.text())));
}

// The computed steps of `list` under a section heading, with the heading of each group.
void stepSection(Builder& builder, const QString& title, const std::vector<const CalcStep*>& list,
                 const std::vector<const StepGroup*>& groups = {}) {
    // Steps without a result are skipped. The section heading is made only before the first
    // computed step, so a section with no computed step leaves no trace and takes no number.
    bool opened = false;
    const StepGroup* group = nullptr;
    for (const CalcStep* step : list) {
        if (!hasResult(*step))
            continue;
        Part part = stepPart(*step);
        std::vector<Block> before;
        if (!opened)
            before.push_back(builder.section(title));
        opened = true;
        // The step's group is found by address among the groups' steps. A group heading is
        // inserted only when the group differs from the previous computed step's group. With no
        // groups given, no group headings appear.
        for (const StepGroup* g : groups)
            for (const CalcStep& s : g->steps)
                if (&s == step && g != group) {
                    before.push_back(textBlock(Block::Kind::Group, g->title.simplified()));
                    group = g;
                }
        // The headings are put at the front of the step's own part, so a heading never ends a page
        // apart from its first step.
        part.blocks.insert(part.blocks.begin(), before.begin(), before.end());
        // Assigns the finished part into a freshly appended slot of the report.
        builder.part() = std::move(part);
    }
}

// The blower of the model's compressor sheet against the computed air demand.
void blower(Builder& builder, const TMainForm& form) {
    const DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    // A model without a compressor sheet gets a null pointer. A non-positive air demand also
    // leaves the blower section out.
    const BlowerSheet* sheet = blowerSheet(d.NrZbiornika);
    const double Qp = form.technology.airDemandQp();
    if (!sheet || Qp <= 0)
        return;
    Part& p = builder.part();
    p.blocks.push_back(builder.section(u("Dmuchawa (sprężarka)")));
    p.blocks.push_back(textBlock(
        Block::Kind::Text,
        u("Dmuchawa według karty doboru sprężarki oczyszczalni ") +
            form.catalogue.model(d.NrZbiornika).nazwa + u(": ") +
            (sheet->count == 1 ? sheet->blower
                               : QString::number(sheet->count) + u(" × ") + sheet->blower) +
            u(".")));
    std::vector<QStringList> rows{
        {u("Wielkość"), u("Symbol"), u("Wartość"), u("Jednostka")},
        {u("Wymagana ilość powietrza"), u("Qp"), RtoStr(Qp), u("m3/h")},
        {u("Czas pracy dmuchawy w ciągu doby"), u("tN"), QString::number(sheet->hours), u("h/d")},
        {u("Ilość powietrza w czasie pracy dmuchawy"), u("Qp · 24 / tN"),
         RtoStr(sheet->neededFlow(Qp)), u("m3/h")},
        {u("Wydajność dmuchawy"), u("Qd"), RtoStr(sheet->airFlow()), u("m3/h")},
        {u("Dyfuzory"), kDash, sheet->diffusers, kDash},
        {u("Wskaźnik K przyjęty na karcie"), u("K"), shortestDecimal(sheet->K), u("g O2/(m3·m)")},
    };
    p.blocks.push_back(tableBlock(std::move(rows)));
    // An empty warning text means the blower covers the demand, and that is printed as plain text.
    // Otherwise the text is printed as a warning.
    const QString warning = form.technology.blowerWarningText();
    p.blocks.push_back(
        warning.isEmpty()
            ? textBlock(Block::Kind::Text, u("Dmuchawa pokrywa wymaganą ilość powietrza."))
            : textBlock(Block::Kind::Warning, warning));
}

// The unit column of a summary row follows the unit of the step's main result.
QString stepUnit(const CalcStep& step) {
    return step.mainResult().unit;
}

// The main results of the design in one table.
void summary(Builder& builder, const TMainForm& form) {
    const TProjekt& pr = form.projekt;
    const DoborOczyszczalni& d = pr.Dobor_oczyszczalni;
    const ObliczeniaTechnologiczne& t = pr.Obliczenia_technologiczne;
    const GospodarkaOsadowa& g = pr.Gospodarka_osadowa;
    const bool chosen = form.projekt.chosenModel() != 0;
    std::vector<QStringList> rows{{u("Wielkość"), u("Symbol"), u("Wartość"), u("Jednostka")}};
    // An empty unit is printed as the dash, which gives dimensionless rows a filled unit column.
    const auto add = [&rows](const char* what, const char* symbol, const QString& value,
                             const QString& unit) {
        rows.push_back({u(what), u(symbol), value, unit.isEmpty() ? kDash : unit});
    };
    add("Model oczyszczalni", "–", chosen ? form.catalogue.model(d.NrZbiornika).nazwa : kDash, {});
    add("Średni dobowy przepływ ścieków", "Qd,śr", RtoStr(d.Q_d_sr), u("m3/d"));
    add("Maksymalny dobowy przepływ ścieków", "Qd,max", RtoStr(d.Q_d_max), u("m3/d"));
    add("Maksymalny godzinowy przepływ ścieków", "Qh,max", RtoStr(d.Q_h_max), u("m3/h"));
    add("Objętość części przepływowej osadnika wstępnego", "Vp", RtoStr(t.Vp), u("m3"));
    add("Czas przepływu przez osadnik wstępny (średni / maksymalny dopływ)", "tp",
        RtoStr(t.tp_sr) + u(" / ") + RtoStr(t.tp_max), u("h"));
    // With the denitrification chamber, the rows come from the reactor's stored result texts (dash
    // when blank). Without it, they come from the chamber's numeric record fields.
    if (d.KomoraDN) {
        const KomoraTlenowaDN& r = t.komoraTlenowaDN;
        add("Objętość reaktora (komory denitryfikacji i nitryfikacji)", "VKD+KN",
            orDash(r.Vkd_kn.result), u("m3"));
        add("Objętość komory denitryfikacji / nitryfikacji", "VKD / VKN",
            orDash(r.VKD.result) + u(" / ") + orDash(r.VKN.result), u("m3"));
        add("Wiek osadu", "WO", orDash(r.WO.result), u("d"));
        add("Czas napowietrzania (średni / minimalny)", "Tśr / Tmin",
            orDash(r.Tsr.result) + u(" / ") + orDash(r.Tmin.result), u("h"));
        add("Zapotrzebowanie tlenu", "O2", orDash(r.O2.result), u("kg O2/d"));
    } else {
        const KomoraTlenowa& k = t.komoraTlenowa;
        add("Objętość czynna komory napowietrzania", "VKN,cz", RtoStr(k.Vktcz), u("m3"));
        add("Czas napowietrzania (średni / minimalny)", "Tśr / Tmin",
            RtoStr(k.Tsr) + u(" / ") + RtoStr(k.Tmin), u("h"));
        add("Całkowita godzinowa wydajność urządzeń napowietrzających", "OC'śr,h",
            RtoStr(k.OCsr_h_pr), u("kg O2/h"));
    }
    add("Wymagana ilość powietrza", "Qp", RtoStr(form.technology.airDemandQp()), u("m3/h"));
    // This row appears whenever the model has a compressor sheet, even when the blower section
    // itself was left out.
    if (const BlowerSheet* sheet = blowerSheet(d.NrZbiornika))
        add("Wydajność dmuchawy", "Qd", RtoStr(sheet->airFlow()), u("m3/h"));
    add("Obciążenie hydrauliczne osadnika wtórnego", "q", RtoStr(t.q),
        stepUnit(form.technology.surfaceLoad));
    add("Czas przepływu przez osadnik wtórny", "To", RtoStr(t.To), u("h"));
    // The sludge figures as their steps print them: the fill time next to the very volumes it
    // was computed from, never the record's figure of one step beside another step's.
    const auto printed = [](const CalcStep& step, double recorded) {
        return hasResult(step) ? resultValue(step, step.mainResult()) : RtoStr(recorded);
    };
    const SludgePage& s = form.sludge;
    add("Objętość osadu surowego", "V1", printed(s.rawSludgeVolume, g.V1),
        stepUnit(s.rawSludgeVolume));
    add("Objętość osadu nadmiernego", "V2", printed(s.excessSludgeVolume, g.V2),
        stepUnit(s.excessSludgeVolume));
    if (s.tankVariant())
        add("Objętość osadu zagęszczonego", "V22", printed(s.thickenedSludge, g.V22),
            stepUnit(s.thickenedSludge));
    else
        add("Objętość osadu zmieszanego", "V3", printed(s.mixedSludgeVolume, g.V3),
            stepUnit(s.mixedSludgeVolume));
    const CalcStep& fill = s.tankVariant() ? s.tankFill : s.settlerFill;
    QString fillTime = printed(fill, g.tmax);
    // When the fill step has a result, its two inputs are written out beside it. With inputs 40
    // and 2 and result 20, the cell reads "20 (a / b = 40 / 2)", with the two input symbols in
    // place of a and b.
    if (hasResult(fill)) {
        // tmax = V0 / V: the volume of the sludge part over the daily sludge volume.
        const StepInput& volume = s.tankVariant() ? s.tfV0zo : s.sfV0ows;
        const StepInput& daily = s.tankVariant() ? s.tfV22 : s.sfV1;
        const QStringList symbols{inputSymbol(volume), inputSymbol(daily)};
        const QStringList values{inputValue(volume), inputValue(daily)};
        fillTime += u(" (") + symbols.join(u(" / ")) + u(" = ") + values.join(u(" / ")) + u(")");
    }
    add("Czas wypełnienia części osadowej", "tmax", fillTime, u("d"));
    // The coagulant rows appear only when PIX dosing is applied.
    if (pr.Zanieczyszczenia.zastosowanoPIX) {
        add("Dawka koagulantu PIX", "DPIX", RtoStr(pr.Usuwanie_fosforu.DPIX), u("g/m3"));
        add("Dobowa ilość koagulantu PIX", "QPIX", RtoStr(pr.Usuwanie_fosforu.QPIX), u("g/d"));
    }
    // The rows are gathered first, and the section is numbered only here, so the summary's number
    // comes after every step section.
    Part& p = builder.part();
    p.blocks.push_back(builder.section(u("Zestawienie wyników")));
    p.blocks.push_back(tableBlock(std::move(rows)));
}

// Who made and who checked the calculation, with the date.
void signatures(Builder& builder, const TMainForm& form, QDate date) {
    // The signature date is the report date passed in, not the project's own date. A blank
    // designer prints "nie podano".
    const QString designer = form.projekt.Informacje_ogolne.Projektant.trimmed();
    Part& p = builder.part();
    p.blocks.push_back(textBlock(Block::Kind::Group, u("Podpisy")));
    p.blocks.push_back(tableBlock({
        {QString(), u("Imię i nazwisko"), u("Data"), u("Podpis")},
        {u("Opracował"), designer.isEmpty() ? u("nie podano") : designer,
         date.toString(u("dd.MM.yyyy")), u(" ")},
        {u("Sprawdził"), u(" "), u(" "), u(" ")},
    }));
}

// These calls fix the order of the sections. The blower section sits between the chamber or
// reactor and the secondary settler.
void steps(Builder& builder, const TMainForm& form) {
    const TechnologyPage& t = form.technology;
    efficienciesAndLoads(builder, form);
    primarySettler(builder, form);
    if (form.projekt.Dobor_oczyszczalni.KomoraDN)
        stepSection(builder, u("Reaktor biologiczny"), chamberSteps(form), reactorGroups(form));
    else
        stepSection(builder, u("Komora napowietrzania"), chamberSteps(form));
    blower(builder, form);
    stepSection(builder, u("Osadnik wtórny"), {&t.surfaceLoad, &t.settlingTime, &t.solidsLoad});
    stepSection(builder, u("Gospodarka osadowa"), sludgeSteps(form));
    if (form.projekt.Zanieczyszczenia.zastosowanoPIX)
        stepSection(builder, u("Usuwanie fosforu"),
                    {&form.phosphorus.dose, &form.phosphorus.amount});
}

// Renders a formula tree as linear text for plainText. Input slots are padded with a space on each
// side, and results are followed by one. A slot index out of range gives empty text, and a
// fraction becomes "(a) / (b)". With result "tp,śr =" and inputs Vp and Qh,śr, the caller's
// simplified() gives "tp,śr = ( Vp ) / ( Qh,śr )".
QString flatten(const Block& b, const Formula& node) {
    const auto slotText = [](const QStringList& texts, int k) {
        return k >= 0 && k < texts.size() ? texts.at(k) : QString();
    };
    switch (node.kind) {
    case Formula::Kind::Row: {
        QString s;
        for (const Formula& p : node.parts)
            s += flatten(b, p);
        return s;
    }
    case Formula::Kind::Text:
        return node.text;
    case Formula::Kind::Symbol:
        return node.text + node.sub + node.sup;
    case Formula::Kind::Input:
        return u(" ") + slotText(b.inputSlots, node.index) + u(" ");
    case Formula::Kind::Result:
        return slotText(b.resultSlots, node.index) + u(" ");
    case Formula::Kind::Fraction:
        return u("(") + (node.parts.empty() ? QString() : flatten(b, node.parts[0])) + u(") / (") +
               (node.parts.size() < 2 ? QString() : flatten(b, node.parts[1])) + u(")");
    case Formula::Kind::Parens:
        return u("(") + (node.parts.empty() ? QString() : flatten(b, node.parts[0])) + u(")");
    }
    // Reached only for a kind the switch does not name, which then gives empty text.
    return {};
}

// "m3", "dm3" and "m2" with their powers raised: the window's captions write them flat.
QString raisePowers(QString text) {
    // Matches m or dm at a word start followed by 2 or 3 with no further digit. So "m3/d" becomes
    // "m³/d" and "dm3" becomes "dm³", while "m23" and "Vm3" stay unchanged.
    static const QRegularExpression power(QStringLiteral("\\b(d?m)([23])(?![0-9])"));
    QRegularExpressionMatchIterator it = power.globalMatch(text);
    QList<QRegularExpressionMatch> found;
    // Matches are applied from last to first, so each captured position still points into text not
    // yet replaced.
    while (it.hasNext())
        found.prepend(it.next());
    for (const QRegularExpressionMatch& m : found)
        text.replace(m.capturedStart(2), 1, m.captured(2) == QLatin1String("3") ? u("³") : u("²"));
    return text;
}

// Touches every text field of a block, slots included, but not the texts inside the formula tree.
void raisePowers(Block& b) {
    b.text = raisePowers(b.text);
    b.tail = raisePowers(b.tail);
    for (QString& item : b.items)
        item = raisePowers(item);
    for (QStringList& row : b.rows)
        for (QString& cell : row)
            cell = raisePowers(cell);
    for (QString& slot : b.inputSlots)
        slot = raisePowers(slot);
    for (QString& slot : b.resultSlots)
        slot = raisePowers(slot);
}

} // namespace

// The call order fixes the order of the parts and the section numbers. Powers are raised only
// after everything is built, so the builders may write units flat.
Report makeReport(const TMainForm& form, QDate date) {
    Report report;
    report.topic = form.projekt.Informacje_ogolne.Temat_projektu.simplified();
    report.date = date;
    Builder builder(report);
    identification(builder, form);
    plantSelection(builder, form);
    pollutants(builder, form);
    steps(builder, form);
    summary(builder, form);
    signatures(builder, form, date);
    for (Part& part : report.parts)
        for (Block& block : part.blocks)
            raisePowers(block);
    return report;
}

// A table gives one line per row with cells joined by " | ". A formula is flattened with its tail
// and simplified. An inputs block gives its caption followed by items joined by ";  ". Every other
// kind gives its text as it stands.
QString plainText(const Block& block) {
    switch (block.kind) {
    case Block::Kind::Table: {
        QStringList lines;
        for (const QStringList& row : block.rows)
            lines << row.join(u(" | "));
        return lines.join(QLatin1Char('\n'));
    }
    case Block::Kind::Formula:
        return (flatten(block, block.formula) + block.tail).simplified();
    case Block::Kind::Inputs:
        return block.text + u(" ") + block.items.join(u(";  "));
    default:
        return block.text;
    }
}

} // namespace tv::report
