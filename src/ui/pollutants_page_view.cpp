#include "ui/pollutants_page_view.h"

#include "calc/pollutants_page.h"
#include "ui/binding.h"
#include "ui/page_kit.h"
#include "ui/step_view.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tv::ui {

using namespace pollutanttexts;

namespace {

QLabel* boundLabel(Label& model, QWidget* parent) {
    auto* l = new QLabel(parent);
    bind(model, l);
    return l;
}

QLineEdit* boundEdit(Field& field, const Scale& scale, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setFixedWidth(fieldWidth(scale));
    bind(field, edit);
    return edit;
}

// Fixed texts carry their own line breaks.
QLabel* text(const QString& t, QWidget* parent) {
    return new QLabel(t, parent);
}

// "Dalej >" and "<  Wstecz" of a panel without a computation.
QWidget* moveButtons(int panelNumber, std::function<void()> next, std::function<void()> back,
                     QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    QPushButton* forward = button(QStringLiteral("Dalej >"), kNextHint, row);
    forward->setObjectName(QStringLiteral("next%1").arg(panelNumber));
    onClick(forward, std::move(next));
    QPushButton* backward = button(QStringLiteral("<  Wstecz"), {}, row);
    onClick(backward, std::move(back));
    buttons->addWidget(forward);
    buttons->addWidget(backward);
    buttons->addStretch();
    return row;
}

} // namespace

PollutantsPageView::PollutantsPageView(PollutantsPage& page, const Scale& scale, QWidget* parent)
    : QWidget(parent), page_(page), scale_(scale) {
    auto* layout = new QHBoxLayout(this);
    QListWidget* side = sideList(50, scale_, this);
    side->setObjectName(QStringLiteral("pollutantSteps"));
    side->setFixedWidth(scale_.px(300));
    side->setFixedHeight(scale_.px(50) * page_.sideList.count() + 6);
    bind(page_.sideList, side);
    auto* left = new QVBoxLayout;
    left->addWidget(side);
    left->addStretch();
    layout->addLayout(left);

    auto* steps = new QWidget(this);
    auto* stepsLayout = new QVBoxLayout(steps);
    stepsLayout->setContentsMargins(0, 0, 0, 0);
    const std::map<int, QWidget*> panels{{kLoadsPanel, loadsPanel()},
                                         {kEfficiencyPanel, efficiencyPanel()},
                                         {kCorrectionPanel, correctionPanel()},
                                         {kBalancePanel, balancePanel()}};
    for (const auto& [number, panel] : panels) {
        panel->setParent(steps);
        stepsLayout->addWidget(panel);
    }
    ui::bind(page_.steps, panels);
    layout->addWidget(steps, 1);
}

QWidget* PollutantsPageView::loadsPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    for (const auto& [title, body] : {std::pair{kHeadingA, kTextA}, std::pair{kHeadingB, kTextB},
                                      std::pair{kHeadingC, kTextC}}) {
        layout->addWidget(heading(title, scale_, panel));
        layout->addWidget(text(body, panel));
    }

    auto* choice = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(kChoosePollutant, panel));
    auto* list = new QListWidget(panel);
    list->setObjectName(QStringLiteral("pollutantList"));
    list->setFixedHeight(scale_.px(110));
    bind(page_.pollutantList, list);
    listColumn->addWidget(list);
    listColumn->addStretch();
    choice->addLayout(listColumn, 1);

    auto* radioColumn = new QVBoxLayout;
    radioColumn->addWidget(new QLabel(kShowFor, panel));
    auto* group = new QButtonGroup(panel);
    for (int k = 0; k < page_.flowChoice.count(); ++k) {
        auto* radio = new QRadioButton(page_.flowChoice.entry(k), panel);
        radio->setObjectName(QStringLiteral("flowChoice%1").arg(k));
        group->addButton(radio, k);
        radioColumn->addWidget(radio);
        onClick(radio, [this, k] { page_.flowChoice.selectAndPerform(k); });
    }
    follow(page_.flowChoice, group, [this, group] {
        if (QAbstractButton* b = group->button(page_.flowChoice.selected()))
            b->setChecked(true);
    });
    radioColumn->addStretch();
    choice->addLayout(radioColumn, 1);
    auto* choiceBox = new QWidget(panel);
    choiceBox->setLayout(choice);
    choiceBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(choiceBox);

    auto* formula = new QHBoxLayout;
    const QFont bold = boldFont(font(), scale_.pt(10));
    for (QWidget* w : std::initializer_list<QWidget*>{
             boundLabel(page_.loadLhs, panel), boundEdit(page_.loadFlow, scale_, panel),
             boundLabel(page_.loadFlowSymbol, panel), text(kTimesSi, panel),
             boundEdit(page_.concentration, scale_, panel)}) {
        w->setFont(bold);
        formula->addWidget(w);
    }
    formula->addWidget(new QLabel(QStringLiteral("kg/m3"), panel));
    formula->addStretch();
    layout->addLayout(formula);
    QLabel* load = boundLabel(page_.loadResult, panel);
    load->setObjectName(QStringLiteral("loadResult"));
    load->setFont(bold);
    layout->addWidget(load);

    layout->addWidget(moveButtons(
        kLoadsPanel, [this] { page_.leaveLoadsStep(); }, [this] { page_.backToFlowsPage(); },
        panel));
    layout->addStretch();
    return panel;
}

QWidget* PollutantsPageView::efficiencyPanel() {
    auto* view = new StepView(page_.efficiency, scale_, this);

    auto* content = new QWidget(view);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text(kRegulation, content));
    auto* rows = new QListWidget(content);
    rows->setObjectName(QStringLiteral("efficiencyRows"));
    rows->setFixedHeight(scale_.px(26) * page_.efficiencyRows.count() + 6);
    bind(page_.efficiencyRows, rows);
    layout->addWidget(rows);
    layout->addWidget(text(kEfficiencyLegend, content));

    auto* advice = new QFrame(content);
    advice->setObjectName(QStringLiteral("advicePanel"));
    advice->setFrameShape(QFrame::StyledPanel);
    auto* adviceLayout = new QVBoxLayout(advice);
    QLabel* title = text(kAdviceTitle, advice);
    styleAsWarning(title);
    adviceLayout->addWidget(title);
    QLabel* adviceText = boundLabel(page_.adviceText, advice);
    adviceText->setObjectName(QStringLiteral("adviceText"));
    adviceLayout->addWidget(adviceText);
    auto* adviceButtons = new QHBoxLayout;
    QPushButton* correction = button(kCorrectionButton, {}, advice);
    correction->setObjectName(QStringLiteral("openCorrection"));
    onClick(correction, [this] { page_.openCorrection(); });
    bind(page_.correctionButton, correction);
    QPushButton* apply = button(page_.adviceCaption.text(), {}, advice);
    apply->setObjectName(QStringLiteral("applyAdvice"));
    onClick(apply, [this] { page_.applyAdvice(); });
    bind(page_.adviceButton, apply);
    follow(page_.adviceCaption, apply,
           [this, apply] { apply->setText(page_.adviceCaption.text()); });
    adviceButtons->addWidget(correction);
    adviceButtons->addWidget(apply);
    adviceButtons->addStretch();
    adviceLayout->addLayout(adviceButtons);
    bind(page_.advicePanel, advice);
    layout->addWidget(advice);
    view->addContent(content);
    return view;
}

QWidget* PollutantsPageView::correctionPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(heading(kCorrectionHeadingA, scale_, panel));
    auto* entryRow = new QHBoxLayout;
    const QFont bold = boldFont(font(), scale_.pt(10));
    QLabel* prompt = boundLabel(page_.correctionPrompt, panel);
    prompt->setFont(bold);
    entryRow->addWidget(prompt);
    QLineEdit* entry = boundEdit(page_.correctionEntry, scale_, panel);
    entry->setObjectName(QStringLiteral("correctionEntry"));
    entryRow->addWidget(entry);
    entryRow->addWidget(new QLabel(QStringLiteral("g/MR·d"), panel));
    QLabel* formula = boundLabel(page_.correctionFormula, panel);
    formula->setFont(bold);
    entryRow->addWidget(formula);
    entryRow->addWidget(new QLabel(QStringLiteral("g/m3"), panel));
    entryRow->addStretch();
    layout->addLayout(entryRow);
    layout->addWidget(boundLabel(page_.correctionEfficiency, panel));
    QLabel* warning = boundLabel(page_.correctionWarning, panel);
    styleAsWarning(warning);
    layout->addWidget(warning);
    layout->addWidget(heading(kCorrectionHeadingB, scale_, panel));
    layout->addWidget(text(kCorrectionWater, panel));
    for (Label& line : page_.correctedLines)
        layout->addWidget(boundLabel(line, panel));
    auto* buttons = new QHBoxLayout;
    QPushButton* back = button(QStringLiteral("<  Wstecz"), {}, panel);
    back->setObjectName(QStringLiteral("correctionBack"));
    onClick(back, [this] { page_.backFromCorrection(); });
    buttons->addWidget(back);
    QPushButton* accept = button(kAcceptCorrection, {}, panel);
    accept->setObjectName(QStringLiteral("acceptCorrection"));
    onClick(accept, [this] { page_.acceptCorrection(); });
    bind(page_.acceptCorrectionButton, accept);
    buttons->addWidget(accept);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    return panel;
}

QWidget* PollutantsPageView::balancePanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(heading(kBalanceHeading, scale_, panel));
    layout->addWidget(text(kBalanceText, panel));
    QLabel* caption = text(kBalanceCaption.trimmed(), panel);
    caption->setFont(boldFont(font(), scale_.pt(9)));
    layout->addWidget(caption);
    QLabel* type = boundLabel(page_.balanceTypeLine, panel);
    type->setFont(boldFont(font(), scale_.pt(10)));
    layout->addWidget(type);

    auto* table = new QFrame(panel);
    table->setFrameShape(QFrame::StyledPanel);
    auto* columns = new QHBoxLayout(table);
    columns->setSpacing(scale_.px(18));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(scale_.pt(9));
    QLabel* legendColumn = text(kBalanceLegend, table);
    legendColumn->setFont(mono);
    columns->addWidget(legendColumn);
    for (size_t c = 0; c < page_.balanceColumns.size(); ++c) {
        QLabel* column = boundLabel(page_.balanceColumns[c], table);
        column->setObjectName(QStringLiteral("balanceColumn%1").arg(c));
        column->setFont(mono);
        column->setTextInteractionFlags(Qt::TextSelectableByMouse);
        columns->addWidget(column);
    }
    columns->addStretch();
    layout->addWidget(table, 0, Qt::AlignLeft);

    layout->addWidget(moveButtons(
        kBalancePanel, [this] { page_.leaveLoadBalance(); }, [this] { page_.backFromBalance(); },
        panel));
    layout->addStretch();
    return panel;
}

} // namespace tv::ui
