#pragma once
// The page "Dobór oczyszczalni": side list, the four flow steps, the plant selection and the
// reference tables that open beside the fields.

#include "ui/resources.h"
#include "ui/scaling.h"

#include <QWidget>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace tv {
class FlowsPage;
class Label;
class WmfView;
} // namespace tv

namespace tv::ui {

class HtmlView;

class FlowsPageView : public QWidget {
public:
    FlowsPageView(FlowsPage& page, const Resources& resources, const Scale& scale,
                  QWidget* parent = nullptr);

    WmfView* drawingView() const { return drawing_; }

private:
    QWidget* meanDailyPanel();
    QWidget* maxDailyPanel();
    QWidget* meanHourlyPanel();
    QWidget* maxHourlyPanel();
    QWidget* selectionPanel();
    // A step panel headed by its title; `layout` receives the panel's layout.
    QWidget* stepPanel(const QString& title, QVBoxLayout*& layout);
    QWidget* stepButtons(int step, bool compute);
    // The step's line "Wynik: ", bold like its formula.
    QLabel* resultLine(Label& model, const QString& name, QWidget* parent);

    FlowsPage& page_;
    const Resources& resources_;
    Scale scale_;
    WmfView* drawing_ = nullptr;
};

} // namespace tv::ui
