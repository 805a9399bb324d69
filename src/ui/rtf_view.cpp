#include "ui/rtf_view.h"

#include "core/errors.h"
#include "ui/rtf_reader.h"

#include <QFile>

namespace tv {
RtfView::RtfView(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
}
void RtfView::loadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DesignError(QStringLiteral("Nie można otworzyć pliku \"%1\".").arg(path));
    rtf::readInto(f.readAll(), *document());
}
} // namespace tv
