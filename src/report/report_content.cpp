#include "report/report_content.h"

#include "calc/main_form.h"
#include "core/numbers.h"

#include <algorithm>

namespace tv::report {

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

const QString kDash = u("–");
const QString kStepOutOfDate = u("Dane kroku zmieniono po obliczeniu: wynik wymaga przeliczenia.");

Block textBlock(Block::Kind kind, const QString& text) {
    Block b;
    b.kind = kind;
    b.text = text;
    return b;
}

Block tableBlock(std::vector<QStringList> rows) {
    Block b;
    b.kind = Block::Kind::Table;
    b.rows = std::move(rows);
    return b;
}

QString orDash(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? kDash : t;
}

QString yesNo(bool on) {
    return on ? u("tak") : u("nie");
}

// Each line trimmed, empty lines dropped: captions and warnings carry the window's spacing.
QString tidyLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString t = line.simplified();
        if (!t.isEmpty())
            lines << t;
    }
    return lines.join(QLatin1Char('\n'));
}

// The pages hand their steps out without const only; the report just reads them.
TMainForm& pagesOf(const TMainForm& form) {
    return const_cast<TMainForm&>(form);
}

// --- Calculation steps -----------------------------------------------------------------------

// A symbol caption that starts with "*" stands for a product in the window's formula.
bool multiplies(const StepInput& in) {
    return in.symbol.text().trimmed().startsWith(QLatin1Char('*'));
}

QString inputSymbol(const StepInput& in) {
    QString s = in.symbol.text().simplified();
    if (s.startsWith(QLatin1Char('*')))
        s = s.mid(1).trimmed();
    return s;
}

QString inputValue(const StepInput& in) {
    return orDash(in.field.text());
}

QString withUnit(const QString& value, const QString& unit) {
    const QString t = unit.trimmed();
    return t.isEmpty() ? value : value + QLatin1Char(' ') + t;
}

// The caption of a result without its "=": "tp_max =" -> "tp_max".
QString resultCaption(const StepResult& r) {
    QString c = r.lhs.text().simplified();
    if (c.endsWith(QLatin1Char('=')))
        c.chop(1);
    return c.trimmed();
}

// The value of result k as its line shows it, without "Wynik:" or a leading "=".
QString resultValue(const CalcStep& step, int k) {
    const StepResult& r = step.results[static_cast<size_t>(k)];
    QString v = r.line.text().trimmed();
    if (v.startsWith(u("Wynik:")))
        v = v.mid(6).trimmed();
    if (v.startsWith(QLatin1Char('=')))
        v = v.mid(1).trimmed();
    if (v.isEmpty() && static_cast<size_t>(k) < step.lastResults().size())
        v = resultText(step.lastResults()[static_cast<size_t>(k)], r.shown);
    return v;
}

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
void addFormula(std::vector<Block>& blocks, const CalcStep& step, const Formula& formula) {
    Block symbols;
    symbols.kind = Block::Kind::Formula;
    symbols.formula = formula;
    for (const StepInput& in : step.inputs)
        symbols.inputSlots << (multiplies(in) ? u(" · ") : QString()) + inputSymbol(in);
    for (const StepResult& r : step.results)
        symbols.resultSlots << r.lhs.text().simplified();

    Block values = symbols;
    values.inputSlots.clear();
    for (const StepInput& in : step.inputs)
        values.inputSlots << (multiplies(in) ? u(" · ") : QString()) + inputValue(in);
    const int k = firstResultIndex(formula);
    if (k >= 0 && static_cast<size_t>(k) < step.results.size())
        values.tail =
            u(" = ") + withUnit(resultValue(step, k), step.results[static_cast<size_t>(k)].unit);
    blocks.push_back(std::move(symbols));
    blocks.push_back(std::move(values));
}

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
    if (!data.items.isEmpty())
        b.push_back(std::move(data));
    for (int k = 0; k < static_cast<int>(step.results.size()); ++k) {
        const StepResult& r = step.results[static_cast<size_t>(k)];
        b.push_back(textBlock(Block::Kind::Result, u("Wynik: ") + resultCaption(r) + u(" = ") +
                                                       withUnit(resultValue(step, k), r.unit)));
    }
    for (const StepNote& note : step.notes)
        if (note.label.visible() && !note.label.text().trimmed().isEmpty())
            b.push_back(textBlock(Block::Kind::Warning, tidyLines(note.label.text())));
    if (step.outOfDate())
        b.push_back(textBlock(Block::Kind::Warning, kStepOutOfDate));
    return part;
}

// Where a step stands in the report: its section and, for a numbered step, its group.
struct Place {
    QString section;
    const StepGroup* group = nullptr;
};

Place placeOf(TMainForm& form, const CalcStep* step) {
    for (const StepGroup* g : {&form.technology.reactor.nitrogen, &form.technology.reactor.volumes,
                               &form.technology.reactor.oxygen, &form.technology.reactor.oxic})
        for (const CalcStep& s : g->steps)
            if (&s == step)
                return {u("Obliczenia technologiczne"), g};
    if (step == &form.pollutants.efficiency)
        return {u("Zanieczyszczenia"), nullptr};
    if (step == &form.phosphorus.dose || step == &form.phosphorus.amount)
        return {u("Usuwanie fosforu"), nullptr};
    const std::vector<CalcStep*> sludge = form.sludge.allSteps();
    if (std::find(sludge.begin(), sludge.end(), step) != sludge.end())
        return {u("Gospodarka osadowa"), nullptr};
    return {u("Obliczenia technologiczne"), nullptr};
}

// --- The design's data -----------------------------------------------------------------------

class Builder {
public:
    explicit Builder(Report& report) : report_(report) {}

    Part& part() { return report_.parts.emplace_back(); }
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
    for (const auto& [caption, text] : optional)
        if (!text->trimmed().isEmpty())
            rows.push_back({u(caption), text->trimmed()});
    rows.push_back({u("Inwestor"), orDash(tidyLines(info.Inwestor))});
    rows.push_back({u("Projektant"), orDash(info.Projektant)});
    rows.push_back({u("Data"), info.Data.isValid() ? info.Data.toString(u("dd.MM.yyyy")) : kDash});
    p.blocks.push_back(tableBlock(std::move(rows)));
    if (pagesOf(form).resultsOutOfDate())
        p.blocks.push_back(
            textBlock(Block::Kind::Warning, kOutOfDate + u(": dane niektórych kroków zmieniono po "
                                                           "obliczeniu.")));
}

void plantSelection(Builder& builder, const TMainForm& form) {
    const DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    const bool chosen = d.NrZbiornika >= 1 && d.NrZbiornika <= kModelCount;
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

    Part& sources = builder.part();
    sources.blocks.push_back(textBlock(Block::Kind::Group, u("Źródła ścieków")));
    std::vector<QStringList> rows{
        {u("Źródło ścieków"), u("qj [dm3/d]"), u("LU"), u("qj · LU [dm3/d]")}};
    double total = 0;
    for (const TObiekt& o : d.obiekty)
        if (o.wybrany) {
            rows.push_back(
                {orDash(o.nazwa), RtoStr(o.qjui), shortestDecimal(o.LUi), RtoStr(o.Q_d_sr_i)});
            total += o.Q_d_sr_i;
        }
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
        rows.push_back(
            {u(kNames[i]), RtoStr(z.Sj), RtoStr(z.Sp), RtoStr(z.Sk), formatFixed(z.h, 2)});
    }
    p.blocks.push_back(tableBlock(std::move(rows)));
}

void primarySettlerSummary(Builder& builder, const TMainForm& form) {
    const ObliczeniaTechnologiczne& t = form.projekt.Obliczenia_technologiczne;
    Part& p = builder.part();
    p.blocks.push_back(textBlock(Block::Kind::Group, u("Osadnik wstępny - zestawienie wyników")));
    p.blocks.push_back(tableBlock({
        {u("Wielkość"), u("Symbol"), u("Wartość"), u("Jednostka")},
        {u("Czas przepływu przy średnim dopływie"), u("tp,śr"), RtoStr(t.tp_sr), u("h")},
        {u("Czas przepływu przy maksymalnym dopływie"), u("tp,max"), RtoStr(t.tp_max), u("h")},
        {u("Obciążenie hydrauliczne przy średnim dopływie"), u("qF,śr"), RtoStr(t.qF_sr), u("m/h")},
        {u("Obciążenie hydrauliczne przy maksymalnym dopływie"), u("qF,max"), RtoStr(t.qF_max),
         u("m/h")},
    }));
}

void steps(Builder& builder, const TMainForm& form) {
    TMainForm& pages = pagesOf(form);
    const StepGroup* group = nullptr;
    for (const CalcStep* step : pages.allSteps()) {
        if (step->lastResults().empty())
            continue;
        const Place place = placeOf(pages, step);
        Part part = stepPart(*step);
        std::vector<Block> before;
        if (place.section != builder.currentSection()) {
            before.push_back(builder.section(place.section));
            group = nullptr;
        }
        if (place.group && place.group != group)
            before.push_back(textBlock(Block::Kind::Group, place.group->title.simplified()));
        group = place.group;
        part.blocks.insert(part.blocks.begin(), before.begin(), before.end());
        builder.part() = std::move(part);
        // The primary settler's two steps each show the last of their two rows: the record keeps
        // both, and the report gives them together.
        if (step == &pages.technology.hydraulicLoad)
            primarySettlerSummary(builder, form);
    }
}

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
    return {};
}

} // namespace

Report makeReport(const TMainForm& form, QDate date) {
    Report report;
    report.topic = form.projekt.Informacje_ogolne.Temat_projektu.simplified();
    report.date = date;
    Builder builder(report);
    identification(builder, form);
    plantSelection(builder, form);
    pollutants(builder, form);
    steps(builder, form);
    return report;
}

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
