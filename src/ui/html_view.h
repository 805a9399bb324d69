#pragma once
// Shows a local HTML page of the resource folder.

#include <QTextBrowser>

namespace tv::ui {

class HtmlView : public QTextBrowser {
public:
    explicit HtmlView(QWidget* parent = nullptr);
    // Shows the page; a missing page shows the view's own error page.
    void showPage(const QString& path);
    QString page() const { return page_; }

private:
    QString page_;
};

} // namespace tv::ui
