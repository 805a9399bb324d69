#include "ui/html_view.h"

#include "ui/document_zoom.h"

#include <QFileInfo>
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

void HtmlView::showMissing(const QString& name) {
    page_.clear();
    clearHistory();
    setHtml(QStringLiteral("<h3>Nie można wyświetlić strony</h3><p>Nie znaleziono pliku:</p>"
                           "<p><tt>%1</tt></p>")
                .arg(name.toHtmlEscaped()));
}

} // namespace tv::ui
