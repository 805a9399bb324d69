#include "ui/start_page_view.h"

#include "calc/start_page.h"
#include "ui/binding.h"
#include "ui/error_box.h"
#include "ui/html_view.h"
#include "ui/page_kit.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tv::ui {

namespace {

// A date field that Tab leaves at once, as every other field; its parts are reached by typing
// (the separator moves on) or with the arrow keys.
class DateField : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

} // namespace

StartPageView::StartPageView(StartPage& page, const Resources& resources, const Scale& scale,
                             StartPageActions actions, QWidget* parent)
    : QWidget(parent), page_(page), resources_(resources), scale_(scale),
      actions_(std::move(actions)) {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Torvaneski"), this);
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setStyleHint(QFont::Serif);
    serif.setBold(true);
    serif.setPointSizeF(scale_.pt(26));
    title->setFont(serif);
    title->setStyleSheet(QStringLiteral("color: green;"));
    layout->addWidget(title);

    auto* body = new QHBoxLayout;
    QListWidget* menu = sideList(60, scale_, this);
    menu->setObjectName(QStringLiteral("startMenu"));
    menu->setFont(boldFont(menu->font(), scale_.pt(10)));
    menu->setFixedWidth(scale_.px(200));
    menu->setFixedHeight(scale_.px(60) * 5 + 6);
    bind(page_.startMenu, menu);
    auto* menuColumn = new QVBoxLayout;
    menuColumn->addWidget(menu);
    menuColumn->addStretch();
    body->addLayout(menuColumn);

    // The browser is made, and its page loaded, when the panel is first shown: at start the
    // project panel stands in its place.
    auto* browserHolder = new QWidget(this);
    auto* holderLayout = new QVBoxLayout(browserHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    const auto showBrowser = [this, browserHolder, holderLayout] {
        const bool visible = page_.browserPanel.visible();
        browserHolder->setVisible(visible);
        if (!visible)
            return;
        if (!browser_) {
            browser_ = new HtmlView(browserHolder);
            browser_->setMinimumHeight(scale_.px(480));
            holderLayout->addWidget(browser_);
        }
        const QString& page = page_.browserPage.text();
        if (!page.isEmpty() && browser_->page() != resources_.path(page))
            browser_->showPage(resources_.path(page));
    };
    follow(page_.browserPanel, browserHolder, showBrowser);
    follow(page_.browserPage, browserHolder, showBrowser);
    body->addWidget(browserHolder, 1);
    body->addWidget(projectPanel(), 1);
    body->addWidget(exitPanel(), 1);
    layout->addLayout(body, 1);
}

QWidget* StartPageView::projectPanel() {
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("projectTabs"));

    auto* info = new QWidget(tabs);
    auto* infoLayout = new QVBoxLayout(info);
    auto* columns = new QHBoxLayout;
    // Two columns of captions and fields.
    QFormLayout* forms[2] = {new QFormLayout, new QFormLayout};
    const size_t half = 8;
    // The date stands in the second column between "Asystent" and "Uwagi"; made in that place,
    // it is also reached there with Tab.
    const size_t dateBefore = 14;
    for (size_t i = 0; i < StartPage::kInfoFields.size(); ++i) {
        const auto& entry = StartPage::kInfoFields[i];
        if (i == dateBefore) {
            auto* date = new DateField(info);
            date->setObjectName(QStringLiteral("Data"));
            date->setCalendarPopup(true);
            date->setDisplayFormat(QStringLiteral("dd.MM.yyyy")); // as Polish dates are read
            bind(page_.data, date);
            forms[1]->addRow(QStringLiteral("Data"), date);
        }
        QWidget* field = nullptr;
        if (entry.multiLine) {
            auto* edit = new QPlainTextEdit(info);
            edit->setFixedHeight(scale_.px(56));
            bind(page_.info[i], edit);
            field = edit;
        } else {
            auto* edit = new QLineEdit(info);
            bind(page_.info[i], edit);
            field = edit;
        }
        field->setObjectName(QString::fromUtf8(entry.caption));
        forms[i < half ? 0 : 1]->addRow(QString::fromUtf8(entry.caption), field);
    }
    for (QFormLayout* form : forms) {
        form->setLabelAlignment(Qt::AlignRight);
        columns->addLayout(form, 1);
    }
    infoLayout->addLayout(columns);
    auto* modified = new QLabel(info);
    bind(page_.modyfikacja, modified);
    infoLayout->addWidget(modified);

    auto* buttons = new QHBoxLayout;
    QPushButton* go = button(QStringLiteral("    Przejdź do obliczeń   >"), {}, info);
    go->setObjectName(QStringLiteral("goToCalculations"));
    onClick(go, actions_.goToCalculations);
    QPushButton* fresh = button(QStringLiteral("Nowy Projekt"), {}, info);
    onClick(fresh, [this] { page_.newProjectButtonAction(); });
    bind(page_.newProjectButton, fresh);
    buttons->addStretch();
    buttons->addWidget(fresh);
    buttons->addWidget(go);
    infoLayout->addLayout(buttons);
    infoLayout->addStretch();
    tabs->addTab(info, QStringLiteral("   Informacja o projekcie   "));

    tabs->addTab(openTab(tabs), QStringLiteral("                Otwórz                "));
    tabs->addTab(saveTab(tabs), QStringLiteral("                  Zapisz                  "));
    bind(page_.projectTabs, tabs);
    bind(page_.projectPanel, tabs);
    return tabs;
}

QWidget* StartPageView::openTab(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Plik projektu"), page));
    auto* path = new QLineEdit(page);
    path->setObjectName(QStringLiteral("openPath"));
    bind(page_.openPath, path);
    row->addWidget(path, 1);
    QPushButton* browse = button(QStringLiteral("Przeglądaj"), {}, page);
    browse->setObjectName(QStringLiteral("browse"));
    onClick(browse, actions_.browse);
    row->addWidget(browse);
    QPushButton* ok = button(QStringLiteral("OK"), {}, page);
    ok->setObjectName(QStringLiteral("openOk"));
    onClick(ok, [this] { page_.projectTabs.show(kInformacjaTab); });
    bind(page_.openOk, ok);
    row->addWidget(ok);
    layout->addLayout(row);
    auto* summary = new QLabel(page);
    summary->setObjectName(QStringLiteral("openSummary"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(scale_.pt(9));
    summary->setFont(mono);
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bind(page_.openSummary, summary);
    layout->addWidget(summary);
    layout->addStretch();
    return page;
}

QWidget* StartPageView::saveTab(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Zapisz projekt jako"), page));
    auto* path = new QLineEdit(page);
    path->setObjectName(QStringLiteral("savePath"));
    bind(page_.savePath, path);
    row->addWidget(path, 1);
    for (const QString& caption : {QStringLiteral("Zapisz"), QStringLiteral("Zapisz jako")}) {
        QPushButton* save = button(caption, {}, page);
        save->setObjectName(caption == QStringLiteral("Zapisz") ? QStringLiteral("save")
                                                                : QStringLiteral("saveAs"));
        onClick(save, caption == QStringLiteral("Zapisz") ? actions_.save : actions_.saveAs);
        row->addWidget(save);
    }
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

QWidget* StartPageView::exitPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    const QFont bold = boldFont(font(), scale_.pt(11));

    const auto question = [&](const QString& text, Panel& model, std::function<void()> yes,
                              std::function<void()> no, const QString& name) {
        auto* box = new QWidget(panel);
        auto* l = new QVBoxLayout(box);
        auto* caption = new QLabel(text, box);
        caption->setFont(bold);
        l->addWidget(caption);
        auto* row = new QHBoxLayout;
        QPushButton* tak = button(QStringLiteral("Tak"), {}, box);
        tak->setObjectName(name + QStringLiteral("Tak"));
        QPushButton* nie = button(QStringLiteral("Nie"), {}, box);
        nie->setObjectName(name + QStringLiteral("Nie"));
        QPushButton* anuluj = button(QStringLiteral("Anuluj"), {}, box);
        anuluj->setObjectName(name + QStringLiteral("Anuluj"));
        onClick(tak, std::move(yes));
        onClick(nie, std::move(no));
        onClick(anuluj, [this] { page_.exitCancel(); });
        row->addWidget(tak);
        row->addWidget(nie);
        row->addWidget(anuluj);
        row->addStretch();
        l->addLayout(row);
        bind(model, box);
        layout->addWidget(box);
    };
    question(
        starttexts::kExitQuestion, page_.exitQuestion, [this] { page_.exitYes(); },
        [this] { page_.exitNo(); }, QStringLiteral("exit"));
    layout->addStretch();
    bind(page_.exitPanel, panel);
    // Esc anywhere in the window is "Anuluj" while a question of the panel is shown. The shortcut
    // belongs to the panel, so that while the panel is hidden Esc is left to the window (it
    // closes the help).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), panel);
    connect(escape, &QShortcut::activated, this,
            [this] { guarded([this] { page_.exitCancel(); }); });
    return panel;
}

} // namespace tv::ui
