// The calculation report of whole designs: its blocks follow the design and its computed steps,
// the PDF holds them on pages that never cut a step, and a file that cannot be written gives a
// Polish error.
#include "../project/designs.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "project/project_file.h"
#include "report/calculation_report.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace tv {
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
} // namespace tv

namespace tv::report {
namespace {

using tv::testing::u;

const QDate kDate(2026, 12, 14);

struct Design {
    const char* name;
    void (*make)(TMainForm&);
    int model;
    bool chamber;
    CalcStep& (*computed)(TMainForm&);    // a step of the chosen variant
    CalcStep& (*notComputed)(TMainForm&); // a step of the other variant
};

void PrintTo(const Design& design, std::ostream* os) {
    *os << design.name;
}

CalcStep& reactorStep(TMainForm& f) {
    return f.technology.reactor.nitrogenInSludge;
}
CalcStep& aerationStep(TMainForm& f) {
    return f.technology.sludgeLoad;
}

QString headingOf(const CalcStep& step) {
    return step.title.simplified();
}

// The blocks of the report, in order.
std::vector<const Block*> blocksOf(const Report& report) {
    std::vector<const Block*> out;
    for (const Part& part : report.parts)
        for (const Block& b : part.blocks)
            out.push_back(&b);
    return out;
}

// The part whose step heading is `heading`, or null.
const Part* stepPart(const Report& report, const QString& heading) {
    for (const Part& part : report.parts)
        for (const Block& b : part.blocks)
            if (b.kind == Block::Kind::Heading && b.text == heading)
                return &part;
    return nullptr;
}

// The steps whose rows the report writes out one by one instead of the step's last row.
bool writtenOut(TMainForm& form, const CalcStep* step) {
    return step == &form.pollutants.efficiency || step == &form.technology.flowTime ||
           step == &form.technology.hydraulicLoad;
}

// A unit as the report prints it, with raised powers.
QString raised(QString unit) {
    return unit.replace(u("m3"), u("m³")).replace(u("m2"), u("m²"));
}

// The first number in `text` from `from` on.
QString numberIn(const QString& text, qsizetype from = 0) {
    static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?"));
    return number.match(text, from).captured(0);
}

// The text of a PDF as pdftotext (poppler-utils) extracts it, one line of the page per line,
// ligatures undone.
QStringList pdfLines(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
        return {};
    }
    QStringList lines;
    const QString text = QString::fromUtf8(process.readAllStandardOutput())
                             .normalized(QString::NormalizationForm_KC);
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\\n\\f]"))))
        lines << line.simplified();
    return lines;
}

class ReportOfDesign : public ::testing::TestWithParam<Design> {
protected:
    void SetUp() override {
        GetParam().make(form);
        const DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
        ASSERT_EQ(d.NrZbiornika, GetParam().model);
        ASSERT_EQ(d.KomoraDN, GetParam().chamber);
        // Both kinds of steps are there to be told apart.
        ASSERT_FALSE(GetParam().computed(form).lastResults().empty());
        ASSERT_TRUE(GetParam().notComputed(form).lastResults().empty());
        report = makeReport(form, kDate);
    }

    TMainForm form{kDate};
    Report report;
};

// The design's data: the identification, the model, the flows and the pollutants.
TEST_P(ReportOfDesign, HoldsTheDesignData) {
    const std::vector<const Block*> blocks = blocksOf(report);
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.front()->kind, Block::Kind::Title);
    EXPECT_EQ(blocks.front()->text, u("Raport obliczeń"));

    const auto hasRow = [&blocks](const QStringList& row) {
        return std::any_of(blocks.begin(), blocks.end(), [&row](const Block* b) {
            return b->kind == Block::Kind::Table &&
                   std::find(b->rows.begin(), b->rows.end(), row) != b->rows.end();
        });
    };
    const auto hasText = [&blocks](const QString& text) {
        return std::any_of(blocks.begin(), blocks.end(),
                           [&text](const Block* b) { return b->text == text; });
    };

    const InformacjeOgolne& info = form.projekt.Informacje_ogolne;
    for (const QStringList& row : {QStringList{u("Temat projektu"), info.Temat_projektu},
                                   QStringList{u("Data"), u("14.12.2026")}})
        EXPECT_TRUE(hasRow(row)) << row.join(u(" | ")).toStdString();

    const DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    const QString yes = u("tak"), no = u("nie");
    for (const QString& line :
         {u("Dobrany model oczyszczalni: ") + form.catalogue.model(d.NrZbiornika).nazwa,
          u("Komora denitryfikacji: ") + (GetParam().chamber ? yes : no),
          u("Dozowanie koagulantu PIX: ") +
              (form.projekt.Zanieczyszczenia.zastosowanoPIX ? yes : no)})
        EXPECT_TRUE(hasText(line)) << line.toStdString();

    const struct {
        const char* symbol;
        double value;
        const char* unit;
    } flows[] = {{"Qd,śr", d.Q_d_sr, "m³/d"},   {"Nd", d.Nd, "–"},
                 {"Qd,max", d.Q_d_max, "m³/d"}, {"T", d.T, "h"},
                 {"Qh,śr", d.Q_h_sr, "m³/h"},   {"Nh", d.Nh, "–"},
                 {"Qh,max", d.Q_h_max, "m³/h"}};
    for (const auto& flow : flows) {
        EXPECT_GT(flow.value, 0.0) << flow.symbol;
        const bool found = std::any_of(blocks.begin(), blocks.end(), [&flow](const Block* b) {
            return std::any_of(b->rows.begin(), b->rows.end(), [&flow](const QStringList& row) {
                return row.mid(1) == QStringList{u(flow.symbol), RtoStr(flow.value), u(flow.unit)};
            });
        });
        EXPECT_TRUE(found) << flow.symbol;
    }

    // Every row of the primary settler's steps, which the window shows one at a time, with its
    // own derivation: the formula with the symbols, then with the values and the result.
    const ObliczeniaTechnologiczne& t = form.projekt.Obliczenia_technologiczne;
    const struct {
        const char* symbol;
        double value;
        const char* values;
        const char* unit;
    } settler[] = {{"tp,śr", t.tp_sr, "Vp Qh,śr", "h"},
                   {"tp,max", t.tp_max, "Vp Qh,max", "h"},
                   {"qF,śr", t.qF_sr, "Qh,śr F", "m/h"},
                   {"qF,max", t.qF_max, "Qh,max F", "m/h"}};
    for (const auto& row : settler) {
        EXPECT_GT(row.value, 0.0) << row.symbol;
        QStringList lines;
        for (const Block* b : blocks)
            if (b->kind == Block::Kind::Formula &&
                b->resultSlots.value(0) == u(row.symbol) + u(" ="))
                lines << plainText(*b);
        ASSERT_EQ(lines.size(), 2) << row.symbol;
        EXPECT_EQ(lines[0], u(row.symbol) + u(" = ( ") +
                                u(row.values).split(u(" ")).join(u(" ) / ( ")) + u(" )"));
        EXPECT_TRUE(lines[1].endsWith(u(" = ") + RtoStr(row.value) + u(" ") + u(row.unit)))
            << lines[1].toStdString();
    }

    const char* const names[] = {"BZT5", "ChZT", "Zawiesina ogólna", "Azot ogólny",
                                 "Fosfor ogólny"};
    for (int i = 0; i < kPollutantCount; ++i) {
        const Zanieczyszczenie& z =
            form.projekt.Zanieczyszczenia.pollutants[static_cast<size_t>(i)];
        EXPECT_GT(z.h, 0.0) << names[i];
        EXPECT_TRUE(
            hasRow({u(names[i]), RtoStr(z.Sj), RtoStr(z.Sp), RtoStr(z.Sk), formatFixed(z.h, 2)}))
            << names[i];
        // All five efficiencies and the loads at the three flows, each with its derivation.
        EXPECT_TRUE(hasRow({u(names[i]), u("(") + RtoStr(z.Sp) + u(" − ") + RtoStr(z.Sk) +
                                             u(") / ") + RtoStr(z.Sp) + u(" · 100 = ") +
                                             formatFixed(z.h, 2) + u(" %")}))
            << names[i];
        const auto load = [&z](double Q) {
            return RtoStr(Q) + u(" · ") + RtoStr(z.Sj) + u(" = ") + RtoStr(Q * z.Sj);
        };
        EXPECT_TRUE(hasRow({u(names[i]), load(d.Q_d_sr), load(d.Q_d_max), load(d.Q_h_max)}))
            << names[i];
    }

    // The closing table and the signatures.
    EXPECT_TRUE(hasRow(
        {u("Model oczyszczalni"), u("–"), form.catalogue.model(d.NrZbiornika).nazwa, u("–")}));
    EXPECT_TRUE(hasRow({u("Wymagana ilość powietrza"), u("Qp"),
                        RtoStr(form.technology.airDemandQp()), u("m³/h")}));
    EXPECT_EQ(hasRow({u("Dobowa ilość koagulantu PIX"), u("QPIX"),
                      RtoStr(form.projekt.Usuwanie_fosforu.QPIX), u("g/d")}),
              form.projekt.Zanieczyszczenia.zastosowanoPIX);
    const QString designer = info.Projektant.isEmpty() ? u("nie podano") : info.Projektant;
    EXPECT_TRUE(hasRow({u("Opracował"), designer, u("14.12.2026"), u(" ")}));
    EXPECT_TRUE(hasRow({u("Sprawdził"), u(" "), u(" "), u(" ")}));
}

// The sections of the report: one per object of the plant, in the order of the design.
TEST_P(ReportOfDesign, OneSectionPerObjectInDesignOrder) {
    QStringList sections;
    for (const Block* b : blocksOf(report))
        if (b->kind == Block::Kind::Section)
            sections << b->text;
    const bool pix = form.projekt.Zanieczyszczenia.zastosowanoPIX;
    QStringList expected{u("Dane projektu"),
                         u("Dobór oczyszczalni"),
                         u("Zanieczyszczenia"),
                         u("Osadnik wstępny"),
                         GetParam().chamber ? u("Reaktor biologiczny") : u("Komora napowietrzania"),
                         u("Dmuchawa (sprężarka)"),
                         u("Osadnik wtórny"),
                         u("Gospodarka osadowa")};
    if (pix)
        expected << u("Usuwanie fosforu");
    expected << u("Zestawienie wyników");
    for (int k = 0; k < expected.size(); ++k)
        expected[k] = QString::number(k + 1) + u(". ") + expected[k];
    EXPECT_EQ(sections, expected);
}

// Every computed step once, in the order of the design, with its formula carrying the values
// of its fields and results that print the computed values; no step that was not computed.
TEST_P(ReportOfDesign, HoldsEveryComputedStepInOrder) {
    const std::vector<const Block*> blocks = blocksOf(report);
    std::vector<QString> headings;
    for (const Block* b : blocks)
        if (b->kind == Block::Kind::Heading)
            headings.push_back(b->text);

    // The design's order: the secondary settler follows the aeration chamber or the reactor.
    std::vector<CalcStep*> order = form.allSteps();
    TechnologyPage& t = form.technology;
    std::erase_if(order, [&t](const CalcStep* s) {
        return s == &t.surfaceLoad || s == &t.settlingTime || s == &t.solidsLoad;
    });
    order.insert(std::find(order.begin(), order.end(), &form.sludge.rawSludge),
                 {&t.surfaceLoad, &t.settlingTime, &t.solidsLoad});
    std::erase_if(order, [this](CalcStep* s) { return writtenOut(form, s); });
    std::erase_if(headings, [&order](const QString& h) {
        return std::none_of(order.begin(), order.end(),
                            [&h](const CalcStep* s) { return headingOf(*s) == h; });
    });

    std::vector<QString> expected;
    for (CalcStep* step : order) {
        const QString heading = headingOf(*step);
        if (writtenOut(form, step))
            continue;
        const auto count = std::count(headings.begin(), headings.end(), heading);
        if (step->lastResults().empty()) {
            EXPECT_EQ(count, 0) << heading.toStdString();
            continue;
        }
        EXPECT_EQ(count, 1) << heading.toStdString();
        expected.push_back(heading);
        const Part* part = stepPart(report, heading);
        ASSERT_NE(part, nullptr) << heading.toStdString();

        QString formulas;
        std::vector<QString> results;
        for (const Block& b : part->blocks) {
            if (b.kind == Block::Kind::Formula)
                formulas += plainText(b) + u("\n");
            if (b.kind == Block::Kind::Result)
                results.push_back(b.text);
        }
        if (!step->formulas.empty()) {
            for (const StepInput& in : step->inputs) {
                EXPECT_TRUE(formulas.contains(in.field.text().trimmed()))
                    << heading.toStdString() << ": " << in.field.text().toStdString();
            }
        }

        // The warnings the step shows, and only those.
        const auto shown = std::count_if(step->notes.begin(), step->notes.end(),
                                         [](const StepNote& n) { return n.label.visible(); });
        const auto warnings =
            std::count_if(part->blocks.begin(), part->blocks.end(),
                          [](const Block& b) { return b.kind == Block::Kind::Warning; });
        EXPECT_EQ(warnings, shown) << heading.toStdString();

        ASSERT_EQ(results.size(), step->results.size()) << heading.toStdString();
        std::size_t k = 0; // the report's result lines follow the step's results
        for (const StepResult& result : step->results) {
            // The value as the window's result line shows it (the efficiency step shows the row
            // of its list, not the last pollutant computed).
            const QString shown = numberIn(result.line.text());
            EXPECT_FALSE(shown.isEmpty()) << heading.toStdString();
            EXPECT_EQ(numberIn(results[k], results[k].lastIndexOf(u(" = "))), shown)
                << heading.toStdString() << ": " << results[k].toStdString();
            if (!result.unit.isEmpty()) {
                EXPECT_TRUE(results[k].endsWith(u(" ") + raised(result.unit.trimmed())))
                    << results[k].toStdString();
            }
            ++k;
        }
    }
    EXPECT_EQ(headings, expected);
}

// The PDF: A4 pages with the model, every computed step's heading and results, no heading of a
// step that was not computed, and page numbers; no step is cut by a page break.
TEST_P(ReportOfDesign, PdfHoldsTheReportOnPagesThatKeepStepsWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u("raport ąę.pdf"));
    const Pagination pages = writeReportPdf(report, path);
    EXPECT_GE(pages.pages, 3);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));

    ASSERT_EQ(pages.partPages.size(), report.parts.size());
    for (std::size_t i = 0; i < report.parts.size(); ++i) {
        const auto [first, last] = pages.partPages[i];
        const bool step =
            std::any_of(report.parts[i].blocks.begin(), report.parts[i].blocks.end(),
                        [](const Block& b) { return b.kind == Block::Kind::Heading; });
        if (step) {
            EXPECT_EQ(first, last) << plainText(report.parts[i].blocks.front()).toStdString();
        }
        if (i > 0) {
            EXPECT_GE(first, pages.partPages[i - 1].second);
        }
    }
    EXPECT_EQ(pages.partPages.back().second, pages.pages);

    const QStringList lines = pdfLines(path);
    const QString model = form.catalogue.model(form.projekt.Dobor_oczyszczalni.NrZbiornika).nazwa;
    EXPECT_TRUE(lines.contains(u("Dobrany model oczyszczalni: ") + model));
    for (CalcStep* step : form.allSteps()) {
        const QString heading = headingOf(*step);
        if (!writtenOut(form, step)) {
            EXPECT_EQ(lines.contains(heading), !step->lastResults().empty())
                << heading.toStdString();
        }
    }
    for (const Block* b : blocksOf(report))
        if (b->kind == Block::Kind::Result) {
            const QString text = b->text.normalized(QString::NormalizationForm_KC);
            EXPECT_TRUE(lines.contains(text)) << text.toStdString();
        }
    EXPECT_FALSE(lines.filter(QRegularExpression(u("^Opracował "))).isEmpty());
    EXPECT_TRUE(lines.contains(u("Sprawdził")));
    EXPECT_TRUE(lines.contains(u("14.12.2026")));
    for (int p = 1; p <= pages.pages; ++p)
        EXPECT_TRUE(lines.contains(u("Strona %1 z %2").arg(p).arg(pages.pages))) << p;
    EXPECT_TRUE(lines.contains(u("Data: 14.12.2026")));
}

INSTANTIATE_TEST_SUITE_P(Designs, ReportOfDesign,
                         ::testing::Values(Design{"WithChamber",
                                                  &tv::testing::designWithDenitrification, 11, true,
                                                  &reactorStep, &aerationStep},
                                           Design{"SmallPlant", &tv::testing::smallPlant, 1, false,
                                                  &aerationStep, &reactorStep}),
                         [](const auto& info) { return std::string(info.param.name); });

// A concentration typed after the sludge load was computed: the step shows the warning on the
// range of Z, its result is marked as out of date, and so is the whole report; the warning it
// does not show stays out.
TEST(ReportWarnings, ShownWarningsAndResultsOutOfDate) {
    TMainForm form(kDate);
    tv::testing::smallPlant(form);
    CalcStep& step = form.technology.sludgeLoad;
    ASSERT_FALSE(step.lastResults().empty());
    const auto warningsOf = [](const Report& report, const QString& heading) {
        QStringList out;
        for (const Part& part : report.parts) {
            const bool ofStep = std::any_of(part.blocks.begin(), part.blocks.end(), [&](auto& b) {
                return b.kind == Block::Kind::Heading && b.text == heading;
            });
            for (const Block& b : part.blocks)
                if (b.kind == Block::Kind::Warning && (ofStep || heading.isEmpty()))
                    out << b.text;
        }
        return out;
    };
    // The small plant's chamber keeps the medium-bubble K: its air demand exceeds the blower.
    // The air demand step shows it, and the blower's section gives it again.
    EXPECT_EQ(warningsOf(makeReport(form, kDate), QString()),
              QStringList(2, form.technology.blowerWarningText()));
    EXPECT_FALSE(form.technology.blowerWarningText().isEmpty());

    form.technology.slZSr.field.typeText(QStringLiteral("5"));
    ASSERT_TRUE(form.technology.slZNote.label.visible());
    ASSERT_FALSE(form.technology.slANote.label.visible());
    const Report report = makeReport(form, kDate);
    const QStringList warnings = warningsOf(report, headingOf(step));
    ASSERT_EQ(warnings.size(), 2) << warnings.join(u("\n")).toStdString();
    EXPECT_EQ(warnings[0], u("Wartosc Z powinna zawierac sie w przedziale (2.5 - 4) !!!"));
    EXPECT_TRUE(warnings[1].contains(u("wymaga przeliczenia")));
    const std::vector<Block>& first = report.parts.front().blocks;
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const Block& b) {
        return b.kind == Block::Kind::Warning && b.text.startsWith(kOutOfDate);
    }));
}

// --- A design opened from its file ---------------------------------------------------------------

QStringList textsOf(const Report& report, Block::Kind kind) {
    QStringList out;
    for (const Block* b : blocksOf(report))
        if (b->kind == kind)
            out << b->text;
    return out;
}

// The first page's note that the results were not recomputed, or an empty text.
QString firstPageNote(const Report& report) {
    for (const Block& b : report.parts.front().blocks)
        if (b.kind == Block::Kind::Warning && b.text.startsWith(kOutOfDate))
            return b.text;
    return {};
}

// The steps listed under "Nie obliczono", or an empty list when there is no such list.
QString notComputedText(const Report& report) {
    const std::vector<Block>& first = report.parts.front().blocks;
    for (std::size_t k = 0; k + 1 < first.size(); ++k)
        if (first[k].kind == Block::Kind::Group && first[k].text == kNotComputed)
            return first[k + 1].text;
    return {};
}

// The value of the summary's row `symbol`.
QString summaryValue(const Report& report, const QString& symbol) {
    for (const Block* b : blocksOf(report))
        if (b->kind == Block::Kind::Table)
            for (const QStringList& row : b->rows)
                if (row.size() == 4 && row[1] == symbol)
                    return row[2];
    return {};
}

// The design saved and opened into `opened`, which is not recomputed.
void saveAndOpen(TMainForm& made, TMainForm& opened, const QString& path) {
    project::ProjectFiles(made).save(path);
    project::ProjectFiles(opened).open(path, kDate);
}

// The report of an opened design that was not recomputed holds every step the file has results
// for: the same sections and steps as the report of the design recomputed, and on its first page
// the note that the results come from the file. Its summary gives the figures the steps print.
TEST(ReportOfOpenedDesign, HoldsEveryStepTheFileHasResultsFor) {
    for (void (*make)(TMainForm&) :
         {&tv::testing::designWithDenitrification, &tv::testing::smallPlant}) {
        TMainForm made(kDate);
        make(made);
        QTemporaryDir dir;
        TMainForm opened(kDate);
        saveAndOpen(made, opened, dir.filePath(u("projekt.xml")));
        const std::string name = made.projekt.Informacje_ogolne.Temat_projektu.toStdString();
        ASSERT_TRUE(opened.resultsOutOfDate()) << name;

        const Report fromFile = makeReport(opened, kDate);
        const Report madeReport = makeReport(made, kDate);
        EXPECT_TRUE(firstPageNote(fromFile).contains(u("odczytano z pliku"))) << name;
        EXPECT_TRUE(firstPageNote(madeReport).isEmpty()) << name;
        EXPECT_TRUE(notComputedText(fromFile).isEmpty()) << name;

        opened.recalculateAll();
        if (opened.projekt.przeliczanie) // the run asks about the chamber, as the design answered
            opened.flows.chooseDenitrification(made.projekt.Dobor_oczyszczalni.KomoraDN);
        ASSERT_FALSE(opened.resultsOutOfDate()) << name;
        const Report recomputed = makeReport(opened, kDate);
        EXPECT_TRUE(firstPageNote(recomputed).isEmpty()) << name;
        for (const Block::Kind kind : {Block::Kind::Section, Block::Kind::Heading}) {
            const QString file = textsOf(fromFile, kind).join(u("\n"));
            EXPECT_EQ(file.toStdString(), textsOf(recomputed, kind).join(u("\n")).toStdString());
            EXPECT_EQ(file.toStdString(), textsOf(madeReport, kind).join(u("\n")).toStdString());
        }

        // The fill time beside the very volume it was computed from: in a design whose settler
        // keeps the raw sludge, V1 of the summary.
        for (const Report* report : {&fromFile, &madeReport, &recomputed}) {
            const QString tmax = summaryValue(*report, u("tmax"));
            if (tmax.contains(u("/ V1 ="))) {
                EXPECT_EQ(tmax.section(u(" "), -1).chopped(1), summaryValue(*report, u("V1")))
                    << name << " " << tmax.toStdString();
            }
        }

        // On paper: as many pages as the design made in the session.
        EXPECT_GE(writeReportPdf(fromFile, dir.filePath(u("z-pliku.pdf"))).pages,
                  writeReportPdf(madeReport, dir.filePath(u("sesja.pdf"))).pages)
            << name;

        // The summary: each volume and fill time as its step prints it, in every report.
        for (const Report* report : {&fromFile, &madeReport, &recomputed}) {
            const QStringList results = textsOf(*report, Block::Kind::Result);
            for (const char* symbol : {"V1", "V2", "tmax"}) {
                const QString value = summaryValue(*report, u(symbol)).section(u(" "), 0, 0);
                EXPECT_FALSE(value.isEmpty()) << name << " " << symbol;
                EXPECT_FALSE(results.filter(u("Wynik: %1 = %2 ").arg(u(symbol), value)).isEmpty())
                    << name << " " << symbol << " " << value.toStdString() << "\n"
                    << results.join(u("\n")).toStdString();
            }
        }
    }
}

// A design carried only past the pollutants: the first page lists every later step of the
// design under "Nie obliczono", in the design's order, and none that has a result; the same
// after saving and opening it.
TEST(ReportOfOpenedDesign, HalfDoneDesignListsTheStepsNotComputed) {
    TMainForm made(kDate);
    tv::testing::denitrificationPlantPastThePollutants(made);
    QTemporaryDir dir;
    TMainForm opened(kDate);
    saveAndOpen(made, opened, dir.filePath(u("polowa.xml")));
    for (const TMainForm* form : {&made, &opened}) {
        const Report report = makeReport(*form, kDate);
        const QString list = notComputedText(report);
        ASSERT_FALSE(list.isEmpty());
        const TechnologyPage& t = form->technology;
        const SludgePage& s = form->sludge;
        qsizetype at = 0;
        for (const CalcStep* step : std::initializer_list<const CalcStep*>{
                 &t.flowTime, &t.reactor.nitrogenInSludge, &t.surfaceLoad, &s.rawSludge,
                 &s.excessSludgeVolume}) {
            const qsizetype next = list.indexOf(headingOf(*step));
            EXPECT_GT(next, at) << headingOf(*step).toStdString() << " in " << list.toStdString();
            at = std::max(at, next);
        }
        // No step of the aeration chamber, which this design does not have.
        EXPECT_FALSE(list.contains(headingOf(t.unitCapacity))) << list.toStdString();
        // The report holds the loads computed, and no step listed as missing.
        const QStringList headings = textsOf(report, Block::Kind::Heading);
        EXPECT_TRUE(headings.contains(u("Ładunki zanieczyszczeń")));
        EXPECT_FALSE(headings.contains(headingOf(t.reactor.nitrogenInSludge)));
    }
}

// A report of many short parts: each lies on one page. A part longer than a page is cut between
// its blocks and the next part starts after it.
TEST(ReportPages, PartsAreCutOnlyWhenLongerThanAPage) {
    Report report;
    report.date = kDate;
    const auto block = [](Block::Kind kind, const QString& text) {
        Block b;
        b.kind = kind;
        b.text = text;
        return b;
    };
    const auto part = [&block](int lines) {
        Part p;
        p.blocks.push_back(block(Block::Kind::Heading, u("Krok")));
        for (int k = 0; k < lines; ++k)
            p.blocks.push_back(block(Block::Kind::Text, u("Wiersz %1").arg(k)));
        return p;
    };
    for (int k = 0; k < 30; ++k)
        report.parts.push_back(part(7));
    report.parts.push_back(part(150));
    report.parts.push_back(part(2));

    QTemporaryDir dir;
    const Pagination pages = writeReportPdf(report, dir.filePath(u("strony.pdf")));
    ASSERT_EQ(pages.partPages.size(), report.parts.size());
    for (std::size_t i = 0; i + 2 < report.parts.size(); ++i)
        EXPECT_EQ(pages.partPages[i].first, pages.partPages[i].second) << i;
    EXPECT_GT(pages.partPages[29].first, 1);
    const auto [longFirst, longLast] = pages.partPages[30];
    EXPECT_GT(longLast, longFirst);
    EXPECT_EQ(pages.partPages[31].first, longLast);
    EXPECT_EQ(pages.pages, longLast);
}

// A file that cannot be written: the Polish message names it and nothing is left behind.
TEST(ReportFile, UnwritablePathGivesThePolishError) {
    QTemporaryDir dir;
    const TMainForm form(kDate);
    const QString folder = dir.filePath(u("katalog.pdf"));
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {dir.filePath(u("brak/raport.pdf")), folder}) {
        try {
            writeReportPdf(form, path, kDate);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const DesignError& e) {
            EXPECT_TRUE(e.message().startsWith(u("Nie można zapisać raportu do pliku")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path)))
                << e.message().toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u("brak"))));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// The print dialog's printer takes the same pages; a PDF printer stands in for a real one.
TEST(ReportFile, PrintsOnAPrinter) {
    TMainForm form(kDate);
    tv::testing::smallPlant(form);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u("wydruk.pdf")));
    printReport(form, printer, kDate);
    QFile file(printer.outputFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_EQ(pdfLines(printer.outputFileName())
                  .filter(QRegularExpression(u("^Strona 1 z \\d+$")))
                  .size(),
              1);
}

} // namespace
} // namespace tv::report
