#include "ui/reference_table.h"

#include "core/form.h"
#include "ui/binding.h"
#include "ui/document_zoom.h"
#include "ui/html_view.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTextFrame>
#include <QTextTable>
#include <QVBoxLayout>

namespace tv::ui {

namespace {

// Fonts of a table may shrink to this part of the window's size, in steps of kFitStep.
constexpr double kFitFloor = 0.6;
constexpr double kFitStep = 0.9;
// Padding of a table's cells and margin of its page, in pixels.
constexpr qreal kTablePadding = 2;

// A table page whose words are never broken inside and whose fonts shrink until its widest table
// fits the view's width (or the floor is reached, after which the view scrolls sideways).
class TableView : public HtmlView {
public:
    explicit TableView(QWidget* parent) : HtmlView(parent) {
        setWordWrapMode(QTextOption::WordWrap);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    void showTable(const QString& path) {
        showPage(path);
        // Narrow columns need their room for the text more than for the padding.
        document()->setDocumentMargin(kTablePadding);
        tightenTables(document()->rootFrame());
        fit_ = 1.0;
        fittedWidth_ = 0;
        fitToWidth();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        HtmlView::resizeEvent(event);
        fitToWidth();
    }

private:
    static void tightenTables(QTextFrame* frame) {
        for (QTextFrame* child : frame->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(child)) {
                QTextTableFormat format = table->format();
                format.setCellPadding(std::min<qreal>(format.cellPadding(), kTablePadding));
                table->setFormat(format);
            }
            tightenTables(child);
        }
    }
    bool overflows() const {
        return document()->documentLayout()->documentSize().width() > document()->textWidth() + 0.5;
    }
    void zoomTo(double factor) {
        scaleDocumentFontsBy(*document(), factor / fit_);
        fit_ = factor;
    }
    // The largest font of the steps 1, kFitStep, kFitStep², ... (not below the floor) at which
    // nothing is wider than the view.
    void fitToWidth() {
        // Only the width decides; a new height (the window scrolled) lays nothing out again.
        if (fitting_ || viewport()->width() <= 0 || viewport()->width() == fittedWidth_)
            return;
        fitting_ = true;
        fittedWidth_ = viewport()->width();
        document()->setTextWidth(viewport()->width());
        double factor = 1.0;
        zoomTo(factor);
        while (overflows() && factor * kFitStep >= kFitFloor - 1e-9) {
            factor *= kFitStep;
            zoomTo(factor);
        }
        fitting_ = false;
    }

    double fit_ = 1.0;
    int fittedWidth_ = 0;
    bool fitting_ = false;
};

// Lays the open tables over the part of the column that the window shows, as the window scrolls
// and as the column changes its size.
class TableDock : public QObject {
public:
    TableDock(QWidget* column, std::vector<QWidget*> panels)
        : QObject(column), column_(column), panels_(std::move(panels)) {
        column->installEventFilter(this);
        for (QWidget* panel : panels_)
            panel->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool columnChanged = watched == column_ && event->type() == QEvent::Resize;
        const bool panelShown = watched != column_ && event->type() == QEvent::Show;
        if (columnChanged || panelShown)
            place();
        return false;
    }

private:
    // The scroll area that shows the page, found once the column is in the window.
    QAbstractScrollArea* scrollArea() {
        if (!area_) {
            for (QWidget* w = column_->parentWidget(); w; w = w->parentWidget()) {
                if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
                    area_ = area;
                    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
                        connect(bar, &QScrollBar::valueChanged, this, [this] { place(); });
                    break;
                }
            }
        }
        return area_;
    }

    void place() {
        QRect shown = column_->rect();
        if (QAbstractScrollArea* area = scrollArea()) {
            const QWidget* viewport = area->viewport();
            shown &= QRect(column_->mapFrom(viewport, QPoint(0, 0)), viewport->size());
        }
        for (QWidget* panel : panels_) {
            if (!panel->isHidden()) {
                panel->setGeometry(shown);
                panel->raise();
            }
        }
    }

    QWidget* column_;
    std::vector<QWidget*> panels_;
    QPointer<QAbstractScrollArea> area_;
};

QWidget* tablePanel(HelpTable& table, const Resources& resources, const Scale& scale,
                    QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("table_") + QFileInfo(table.page).baseName());
    box->setFrameShape(QFrame::StyledPanel);
    box->setAutoFillBackground(true); // it covers the side lists
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(scale.px(4), scale.px(4), scale.px(4), scale.px(4));
    auto* caption = new QLabel(box);
    caption->setWordWrap(true);
    bind(table.caption, caption);
    layout->addWidget(caption);
    const QString path = resources.path(table.page);
    follow(table.panel, box, [&table, box, layout, path] {
        box->setVisible(table.panel.visible());
        if (!table.panel.visible())
            return;
        if (box->findChild<TableView*>())
            return;
        auto* view = new TableView(box);
        view->setFocusPolicy(Qt::NoFocus); // reading the table does not leave the field
        layout->addWidget(view, 1);
        view->showTable(path);
    });
    return box;
}

} // namespace

QWidget* sideColumn(QWidget* lists, const std::vector<HelpTable*>& tables,
                    const Resources& resources, const Scale& scale, QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("sideColumn"));
    column->setFixedWidth(scale.px(kSideColumnWidth));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    if (lists) {
        // Hidden under a table, the lists keep their room: the page keeps its height as well.
        QSizePolicy policy = lists->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        lists->setSizePolicy(policy);
        layout->addWidget(lists);
    } else
        layout->addStretch();
    std::vector<QWidget*> panels;
    for (HelpTable* table : tables)
        panels.push_back(tablePanel(*table, resources, scale, column));
    new TableDock(column, std::move(panels));
    return column;
}

} // namespace tv::ui
