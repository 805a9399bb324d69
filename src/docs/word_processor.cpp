/*
 * Picks the store format from a file name's extension, compared without regard to case. For
 * example, "Raport.PDF" gives Pdf, while an unknown extension returns false and leaves format as
 * it was.
 */
#include "docs/word_processor.h"

namespace tv::docs {

bool storeFormatFor(const QString& path, StoreFormat& format) {
    const QString lower = path.toLower();
    if (lower.endsWith(QStringLiteral(".odt")))
        format = StoreFormat::Odt;
    else if (lower.endsWith(QStringLiteral(".docx")))
        format = StoreFormat::Docx;
    else if (lower.endsWith(QStringLiteral(".pdf")))
        format = StoreFormat::Pdf;
    else
        return false;
    return true;
}

} // namespace tv::docs
