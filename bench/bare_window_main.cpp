// The bare program started beside the real one: only Qt Widgets, one window, painted, then ends.
#include "bare_window.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    startup::withBareWindow([](const QPixmap&) { startup::reportIdleState(); });
    return 0;
}
