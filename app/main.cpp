// The program: one main window over the design model.
#include "calc/main_form.h"
#include "ui/error_box.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>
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
    // No display name: on X11 Qt would append it to every window title, and the main window's
    // caption names the program already. Message boxes carry the application title themselves.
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
    // An unsaved design is kept in the user's data folder every minute; a design left there by a
    // run that did not end normally is offered back once the window shows.
    QTimer::singleShot(0, &window, [&window] { window.startRecovery(); });
    return QApplication::exec();
}
