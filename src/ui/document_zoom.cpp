#include "ui/document_zoom.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tv::ui {

namespace {
double fontScale = 1.0;
} // namespace

void setDocumentFontScale(double factor) {
    fontScale = factor;
}

void scaleDocumentFonts(QTextDocument& document) {
    scaleDocumentFontsBy(document, fontScale);
}

void scaleDocumentFontsBy(QTextDocument& document, double factor) {
    if (factor == 1.0)
        return;
    QFont base = document.defaultFont();
    base.setPointSizeF(base.pointSizeF() * factor);
    document.setDefaultFont(base);
    // Fragments with a size of their own (HTML styles, RTF \fs), in one edit: the document is
    // laid out once, at its end.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const double size = fragment.charFormat().fontPointSize();
            if (size <= 0)
                continue;
            QTextCharFormat format;
            format.setFontPointSize(size * factor);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
        }
    }
    cursor.endEditBlock();
}

} // namespace tv::ui
