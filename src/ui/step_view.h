#pragma once
// The one view of any calculation step: heading, legend, the typeset formula with the entry
// fields in place (symbol and unit beside each), the result lines with their units, the warnings
// and the buttons. Pages add widgets of their own content with `addContent`.

#include "ui/scaling.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tv {
struct Formula;
class CalcStep;
class StepGroup;
} // namespace tv

namespace tv::ui {

class StepView : public QWidget {
public:
    StepView(CalcStep& step, const Scale& scale, QWidget* parent = nullptr);

    // Puts a widget of the page's own content below the formula and results; with a stretch it
    // takes the height the page has left.
    void addContent(QWidget* content, int stretch = 0);
    QPushButton* computeButton() const { return compute_; }
    QPushButton* nextButton() const { return next_; }

private:
    void addFormula(const Formula& formula, const QFont& font);
    // The symbol, entry field and unit of input k.
    struct InputWidgets {
        QLabel* symbol;
        QWidget* edit;
        QLabel* unit;
    };
    InputWidgets inputWidgets(int k, QWidget* parent);
    QWidget* inputSlot(int k, QWidget* parent);
    QWidget* buttons();

    CalcStep& step_;
    Scale scale_;
    QVBoxLayout* layout_ = nullptr;
    int contentAt_ = 0;
    QPushButton* compute_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* back_ = nullptr;
};

// The numbered steps of a group on one panel, with the group's "Dalej >" and "<<<  Wstecz".
class StepGroupView : public QWidget {
public:
    StepGroupView(StepGroup& group, const Scale& scale, QWidget* parent = nullptr);
};

// A red warning text, for messages that block or question a step.
void styleAsWarning(QWidget* label);

} // namespace tv::ui
