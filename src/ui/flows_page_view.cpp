#include "ui/flows_page_view.h"

#include "selection/flows_page.h"
#include "ui/binding.h"
#include "ui/error_box.h"
#include "ui/formula_view.h"
#include "ui/html_view.h"
#include "ui/page_kit.h"
#include "ui/reference_table.h"
#include "ui/step_view.h"
#include "ui/wmf_view.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace tv::ui {

namespace {

QLineEdit* entry(Field& field, QWidget* parent, const QString& hint = {}) {
    auto* edit = new QLineEdit(parent);
    if (!hint.isEmpty())
        edit->setToolTip(hint);
    bind(field, edit);
    return edit;
}

QLabel* label(Label& model, QWidget* parent) {
    auto* l = new QLabel(parent);
    bind(model, l);
    return l;
}

} // namespace

FlowsPageView::FlowsPageView(FlowsPage& page, const Resources& resources, const Scale& scale,
                             QWidget* parent)
    : QWidget(parent), page_(page), resources_(resources), scale_(scale) {
    auto* layout = new QHBoxLayout(this);
    QListWidget* side = sideList(50, scale_, this);
    side->setFixedWidth(scale_.px(kSideColumnWidth));
    bind(page_.sideList, side);
    // The reference tables open over the side list, so that they cover no field and the step
    // keeps its place.
    layout->addWidget(sideColumn(side, {&page_.qjuiTable, &page_.ndTable, &page_.ndNhTable},
                                 resources_, scale_, this));

    auto* steps = new QWidget(this);
    auto* stepsLayout = new QVBoxLayout(steps);
    stepsLayout->setContentsMargins(0, 0, 0, 0);
    const std::map<int, QWidget*> panels{{kMeanDaily, meanDailyPanel()},
                                         {kMaxDaily, maxDailyPanel()},
                                         {kMeanHourly, meanHourlyPanel()},
                                         {kMaxHourly, maxHourlyPanel()},
                                         {kPlantSelection, selectionPanel()}};
    for (const auto& [number, panel] : panels)
        stepsLayout->addWidget(panel);
    ui::bind(page_.steps, panels);
    layout->addWidget(steps, 1);
}

QLabel* FlowsPageView::resultLine(Label& model, const QString& name, QWidget* parent) {
    QLabel* result = label(model, parent);
    result->setObjectName(name);
    result->setFont(boldFont(font(), scale_.pt(10)));
    return result;
}

QWidget* FlowsPageView::stepPanel(const QString& title, QVBoxLayout*& layout) {
    auto* panel = new QWidget(this);
    layout = new QVBoxLayout(panel);
    layout->addWidget(heading(title, scale_, panel));
    return panel;
}

QWidget* FlowsPageView::stepButtons(int step, bool compute) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto flowStep = static_cast<FlowStep>(step);
    QPushButton* run = compute ? button(QStringLiteral("Oblicz"),
                                        QStringLiteral("Zatwierdza wprowadzone dane"), row)
                               : button(QStringLiteral("Akceptuj"), {}, row);
    onClick(run, [this, flowStep] { page_.accept(flowStep); });
    layout->addWidget(run);
    // Enter runs the shown step's "Oblicz" or "Akceptuj" (only the shown step's row is active).
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, row), &QShortcut::activated, run, &QPushButton::click);
    QPushButton* next = button(QStringLiteral("Dalej >"), kNextHint, row);
    next->setObjectName(QStringLiteral("next%1").arg(step));
    onClick(next, [this, flowStep] { page_.next(flowStep); });
    layout->addWidget(next);
    if (step > kMeanDaily) {
        QPushButton* back = button(QStringLiteral("<  Wstecz"), {}, row);
        onClick(back, [this, flowStep] { page_.back(flowStep); });
        layout->addWidget(back);
    }
    layout->addStretch();
    return row;
}

QWidget* FlowsPageView::meanDailyPanel() {
    QVBoxLayout* layout = nullptr;
    QWidget* panel = stepPanel(QStringLiteral("Średnia dobowa ilość ścieków [m3/d]"), layout);

    // Qd. sr. = 0.001 * Σ qjui * LUi, with the running sum under the Σ.
    auto* formula = new QWidget(panel);
    auto* grid = new QGridLayout(formula);
    grid->setContentsMargins(0, 0, 0, 0);
    const QFont bold = boldFont(font(), scale_.pt(10));
    auto* left = new QLabel(QStringLiteral("Qd. sr. = 0.001 * "), formula);
    left->setFont(bold);
    auto* sigma = new QLabel(QStringLiteral("Σ"), formula);
    sigma->setFont(boldFont(font(), scale_.pt(30)));
    sigma->setAlignment(Qt::AlignCenter);
    auto* right = new QLabel(QStringLiteral("qjui * LUi"), formula);
    right->setFont(bold);
    QLineEdit* sum = entry(page_.sum, formula);
    sum->setObjectName(QStringLiteral("sum"));
    sum->setFixedWidth(fieldWidth(scale_));
    grid->addWidget(left, 0, 0);
    grid->addWidget(sigma, 0, 1);
    grid->addWidget(right, 0, 2);
    grid->addWidget(sum, 1, 1);
    grid->setColumnStretch(3, 1);
    grid->addWidget(
        legend({QStringLiteral("* qjui - jednostkowa ilość ścieków na jednego i-tego użytkownika"),
                QString(),
                QStringLiteral("* LUi - liczba i-tego rodzaju użytkowników (mieszkańców)")},
               formula),
        0, 4, 2, 1);
    layout->addWidget(formula);

    // Categories on the left, the chosen category's values on the right.
    auto* objects = new QWidget(panel);
    auto* objectsLayout = new QHBoxLayout(objects);
    objectsLayout->setContentsMargins(0, 0, 0, 0);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(QStringLiteral("Proszę wybrac rodzaj obiektu"), objects));
    auto* categories = new QListWidget(objects);
    categories->setObjectName(QStringLiteral("categories"));
    categories->setMinimumHeight(scale_.px(220));
    // The tick boxes grow with the window's scale.
    categories->setStyleSheet(
        QStringLiteral("QListWidget::indicator { width: %1px; height: %1px; }").arg(scale_.px(13)));
    bind(
        page_.categories, categories, [this](int k) { page_.clickCategoryBox(k); },
        [this] { page_.pressSpace(); });
    listColumn->addWidget(categories);
    listColumn->addWidget(label(page_.countLine, objects));
    objectsLayout->addLayout(listColumn, 1);

    auto* valuesColumn = new QVBoxLayout;
    valuesColumn->addWidget(label(page_.nameLine, objects));
    QLineEdit* qjui = entry(page_.qjui, objects);
    qjui->setObjectName(QStringLiteral("qjui"));
    QLineEdit* lui =
        entry(page_.LUi, objects, QStringLiteral("Proszę podac ilosc mieszkańców (użytkowników)"));
    lui->setObjectName(QStringLiteral("LUi"));
    // The qjui table stays open while the designer moves between qjui and LUi.
    const auto leavePair = [this, qjui, lui] {
        const QWidget* next = QApplication::focusWidget();
        if (next != qjui && next != lui)
            page_.leaveQjui();
    };
    onFocus(qjui, {{}, leavePair, [this] { page_.clickQjui(); }});
    onFocus(lui, {{}, leavePair, {}});
    QWidget* objectFormula = formulaLine(page_.objectFormula.text(), {qjui, lui}, scale_, objects);
    // The formula line shows and hides with its caption.
    follow(page_.objectFormula, objectFormula,
           [this, objectFormula] { objectFormula->setVisible(page_.objectFormula.visible()); });
    valuesColumn->addWidget(objectFormula);
    valuesColumn->addWidget(label(page_.objectFlowLine, objects));
    valuesColumn->addStretch();
    objectsLayout->addLayout(valuesColumn, 1);
    layout->addWidget(objects);

    auto* addRow = new QHBoxLayout;
    addRow->addWidget(new QLabel(QStringLiteral("Nazwa nowego obiektu: "), panel));
    QLineEdit* newName = entry(page_.newObjectName, panel);
    newName->setObjectName(QStringLiteral("newObjectName"));
    addRow->addWidget(newName, 1);
    QPushButton* add = button(QStringLiteral("Dodaj obiekt do listy"), {}, panel);
    onClick(add, [this] { page_.addCategory(); });
    addRow->addWidget(add);
    layout->addLayout(addRow);

    layout->addWidget(resultLine(page_.meanDailyResult, QStringLiteral("meanDailyResult"), panel));
    layout->addWidget(stepButtons(kMeanDaily, true));
    layout->addStretch();
    return panel;
}

QWidget* FlowsPageView::maxDailyPanel() {
    QVBoxLayout* layout = nullptr;
    QWidget* panel = stepPanel(QStringLiteral("Maksymalna dobowa ilość ścieków [m3/d]"), layout);
    QLineEdit* nd = entry(page_.ndDaily, panel, QStringLiteral("Wartosci z tabelki !!!!"));
    nd->setObjectName(QStringLiteral("ndDaily"));
    onFocus(nd, {[this] { page_.enterNdDaily(); }, [this] { page_.leaveNdDaily(); }, {}});
    QLineEdit* qdsr = entry(page_.qdsrDaily, panel);
    layout->addWidget(formulaLine(QStringLiteral("Qd. max. = Nd                      * Qd. sr."),
                                  {nd, qdsr}, scale_, panel));
    layout->addWidget(
        legend({QStringLiteral(" * Nd - wsp. nierównomierności dobowej dopływu ścieków "),
                QString(), QStringLiteral(" * Qd. śr. - średnia dobowa ilość ścieków")},
               panel));
    layout->addWidget(resultLine(page_.maxDailyResult, QStringLiteral("maxDailyResult"), panel));
    layout->addWidget(stepButtons(kMaxDaily, false));
    layout->addStretch();
    return panel;
}

QWidget* FlowsPageView::meanHourlyPanel() {
    QVBoxLayout* layout = nullptr;
    QWidget* panel = stepPanel(QStringLiteral("Średni godzinowy dopływ ścieków"), layout);

    // Qh,śr = 1 / T · Qd,śr, typeset with the fields in place: the bar is as wide as "T" with
    // its field.
    QLineEdit* t = entry(page_.T, panel);
    t->setObjectName(QStringLiteral("T"));
    QLineEdit* qdsr = entry(page_.qdsrHourly, panel);
    qdsr->setObjectName(QStringLiteral("qdsrHourly"));
    for (QLineEdit* e : {t, qdsr}) {
        e->setFixedWidth(fieldWidth(scale_));
        QFont plain = e->font();
        plain.setBold(false);
        e->setFont(plain);
    }
    enum Slot { kTSlot, kQdsrSlot };
    const Formula tree =
        fx::row({fx::text(QStringLiteral("Qh, śr. = ")),
                 fx::frac(fx::text(QStringLiteral("1")),
                          fx::row({fx::text(QStringLiteral("T ")), fx::fieldSlot(kTSlot)})),
                 fx::text(QStringLiteral(" * Qd, śr. ")), fx::fieldSlot(kQdsrSlot)});
    auto* formula = new FormulaView(
        tree,
        [t, qdsr](const Formula& slot, QWidget*) -> QWidget* {
            return slot.index == kTSlot ? t : qdsr;
        },
        panel);
    formula->setObjectName(QStringLiteral("meanHourlyFormula"));
    formula->setFont(boldFont(font(), scale_.pt(10)));
    auto* row = new QHBoxLayout;
    row->addWidget(formula);
    // The message that keeps the step is a warning beside the formula of T.
    QLabel* message = label(page_.invalidValues, panel);
    message->setObjectName(QStringLiteral("invalidValues"));
    styleAsWarning(message);
    row->addWidget(message);
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(
        legend({QStringLiteral("* T - czas dopływu ścieków do oczyszczali [h]"), QString(),
                QStringLiteral("* Qd. śr. - średnia dobowa ilość ścieków")},
               panel));
    layout->addWidget(
        resultLine(page_.meanHourlyResult, QStringLiteral("meanHourlyResult"), panel));
    layout->addWidget(stepButtons(kMeanHourly, false));
    layout->addStretch();
    return panel;
}

QWidget* FlowsPageView::maxHourlyPanel() {
    QVBoxLayout* layout = nullptr;
    QWidget* panel = stepPanel(QStringLiteral("Maksymalny godzinowy doplyw scieków "), layout);
    QLineEdit* nd = entry(page_.ndHourly, panel);
    QLineEdit* nh = entry(page_.nhHourly, panel);
    nh->setObjectName(QStringLiteral("nhHourly"));
    QLineEdit* qhsr = entry(page_.qhsrHourly, panel);
    for (QLineEdit* e : {nd, nh})
        onFocus(e, {[this] { page_.enterNdNhHourly(); }, [this] { page_.leaveNdNhHourly(); }, {}});
    layout->addWidget(formulaLine(
        QStringLiteral(
            "Qh.max. = Nd                          * Nh                         * Qh. sr. "),
        {nd, nh, qhsr}, scale_, panel));
    layout->addWidget(legend(
        {QStringLiteral(" * Nh - wsp. nierównomierności godzinowej dopływu ścieków"), QString(),
         QStringLiteral(" * Nd - wsp. nierównomierności dobowej dopływu ścieków "), QString(),
         QStringLiteral(" * Qh. śr. - średni godzinowy dopływ ścieków")},
        panel));
    layout->addWidget(resultLine(page_.maxHourlyResult, QStringLiteral("maxHourlyResult"), panel));
    layout->addWidget(stepButtons(kMaxHourly, false));
    layout->addStretch();
    return panel;
}

QWidget* FlowsPageView::selectionPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    QLabel* result = label(page_.selectionResult, panel);
    result->setObjectName(QStringLiteral("selectionResult"));
    const QFont bold = boldFont(font(), scale_.pt(11));
    result->setFont(bold);
    layout->addWidget(result);

    auto* buttons = new QHBoxLayout;
    QPushButton* dobierz = button(QStringLiteral("Dobierz"), {}, panel);
    dobierz->setObjectName(QStringLiteral("dobierz"));
    onClick(dobierz, [this] { page_.selectPlant(); });
    QPushButton* modyfikuj = button(QStringLiteral("Modyfikuj dane"), {}, panel);
    onClick(modyfikuj, [this] { page_.modifyData(); });
    QPushButton* dalsze = button(QStringLiteral("  Dalsze obliczenia   ->  "), {}, panel);
    dalsze->setObjectName(QStringLiteral("continue"));
    onClick(dalsze, [this] { page_.continueCalculations(); });
    bind(page_.continueButton, dalsze);
    buttons->addWidget(dobierz);
    buttons->addWidget(modyfikuj);
    buttons->addWidget(dalsze);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* question = new QFrame(panel);
    question->setFrameShape(QFrame::StyledPanel);
    auto* questionLayout = new QHBoxLayout(question);
    auto* icon = new QLabel(question);
    const int iconSize = scale_.px(32);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(iconSize, iconSize));
    questionLayout->addWidget(icon);
    questionLayout->addWidget(new QLabel(
        QStringLiteral("Czy oczyszczalnia ma posiadac komorę denitryfikacji ?"), question));
    QPushButton* tak =
        button(QStringLiteral("Tak"),
               QStringLiteral("Dodaj komorę denitryfikacji do dalszych obliczeń"), question);
    tak->setObjectName(QStringLiteral("tak"));
    QPushButton* nie =
        button(QStringLiteral("Nie"),
               QStringLiteral("Zastosuj oczyszczalnię bez komory denitryfikacji"), question);
    nie->setObjectName(QStringLiteral("nie"));
    onClick(tak, [this] { page_.chooseDenitrification(true); });
    onClick(nie, [this] { page_.chooseDenitrification(false); });
    questionLayout->addWidget(tak);
    questionLayout->addWidget(nie);
    questionLayout->addStretch();
    bind(page_.questionPanel, question);
    layout->addWidget(question);

    drawing_ = new WmfView(panel);
    drawing_->setObjectName(QStringLiteral("drawing"));
    drawing_->setMinimumSize(scale_.px(560), scale_.px(336));
    bind(page_.drawingPanel, drawing_);
    // A view built after a selection shows the chosen model's drawing at once.
    follow(
        page_.drawing, drawing_,
        [this] {
            if (!page_.drawing.text().isEmpty())
                guarded([this] { drawing_->loadFile(resources_.path(page_.drawing.text())); });
        },
        !page_.drawing.text().isEmpty());
    layout->addWidget(drawing_);
    layout->addStretch();
    return panel;
}

} // namespace tv::ui
