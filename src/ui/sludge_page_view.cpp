#include "ui/sludge_page_view.h"

#include "calc/phosphorus_page.h"
#include "calc/sludge_page.h"
#include "ui/binding.h"
#include "ui/page_kit.h"
#include "ui/reference_table.h"
#include "ui/step_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv::ui {

namespace {

// A side list of 50-pixel rows on the left of a page.
QListWidget* pageList(StepList& model, const QString& name, const Scale& scale, QWidget* parent) {
    QListWidget* list = sideList(50, scale, parent);
    list->setObjectName(name);
    list->setFixedWidth(scale.px(kSideColumnWidth));
    list->setFixedHeight(scale.px(50) * model.count() + 6);
    bind(model, list);
    return list;
}

} // namespace

SludgePageView::SludgePageView(SludgePage& page, const Resources& resources, const Scale& scale,
                               QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    auto* listsBox = new QWidget(this);
    auto* lists = new QVBoxLayout(listsBox);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->addWidget(
        pageList(page.mixedSludgeList, QStringLiteral("mixedSludgeList"), scale, this));
    lists->addWidget(pageList(page.tankZoList, QStringLiteral("tankZoList"), scale, this));
    lists->addStretch();
    bind(page.sideLists, listsBox); // the growth table takes the lists' room while it is open
    layout->addWidget(sideColumn(listsBox, {&page.growthTable}, resources, scale, this));

    auto* steps = new QWidget(this);
    auto* stepsLayout = new QVBoxLayout(steps);
    stepsLayout->setContentsMargins(0, 0, 0, 0);
    std::map<int, QWidget*> panels;
    for (CalcStep* step : page.allSteps()) {
        auto* view = new StepView(*step, scale, steps);
        panels[step->panel] = view;
        stepsLayout->addWidget(view);
        if (step == &page.excessSludge) {
            auto* asr = new QLabel(view);
            asr->setFont(boldFont(asr->font(), scale.pt(10)));
            bind(page.excessSludgeAsr, asr);
            view->addContent(asr);
        }
    }
    ui::bind(page.steps, panels);
    layout->addWidget(steps, 1);
}

PhosphorusPageView::PhosphorusPageView(PhosphorusPage& page, const Scale& scale, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    auto* lists = new QVBoxLayout;
    lists->addWidget(pageList(page.sideList, QStringLiteral("phosphorusList"), scale, this));
    lists->addStretch();
    layout->addLayout(lists);

    auto* steps = new QWidget(this);
    auto* stepsLayout = new QVBoxLayout(steps);
    stepsLayout->setContentsMargins(0, 0, 0, 0);
    auto* dose = new StepView(page.dose, scale, steps);
    auto* amount = new StepView(page.amount, scale, steps);

    // The summary of the coagulant and the closing message under the daily amount.
    auto* summary = new QWidget(amount);
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(scale.pt(9));
    for (Label* line : {&page.summaryHeader, &page.summaryRow}) {
        auto* l = new QLabel(summary);
        l->setFont(mono);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        bind(*line, l);
        summaryLayout->addWidget(l);
    }
    auto* closing = new QFrame(summary);
    closing->setObjectName(QStringLiteral("closingPanel"));
    closing->setFrameShape(QFrame::StyledPanel);
    auto* closingLayout = new QVBoxLayout(closing);
    auto* text = new QLabel(kClosingText, closing);
    text->setFont(boldFont(text->font(), scale.pt(11)));
    text->setStyleSheet(QStringLiteral("color: navy;"));
    closingLayout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    QPushButton* next = button(QStringLiteral("Dalej >"), kNextHint, closing);
    next->setObjectName(QStringLiteral("closingNext"));
    onClick(next, [&page] { page.leaveClosing(); });
    QPushButton* back = button(QStringLiteral("<  Wstecz"), {}, closing);
    onClick(back, [&page] { page.backFromClosing(); });
    buttons->addWidget(next);
    buttons->addWidget(back);
    buttons->addStretch();
    closingLayout->addLayout(buttons);
    bind(page.closingPanel, closing);
    summaryLayout->addWidget(closing);
    amount->addContent(summary);

    stepsLayout->addWidget(dose);
    stepsLayout->addWidget(amount);
    ui::bind(page.steps, {{kDosePanel, dose}, {kAmountPanel, amount}});
    layout->addWidget(steps, 1);
}

} // namespace tv::ui
