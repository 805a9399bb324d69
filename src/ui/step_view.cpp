#include "ui/step_view.h"

#include "calc/step.h"
#include "ui/binding.h"
#include "ui/formula_view.h"
#include "ui/page_kit.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace tv::ui {

namespace {
const char* const kTableProperty = "referenceTable";
// Design width a formula may take with its fields in place.
constexpr int kFormulaRoom = 600;
} // namespace

void styleAsWarning(QWidget* label) {
    label->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
}

StepView::StepView(CalcStep& step, const Scale& scale, QWidget* parent)
    : QWidget(parent), step_(step), scale_(scale) {
    if (step.panel > 0)
        setObjectName(QStringLiteral("step%1").arg(step.panel));
    layout_ = new QVBoxLayout(this);
    QLabel* title = heading(step.title, scale_, this);
    title->setWordWrap(true); // a long heading does not widen the page
    if (step.grouped)         // a numbered step under its group's heading
        title->setFont(boldFont(title->font(), scale_.pt(10)));
    layout_->addWidget(title);
    if (!step.legend.isEmpty())
        layout_->addWidget(legend(step.legend, this));

    const QFont formulaFont = boldFont(font(), scale_.pt(10));
    for (const Formula& formula : step.formulas)
        addFormula(formula, formulaFont);

    for (StepResult& result : step.results) {
        auto* row = new QHBoxLayout;
        auto* line = new QLabel(this);
        line->setFont(formulaFont);
        row->addWidget(line);
        QLabel* unit = result.unit.isEmpty() ? nullptr : new QLabel(result.unit, this);
        if (unit)
            row->addWidget(unit);
        // The line as the model shows it; no unit beside a line without a value ("Wynik: " of
        // a row not yet computed).
        follow(result.line, line, [line, unit, &result] {
            line->setText(result.line.text());
            line->setVisible(result.line.visible());
            if (unit)
                unit->setVisible(result.line.visible() &&
                                 result.line.text().trimmed() != QStringLiteral("Wynik:"));
        });
        row->addStretch();
        layout_->addLayout(row);
    }

    for (StepNote& note : step.notes) {
        auto* box = new QFrame(this);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        auto* text = new QLabel(box);
        text->setWordWrap(true);
        styleAsWarning(text);
        boxLayout->addWidget(text);
        if (!note.actionCaption.isEmpty()) {
            QPushButton* action = button(note.actionCaption, {}, box);
            onClick(action, note.action);
            boxLayout->addWidget(action, 0, Qt::AlignLeft);
        }
        // The box shows and hides with its text.
        follow(note.label, box, [box, text, &note] {
            text->setText(note.label.text());
            box->setVisible(note.label.visible());
        });
        layout_->addWidget(box);
    }

    contentAt_ = layout_->count();
    layout_->addWidget(buttons());
    layout_->addStretch();

    // Enter runs the step's computation.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (compute_->isVisible())
                compute_->click();
        });
    }
}

// The formula with the entry fields in place; a formula that would be wider than the step's room
// is typeset with the symbols alone, and its fields stand below it, each beside its symbol.
void StepView::addFormula(const Formula& declared, const QFont& font) {
    const Formula formula = step_.resolveSlots(declared);
    const auto resultSlot = [this](const Formula& slot, QWidget* owner) {
        auto* lhs = new QLabel(owner);
        lhs->setContentsMargins(0, 0, scale_.px(4), 0);
        bind(step_.results[static_cast<size_t>(slot.index)].lhs, lhs);
        return lhs;
    };
    auto* inPlace = new FormulaView(
        formula,
        [this, resultSlot](const Formula& slot, QWidget* owner) -> QWidget* {
            return slot.kind == Formula::Kind::Input ? inputSlot(slot.index, owner)
                                                     : resultSlot(slot, owner);
        },
        this);
    inPlace->setFont(font);
    if (inPlace->sizeHint().width() <= scale_.px(kFormulaRoom)) {
        layout_->addWidget(inPlace, 0, Qt::AlignLeft);
        return;
    }
    delete inPlace;

    std::vector<int> used;
    auto* symbolsOnly = new FormulaView(
        formula,
        [this, resultSlot, &used](const Formula& slot, QWidget* owner) -> QWidget* {
            if (slot.kind != Formula::Kind::Input)
                return resultSlot(slot, owner);
            used.push_back(slot.index);
            auto* symbol = new QLabel(owner);
            bind(step_.inputs[static_cast<size_t>(slot.index)].symbol, symbol);
            return symbol;
        },
        this);
    symbolsOnly->setFont(font);
    layout_->addWidget(symbolsOnly, 0, Qt::AlignLeft);
    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(scale_.px(12), 0, 0, 0);
    grid->setHorizontalSpacing(scale_.px(4));
    grid->setVerticalSpacing(scale_.px(2));
    int line = 0;
    for (int k : used) {
        const InputWidgets w = inputWidgets(k, fields);
        grid->addWidget(w.symbol, line, 0, Qt::AlignRight);
        grid->addWidget(w.edit, line, 1);
        grid->addWidget(w.unit, line, 2);
        ++line;
    }
    grid->setColumnStretch(3, 1);
    layout_->addWidget(fields);
}

StepView::InputWidgets StepView::inputWidgets(int k, QWidget* parent) {
    StepInput& in = step_.inputs[static_cast<size_t>(k)];
    InputWidgets w;
    w.symbol = new QLabel(parent);
    bind(in.symbol, w.symbol);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("in%1_%2").arg(step_.panel).arg(k));
    edit->setFixedWidth(fieldWidth(scale_));
    QFont plain = edit->font();
    plain.setBold(false);
    edit->setFont(plain);
    if (!in.hint.isEmpty())
        edit->setToolTip(in.hint);
    bind(in.field, edit);
    if (HelpTable* table = in.table) {
        // The table stays open while the focus moves between the fields it serves.
        edit->setProperty(kTableProperty, QVariant::fromValue(static_cast<void*>(table)));
        onFocus(edit, {[table] { table->setShown(true); },
                       [table] {
                           const QWidget* next = QApplication::focusWidget();
                           if (!next || next->property(kTableProperty).value<void*>() != table)
                               table->setShown(false);
                       },
                       {}});
    }
    if (in.onEnter || in.onLeave)
        onFocus(edit, {in.onEnter, in.onLeave, {}});
    w.edit = edit;
    w.unit = new QLabel(in.unit, parent);
    w.unit->setFont(plain);
    return w;
}

QWidget* StepView::inputSlot(int k, QWidget* parent) {
    auto* slot = new QWidget(parent);
    auto* row = new QHBoxLayout(slot);
    row->setContentsMargins(scale_.px(4), 0, 0, 0);
    row->setSpacing(scale_.px(3));
    const InputWidgets w = inputWidgets(k, slot);
    row->addWidget(w.symbol);
    row->addWidget(w.edit);
    if (!w.unit->text().isEmpty())
        row->addWidget(w.unit);
    else
        delete w.unit;
    return slot;
}

QWidget* StepView::buttons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    compute_ = button(step_.computeCaption, step_.computeHint, row);
    compute_->setObjectName(QStringLiteral("compute%1").arg(step_.panel));
    onClick(compute_, [this] { step_.pressCompute(); });
    bind(step_.computeButton, compute_);
    next_ = button(QStringLiteral("Dalej >"), kNextHint, row);
    next_->setObjectName(QStringLiteral("next%1").arg(step_.panel));
    onClick(next_, [this] { step_.pressNext(); });
    bind(step_.nextButton, next_);
    back_ = button(QStringLiteral("<  Wstecz"), {}, row);
    back_->setObjectName(QStringLiteral("back%1").arg(step_.panel));
    onClick(back_, [this] { step_.pressBack(); });
    bind(step_.backButton, back_);
    layout->addWidget(compute_);
    layout->addWidget(next_);
    layout->addWidget(back_);
    layout->addStretch();
    return row;
}

void StepView::addContent(QWidget* content, int stretch) {
    layout_->insertWidget(contentAt_++, content, stretch);
    // The content stands above the buttons: Tab reaches it before them.
    QWidget* last = nullptr;
    for (QWidget* w : content->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus)
            last = w;
    if (content->focusPolicy() & Qt::TabFocus && !last)
        last = content;
    if (!last)
        return;
    QWidget::setTabOrder(last, compute_);
    QWidget::setTabOrder(compute_, next_);
    QWidget::setTabOrder(next_, back_);
}

StepGroupView::StepGroupView(StepGroup& group, const Scale& scale, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("group%1").arg(group.panel));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(group.title, scale, this));
    for (CalcStep& step : group.steps) {
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::StyledPanel);
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        frameLayout->addWidget(new StepView(step, scale, frame));
        layout->addWidget(frame);
    }
    auto* row = new QHBoxLayout;
    QPushButton* next = button(QStringLiteral("Dalej >"), kNextHint, this);
    next->setObjectName(QStringLiteral("next%1").arg(group.panel));
    onClick(next, [&group] { group.pressNext(); });
    bind(group.nextButton, next);
    QPushButton* back = button(QStringLiteral("<<<  Wstecz"), {}, this);
    back->setObjectName(QStringLiteral("back%1").arg(group.panel));
    onClick(back, [&group] { group.back(); });
    row->addWidget(next);
    row->addWidget(back);
    row->addStretch();
    layout->addLayout(row);
    // The room below the steps stays under the group's buttons: each step's frame is as tall as
    // its content.
    layout->addStretch(1);
}

} // namespace tv::ui
