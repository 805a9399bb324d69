#pragma once
// The yardstick of the start-up goal: a bare QMainWindow with one menu and a label, shown at the
// program's start size and painted once. Shared by the benchmark and by the bare program that is
// started beside the real one.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <cstdio>
#include <sys/resource.h>

namespace startup {

// Shows the bare window, paints it and calls `idle` while it is still shown.
template <class Idle> void withBareWindow(Idle idle) {
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Projekt"))->addAction(QStringLiteral("&Nowy"));
    window.setCentralWidget(new QLabel(QStringLiteral("Torvaneski")));
    window.resize(1280, 1024);
    window.show();
    QApplication::processEvents();
    const QPixmap painted = window.grab();
    idle(painted);
}

// Resident memory of this process in kB (VmRSS), 0 when it cannot be read.
inline long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// What a started child reports on its standard output once its window is shown and idle:
// resident memory in kB and processor time used so far in ms.
inline void reportIdleState() {
    QApplication::processEvents();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000L;
    std::printf("%ld %ld\n", residentKilobytes(), cpuMs);
    std::fflush(stdout);
}

} // namespace startup
