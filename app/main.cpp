// The program: one main window over the design model.
#include "calc/main_form.h"
#include "ui/error_box.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A Polish program: dates, numbers in Qt's own widgets and the standard dialogs in Polish,
    // whatever the system's language.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    QApplication::setApplicationName(QStringLiteral("torvaneski"));
    QApplication::setApplicationDisplayName(tv::ui::kApplicationTitle);
    QApplication::setDesktopFileName(QStringLiteral("torvaneski"));
    QIcon icon;
    for (const char* size : {"32", "64", "256"})
        icon.addFile(QStringLiteral(":/icons/torvaneski-%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);

    tv::TMainForm form;
    tv::ui::MainWindow window(form, tv::ui::Resources(tv::ui::findResourceDir(tv::ui::appDir())),
                              tv::ui::Scale::ofScreen());
    // Without a window manager a maximised window keeps its size: start at the whole screen.
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
