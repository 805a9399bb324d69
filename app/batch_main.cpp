// The command-line companion of the window: checks a project file, recalculates a design and
// makes its calculation report without a display, through the same model as the window.
#include "calc/main_form.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/resources.h"
#include "core/version.h"
#include "docs/documentation.h"
#include "docs/libreoffice_writer.h"
#include "project/project_file.h"
#include "project/project_reader.h"
#include "report/calculation_report.h"

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

enum ExitCode { kOk = 0, kFailed = 1, kWrongUsage = 2 };

QString u(const char* text) {
    return QString::fromUtf8(text);
}

QString usage() {
    return u("Użycie:\n"
             "  torvaneski-batch check PLIK.xml\n"
             "      wypisuje dobrany model, komorę denitryfikacji i przepływy projektu\n"
             "  torvaneski-batch recalc PLIK.xml -o WYNIK.xml\n"
             "      otwiera projekt, wykonuje \"Przelicz wszystko\" i zapisuje wynik\n"
             "  torvaneski-batch raport PLIK.xml -o RAPORT.pdf\n"
             "      otwiera projekt, wykonuje \"Przelicz wszystko\" i zapisuje raport obliczeń\n"
             "      w pliku PDF\n"
             "  torvaneski-batch docs PLIK.xml -o DOKUMENTACJA.odt|.docx|.pdf\n"
             "      otwiera projekt, wykonuje \"Przelicz wszystko\" i zapisuje dokumentację\n"
             "      techniczną z szablonu dobranego modelu (LibreOffice Writer uruchamiany\n"
             "      w tle)\n"
             "  torvaneski-batch --help | -h\n"
             "      wypisuje ten opis\n"
             "  torvaneski-batch --version\n"
             "      wypisuje numer wersji programu\n"
             "\n"
             "Kody wyjścia: 0 - powodzenie, 1 - błąd odczytu, obliczeń lub zapisu,\n"
             "2 - błędne wywołanie.\n");
}

class Console {
public:
    Console() : out_(stdout), err_(stderr) {
        out_.setEncoding(QStringConverter::Utf8);
        err_.setEncoding(QStringConverter::Utf8);
    }
    QTextStream& out() { return out_; }
    QTextStream& err() { return err_; }

    int wrongUsage(const QString& reason) {
        if (!reason.isEmpty())
            err_ << reason << '\n';
        err_ << usage();
        err_.flush();
        return kWrongUsage;
    }
    int failed(const QString& message) {
        err_ << u("Błąd: ") << message << '\n';
        err_.flush();
        return kFailed;
    }

private:
    QTextStream out_;
    QTextStream err_;
};

int check(Console& console, const QString& path) {
    tv::TMainForm form;
    try {
        tv::project::openProject(form, path, QDate::currentDate());
    } catch (const tv::DesignError& e) {
        return console.failed(e.message());
    }
    const tv::DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    QTextStream& out = console.out();
    if (form.projekt.chosenModel() != 0)
        out << u("model: ") << d.NrZbiornika << ' ' << form.catalogue.model(d.NrZbiornika).nazwa
            << '\n';
    else
        out << u("model: nie dobrano\n");
    out << u("komora denitryfikacji: ") << (d.KomoraDN ? u("tak") : u("nie")) << '\n';
    out << u("Qd,śr = ") << tv::RtoStr(d.Q_d_sr) << u(" m³/d\n");
    out << u("Qd,max = ") << tv::RtoStr(d.Q_d_max) << u(" m³/d\n");
    out << u("Qh,śr = ") << tv::RtoStr(d.Q_h_sr) << u(" m³/h\n");
    out << u("Qh,max = ") << tv::RtoStr(d.Q_h_max) << u(" m³/h\n");
    out.flush();
    return kOk;
}

// Opens the project and runs "Przelicz wszystko" on it; a file that cannot be read or a design
// that cannot be computed raises a DesignError.
void openRecalculated(tv::TMainForm& form, const QString& path) {
    tv::project::openProject(form, path, QDate::currentDate());
    // "Dobierz" clears the chamber choice: the file's answer is kept for the question.
    const bool withChamber = form.projekt.Dobor_oczyszczalni.KomoraDN;
    try {
        form.recalculateAll();
        if (form.projekt.przeliczanie && form.flows.questionPanel.visible())
            form.flows.chooseDenitrification(withChamber);
    } catch (const tv::DesignError& e) {
        throw tv::DesignError(u("przeliczenie projektu nie powiodło się: ") + e.message());
    }
    // A design no model can serve has no results to give: the selection says why.
    const QString selection = form.flows.selectionResult.text();
    if (selection == tv::flowtexts::kNoTank || selection == tv::flowtexts::kNoType)
        throw tv::DesignError(u("przeliczenie projektu nie powiodło się: ") + selection);
}

int recalc(Console& console, const QString& path, const QString& outPath) {
    tv::TMainForm form;
    try {
        openRecalculated(form, path);
        tv::project::ProjectFiles(form).save(outPath);
    } catch (const tv::DesignError& e) {
        return console.failed(e.message());
    } catch (const std::exception& e) {
        return console.failed(tv::unexpectedErrorText(e));
    }
    console.out() << u("Zapisano przeliczony projekt: ") << outPath << '\n';
    console.out().flush();
    return kOk;
}

int report(Console& console, const QString& path, const QString& outPath) {
    tv::TMainForm form;
    try {
        openRecalculated(form, path);
        tv::report::writeReportPdf(form, outPath);
    } catch (const tv::DesignError& e) {
        return console.failed(e.message());
    } catch (const std::exception& e) {
        return console.failed(tv::unexpectedErrorText(e));
    }
    console.out() << u("Zapisano raport obliczeń: ") << outPath << '\n';
    console.out().flush();
    return kOk;
}

// The documentation goes through an office of its own, started without a window for this run
// and ended after it.
int documentation(Console& console, const QString& path, const QString& outPath) {
    tv::docs::StoreFormat format;
    if (!tv::docs::storeFormatFor(outPath, format))
        return console.wrongUsage(
            u("Plik dokumentacji musi mieć rozszerzenie .odt, .docx lub .pdf: ") + outPath);
    tv::TMainForm form;
    QTemporaryDir profile;
    tv::docs::OfficeSettings settings;
    settings.pipeName =
        QStringLiteral("torvaneski_batch_%1").arg(QCoreApplication::applicationPid());
    settings.profileDir = profile.filePath(QStringLiteral("profile"));
    settings.headless = true;
    tv::docs::LibreOfficeWriter office(settings);
    int code = kOk;
    try {
        openRecalculated(form, path);
        tv::docs::DocumentationInput input;
        input.resourceDir = tv::findResourceDir(tv::appDir());
        tv::docs::DocumentationPage page;
        page.generateInto(form, office, input, outPath);
    } catch (const tv::DesignError& e) {
        code = console.failed(e.message());
    } catch (const std::exception& e) {
        code = console.failed(tv::unexpectedErrorText(e));
    }
    office.terminateOffice();
    profile.setAutoRemove(false);
    if (!profile.remove())
        console.err() << u("Uwaga: nie udało się usunąć tymczasowego profilu edytora tekstu: ")
                      << profile.path() << '\n'
                      << Qt::flush;
    if (code == kOk) {
        console.out() << u("Zapisano dokumentację techniczną: ") << outPath << '\n';
        console.out().flush();
    }
    return code;
}

// The report needs fonts, hence a GUI application; it runs on the offscreen platform unless
// another one is asked for.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char* argv[]) {
    if (argc > 1 && (qstrcmp(argv[1], "raport") == 0 || qstrcmp(argv[1], "docs") == 0)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char* argv[]) {
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    Console console;
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return console.wrongUsage(u("Nie podano polecenia."));
    const QString& command = args.first();
    if (command == u("--help") || command == u("-h")) {
        console.out() << usage();
        console.out().flush();
        return kOk;
    }
    if (command == u("--version")) {
        console.out() << u("torvaneski-batch ") << u(tv::kProgramVersion) << '\n';
        console.out().flush();
        return kOk;
    }
    if (command == u("check")) {
        if (args.size() != 2)
            return console.wrongUsage(u("Polecenie check wymaga jednego pliku projektu."));
        return check(console, args.at(1));
    }
    if (command == u("recalc")) {
        if (args.size() != 4 || args.at(2) != u("-o") || args.at(3).isEmpty())
            return console.wrongUsage(
                u("Polecenie recalc wymaga pliku projektu oraz -o i pliku wyniku."));
        return recalc(console, args.at(1), args.at(3));
    }
    if (command == u("raport")) {
        if (args.size() != 4 || args.at(2) != u("-o") || args.at(3).isEmpty())
            return console.wrongUsage(
                u("Polecenie raport wymaga pliku projektu oraz -o i pliku raportu."));
        return report(console, args.at(1), args.at(3));
    }
    if (command == u("docs")) {
        if (args.size() != 4 || args.at(2) != u("-o") || args.at(3).isEmpty())
            return console.wrongUsage(
                u("Polecenie docs wymaga pliku projektu oraz -o i pliku dokumentacji."));
        return documentation(console, args.at(1), args.at(3));
    }
    return console.wrongUsage(u("Nieznane polecenie: ") + command);
}
