/*
 * Finds the resource folder from the program's folder and turns names such as "/Zasoby/x" or
 * "Zasoby/x" into full paths under that folder.
 */
#include "core/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tv {

QString appDir() {
    return QCoreApplication::applicationDirPath();
}

QString findResourceDir(const QString& appDirectory) {
    const QDir dir(appDirectory);
    const QString beside = dir.filePath(QStringLiteral("Zasoby"));
    if (QFileInfo(beside).isDir())
        return beside;
    const QString installed =
        QDir::cleanPath(dir.filePath(QStringLiteral("../share/torvaneski/Zasoby")));
    if (QFileInfo(installed).isDir())
        return installed;
    // If neither folder exists, the folder beside the program is still returned, so later lookups
    // fail on a missing file rather than on an empty path.
    return beside;
}

QString Resources::path(const QString& resource) const {
    static const QString prefix = QStringLiteral("Zasoby/");
    QString rest = resource;
    if (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    // Example: "/Zasoby/a.rtf" loses the slash, then the prefix, and becomes dir_/a.rtf.
    if (rest.startsWith(prefix))
        rest.remove(0, prefix.size());
    return QDir(dir_).filePath(rest);
}

} // namespace tv
