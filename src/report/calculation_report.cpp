#include "report/calculation_report.h"

#include "calc/main_form.h"
#include "core/errors.h"
#include "core/files.h"
#include "render/formula_layout.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace tv::report {

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

const QString kFamily = QStringLiteral("DejaVu Sans");
const QColor kText(Qt::black);
const QColor kGrey(0x55, 0x55, 0x55);
const QColor kRule(0x9a, 0x9a, 0x9a);
const QColor kHeaderFill(0xe8, 0xe8, 0xe8);
const QColor kWarning(0xc0, 0x00, 0x00);

// Lengths in millimetres, font sizes in points.
constexpr qreal kStepIndent = 5; // the contents of a step under its heading
constexpr qreal kCellPadX = 1.5; // table cells
constexpr qreal kCellPadY = 0.8;
constexpr qreal kRuleWidth = 0.2;  // table lines
constexpr qreal kMinColumn = 25;   // a wrapped table column
constexpr qreal kMarginSpace = 3;  // between the header or footer and the text
constexpr qreal kMarginPoints = 8; // header and footer
constexpr qreal kMinFormulaScale = 0.5;
constexpr qreal kSectionRule = 1.2; // below a section's title, with the rule in the middle

struct Style {
    qreal points;
    bool bold;
    QColor colour;
    qreal before; // space above the block, left out at the top of a page
    bool centred;
};

Style styleOf(Block::Kind kind) {
    switch (kind) {
    case Block::Kind::Title:
        return {20, true, kText, 0, true};
    case Block::Kind::Section:
        return {14, true, kText, 7, false};
    case Block::Kind::Group:
        return {12, true, kText, 4, false};
    case Block::Kind::Heading:
        return {11, true, kText, 4, false};
    case Block::Kind::Text:
    case Block::Kind::Inputs:
        return {10, false, kText, 1.5, false};
    case Block::Kind::Legend:
        return {9, false, kGrey, 0.6, false};
    case Block::Kind::Table:
        return {9.5, false, kText, 2, false};
    case Block::Kind::Formula:
        return {11, false, kText, 2, false};
    case Block::Kind::Result:
        return {10, true, kText, 1.5, false};
    case Block::Kind::Warning:
        return {10, true, kWarning, 1.5, false};
    }
    return {10, false, kText, 0, false};
}

QFont fontOf(qreal points, bool bold) {
    QFont f(kFamily);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont fontOf(const Style& s) {
    return fontOf(s.points, s.bold);
}

bool isHeading(Block::Kind kind) {
    return kind == Block::Kind::Title || kind == Block::Kind::Section ||
           kind == Block::Kind::Group || kind == Block::Kind::Heading;
}

// A column whose cells are numbers, empty or a dash is aligned to the right.
bool numericColumn(const Block& table, int column) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?%?$"));
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const QString cell = column < table.rows[r].size() ? table.rows[r].at(column) : QString();
        if (!cell.isEmpty() && cell != u("–") && !number.match(cell).hasMatch())
            return false;
    }
    return true;
}

struct TableGeometry {
    std::vector<qreal> columns;
    std::vector<qreal> rows;
    std::vector<bool> right; // aligned to the right
};

// The layout of the blocks in the units of one paged device.
class PageSetter {
public:
    explicit PageSetter(QPagedPaintDevice& device)
        : device_(device), dpi_(device.logicalDpiY()), width_(device.width()),
          height_(device.height()) {
        const QFontMetricsF fm = metrics(marginFont());
        header_ = fm.height() + mm(kMarginSpace);
        footer_ = fm.height() + mm(kMarginSpace);
    }

    qreal mm(qreal length) const { return length * dpi_ / 25.4; }
    qreal width() const { return width_; }
    // The text area of page `page` (from 0): the first page has no header.
    qreal top(int page) const { return page == 0 ? 0 : header_; }
    qreal bottom() const { return height_ - footer_; }

    qreal spaceBefore(const Block& b) const { return mm(styleOf(b.kind).before); }

    qreal height(const Block& b, qreal indent) const {
        const qreal w = width_ - indent;
        switch (b.kind) {
        case Block::Kind::Table: {
            const TableGeometry g = table(b, w);
            return std::accumulate(g.rows.begin(), g.rows.end(), qreal(0));
        }
        case Block::Kind::Formula: {
            const FormulaLine line = formula(b, w);
            return line.layout.size().height() * line.scale;
        }
        case Block::Kind::Inputs:
            return metrics(fontOf(styleOf(b.kind))).lineSpacing() *
                   static_cast<qreal>(inputLines(b, w).size());
        case Block::Kind::Section:
            return textBounds(b, w).height() + mm(kSectionRule);
        default:
            return textBounds(b, w).height();
        }
    }

    void paint(QPainter& painter, const Block& b, qreal x, qreal y) const {
        const qreal w = width_ - x;
        switch (b.kind) {
        case Block::Kind::Table:
            paintTable(painter, b, QPointF(x, y), w);
            break;
        case Block::Kind::Formula:
            paintFormula(painter, b, QPointF(x, y), w);
            break;
        case Block::Kind::Inputs: {
            const QFont f = fontOf(styleOf(b.kind));
            const QFontMetricsF fm = metrics(f);
            painter.setFont(f);
            painter.setPen(styleOf(b.kind).colour);
            qreal baseline = y + fm.ascent();
            for (const QString& line : inputLines(b, w)) {
                painter.drawText(QPointF(x, baseline), line);
                baseline += fm.lineSpacing();
            }
            break;
        }
        default: {
            const Style s = styleOf(b.kind);
            painter.setFont(fontOf(s));
            painter.setPen(s.colour);
            painter.drawText(QRectF(x, y, w, textBounds(b, w).height()), textFlags(s), b.text);
            if (b.kind == Block::Kind::Section) {
                // A rule under the section's title, clear of its descenders.
                const qreal lineY = y + textBounds(b, w).height() + mm(kSectionRule) / 2;
                painter.setPen(QPen(kRule, mm(kRuleWidth)));
                painter.drawLine(QPointF(x, lineY), QPointF(x + w, lineY));
            }
            break;
        }
        }
    }

    void paintMargins(QPainter& painter, const Report& report, int page, int pages) const {
        const QFont f = marginFont();
        const QFontMetricsF fm = metrics(f);
        painter.setFont(f);
        const QPen rule(kRule, mm(kRuleWidth));
        if (page > 0) {
            const QString left = report.topic.isEmpty() ? kReportTitle : report.topic;
            painter.setPen(kGrey);
            painter.drawText(QPointF(0, fm.ascent()), fm.elidedText(kReportTitle + u(" – ") + left,
                                                                    Qt::ElideRight, width_ * 0.9));
            painter.setPen(rule);
            const qreal y = fm.height() + mm(1);
            painter.drawLine(QPointF(0, y), QPointF(width_, y));
        }
        const qreal lineY = height_ - fm.height() - mm(1);
        painter.setPen(rule);
        painter.drawLine(QPointF(0, lineY), QPointF(width_, lineY));
        painter.setPen(kGrey);
        const qreal baseline = height_ - fm.descent();
        if (report.date.isValid())
            painter.drawText(QPointF(0, baseline),
                             u("Data: ") + report.date.toString(u("dd.MM.yyyy")));
        const QString number = u("Strona %1 z %2").arg(page + 1).arg(pages);
        painter.drawText(QPointF(width_ - fm.horizontalAdvance(number), baseline), number);
    }

private:
    struct FormulaLine {
        render::FormulaLayout layout;
        qreal scale;
        qreal tailWidth;
        QFont font;
    };

    static QFont marginFont() { return fontOf(kMarginPoints, false); }
    static int textFlags(const Style& s) {
        return Qt::TextWordWrap | (s.centred ? Qt::AlignHCenter : Qt::AlignLeft);
    }

    QFontMetricsF metrics(const QFont& font) const { return QFontMetricsF(font, &device_); }

    QRectF textBounds(const Block& b, qreal w) const {
        const Style s = styleOf(b.kind);
        return metrics(fontOf(s)).boundingRect(QRectF(0, 0, w, 1e9), textFlags(s), b.text);
    }

    // The input values on lines as wide as `w`, broken between two values, never inside one.
    QStringList inputLines(const Block& b, qreal w) const {
        const QFontMetricsF fm = metrics(fontOf(styleOf(b.kind)));
        QStringList lines;
        QString line = b.text;
        bool first = true;
        for (const QString& item : b.items) {
            const QString longer = line + (first ? u(" ") : u(";  ")) + item;
            if (first || fm.horizontalAdvance(longer) <= w) {
                line = longer;
            } else {
                lines << line + QLatin1Char(';');
                line = item;
            }
            first = false;
        }
        lines << line;
        return lines;
    }

    static QString slotText(const Block& b, const Formula& node) {
        const QStringList& texts = node.kind == Formula::Kind::Input ? b.inputSlots : b.resultSlots;
        return node.index >= 0 && node.index < texts.size() ? texts.at(node.index) : QString();
    }

    // Space on each side of an input's text, and after a left-hand side that ends with "=".
    static qreal inputPad(const QFontMetricsF& fm) {
        return fm.horizontalAdvance(QLatin1Char(' ')) / 4;
    }
    static qreal slotWidth(const Block& b, const Formula& node, const QFontMetricsF& fm) {
        const QString text = slotText(b, node);
        qreal padding = 0;
        if (node.kind == Formula::Kind::Input)
            padding = 2 * inputPad(fm);
        else if (text.endsWith(QLatin1Char('=')))
            padding = fm.horizontalAdvance(QLatin1Char(' '));
        return fm.horizontalAdvance(text) + padding;
    }

    // The formula in its font, made smaller when it would be wider than `w`.
    FormulaLine formula(const Block& b, qreal w) const {
        const QFont f = fontOf(styleOf(b.kind));
        const QFontMetricsF fm = metrics(f);
        const auto slotSize = [&b, &fm](const Formula& node) {
            return render::SlotBox{QSizeF(slotWidth(b, node, fm), fm.height()), fm.ascent()};
        };
        render::FormulaLayout layout(b.formula, f, slotSize, &device_);
        const qreal tail = fm.horizontalAdvance(b.tail);
        const qreal natural = layout.size().width() + tail;
        const qreal scale = natural > w ? std::max(kMinFormulaScale, w / natural) : 1.0;
        return {std::move(layout), scale, tail, f};
    }

    void paintFormula(QPainter& painter, const Block& b, QPointF at, qreal w) const {
        const FormulaLine line = formula(b, w);
        const QFontMetricsF fm = metrics(line.font);
        const qreal pad = inputPad(fm);
        painter.save();
        painter.translate(at);
        painter.scale(line.scale, line.scale);
        painter.setPen(styleOf(b.kind).colour);
        line.layout.paint(painter, QPointF(0, 0),
                          [&b, &fm, &line, pad](QPainter& p, const Formula& node, const QRectF& r) {
                              p.setFont(line.font);
                              const qreal left = node.kind == Formula::Kind::Input ? pad : 0;
                              p.drawText(QPointF(r.left() + left, r.top() + fm.ascent()),
                                         slotText(b, node));
                          });
        if (!b.tail.isEmpty()) {
            painter.setFont(line.font);
            painter.drawText(QPointF(line.layout.size().width(), line.layout.baseline()), b.tail);
        }
        painter.restore();
    }

    TableGeometry table(const Block& b, qreal w) const {
        TableGeometry g;
        const QFont body = fontOf(styleOf(b.kind));
        QFont head = body;
        head.setBold(true);
        const QFontMetricsF bodyMetrics = metrics(body);
        const QFontMetricsF headMetrics = metrics(head);
        std::size_t count = 0;
        for (const QStringList& row : b.rows)
            count = std::max(count, static_cast<std::size_t>(row.size()));
        g.columns.assign(count, 0);
        for (std::size_t r = 0; r < b.rows.size(); ++r) {
            const QFontMetricsF& fm = r == 0 ? headMetrics : bodyMetrics;
            for (int c = 0; c < b.rows[r].size(); ++c)
                for (const QString& line : b.rows[r].at(c).split(QLatin1Char('\n')))
                    g.columns[static_cast<std::size_t>(c)] =
                        std::max(g.columns[static_cast<std::size_t>(c)],
                                 fm.horizontalAdvance(line) + 2 * mm(kCellPadX));
        }
        // The widest column takes up what is left of the width, or gives up what is too much
        // and wraps its texts.
        if (count > 0) {
            const auto widest = std::max_element(g.columns.begin(), g.columns.end());
            const qreal others =
                std::accumulate(g.columns.begin(), g.columns.end(), qreal(0)) - *widest;
            *widest = std::max(mm(kMinColumn), w - others);
        }
        for (std::size_t c = 0; c < count; ++c)
            g.right.push_back(c > 0 && numericColumn(b, static_cast<int>(c)));
        for (std::size_t r = 0; r < b.rows.size(); ++r) {
            const QFontMetricsF& fm = r == 0 ? headMetrics : bodyMetrics;
            qreal h = fm.height();
            for (int c = 0; c < b.rows[r].size(); ++c) {
                const qreal inner = g.columns[static_cast<std::size_t>(c)] - 2 * mm(kCellPadX);
                h = std::max(
                    h, fm.boundingRect(QRectF(0, 0, inner, 1e9), Qt::TextWordWrap, b.rows[r].at(c))
                           .height());
            }
            g.rows.push_back(h + 2 * mm(kCellPadY));
        }
        return g;
    }

    void paintTable(QPainter& painter, const Block& b, QPointF at, qreal w) const {
        const TableGeometry g = table(b, w);
        const QFont body = fontOf(styleOf(b.kind));
        QFont head = body;
        head.setBold(true);
        const qreal total = std::accumulate(g.columns.begin(), g.columns.end(), qreal(0));
        const qreal height = std::accumulate(g.rows.begin(), g.rows.end(), qreal(0));
        if (!g.rows.empty())
            painter.fillRect(QRectF(at.x(), at.y(), total, g.rows[0]), kHeaderFill);
        qreal y = at.y();
        for (std::size_t r = 0; r < b.rows.size(); ++r) {
            painter.setFont(r == 0 ? head : body);
            painter.setPen(kText);
            qreal x = at.x();
            for (int c = 0; c < b.rows[r].size(); ++c) {
                const qreal cw = g.columns[static_cast<std::size_t>(c)];
                const QRectF cell =
                    QRectF(x, y, cw, g.rows[r])
                        .adjusted(mm(kCellPadX), mm(kCellPadY), -mm(kCellPadX), -mm(kCellPadY));
                const int align =
                    g.right[static_cast<std::size_t>(c)] ? Qt::AlignRight : Qt::AlignLeft;
                painter.drawText(cell, Qt::TextWordWrap | Qt::AlignTop | align, b.rows[r].at(c));
                x += cw;
            }
            y += g.rows[r];
        }
        // The grid: a rule under every row, lines between the columns, a frame.
        painter.setPen(QPen(kRule, mm(kRuleWidth)));
        painter.setBrush(Qt::NoBrush);
        y = at.y();
        for (std::size_t r = 0; r + 1 < g.rows.size(); ++r) {
            y += g.rows[r];
            painter.drawLine(QPointF(at.x(), y), QPointF(at.x() + total, y));
        }
        qreal x = at.x();
        for (std::size_t c = 0; c + 1 < g.columns.size(); ++c) {
            x += g.columns[c];
            painter.drawLine(QPointF(x, at.y()), QPointF(x, at.y() + height));
        }
        painter.drawRect(QRectF(at.x(), at.y(), total, height));
    }

    QPagedPaintDevice& device_;
    qreal dpi_;
    qreal width_;
    qreal height_;
    qreal header_ = 0;
    qreal footer_ = 0;
};

struct Placed {
    const Block* block;
    int page;
    qreal x;
    qreal y;
};

// The contents of a step are indented under its heading.
qreal indentOf(const PageSetter& setter, const Part& part, std::size_t i) {
    if (isHeading(part.blocks[i].kind))
        return 0;
    for (std::size_t k = 0; k < i; ++k)
        if (part.blocks[k].kind == Block::Kind::Heading)
            return setter.mm(kStepIndent);
    return 0;
}

} // namespace

Pagination paintReport(const Report& report, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device))
        throw DesignError(u("Nie można rozpocząć drukowania raportu."));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const PageSetter setter(device);

    // Each part goes whole onto the page where it fits, or onto the next one; only a part that
    // is longer than a page is broken between its blocks.
    Pagination pagination;
    std::vector<Placed> placed;
    int page = 0;
    qreal y = setter.top(0);
    bool empty = true;
    const auto newPage = [&] {
        ++page;
        y = setter.top(page);
        empty = true;
    };
    for (const Part& part : report.parts) {
        std::vector<qreal> heights, indents;
        qreal total = 0;
        for (std::size_t i = 0; i < part.blocks.size(); ++i) {
            indents.push_back(indentOf(setter, part, i));
            heights.push_back(setter.height(part.blocks[i], indents.back()));
            total += heights.back() + (i > 0 ? setter.spaceBefore(part.blocks[i]) : 0);
        }
        if (!part.blocks.empty() && !empty &&
            y + setter.spaceBefore(part.blocks.front()) + total > setter.bottom())
            newPage();
        const int first = page;
        for (std::size_t i = 0; i < part.blocks.size(); ++i) {
            qreal before = empty ? 0 : setter.spaceBefore(part.blocks[i]);
            if (!empty && y + before + heights[i] > setter.bottom()) {
                newPage();
                before = 0;
            }
            y += before;
            placed.push_back({&part.blocks[i], page, indents[i], y});
            y += heights[i];
            empty = false;
        }
        pagination.partPages.emplace_back(first + 1, page + 1);
    }
    pagination.pages = page + 1;

    std::size_t next = 0;
    for (int p = 0; p < pagination.pages; ++p) {
        if (p > 0 && !device.newPage())
            throw DesignError(u("Nie można dodać strony raportu."));
        setter.paintMargins(painter, report, p, pagination.pages);
        for (; next < placed.size() && placed[next].page == p; ++next)
            setter.paint(painter, *placed[next].block, placed[next].x, placed[next].y);
    }
    painter.end();
    return pagination;
}

Pagination writeReportPdf(const Report& report, const QString& path) {
    // The document is made in memory and written at once, through a file that replaces the old
    // one only when it is whole on the disk.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    Pagination pagination;
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 15, 15, 12), QPageLayout::Millimeter));
        writer.setResolution(600);
        writer.setTitle(report.topic.isEmpty() ? kReportTitle
                                               : kReportTitle + u(" – ") + report.topic);
        writer.setCreator(QStringLiteral("torvaneski"));
        pagination = paintReport(report, writer);
    }
    const QString failure = writeFileAtomically(path, pdf.data());
    if (!failure.isEmpty())
        throw DesignError(QStringLiteral("Nie można zapisać raportu do pliku \"%1\": %2.")
                              .arg(QDir::toNativeSeparators(path), failure));
    return pagination;
}

void writeReportPdf(const TMainForm& form, const QString& path, QDate date) {
    writeReportPdf(makeReport(form, date), path);
}

void printReport(const TMainForm& form, QPrinter& printer, QDate date) {
    printer.setDocName(kReportTitle);
    paintReport(makeReport(form, date), printer);
}

} // namespace tv::report
