// Formula typesetting: where fractions, rows, indices and brackets put their parts (checked on
// the slot rectangles and on the ink of painted images), scaling with the font and the device,
// the order of the slots, and the view that puts entry fields into the slots.
#include "render/formula_layout.h"
#include "ui/formula_view.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using tv::Formula;
using tv::render::FormulaLayout;
using tv::render::SlotBox;
using Kind = Formula::Kind;
namespace fx = tv::fx;

QFont testFont(int pixels = 20) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    return f;
}

// Slot sizes looked up by the slot's index.
FormulaLayout::SlotSize slotsByIndex(std::vector<SlotBox> boxes) {
    return [boxes](const Formula& node) { return boxes.at(std::size_t(node.index)); };
}

QImage paintedImage(const FormulaLayout& layout) {
    const QSize size = layout.size().toSize() + QSize(20, 20);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    layout.paint(painter, {});
    return image;
}

// The bounding rectangle of the drawn pixels within `area` (null when nothing is drawn there).
QRect inkBounds(const QImage& image, QRect area = {}) {
    area = area.isNull() ? image.rect() : area.intersected(image.rect());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 64)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// A small image that stands for a device of the given resolution.
QImage deviceAt(int dpi) {
    QImage image(10, 10, QImage::Format_ARGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

QRect columns(const QImage& image, qreal left, qreal right) {
    return QRect(QPoint(int(std::ceil(left)), 0), QPoint(int(right) - 1, image.height() - 1));
}

// A fraction's numerator and denominator are centred over each other on opposite sides of a bar
// that reaches over the wider of them; nested fractions stack the same way.
TEST(FormulaTypesetting, FractionStacksCentredPartsAroundBar) {
    struct Case {
        qreal numWidth, denWidth;
    };
    for (const Case c : {Case{40, 90}, Case{90, 40}, Case{60, 60}}) {
        SCOPED_TRACE(testing::Message() << c.numWidth << " over " << c.denWidth);
        const FormulaLayout layout(fx::frac(fx::fieldSlot(0), fx::fieldSlot(1)), testFont(),
                                   slotsByIndex({{{c.numWidth, 24}, 18}, {{c.denWidth, 24}, 18}}));
        ASSERT_EQ(layout.slots().size(), 2u);
        const QRectF num = layout.slots()[0].rect;
        const QRectF den = layout.slots()[1].rect;
        EXPECT_NEAR(num.center().x(), den.center().x(), 0.5);
        EXPECT_GE(layout.size().width(), std::max(c.numWidth, c.denWidth));

        // Nothing but the bar is drawn: it lies between the two and spans both.
        const QRect bar = inkBounds(paintedImage(layout));
        ASSERT_FALSE(bar.isNull());
        EXPECT_GE(bar.top(), num.bottom());
        EXPECT_LE(bar.bottom() + 1, den.top());
        EXPECT_LE(bar.left(), std::min(num.left(), den.left()));
        EXPECT_GE(bar.right() + 1, std::max(num.right(), den.right()));
        // ...and no further than a small overhang: the fraction is as wide as its wider part.
        const qreal line = QFontMetricsF(testFont()).height();
        const qreal wider = std::max(c.numWidth, c.denWidth);
        EXPECT_LE(bar.width(), wider + 0.25 * line);
        EXPECT_LE(layout.size().width(), wider + 0.5 * line);
    }

    const FormulaLayout nested(
        fx::frac(fx::frac(fx::fieldSlot(0), fx::fieldSlot(1)), fx::fieldSlot(2)), testFont(),
        slotsByIndex({{{30, 24}, 18}, {{30, 24}, 18}, {{80, 24}, 18}}));
    ASSERT_EQ(nested.slots().size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_LT(nested.slots()[i - 1].rect.bottom(), nested.slots()[i].rect.top());
        EXPECT_NEAR(nested.slots()[i - 1].rect.center().x(), nested.slots()[i].rect.center().x(),
                    0.5);
    }
}

// The bar sits on the height of a minus sign of the surrounding text.
TEST(FormulaTypesetting, FractionBarOnMinusSignHeight) {
    const QFont font = testFont(30);
    const FormulaLayout layout(fx::row({fx::minus(), fx::frac(fx::fieldSlot(0), fx::fieldSlot(1))}),
                               font, slotsByIndex({{{40, 30}, 22}, {{40, 30}, 22}}));
    const QImage image = paintedImage(layout);
    const QRect minus =
        inkBounds(image, columns(image, 0, QFontMetricsF(font).horizontalAdvance(fx::kMinus)));
    const QRectF num = layout.slots()[0].rect;
    const QRect bar = inkBounds(image, columns(image, num.left(), num.right()));
    ASSERT_FALSE(minus.isNull());
    ASSERT_FALSE(bar.isNull());
    EXPECT_NEAR(QRectF(minus).center().y(), QRectF(bar).center().y(), 1.0);
}

// Parts of a row follow each other left to right and share one baseline whatever their heights.
TEST(FormulaTypesetting, RowPutsSlotsSideBySideOnOneBaseline) {
    const std::vector<SlotBox> boxes = {{{50, 24}, 17}, {{30, 40}, 30}, {{20, 16}, 12}};
    const FormulaLayout layout(fx::row({fx::resultSlot(0), fx::fieldSlot(1), fx::plus(),
                                        fx::fieldSlot(2), fx::sym("Q", "d")}),
                               testFont(), slotsByIndex(boxes));
    const auto& s = layout.slots();
    ASSERT_EQ(s.size(), 3u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_DOUBLE_EQ(s[i].rect.width(), boxes[i].size.width());
        EXPECT_NEAR(s[i].rect.top() + boxes[i].baseline, layout.baseline(), 1e-9);
        EXPECT_GE(s[i].rect.top(), 0);
        EXPECT_LE(s[i].rect.bottom(), layout.size().height() + 1e-9);
    }
    EXPECT_DOUBLE_EQ(s[0].rect.right(), s[1].rect.left());    // nothing between them
    EXPECT_GT(s[2].rect.left() - s[1].rect.right(), 10);      // " + " between them
    EXPECT_GT(layout.size().width() - s[2].rect.right(), 10); // the symbol after the last
}

// Indices are drawn smaller than their base, a subscript lowered and a superscript raised.
TEST(FormulaTypesetting, IndicesAreSmallerAndShifted) {
    const QFont font = testFont(40);
    const qreal baseWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("H"));
    struct Case {
        QString sub, sup;
    };
    for (const Case& c : {Case{"H", {}}, Case{{}, "H"}}) {
        SCOPED_TRACE(c.sub.isEmpty() ? "superscript" : "subscript");
        const FormulaLayout layout(fx::sym(QStringLiteral("H"), c.sub, c.sup), font, {});
        const QImage image = paintedImage(layout);
        const QRect base = inkBounds(image, columns(image, 0, baseWidth));
        const QRect index = inkBounds(image, columns(image, baseWidth, image.width()));
        ASSERT_FALSE(base.isNull());
        ASSERT_FALSE(index.isNull());
        EXPECT_GT(index.height(), 0.55 * base.height());
        EXPECT_LT(index.height(), 0.85 * base.height());
        if (c.sup.isEmpty()) {
            EXPECT_GT(index.bottom(), base.bottom() + 3);
            EXPECT_GT(index.top(), base.top());
        } else {
            EXPECT_LT(index.top(), base.top() - 3);
            EXPECT_LT(index.bottom(), base.bottom());
        }
    }
}

// Brackets reach over a tall fraction from above its numerator to below its denominator and
// stay clear of the content.
TEST(FormulaTypesetting, BracketsStretchOverTallContent) {
    const auto sizes = slotsByIndex({{{40, 26}, 19}, {{40, 26}, 19}});
    const Formula fraction = fx::frac(fx::fieldSlot(0), fx::fieldSlot(1));
    const FormulaLayout bare(fraction, testFont(), sizes);
    const FormulaLayout layout(fx::parens(fraction), testFont(), sizes);
    EXPECT_GE(layout.size().height(), bare.size().height());

    const QImage image = paintedImage(layout);
    const QRectF num = layout.slots()[0].rect;
    const QRectF den = layout.slots()[1].rect;
    const QRect open = inkBounds(image, columns(image, 0, num.left()));
    const QRect close = inkBounds(image, columns(image, num.right(), image.width()));
    EXPECT_LE(inkBounds(image).right(), layout.size().width());
    for (const QRect& bracket : {open, close}) {
        ASSERT_FALSE(bracket.isNull());
        EXPECT_LE(bracket.top(), num.top());
        EXPECT_GE(bracket.bottom() + 1, den.bottom());
        EXPECT_GT(bracket.height(), 2 * bracket.width());
    }
    // Clear of the fields, in the rows of the numerator (the bar reaches out further).
    const QRect rows(0, int(num.top()), image.width(), int(num.height()));
    EXPECT_LT(inkBounds(image, rows & columns(image, 0, num.left())).right(), num.left() - 2);
    EXPECT_GT(inkBounds(image, rows & columns(image, num.right(), image.width())).left(),
              num.right() + 2);
}

// Sizes follow the font: twice the pixel size, or the same point size on a device of twice the
// resolution, gives about twice the formula.
TEST(FormulaTypesetting, ScalesWithFontAndDevice) {
    const Formula f =
        fx::row({fx::sym("V", "d", "2"), fx::equals(), fx::text("1.25"), fx::times(),
                 fx::parens(fx::frac(fx::row({fx::text("a"), fx::minus(), fx::text("b")}),
                                     fx::text("c")))});
    const auto ratio = [](const FormulaLayout& small, const FormulaLayout& large) {
        return QSizeF(large.size().width() / small.size().width(),
                      large.size().height() / small.size().height());
    };

    QFont point(QStringLiteral("DejaVu Sans"));
    point.setPointSize(10);
    QImage low = deviceAt(96);
    QImage high = deviceAt(192);

    for (const QSizeF r :
         {ratio(FormulaLayout(f, testFont(12), {}), FormulaLayout(f, testFont(24), {})),
          ratio(FormulaLayout(f, point, {}, &low), FormulaLayout(f, point, {}, &high))}) {
        EXPECT_NEAR(r.width(), 2.0, 0.2);
        EXPECT_NEAR(r.height(), 2.0, 0.2);
    }
}

// Every Input and Result is a slot, listed in tree order; the size callback and the painting
// callback see them in the same order, painting at the listed rectangles.
TEST(FormulaTypesetting, SlotsInTreeOrder) {
    const Formula f = fx::row({fx::resultSlot(0),
                               fx::frac(fx::row({fx::fieldSlot(2), fx::minus(), fx::fieldSlot(0)}),
                                        fx::parens(fx::fieldSlot(1))),
                               fx::times(), fx::sym("k", "1"), fx::fieldSlot(0)});
    std::vector<int> sized;
    const FormulaLayout layout(f, testFont(), [&sized](const Formula& node) {
        sized.push_back(node.kind == Kind::Result ? -1 - node.index : node.index);
        return SlotBox{{30, 20}, 15};
    });
    const std::vector<int> expected = {-1, 2, 0, 1, 0}; // Result 0 as -1
    EXPECT_EQ(sized, expected);

    std::vector<int> listed;
    for (const FormulaLayout::Slot& s : layout.slots())
        listed.push_back(s.kind == Kind::Result ? -1 - s.index : s.index);
    EXPECT_EQ(listed, expected);

    QImage image(layout.size().toSize() + QSize(20, 20), QImage::Format_ARGB32);
    QPainter painter(&image);
    const QPointF at(5, 7);
    std::size_t painted = 0;
    layout.paint(painter, at, [&](QPainter&, const Formula& node, const QRectF& rect) {
        ASSERT_LT(painted, layout.slots().size());
        EXPECT_EQ(node.index, layout.slots()[painted].index);
        EXPECT_EQ(rect, layout.slots()[painted].rect.translated(at));
        ++painted;
    });
    EXPECT_EQ(painted, expected.size());
}

// Painting stays inside the formula's size at the given place, uses the pen's colour and leaves
// the slots to the callback, on the screen and on a device of higher resolution.
TEST(FormulaTypesetting, PaintsInsideItsBoxInPenColour) {
    const Formula f =
        fx::row({fx::resultSlot(0), fx::text("1.25"), fx::times(),
                 fx::parens(fx::frac(fx::row({fx::fieldSlot(0), fx::minus(), fx::sym("S", "ki")}),
                                     fx::frac(fx::fieldSlot(1), fx::sym("m", {}, "3")))),
                 fx::text(" %")});
    const auto sizes = slotsByIndex({{{40, 24}, 18}, {{40, 24}, 18}});
    QImage high = deviceAt(192);
    for (QPaintDevice* device :
         {static_cast<QPaintDevice*>(nullptr), static_cast<QPaintDevice*>(&high)}) {
        SCOPED_TRACE(device ? "192 dpi" : "screen");
        const FormulaLayout layout(f, testFont(), sizes, device);
        const QPointF at(13, 9);
        QImage image(layout.size().toSize() + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
        if (device) {
            image.setDotsPerMeterX(high.dotsPerMeterX());
            image.setDotsPerMeterY(high.dotsPerMeterY());
        }
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QColor(200, 0, 0));
            layout.paint(painter, at);
        }
        const QRect ink = inkBounds(image);
        ASSERT_FALSE(ink.isNull());
        EXPECT_TRUE(QRectF(at, layout.size()).adjusted(-1, -1, 1, 1).contains(QRectF(ink)))
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        for (const FormulaLayout::Slot& s : layout.slots()) {
            const QRect inside = s.rect.translated(at).toAlignedRect().adjusted(1, 1, -1, -1);
            EXPECT_TRUE(inkBounds(image, inside).isNull());
        }
        int red = 0, other = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qAlpha(p) > 64)
                    (qRed(p) > qAlpha(p) / 2 && qGreen(p) < 40 && qBlue(p) < 40 ? red : other) += 1;
            }
        }
        EXPECT_GT(red, 50);
        EXPECT_EQ(other, 0);
    }
}

struct ViewFixture {
    int made = 0;
    tv::ui::FormulaView view{
        fx::row(
            {fx::resultSlot(0),
             fx::frac(fx::row({fx::fieldSlot(0), fx::minus(), fx::fieldSlot(1)}), fx::fieldSlot(2)),
             fx::times(), fx::fieldSlot(3)}),
        [this](const Formula& node, QWidget* parent) -> QWidget* {
            ++made;
            if (node.kind == Kind::Result)
                return nullptr;
            auto* edit = new QLineEdit(QStringLiteral("1.5"), parent);
            edit->setObjectName(QStringLiteral("in%1").arg(node.index));
            return edit;
        }};

    // Each widget sits at its slot's rectangle of the current layout.
    void expectPlaced() const {
        const auto& slots = view.layout().slots();
        for (const auto& s : slots) {
            QWidget* w = view.slotWidget(s.kind, s.index);
            if (!w || w->isHidden())
                continue;
            const QRectF expected = s.rect.translated(view.formulaOrigin());
            EXPECT_NEAR(w->x(), expected.x(), 0.5) << w->objectName().toStdString();
            EXPECT_NEAR(w->y(), expected.y(), 0.5) << w->objectName().toStdString();
            EXPECT_EQ(w->size(), expected.size().toSize());
            EXPECT_TRUE(QRect(QPoint(), view.sizeHint()).contains(w->geometry()));
        }
    }
};

// The view makes each slot's widget once, as its child, and puts it at the slot's rectangle.
TEST(FormulaView, PlacesSlotWidgetsAtTheirRectangles) {
    ViewFixture f;
    EXPECT_EQ(f.made, 5);
    EXPECT_EQ(f.view.slotWidget(Kind::Result, 0), nullptr);
    EXPECT_EQ(f.view.slotWidget(Kind::Input, 7), nullptr);
    for (int i = 0; i < 4; ++i) {
        QWidget* w = f.view.slotWidget(Kind::Input, i);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), &f.view);
        EXPECT_EQ(w->objectName(), QStringLiteral("in%1").arg(i));
        EXPECT_EQ(w->size(), w->sizeHint());
    }
    f.expectPlaced();
    EXPECT_EQ(f.view.minimumSizeHint(), f.view.sizeHint());

    // Fields side by side in the numerator line up.
    EXPECT_EQ(f.view.slotWidget(Kind::Input, 0)->y(), f.view.slotWidget(Kind::Input, 1)->y());
    EXPECT_LT(f.view.slotWidget(Kind::Input, 0)->geometry().right(),
              f.view.slotWidget(Kind::Input, 1)->x());
}

// The view lays itself out again when a field is hidden, shown or deleted, when its font changes
// and, once on the screen, when a field's preferred size changes.
TEST(FormulaView, FollowsChangesOfFieldsAndFont) {
    for (const bool visible : {false, true}) {
        SCOPED_TRACE(visible ? "shown" : "not shown");
        ViewFixture f;
        if (visible)
            f.view.show();
        QWidget* first = f.view.slotWidget(Kind::Input, 0);
        QWidget* second = f.view.slotWidget(Kind::Input, 1);
        struct Step {
            const char* what;
            std::function<void()> change;
            int widthChange; // sign of the change of the view's preferred width
            bool onScreen;   // only noticed on the screen
        };
        const std::vector<Step> steps = {
            {"hide a field", [&] { first->hide(); }, -1, false},
            {"show it again", [&] { first->show(); }, +1, false},
            {"widen a field", [&] { static_cast<QLineEdit*>(first)->setTextMargins(0, 0, 80, 0); },
             +1, true},
            {"larger font",
             [&] {
                 QFont font = f.view.font();
                 font.setPixelSize(QFontInfo(font).pixelSize() * 2);
                 f.view.setFont(font);
             },
             +1, false},
            {"delete a field", [&] { delete first; }, -1, false},
        };
        for (const Step& step : steps) {
            if (step.onScreen && !visible)
                continue;
            SCOPED_TRACE(step.what);
            const QSize before = f.view.sizeHint();
            const int secondBefore = second->x();
            step.change();
            QApplication::sendPostedEvents();
            const auto sign = [](int d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
            EXPECT_EQ(sign(f.view.sizeHint().width() - before.width()), step.widthChange);
            EXPECT_EQ(sign(second->x() - secondBefore), step.widthChange);
            f.expectPlaced();
        }
    }
}

} // namespace
