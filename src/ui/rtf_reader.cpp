#include "ui/rtf_reader.h"

#include <QTextDocument>

namespace tv::rtf {
void readInto(const QByteArray& rtf, QTextDocument& document)
{
    document.setPlainText(plainText(rtf));
}
QString plainText(const QByteArray& rtf)
{
    return QString::fromLatin1(rtf);
}
} // namespace tv::rtf
