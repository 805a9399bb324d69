#pragma once
// Shows a local HTML page of the resource folder. A page may name the program's version as
// %WERSJA%: the view shows the running program's version in its place.

#include <QTextBrowser>

namespace tv::ui {

class HtmlView : public QTextBrowser {
public:
    explicit HtmlView(QWidget* parent = nullptr);
    // Shows the page; a missing page shows the view's own error page.
    void showPage(const QString& path);
    // The error page for a page that was asked for by a name that cannot be shown.
    void showMissing(const QString& name);
    QString page() const { return page_; }

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    void fillInProgramData();

    QString page_;
};

} // namespace tv::ui
