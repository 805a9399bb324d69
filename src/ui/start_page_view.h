#pragma once
// The start page: heading, start menu, browser panel, project panel and exit panel.

#include "ui/resources.h"
#include "ui/scaling.h"

#include <QWidget>
#include <functional>

namespace tv {
class StartPage;
}

namespace tv::ui {

class HtmlView;

// What the start page's buttons ask of the window.
struct StartPageActions {
    std::function<void()> goToCalculations; // "    Przejdź do obliczeń   >"
    std::function<void()> browse;           // "Przeglądaj" of the page "Otwórz"
    std::function<void()> save;             // "Zapisz": onto the project's own file
    std::function<void()> saveAs;           // "Zapisz jako": asks for the file
};

class StartPageView : public QWidget {
public:
    StartPageView(StartPage& page, const Resources& resources, const Scale& scale,
                  StartPageActions actions, QWidget* parent = nullptr);

    HtmlView* browser() const { return browser_; }

private:
    QWidget* projectPanel();
    QWidget* openTab(QWidget* parent);
    QWidget* saveTab(QWidget* parent);
    QWidget* exitPanel();

    StartPage& page_;
    const Resources& resources_;
    Scale scale_;
    HtmlView* browser_ = nullptr;
    StartPageActions actions_;
};

} // namespace tv::ui
