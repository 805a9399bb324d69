#include "ui/rtf_view.h"

#include "core/errors.h"
#include "core/files.h"
#include "render/rtf_reader.h"
#include "ui/document_zoom.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace tv {

namespace {

// Why the file cannot be read, in words for the designer.
QString openFailure(const QFile& file, int error) {
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return QStringLiteral("plik nie istnieje");
    if (info.isDir())
        return QStringLiteral("to jest folder, a nie plik");
    if (!info.isReadable())
        return QStringLiteral("brak uprawnień do odczytu");
    return systemErrorText(error);
}

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw DesignError(QStringLiteral("Nie można otworzyć pliku \"%1\": %2")
                          .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

RtfView::RtfView(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RtfView::loadFile(const QString& path) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        fail(path, openFailure(file, errno));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(path, QStringLiteral("błąd odczytu pliku"));

    rtf::readInto(bytes, *document());
    ui::scaleDocumentFonts(*document());
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
}

} // namespace tv
