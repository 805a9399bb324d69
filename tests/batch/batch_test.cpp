// The command-line companion: "recalc" writes the file the window would save after "Przelicz
// wszystko", "check" names what a file holds, "raport" writes the calculation report of the
// recalculated design, refused files and wrong calls give their exit codes and Polish messages.
#include "../project/designs.h"
#include "../project/small_file_system.h"
#include "calc/main_form.h"
#include "core/numbers.h"
#include "core/version.h"
#include "project/project_reader.h"
#include "project/project_writer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

using namespace tv;

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

struct BatchRun {
    int exitCode = -1;
    QString out;
    QString err;
};

BatchRun runBatch(const QStringList& args,
                  const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TV_BATCH_PROGRAM), args);
    BatchRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the program did not finish";
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

// 20 m3/d with the denitrification chamber; the designer types SeBZT5, ΔXi, WOprzyjęty and
// VD/VBB.
void withChamber(TMainForm& form) {
    tv::testing::DesignBuilder(form)
        .category(tv::testing::kHouses, "160", "125")
        .chamber(true)
        .seBZT5("25")
        .guidelineReadings()
        .computeAll();
}

// 0.9 m3/d, the smallest model without a chamber; the designer reads Δm 0.7.
void smallPlant(TMainForm& form) {
    tv::testing::DesignBuilder(form)
        .category(tv::testing::kHouses, "150", "6")
        .t("18")
        .deltaM("0.7")
        .computeAll();
}

struct Design {
    const char* name;
    void (*enter)(TMainForm&);
    int model;
    bool chamber;
};

void PrintTo(const Design& design, std::ostream* os) {
    *os << design.name;
}

class BatchDesigns : public ::testing::TestWithParam<Design> {
protected:
    QTemporaryDir dir;
    const QDate today = QDate::currentDate();
    TMainForm designed{today};
    QString input;

    void SetUp() override {
        GetParam().enter(designed);
        ASSERT_FALSE(designed.projekt.przeliczanie);
        ASSERT_EQ(designed.projekt.Dobor_oczyszczalni.NrZbiornika, GetParam().model);
        ASSERT_EQ(designed.projekt.Dobor_oczyszczalni.KomoraDN, GetParam().chamber);
        input = dir.filePath(u("projekt ąę.xml"));
        writeFile(input, project::projectFileBytes(designed, input));
    }
};

// "recalc" gives the bytes of the design computed in the window and saved under the output's
// name; opening alone restores the results as they were, and the run computes them again and
// answers the chamber question as the file says.
TEST_P(BatchDesigns, RecalcWritesTheRecalculatedDesign) {
    const QString output = dir.filePath(u("wynik – przeliczony.xml"));
    const QByteArray expected = project::projectFileBytes(designed, output);

    TMainForm opened(today);
    project::openProject(opened, input, today);
    ASSERT_EQ(project::projectFileBytes(opened, output), expected);
    opened.recalculateAll();
    EXPECT_EQ(opened.flows.questionPanel.visible(), GetParam().model > 4);

    const BatchRun run = runBatch({QStringLiteral("recalc"), input, QStringLiteral("-o"), output});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), expected.toStdString());
}

// "check" names the model, the chamber and the four design flows of the file.
TEST_P(BatchDesigns, CheckPrintsWhatTheFileHolds) {
    const DoborOczyszczalni& d = designed.projekt.Dobor_oczyszczalni;
    const BatchRun run = runBatch({QStringLiteral("check"), input});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString name = designed.catalogue.model(GetParam().model).nazwa;
    EXPECT_TRUE(run.out.contains(QString::number(GetParam().model) + u(" ") + name))
        << run.out.toStdString();
    EXPECT_TRUE(
        run.out.contains(u("komora denitryfikacji: ") + (GetParam().chamber ? u("tak") : u("nie"))))
        << run.out.toStdString();
    EXPECT_GT(d.Q_d_sr, 0.0);
    for (const QString& flow : {u("Qd,śr = ") + RtoStr(d.Q_d_sr) + u(" m³/d"),
                                u("Qd,max = ") + RtoStr(d.Q_d_max) + u(" m³/d"),
                                u("Qh,śr = ") + RtoStr(d.Q_h_sr) + u(" m³/h"),
                                u("Qh,max = ") + RtoStr(d.Q_h_max) + u(" m³/h")})
        EXPECT_TRUE(run.out.contains(flow)) << flow.toStdString() << "\n" << run.out.toStdString();

    // An output that cannot be written: exit 1 with the reason, nothing left behind.
    const QString nowhere = dir.filePath(QStringLiteral("brak/wynik.xml"));
    const BatchRun failed =
        runBatch({QStringLiteral("recalc"), input, QStringLiteral("-o"), nowhere});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(u("Nie można zapisać projektu"))) << failed.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// "raport" writes the PDF of the recalculated design: the heading of every step the window
// computed is in it (opening alone computes none), and an output that cannot be written gives
// exit 1 and the reason.
TEST_P(BatchDesigns, ReportWritesThePdfOfTheRecalculatedDesign) {
    const QString output = dir.filePath(u("raport – projekt.pdf"));
    const BatchRun run = runBatch({QStringLiteral("raport"), input, QStringLiteral("-o"), output});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(u("Błąd"))) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(u("Zapisano raport obliczeń: ") + output))
        << run.out.toStdString();
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF-"));

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {output, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput())
                                   .normalized(QString::NormalizationForm_KC)
                                   .split(QLatin1Char('\n')))
        lines << line.simplified();
    int computed = 0;
    for (CalcStep* step : designed.allSteps()) {
        // The rows of the efficiency step and of the primary settler's two steps are written out
        // one by one under headings of their own.
        if (step->lastResults().empty() || step == &designed.pollutants.efficiency ||
            step == &designed.technology.flowTime || step == &designed.technology.hydraulicLoad)
            continue;
        ++computed;
        EXPECT_TRUE(lines.contains(step->title.simplified())) << step->title.toStdString();
    }
    EXPECT_GT(computed, 10);
    const QString model = designed.catalogue.model(GetParam().model).nazwa;
    EXPECT_TRUE(lines.contains(u("Dobrany model oczyszczalni: ") + model));

    const QString nowhere = dir.filePath(QStringLiteral("brak/raport.pdf"));
    const BatchRun failed =
        runBatch({QStringLiteral("raport"), input, QStringLiteral("-o"), nowhere});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(u("Nie można zapisać raportu"))) << failed.err.toStdString();
    EXPECT_TRUE(failed.out.isEmpty()) << failed.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// The documentation goes through a headless office the command starts and ends itself, on a
// profile in a temporary folder that is gone afterwards.
TEST_P(BatchDesigns, DocsWritesTheDocumentationOfTheRecalculatedDesign) {
    const QString output = dir.filePath(u("dokumentacja – projekt.odt"));
    // The store folder of a run killed long ago, with what its office left, goes; a recent one
    // may be another run's and stays.
    const QString killed = dir.filePath(QStringLiteral(".torvaneski-zapis-Ab12Cd"));
    const QString recent = dir.filePath(QStringLiteral(".torvaneski-zapis-Xy34Zw"));
    for (const QString& folder : {killed, recent}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        writeFile(folder + u("/.~lock.dokumentacja – projekt.odt#"), "lock");
    }
    const timespec twoHoursAgo[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(killed).constData(), twoHoursAgo, 0), 0);
    const QString temporary = dir.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), temporary);
    const BatchRun run =
        runBatch({QStringLiteral("docs"), input, QStringLiteral("-o"), output}, env);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // (Qt may put a runtime folder of its own there.)
    EXPECT_EQ(QDir(temporary)
                  .entryList({QStringLiteral("torvaneski-batch*")},
                             QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .join(u(", "))
                  .toStdString(),
              "");
    EXPECT_TRUE(run.out.contains(u("Zapisano dokumentację techniczną: ") + output))
        << run.out.toStdString();
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.read(4), QByteArray("PK\x03\x04"));
    // Nothing of the office's store is left beside the document.
    QStringList beside =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    beside.sort();
    QStringList expected{QFileInfo(input).fileName(), QFileInfo(output).fileName(),
                         QStringLiteral("tmp"), QFileInfo(recent).fileName()};
    expected.sort();
    EXPECT_EQ(beside, expected);
}

INSTANTIATE_TEST_SUITE_P(Designs, BatchDesigns,
                         ::testing::Values(Design{"WithChamber", &withChamber, 11, true},
                                           Design{"SmallPlant", &smallPlant, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The coefficients the designer typed (Z, K, W1) stay through "recalc": the output is the design
// recomputed in the window.
TEST(Batch, RecalcKeepsTheDesignersCoefficients) {
    QTemporaryDir dir;
    const QDate today = QDate::currentDate();
    TMainForm designed(today);
    tv::testing::DesignBuilder(designed)
        .category(tv::testing::kHouses, "150", "25")
        .t("18")
        .toPollutants();
    designed.technology.slZSr.field.typeText(u("3.8"));
    designed.technology.adK.field.typeText(u("12.6"));
    tv::testing::inputOf(designed.sludge.rawSludgeVolume, "W1").typeText(u("94.5"));
    designed.sludge.deltaM().typeText(u("0.7"));
    designed.recalculateAll();
    ASSERT_EQ(designed.technology.adK.field.text(), u("12.6"));

    const QString input = dir.filePath(u("a.xml"));
    const QString output = dir.filePath(u("b.xml"));
    writeFile(input, project::projectFileBytes(designed, input));
    const BatchRun run = runBatch({QStringLiteral("recalc"), input, QStringLiteral("-o"), output});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(),
              project::projectFileBytes(designed, output).toStdString());
}

TEST(Batch, CheckOfANewProjectHasNoModel) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nowy.xml"));
    const TMainForm form(QDate::currentDate());
    writeFile(path, project::projectFileBytes(form, path));
    const BatchRun run = runBatch({QStringLiteral("check"), path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(u("nie dobrano"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(u("komora denitryfikacji: nie"))) << run.out.toStdString();
}

// Files that cannot be read and outputs that cannot be written: exit 1, the reason in Polish on
// stderr, no output file.
TEST(Batch, RefusedFilesExitWithOne) {
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("pusty.xml"));
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString missing = dir.filePath(QStringLiteral("brak.xml"));
    const QString output = dir.filePath(QStringLiteral("wynik.xml"));

    struct Case {
        QStringList args;
        const char* message; // a part of the Polish message
    };
    // A new project has no model: its flows cannot be computed.
    const QString fresh = dir.filePath(QStringLiteral("nowy.xml"));
    const TMainForm form(QDate::currentDate());
    writeFile(fresh, project::projectFileBytes(form, fresh));
    // A number of the file that is not a number: every command refuses it as the window does.
    const QString letters = dir.filePath(QStringLiteral("litery.xml"));
    writeFile(letters, project::projectFileBytes(form, letters)
                           .replace("<Q_h_sr T = \"0.000\"", "<Q_h_sr T = \"16 h\""));
    const char* const notANumber = "Atrybut T elementu „Q_h_sr” w wierszu 59 ma wartość „16 h”";
    for (const Case& c : std::initializer_list<Case>{
             {{QStringLiteral("check"), letters}, notANumber},
             {{QStringLiteral("recalc"), letters, QStringLiteral("-o"), output}, notANumber},
             {{QStringLiteral("raport"), letters, QStringLiteral("-o"), output}, notANumber},
             {{QStringLiteral("check"), empty}, "pusty.xml"},
             {{QStringLiteral("check"), missing}, "brak.xml"},
             {{QStringLiteral("recalc"), empty, QStringLiteral("-o"), output}, "pusty.xml"},
             {{QStringLiteral("recalc"), missing, QStringLiteral("-o"), output}, "brak.xml"},
             {{QStringLiteral("recalc"), fresh, QStringLiteral("-o"), output}, "przeliczenie"},
             {{QStringLiteral("raport"), empty, QStringLiteral("-o"), output}, "pusty.xml"},
             {{QStringLiteral("raport"), missing, QStringLiteral("-o"), output}, "brak.xml"},
             {{QStringLiteral("raport"), fresh, QStringLiteral("-o"), output}, "przeliczenie"},
         }) {
        const BatchRun run = runBatch(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.join(u(" ")).toStdString();
        EXPECT_TRUE(run.err.contains(u("Błąd"))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(u(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(output));
    }
}

// A design no model can serve: "recalc", "raport" and "docs" stop with the selection's own text
// and write nothing.
TEST(Batch, NoModelFitsExitsWithOneAndTheSelectionsText) {
    QTemporaryDir dir;
    TMainForm designed(QDate::currentDate());
    tv::testing::DesignBuilder(designed)
        .category(tv::testing::kHouses, "160", "5000")
        .typeFlows()
        .select(); // 800 m3/d
    ASSERT_EQ(designed.flows.selectionResult.text(), flowtexts::kNoTank);
    const QString input = dir.filePath(QStringLiteral("za_duzy.xml"));
    writeFile(input, project::projectFileBytes(designed, input));
    for (const char* command : {"recalc", "raport", "docs"}) {
        const QString output =
            dir.filePath(QStringLiteral("wynik.") + (qstrcmp(command, "recalc") == 0   ? u("xml")
                                                     : qstrcmp(command, "raport") == 0 ? u("pdf")
                                                                                       : u("odt")));
        const BatchRun run = runBatch({u(command), input, QStringLiteral("-o"), output});
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_TRUE(run.err.contains(flowtexts::kNoTank)) << command << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(output)) << command;
    }
}

// "recalc -o" over a project on a full disk: exit 1 with the reason in Polish, and the old file
// stays byte for byte.
TEST(Batch, RecalcOntoAFullDiskKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("dysk"));
    tv::testing::SmallFileSystem disk(folder, 64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    TMainForm designed(QDate::currentDate());
    smallPlant(designed);
    const QString input = dir.filePath(QStringLiteral("projekt.xml"));
    writeFile(input, project::projectFileBytes(designed, input));
    const QString output = folder + QStringLiteral("/wynik.xml");
    const QByteArray before = project::projectFileBytes(TMainForm(QDate::currentDate()), output);
    writeFile(output, before);
    ASSERT_TRUE(disk.fill(0));

    const BatchRun run = runBatch({QStringLiteral("recalc"), input, QStringLiteral("-o"), output});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(u("Nie można zapisać projektu do pliku \"") + output +
                                 u("\": brak miejsca na dysku.")))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    QFile old(output);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("wynik.xml"), QStringLiteral("zapchaj")}));
}

// Wrong calls: usage on stderr and exit 2; the help on stdout and exit 0.
TEST(Batch, UsageAndHelp) {
    const QStringList wrong[] = {
        {},
        {QStringLiteral("przelicz")},
        {QStringLiteral("check")},
        {QStringLiteral("check"), QStringLiteral("a.xml"), QStringLiteral("b.xml")},
        {QStringLiteral("recalc"), QStringLiteral("a.xml")},
        {QStringLiteral("recalc"), QStringLiteral("a.xml"), QStringLiteral("-o")},
        {QStringLiteral("recalc"), QStringLiteral("a.xml"), QStringLiteral("-x"),
         QStringLiteral("b.xml")},
        {QStringLiteral("raport")},
        {QStringLiteral("raport"), QStringLiteral("a.xml")},
        {QStringLiteral("raport"), QStringLiteral("a.xml"), QStringLiteral("-o")},
        {QStringLiteral("raport"), QStringLiteral("a.xml"), QStringLiteral("-x"),
         QStringLiteral("b.pdf")},
        {QStringLiteral("docs"), QStringLiteral("a.xml")},
        {QStringLiteral("docs"), QStringLiteral("a.xml"), QStringLiteral("-o"),
         QStringLiteral("b.txt")},
        // An empty output name is no file.
        {QStringLiteral("recalc"), QStringLiteral("a.xml"), QStringLiteral("-o"), QString()},
        {QStringLiteral("raport"), QStringLiteral("a.xml"), QStringLiteral("-o"), QString()},
        {QStringLiteral("docs"), QStringLiteral("a.xml"), QStringLiteral("-o"), QString()},
    };
    for (const QStringList& args : wrong) {
        const BatchRun run = runBatch(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(u(" ")).toStdString();
        EXPECT_TRUE(run.err.contains(u("Użycie:"))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    for (const char* help : {"--help", "-h"}) {
        const BatchRun run = runBatch({u(help)});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_TRUE(run.out.contains(u("Użycie:"))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(u("recalc PLIK.xml -o WYNIK.xml"))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(u("raport PLIK.xml -o RAPORT.pdf"))) << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(Batch, VersionIsTheBuildsVersion) {
    const BatchRun run = runBatch({u("--version")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, u("torvaneski-batch ") + QString::fromLatin1(kProgramVersion) + u("\n"));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

// The text of one line of a manual page, without its macro and font changes: ".BI a " b"" gives
// "a b"; the alternating macros (.BI, .IR, ...) join their arguments, .B and .I put blanks
// between them.
QString manText(const QString& line) {
    QString text = line;
    if (line.startsWith(QLatin1Char('.'))) {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        const QString macro = line.mid(1, blank < 0 ? -1 : blank - 1);
        QStringList args;
        static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
        for (auto m = argument.globalMatch(blank < 0 ? QString() : line.mid(blank + 1));
             m.hasNext();) {
            const QRegularExpressionMatch a = m.next();
            args << (a.capturedStart(1) >= 0 ? a.captured(1) : a.captured(2));
        }
        text = args.join(macro.size() == 2 ? QString() : u(" "));
    }
    static const QRegularExpression font(QStringLiteral("\\\\f[BIRP]"));
    return text.remove(font).replace(u("\\-"), u("-"));
}

// The lines of a section of a manual page, from its .SH to the next one.
QStringList manSection(const QString& heading) {
    QFile file(QStringLiteral(TV_MAN_PAGE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << TV_MAN_PAGE;
    QStringList lines;
    bool in = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(u(".SH ")))
            in = line == u(".SH ") + heading;
        else if (in)
            lines << line;
    }
    EXPECT_FALSE(lines.isEmpty()) << heading.toStdString();
    return lines;
}

// The tags of the entries (.TP) of a section.
QStringList manTags(const QString& heading) {
    const QStringList lines = manSection(heading);
    QStringList tags;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == u(".TP"))
            tags << manText(lines[i + 1]);
    return tags;
}

// The manual page lists the same call forms, commands, options and exit codes as --help.
TEST(Batch, ManualPageSaysWhatTheHelpSays) {
    const BatchRun help = runBatch({u("--help")});
    ASSERT_EQ(help.exitCode, 0);
    QStringList helpForms;
    for (const QString& line : help.out.split(QLatin1Char('\n')))
        if (line.startsWith(u("  torvaneski-batch ")))
            helpForms << line.simplified();

    QStringList manForms{QString()};
    for (const QString& line : manSection(u("SKŁADNIA"))) {
        if (line == u(".br"))
            manForms << QString();
        else
            manForms.last() = (manForms.last() + u(" ") + manText(line)).simplified();
    }
    EXPECT_EQ(manForms, helpForms);

    // Commands and options: the words of the call forms, against the entries of the page.
    QStringList commands;
    QStringList options;
    for (const QString& form : helpForms) {
        const QStringList words = form.split(QLatin1Char(' '));
        if (!words[1].startsWith(QLatin1Char('-')))
            commands << words[1];
        for (const QString& word : words)
            if (word.startsWith(QLatin1Char('-')) && !options.contains(word))
                options << word;
    }
    QStringList manCommands;
    for (const QString& tag : manTags(u("POLECENIA")))
        manCommands << tag.section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(manCommands, commands);
    QStringList manOptions;
    for (const QString& tag : manTags(u("OPCJE")))
        for (const QString& word : tag.split(QRegularExpression(u("[ ,]+"))))
            if (word.startsWith(QLatin1Char('-')))
                manOptions << word;
    manOptions.sort();
    options.sort();
    EXPECT_EQ(manOptions, options);

    // Exit codes: "0 - powodzenie, 1 - ..." of the help begin the page's entries.
    const QString codesText = help.out.section(u("Kody wyjścia:"), 1).simplified();
    static const QRegularExpression codeEntry(u("(\\d+) - (.*?)(?=, \\d+ - |\\.$)"));
    std::map<QString, QString> helpCodes;
    for (auto m = codeEntry.globalMatch(codesText); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        helpCodes[c.captured(1)] = c.captured(2);
    }
    EXPECT_EQ(helpCodes.size(), 3u) << codesText.toStdString();
    const QStringList lines = manSection(u("KODY WYJŚCIA"));
    std::map<QString, QString> manCodes;
    for (qsizetype i = 0; i + 2 < lines.size(); ++i)
        if (lines[i] == u(".TP"))
            manCodes[manText(lines[i + 1])] = lines[i + 2];
    ASSERT_EQ(manCodes.size(), helpCodes.size());
    for (const auto& [code, text] : helpCodes)
        EXPECT_TRUE(manCodes[code].startsWith(text))
            << code.toStdString() << ": " << manCodes[code].toStdString();
}

} // namespace
