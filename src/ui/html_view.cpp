#include "ui/html_view.h"

#include "core/version.h"
#include "ui/document_zoom.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QUrl>

namespace tv::ui {

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent) {
    setOpenExternalLinks(true);
    setOpenLinks(true);
}

void HtmlView::showPage(const QString& path) {
    page_ = path;
    if (QFileInfo(path).isFile()) {
        setSource(QUrl::fromLocalFile(path));
        scaleDocumentFonts(*document());
        return;
    }
    showMissing(path);
}

// Every page the view loads, also through a link or "back", gets the program's data.
void HtmlView::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    QTextBrowser::doSetSource(name, type);
    fillInProgramData();
}

void HtmlView::fillInProgramData() {
    static const QString version = QStringLiteral("%WERSJA%");
    QTextCursor at = document()->find(version);
    while (!at.isNull()) {
        at.insertText(QString::fromLatin1(kProgramVersion)); // in the placeholder's format
        at = document()->find(version, at);
    }
}

void HtmlView::showMissing(const QString& name) {
    page_.clear();
    clearHistory();
    setHtml(QStringLiteral("<h3>Nie można wyświetlić strony</h3><p>Nie znaleziono pliku:</p>"
                           "<p><tt>%1</tt></p>")
                .arg(name.toHtmlEscaped()));
}

} // namespace tv::ui
