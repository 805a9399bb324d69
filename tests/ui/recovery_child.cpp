// The window program as the recovery test runs it: the main window over the recovery folder of
// the user's data folder, as the program starts it. "type" types a design and runs until it is
// killed; "restore" answers the offer with "Tak", prints what came back and ends normally.
#include "../docs/doc_designs.h"
#include "calc/main_form.h"
#include "core/numbers.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("torvaneski"));
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    tv::TMainForm form;
    tv::ui::MainWindow window(form, tv::ui::Resources(QStringLiteral(TV_RESOURCE_DIR)),
                              tv::ui::Scale(1024));
    window.show();
    if (mode == QStringLiteral("type")) {
        window.startRecovery();
        tv::testing::plantFor(form, "6", false);
        form.start.infoField(&tv::InformacjeOgolne::Temat_projektu)
            .setText(QStringLiteral("Oczyszczalnia w Żółkiewce"));
        out << "typed" << Qt::endl;
        return QApplication::exec();
    }
    if (mode != QStringLiteral("restore"))
        return 2;
    window.setQuestion([&out](const QString& text, QMessageBox::StandardButtons) {
        out << "question: " << text << '\n';
        return QMessageBox::Yes;
    });
    window.startRecovery();
    out << "topic: " << form.projekt.Informacje_ogolne.Temat_projektu << '\n'
        << "Q_d_sr: " << tv::RtoStr(form.projekt.Dobor_oczyszczalni.Q_d_sr) << '\n'
        << "saved: " << (form.projekt.projektZapisany ? "tak" : "nie") << '\n'
        << Qt::flush;
    return 0;
}
