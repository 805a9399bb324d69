#include "ui/scaling.h"

#include <QGuiApplication>
#include <QScreen>

namespace tv::ui {

Scale Scale::ofScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return Scale(screen ? screen->geometry().width() : 1024);
}

} // namespace tv::ui
