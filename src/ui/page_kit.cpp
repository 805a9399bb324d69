#include "ui/page_kit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>

namespace tv::ui {

namespace {

// Draws a side-list entry that needs more than one line with its later lines indented past the
// entry's leading blanks, so that a wrapped "= value" stands under the entry's text.
class HangingIndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const QRect box =
            style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
        const QFontMetricsF fm(opt.font);
        qsizetype lead = 0;
        while (lead < text.size() && text.at(lead).isSpace())
            ++lead;
        const qreal indent = fm.horizontalAdvance(text.left(lead) + QStringLiteral("  "));
        QTextLayout layout(text, opt.font);
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrap);
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            const qreal x = line.lineNumber() == 0 ? 0 : indent;
            line.setLineWidth(std::max<qreal>(1, box.width() - x));
            line.setPosition(QPointF(x, y));
            y += line.height();
        }
        layout.endLayout();

        painter->save();
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal
                                                                            : QPalette::Disabled,
                                          selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setClipRect(opt.rect);
        layout.draw(painter, QPointF(box.left(), box.top() + (box.height() - y) / 2));
        painter->restore();
    }
};

} // namespace

QFont boldFont(const QFont& base, double pointSize) {
    QFont font = base;
    font.setBold(true);
    font.setPointSizeF(pointSize);
    return font;
}

QLabel* heading(const QString& text, const Scale& scale, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(boldFont(label->font(), scale.pt(12)));
    label->setStyleSheet(QStringLiteral("color: navy;"));
    return label;
}

QListWidget* sideList(int rowHeight, const Scale& scale, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setUniformItemSizes(true);
    list->setStyleSheet(
        QStringLiteral("QListWidget { color: navy; } QListWidget::item { height: %1px; }")
            .arg(scale.px(rowHeight)));
    list->setWordWrap(true);
    list->setItemDelegate(new HangingIndentDelegate(list));
    return list;
}

QPushButton* button(const QString& text, const QString& hint, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QWidget* legend(const QStringList& lines, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const QString& line : lines)
        layout->addWidget(new QLabel(line.isEmpty() ? QStringLiteral(" ") : line, box));
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return box;
}

int fieldWidth(const Scale& scale) {
    return scale.px(90);
}

QWidget* formulaLine(const QString& caption, const std::vector<QWidget*>& fields,
                     const Scale& scale, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(scale.px(4));
    const QFont font = boldFont(line->font(), scale.pt(10));

    const auto addText = [&](const QString& text) {
        if (text.trimmed().isEmpty())
            return;
        auto* label = new QLabel(text, line);
        label->setFont(font);
        layout->addWidget(label);
    };
    static const QRegularExpression gap(QStringLiteral(" {3,}"));
    size_t next = 0;
    qsizetype from = 0;
    auto it = gap.globalMatch(caption);
    while (it.hasNext() && next < fields.size()) {
        const auto match = it.next();
        addText(caption.mid(from, match.capturedStart() - from));
        fields[next]->setFixedWidth(fieldWidth(scale));
        layout->addWidget(fields[next++]);
        from = match.capturedEnd();
    }
    addText(caption.mid(from));
    for (; next < fields.size(); ++next) {
        fields[next]->setFixedWidth(fieldWidth(scale));
        layout->addWidget(fields[next]);
    }
    layout->addStretch();
    return line;
}

} // namespace tv::ui
