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

class StartPageView : public QWidget {
public:
    StartPageView(StartPage& page, const Resources& resources, const Scale& scale,
                  std::function<void()> goToCalculations, QWidget* parent = nullptr);

    HtmlView* browser() const { return browser_; }

private:
    QWidget* projectPanel(std::function<void()> goToCalculations);
    QWidget* exitPanel();

    StartPage& page_;
    const Resources& resources_;
    Scale scale_;
    HtmlView* browser_ = nullptr;
};

} // namespace tv::ui
