// The WMF picture and view: where shapes, arcs and texts land, the picture's size, code pages,
// unreadable files, stretching, and the shipped drawings of the plant models.
#include "core/errors.h"
#include "render/wmf_picture.h"
#include "ui/wmf_view.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using tv::DesignError;
using tv::WmfPicture;

// Record functions and constants of the metafile format.
constexpr quint16 kSetMapMode = 0x0103, kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C,
                  kSetBkMode = 0x0102, kSetTextAlign = 0x012E, kSelectObject = 0x012D,
                  kDeleteObject = 0x01F0, kSaveDc = 0x001E, kRestoreDc = 0x0127,
                  kCreatePen = 0x02FA, kCreateBrush = 0x02FC, kCreateFont = 0x02FB,
                  kRectangle = 0x041B, kArc = 0x0817, kPie = 0x081A, kChord = 0x0830,
                  kPolyPolygon = 0x0538, kExtTextOut = 0x0A32;
// Map mode 8 is the anisotropic mode, in which the window's extent is stretched to the viewport
// separately on each axis. Background mode 1 is transparent, so text cells leave the shapes under
// them visible.
constexpr quint16 kAnisotropic = 8, kTransparent = 1;
// Pen styles and brush styles are separate numberings. Null is 5 for a pen but 1 for a brush, and
// solid is 0 for both.
constexpr quint16 kSolid = 0, kNull = 5, kBrushSolid = 0, kBrushNull = 1;
// Text-alignment flags are combined with `|`. Left and top are both 0, so LeftTop below sends 0.
// The centre-baseline case sends 6 | 24 = 30.
constexpr quint16 kLeft = 0, kRight = 2, kCenter = 6, kTop = 0, kBottom = 8, kBaseline = 24;

// Builds a small placeable metafile with an anisotropic window of the given size. Objects are
// created and selected at once; like the player, a new object takes the lowest free slot.
class Metafile {
public:
    // Every metafile opens with the same four records: anisotropic mapping, window origin (0, 0),
    // window extent, and a transparent background. The placeable header's bounds default to the
    // window's size at 96 units per inch, so the picture's natural size is width x height pixels.
    Metafile(int width, int height, int unitsPerInch = 96)
        : width_(width), height_(height), unitsPerInch_(unitsPerInch) {
        record(kSetMapMode, {kAnisotropic});
        record(kSetWindowOrg, {0, 0});
        // Record parameters are stored last-first, so the extent goes in as y then x. The same
        // reversal shapes `rectangle`, `arc` and `text` below.
        record(kSetWindowExt, {height, width});
        record(kSetBkMode, {kTransparent});
    }

    // A pen record holds its style, its width as x, a y width of 0, and a colour split over two
    // words: red in the low byte and green in the high byte of the first, blue in the low byte of
    // the second. Pure red (255, 0, 0) becomes 0x00FF, 0x0000.
    Metafile& pen(quint16 style, int width, QColor c) {
        return object(kCreatePen, {style, width, 0, c.red() | c.green() << 8, c.blue()});
    }
    // A brush record holds its style, the same two colour words as a pen, and a hatch word of 0.
    // For the null brush the default colour only fills those words.
    Metafile& brush(quint16 style, QColor c = Qt::black) {
        return object(kCreateBrush, {style, c.red() | c.green() << 8, c.blue(), 0});
    }
    // The font record has nine words followed by a 32-byte face name. The height is written
    // negated, so it gives the character height rather than the cell height; a font of 40
    // therefore puts 40 units to the em. The charset sits in the high byte of the seventh word.
    Metafile& font(int height, quint8 charset = 238, const QByteArray& face = "Arial") {
        // Each entry is cut to 16 bits by `words`, so -40 is stored as 0xFFD8. Weight 400 is the
        // format's normal weight.
        QByteArray params = words({-height, 0, 0, 0, 400, 0, charset << 8, 0, 0x22 << 8});
        // The third argument truncates longer names. The face is therefore always exactly 32
        // bytes, NUL-padded, and the record keeps a whole number of words.
        params += face.leftJustified(32, '\0', true);
        return object(kCreateFont, params);
    }
    Metafile& textAlign(int align) { return record(kSetTextAlign, {align}); }
    // Arguments are in left, top, right, bottom order but are stored reversed, as every record's
    // parameters are.
    Metafile& rectangle(int left, int top, int right, int bottom) {
        return record(kRectangle, {bottom, right, top, left});
    }
    // Arc, pie and chord share one layout: end point, start point, then the bounding box's bottom,
    // right, top and left. `QRect::right()` and `bottom()` are inclusive. QRect(20, 20, 161, 161)
    // therefore gives a box from 20 to 180, a circle of radius 80 round (100, 100).
    Metafile& arc(quint16 function, QRect box, QPoint start, QPoint end) {
        return record(function, {end.y(), end.x(), start.y(), start.x(), box.bottom(), box.right(),
                                 box.top(), box.left()});
    }
    // The text record holds y, x, the byte count and an options word of 0, which means no clipping
    // rectangle, followed by the raw bytes. "Tekst" is 5 bytes, so one pad byte is added. That
    // gives 8 + 6 = 14 bytes of parameters and a record of 3 + 7 = 10 words.
    Metafile& text(int x, int y, const QByteArray& bytes) {
        QByteArray params = words({y, x, int(bytes.size()), 0}) + bytes;
        if (params.size() % 2)
            params += '\0';
        return record(kExtTextOut, params);
    }
    // Only the record is written. Selecting a slot that is empty or never made is left for the
    // loader to judge, as the SelectingADeletedPen and SelectingPastTheObjects cases rely on.
    Metafile& select(int slot) { return record(kSelectObject, {slot}); }
    // Only a slot that exists is marked free, so the next created object reuses it. The delete
    // record is written even for an already free or unknown slot, which DeletingAPenTwice needs.
    Metafile& remove(int slot) {
        if (slot < int(slots_.size()))
            slots_[size_t(slot)] = false;
        return record(kDeleteObject, {slot});
    }
    // Save has no parameters. Restore's -1 returns to the most recently saved context.
    Metafile& save() { return record(kSaveDc, QByteArray()); }
    Metafile& restore() { return record(kRestoreDc, {-1}); }
    // Public entry for hand-made records, such as the poly-polygon whose counts exceed its points.
    Metafile& record(quint16 function, std::initializer_list<int> params) {
        return record(function, words(params));
    }
    // What the header states, whatever the records need.
    Metafile& statedObjects(int count) {
        statedObjects_ = count;
        return *this;
    }
    Metafile& statedMaxRecord(int words) {
        statedMaxRecord_ = words;
        return *this;
    }
    // The placeable header's bounds and units per inch, instead of the window's size at 96 dpi.
    Metafile& bounds(int right, int bottom, int unitsPerInch) {
        width_ = right;
        height_ = bottom;
        unitsPerInch_ = unitsPerInch;
        return *this;
    }

    // Layout: the 22-byte placeable header, the 18-byte standard header, the records, then a
    // 3-word end record. For the red-rectangle test the records are 4+5+5+4+8+4+7+4+7 words plus 3
    // for the end, 51 in all. The header states 9 + 51 = 60 words.
    QByteArray bytes() const {
        // The end record has size 3 and function 0.
        const QByteArray end = words({3, 0, 0});
        const QByteArray body = records_ + end;
        // The file size counts the standard header and the body in words, but not the placeable
        // header.
        const int fileWords = (18 + int(body.size())) / 2;
        // The two leading words are the placeable key. Then come a handle and left/top of 0, right
        // and bottom from the window or from `bounds`, units per inch, and two reserved words.
        QByteArray placeable =
            words({0xCDD7, 0x9AC6, 0, 0, 0, width_, height_, unitsPerInch_, 0, 0});
        // The checksum XORs the ten little-endian words before it. A change to any of them changes
        // the checksum, so it is always computed from the final header.
        quint16 checksum = 0;
        for (int i = 0; i < placeable.size(); i += 2)
            checksum ^= quint16(quint8(placeable[i]) | quint8(placeable[i + 1]) << 8);
        placeable += words({checksum});
        // Unless overridden, the object count is the number of slots ever used, not the number
        // still alive.
        const int objects = statedObjects_.value_or(int(slots_.size()));
        // Starts from the largest record written, which is at least 3 because of the end record.
        const int maxRecord = statedMaxRecord_.value_or(maxRecord_);
        // Header words: type 1, header size 9 words, version 0x0300, then the file size and the
        // largest record, each split into low and high words, and a final 0 for the count of
        // parameters.
        const QByteArray header = words({1, 9, 0x0300, fileWords & 0xFFFF, fileWords >> 16, objects,
                                         maxRecord & 0xFFFF, maxRecord >> 16, 0});
        return placeable + header + body;
    }
    // The same without the placeable header.
    QByteArray plainBytes() const { return bytes().mid(22); }

private:
    // Each value becomes two little-endian bytes and anything above 16 bits is dropped. Negatives
    // wrap, so -1 becomes 0xFFFF. Values that need 32 bits, such as sizes, must be split by the
    // caller into two words.
    static QByteArray words(std::initializer_list<int> values) {
        QByteArray out;
        for (int v : values) {
            out += char(v & 0xFF);
            out += char((v >> 8) & 0xFF);
        }
        return out;
    }
    // A record's size in words is 3, for the two-word size and the function word, plus half the
    // parameter bytes. The parameters must therefore have an even length, which `text` and `font`
    // ensure.
    Metafile& record(quint16 function, const QByteArray& params) {
        const int size = 3 + int(params.size()) / 2;
        records_ += words({size & 0xFFFF, size >> 16, function}) + params;
        maxRecord_ = std::max(maxRecord_, size);
        return *this;
    }
    Metafile& object(quint16 function, std::initializer_list<int> params) {
        return object(function, words(params));
    }
    // Mirrors the player's numbering: the object takes the lowest free slot, or a new one at the
    // end, and is selected at once. After `font(20).remove(0)`, a following `pen` lands in slot 0,
    // the font's old slot.
    Metafile& object(quint16 function, const QByteArray& params) {
        record(function, params);
        const auto free = std::find(slots_.begin(), slots_.end(), false);
        const int slot = int(free - slots_.begin());
        if (free == slots_.end())
            slots_.push_back(true);
        else
            *free = true;
        return select(slot);
    }

    // The placeable header's right, bottom and units per inch; only `bytes` reads them.
    int width_, height_, unitsPerInch_;
    QByteArray records_;
    // A `vector<bool>` whose length is the number of slots ever used.
    std::vector<bool> slots_; // whether the object in each slot exists
    // Starts at the end record's size, which `bytes` always appends.
    int maxRecord_ = 3;
    // When set, these replace the counted values in the header, so tests can state numbers the
    // records do not match.
    std::optional<int> statedObjects_, statedMaxRecord_;
};

// The picture is painted across the whole image whatever its aspect, so it is stretched to `size`.
// Untouched pixels stay exactly white for `blank` and `marks`.
QImage render(const WmfPicture& picture, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.paint(painter, QRectF(image.rect()));
    return image;
}

// Anti-aliased edges come out grey, so this checks well inside a shape rather than exact colours.
bool dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 110;
}

// Exact white: a pixel touched even faintly by anti-aliasing is not blank. Checks therefore sit a
// few pixels away from edges.
bool blank(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// The smallest rectangle holding every pixel that is not white.
QRect ink(const QImage& image) {
    // A null QRect united with a 1 x 1 rectangle yields that rectangle, so an image with no ink
    // returns an empty box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(WmfPicture, PutsShapesWhereTheMetafileDrawsThem) {
    const WmfPicture picture = WmfPicture::fromData(Metafile(200, 100)
                                                        .pen(kNull, 1, Qt::black)
                                                        .brush(kBrushSolid, Qt::red)
                                                        .rectangle(20, 20, 80, 80)
                                                        .bytes(),
                                                    "rect.wmf");
    // The 200 x 100 window painted into 400 x 200 puts two pixels to a unit. The rectangle from 20
    // to 80 covers pixels 40 to 160.
    const QImage image = render(picture, QSize(400, 200));
    EXPECT_EQ(image.pixel(100, 100), qRgb(255, 0, 0)); // inside, at (50, 50)
    // Pixel (44, 44) is unit (22, 22), two units inside the corner.
    EXPECT_EQ(image.pixel(44, 44), qRgb(255, 0, 0));   // near its top left corner
    // Pixel 170 is unit 85, past the right edge at 80.
    EXPECT_TRUE(blank(image, 170, 100));               // just right of it
    EXPECT_TRUE(blank(image, 300, 100));               // the empty right half
}

TEST(WmfPicture, NaturalSizeComesFromTheHeaderAt96Dpi) {
    // The window's units differ per axis once libwmf maps it to its square device; the size must
    // still follow the header: 1000 x 250 units at 200 units per inch is 5 x 1.25 inches.
    const WmfPicture picture = WmfPicture::fromData(Metafile(1000, 250, 200)
                                                        .pen(kNull, 1, Qt::black)
                                                        .brush(kBrushSolid, Qt::black)
                                                        .rectangle(0, 0, 250, 250)
                                                        .bytes(),
                                                    "wide.wmf");
    // 1000 / 200 = 5 inches and 250 / 200 = 1.25 inches; at 96 dpi that is 480 x 120.
    EXPECT_NEAR(picture.size().width(), 480, 1);
    EXPECT_NEAR(picture.size().height(), 120, 1);
    // 400 x 100 is the same aspect as the window, so one unit is 0.4 pixels and the 250-unit
    // square spans 100 pixels.
    const QImage image = render(picture, QSize(400, 100));
    EXPECT_TRUE(dark(image, 50, 50)); // the square fills the left quarter
    EXPECT_TRUE(dark(image, 95, 95));
    EXPECT_TRUE(blank(image, 105, 50));
}

TEST(WmfPicture, WithoutAPlaceableHeaderTheDrawingsExtentGivesTheShape) {
    const WmfPicture picture = WmfPicture::fromData(Metafile(400, 100)
                                                        .pen(kNull, 1, Qt::black)
                                                        .brush(kBrushSolid, Qt::black)
                                                        .rectangle(0, 0, 401, 101)
                                                        .plainBytes(),
                                                    "plain.wmf");
    // The rectangle covers the whole 400 x 100 window, so the width-to-height ratio should come
    // out near 4.
    EXPECT_NEAR(picture.size().width() / picture.size().height(), 4.0, 0.1);
}

TEST(WmfPicture, NullPenAndNullBrushLeaveTheirPartsUnpainted) {
    const WmfPicture outline = WmfPicture::fromData(Metafile(100, 100)
                                                        .pen(kSolid, 4, Qt::black)
                                                        .brush(kBrushNull)
                                                        .rectangle(10, 10, 90, 90)
                                                        .bytes(),
                                                    "outline.wmf");
    // Drawn one unit to a pixel, so the 4-wide outline lies on x = 10 and the centre (50, 50) is
    // inside the unfilled part.
    const QImage image = render(outline, QSize(100, 100));
    EXPECT_TRUE(dark(image, 10, 50));
    EXPECT_TRUE(blank(image, 50, 50));
}

// Points are in window units, which `render` maps one to a pixel at 200 x 200.
struct ArcCase {
    const char* name;
    quint16 function;
    QPoint start, end;
    QPoint drawn, empty; // on the curve or inside the filled part; where nothing may be
};

// Gives the failure output the case's name instead of the struct's bytes.
void PrintTo(const ArcCase& c, std::ostream* os) {
    *os << c.name;
}

class WmfArc : public testing::TestWithParam<ArcCase> {};

// A circle of radius 80 round (100, 100); arcs run counter-clockwise from start to end.
TEST_P(WmfArc, RunsCounterClockwiseFromStartToEnd) {
    // The pen is 6 wide and the brush solid. An arc draws only its curve; pie and chord also fill
    // their closed area.
    const ArcCase& c = GetParam();
    const WmfPicture picture =
        WmfPicture::fromData(Metafile(200, 200)
                                 .pen(kSolid, 6, Qt::black)
                                 .brush(kBrushSolid, Qt::black)
                                 .arc(c.function, QRect(20, 20, 161, 161), c.start, c.end)
                                 .bytes(),
                             "arc.wmf");
    const QImage image = render(picture, QSize(200, 200));
    EXPECT_TRUE(dark(image, c.drawn.x(), c.drawn.y()));
    EXPECT_TRUE(blank(image, c.empty.x(), c.empty.y()));
}

// On screen, with y growing down, counter-clockwise from (180, 100) to (20, 100) passes over the
// top at (100, 20). Start and end points only give directions from the centre, so the pie's (100,
// 0) and (0, 100) lie off the circle but still bound the upper-left quarter. The chord from left
// to right through the bottom fills the lower half, so (100, 150) is inside and (100, 50) empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, WmfArc,
    testing::Values(
        ArcCase{"UpperHalf", kArc, {180, 100}, {20, 100}, {100, 20}, {100, 180}},
        ArcCase{"LowerHalf", kArc, {20, 100}, {180, 100}, {100, 180}, {100, 20}},
        ArcCase{"UpperLeftQuarter", kArc, {100, 20}, {20, 100}, {43, 43}, {157, 43}},
        ArcCase{"LowerRightQuarter", kArc, {100, 180}, {180, 100}, {157, 157}, {157, 43}},
        ArcCase{"PieOfTheUpperLeft", kPie, {100, 0}, {0, 100}, {70, 70}, {130, 70}},
        ArcCase{"ChordOfTheLowerHalf", kChord, {20, 100}, {180, 100}, {100, 150}, {100, 50}}),
    [](const testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

// What the reference point's x and y must match in the ink box.
enum class Across { StartsAt, CentredOn, EndsAt };
enum class Upright { TopAt, BaselineAt, BottomAt };

struct AlignCase {
    const char* name;
    int align;
    Across across;
    Upright upright;
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

class WmfTextAlign : public testing::TestWithParam<AlignCase> {};

// "MMMM" 40 units high, aligned on (200, 100) and drawn one unit to a pixel.
TEST_P(WmfTextAlign, PlacesTheTextOnItsReferencePoint) {
    // The 400 x 200 window is rendered at 400 x 200, and the font's 40 units are its em height.
    const AlignCase& c = GetParam();
    const WmfPicture picture = WmfPicture::fromData(
        Metafile(400, 200).font(40).textAlign(c.align).text(200, 100, "MMMM").bytes(), "text.wmf");
    const QRect box = ink(render(picture, QSize(400, 200)));
    ASSERT_FALSE(box.isEmpty());
    // Guards against an empty or stray match before the position checks below.
    EXPECT_GT(box.width(), 80); // four wide capitals

    switch (c.across) {
    case Across::StartsAt:
        // The tolerance of 6 allows for the glyphs' side bearings between the pen position and the
        // first ink.
        EXPECT_NEAR(box.left(), 200, 6);
        break;
    case Across::CentredOn:
        // Centring cancels the bearings on both sides, so the tolerance can be tighter.
        EXPECT_NEAR(box.center().x(), 200, 3);
        break;
    case Across::EndsAt:
        EXPECT_NEAR(box.right(), 200, 6);
        break;
    }
    switch (c.upright) {
    case Upright::TopAt: // the cell's top: the font's ascent above the capitals lies below it
        // The cell's top is 100, and the capitals start lower by the ascent above them; 16 pixels
        // bounds that gap for a 40-unit em.
        EXPECT_GE(box.top(), 100);
        EXPECT_LE(box.top(), 116);
        break;
    case Upright::BaselineAt:
        // "M" has no descender, so its ink ends on the baseline.
        EXPECT_NEAR(box.bottom(), 100, 2);
        break;
    case Upright::BottomAt: // the descent lies below the capitals
        // With bottom alignment the reference point is the cell's bottom. The capitals' baseline
        // sits the descent, 4 to 14 pixels here, above y = 100.
        EXPECT_GE(100 - box.bottom(), 4);
        EXPECT_LE(100 - box.bottom(), 14);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WmfTextAlign,
    testing::Values(
        AlignCase{"LeftBaseline", kLeft | kBaseline, Across::StartsAt, Upright::BaselineAt},
        AlignCase{"CentreBaseline", kCenter | kBaseline, Across::CentredOn, Upright::BaselineAt},
        AlignCase{"RightBaseline", kRight | kBaseline, Across::EndsAt, Upright::BaselineAt},
        AlignCase{"LeftTop", kLeft | kTop, Across::StartsAt, Upright::TopAt},
        AlignCase{"CentreBottom", kCenter | kBottom, Across::CentredOn, Upright::BottomAt}),
    [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST(WmfPicture, TextKeepsItsShapeWhenTheWindowUnitsDifferPerAxis) {
    // The same text in a square window and in one four times as wide, each drawn one unit to a
    // pixel: the glyphs must come out the same.
    auto textBox = [](int width) {
        // A window w units wide rendered w pixels wide keeps one unit to a pixel on both axes.
        // Only the window's aspect changes, from 1:1 to 4:1.
        const WmfPicture picture = WmfPicture::fromData(
            Metafile(width, 100).font(40).textAlign(kLeft | kBaseline).text(10, 70, "HH").bytes(),
            "text.wmf");
        return ink(render(picture, QSize(width, 100)));
    };
    // Two capitals of a 40-unit em must be at least 30 pixels wide, or the comparison below would
    // prove nothing.
    const QRect square = textBox(100), wide = textBox(400);
    ASSERT_GT(square.width(), 30);
    EXPECT_NEAR(wide.width(), square.width(), 2);
    EXPECT_NEAR(wide.height(), square.height(), 2);
}

struct CodePageCase {
    const char* name;
    quint8 charset;
    QByteArray bytes;
    QString text;
};

void PrintTo(const CodePageCase& c, std::ostream* os) {
    *os << c.name;
}

class WmfCodePage : public testing::TestWithParam<CodePageCase> {};

TEST_P(WmfCodePage, DecodesTextByTheFontsCharacterSet) {
    // `texts` returns each text record decoded to Unicode by the charset of the font current when
    // it was drawn.
    const CodePageCase& c = GetParam();
    const WmfPicture picture = WmfPicture::fromData(
        Metafile(400, 100).font(20, c.charset).text(10, 50, c.bytes).bytes(), "text.wmf");
    EXPECT_EQ(picture.texts(), QStringList{c.text});
}

// The bytes are not UTF-8; the same bytes under a different charset would decode to different
// characters. Each name says which charset the case uses.
INSTANTIATE_TEST_SUITE_P(
    Cases, WmfCodePage,
    testing::Values(
        CodePageCase{"EasternEurope", 238, "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1",
                     QString::fromUtf8("Zażółć gęślą jaźń")},
        CodePageCase{"Cyrillic", 204, "\xcc\xee\xf1\xea\xe2\xe0", QString::fromUtf8("Москва")},
        CodePageCase{"Western", 0, "caf\xe9", QString::fromUtf8("café")}),
    [](const testing::TestParamInfo<CodePageCase>& info) { return std::string(info.param.name); });

struct BadFileCase {
    const char* name;
    std::optional<QByteArray> contents; // none: the file does not exist
    const char* message;
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class WmfBadFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(WmfBadFile, RaisesDesignErrorNamingThePath) {
    // Each case gets a fresh temporary directory. For the Missing case no file is written, so the
    // path does not exist.
    const BadFileCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("rysunek.wmf"));
    if (c.contents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*c.contents);
    }
    try {
        // Loading from a path must throw DesignError. Any other exception escapes the catch and
        // fails the test.
        WmfPicture::fromFile(path);
        FAIL() << "no error";
    } catch (const DesignError& e) {
        // The message must name the path, so the user can tell which file failed.
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message)))
            << e.message().toStdString();
    }
}

// Selects only a pen, so the rectangle uses the player's default brush. It also serves as the good
// file in the view test below.
const QByteArray kGoodMetafile =
    Metafile(100, 100).pen(kSolid, 1, Qt::black).rectangle(10, 10, 90, 90).bytes();

// The Truncated case keeps 60 bytes: the 22-byte placeable header, the 18-byte header, 18 bytes of
// records, and 2 bytes of the window-extent record, so it ends inside a record. Every readable but
// invalid case expects the same message, which differs from the missing-file one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WmfBadFile,
    testing::Values(
        BadFileCase{"Missing", std::nullopt, "Nie można otworzyć pliku"},
        BadFileCase{"Empty", QByteArray(), "nie jest poprawnym rysunkiem WMF"},
        BadFileCase{"Text", "To nie jest rysunek, tylko zwykły tekst.\n",
                    "nie jest poprawnym rysunkiem WMF"},
        BadFileCase{"EnhancedMetafile",
                    QByteArray::fromHex("0100000084000000000000000000000063000000630000000000"
                                        "00000000000020454d4600000100"),
                    "nie jest poprawnym rysunkiem WMF"},
        BadFileCase{"Truncated", kGoodMetafile.left(60), "nie jest poprawnym rysunkiem WMF"}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// Metafiles that would make libwmf read one kind of object as another or allocate far beyond
// their size are refused; unusual but sound ones still load, and their texts are read.
struct UnsoundCase {
    // Used in the case's test name, so it must stay alphanumeric.
    const char* name;
    QByteArray bytes;
    std::optional<QStringList> texts; // none: the file is refused
};

void PrintTo(const UnsoundCase& c, std::ostream* os) {
    *os << c.name;
}

class WmfUnsound : public testing::TestWithParam<UnsoundCase> {};

TEST_P(WmfUnsound, IsRefusedOrLoadsSoundly) {
    const UnsoundCase& c = GetParam();
    // A refused file must fail at load time with DesignError, before any painting.
    if (!c.texts) {
        EXPECT_THROW(WmfPicture::fromData(c.bytes, "zly.wmf"), DesignError);
        return;
    }
    // A sound file must load, yield exactly the expected texts in order, and then paint. The
    // rendered image is discarded; the paint itself must complete.
    const WmfPicture picture = WmfPicture::fromData(c.bytes, "dobry.wmf");
    EXPECT_EQ(picture.texts(), *c.texts);
    render(picture, QSize(64, 64));
}

// The one text the sound cases draw with "Tekst".
const QStringList kText{QStringLiteral("Tekst")};

// Slots follow `Metafile::object`: after `font(20).remove(0)` the next object takes slot 0.
// Deleting the font and drawing with it still loads, and so does a new font in the freed slot.
// Only text drawn while a pen sits in the font's slot is refused. Shapes drawn in that state load
// with no texts. Stating 65535 objects loads, while a largest record of 2^31 - 1 words is refused.
// The poly-polygon claims 30000 points in its second polygon but holds only a few words.
INSTANTIATE_TEST_SUITE_P(
    Cases, WmfUnsound,
    testing::Values(
        // The font stays current in the player after it is deleted; the pen takes its slot.
        UnsoundCase{"TextInAFontWhoseSlotAPenTook",
                    Metafile(400, 100)
                        .font(20)
                        .remove(0)
                        .pen(kSolid, 1, Qt::black)
                        .text(10, 50, "Tekst")
                        .bytes(),
                    std::nullopt},
        UnsoundCase{"TextInTheDefaultFont", Metafile(400, 100).text(10, 50, "Tekst").bytes(),
                    kText},
        UnsoundCase{"TextInADeletedFontLeftInPlace",
                    Metafile(400, 100).font(20).remove(0).text(10, 50, "Tekst").bytes(), kText},
        UnsoundCase{"TextInANewFontInTheDeletedOnesSlot",
                    Metafile(400, 100).font(20).remove(0).font(30).text(10, 50, "Tekst").bytes(),
                    kText},
        UnsoundCase{"ShapesWhileTheFontsSlotHoldsAPen",
                    Metafile(400, 100)
                        .font(20)
                        .remove(0)
                        .pen(kSolid, 1, Qt::black)
                        .rectangle(10, 10, 90, 90)
                        .bytes(),
                    QStringList()},
        // The saved context keeps the first font, whose slot a pen takes before it is restored.
        UnsoundCase{"TextInARestoredFontWhoseSlotAPenTook",
                    Metafile(400, 100)
                        .font(20)
                        .save()
                        .font(30)
                        .remove(0)
                        .pen(kSolid, 1, Qt::black)
                        .text(10, 50, "Tekst")
                        .restore()
                        .text(10, 90, "Tekst")
                        .bytes(),
                    std::nullopt},
        UnsoundCase{"SelectingADeletedPen",
                    Metafile(100, 100)
                        .pen(kSolid, 1, Qt::black)
                        .remove(0)
                        .select(0)
                        .rectangle(10, 10, 90, 90)
                        .bytes(),
                    std::nullopt},
        UnsoundCase{"DeletingAPenTwice",
                    Metafile(100, 100).pen(kSolid, 1, Qt::black).remove(0).remove(0).bytes(),
                    std::nullopt},
        UnsoundCase{"SelectingPastTheObjects",
                    Metafile(100, 100).pen(kSolid, 1, Qt::black).select(7).bytes(), std::nullopt},
        UnsoundCase{"RestoringWhatWasNotSaved",
                    Metafile(100, 100).pen(kSolid, 1, Qt::black).restore().bytes(), std::nullopt},
        UnsoundCase{"LargestRecordBeyondTheFile",
                    Metafile(100, 100)
                        .pen(kSolid, 1, Qt::black)
                        .rectangle(10, 10, 90, 90)
                        .statedMaxRecord(0x7FFFFFFF)
                        .bytes(),
                    std::nullopt},
        UnsoundCase{"FarMoreObjectsStatedThanMade",
                    Metafile(100, 100)
                        .pen(kSolid, 1, Qt::black)
                        .rectangle(10, 10, 90, 90)
                        .statedObjects(65535)
                        .bytes(),
                    QStringList()},
        UnsoundCase{"BoundsNarrowerThanAPixel",
                    Metafile(100, 100).font(20).text(10, 50, "Tekst").bounds(1, 100, 120).bytes(),
                    std::nullopt},
        UnsoundCase{"NoUnitsPerInch",
                    Metafile(100, 100).pen(kSolid, 1, Qt::black).bounds(100, 100, 0).bytes(),
                    std::nullopt},
        UnsoundCase{
            "PolygonsCountingMorePointsThanTheyHold",
            Metafile(100, 100).record(kPolyPolygon, {2, 30000, 2, 0, 0, 10, 10, 20, 0}).bytes(),
            std::nullopt}),
    [](const testing::TestParamInfo<UnsoundCase>& info) { return std::string(info.param.name); });

// Files found by fuzzing the loader, each of which crashed it or made libwmf ask for gigabytes.
class WmfFuzzFinding : public testing::TestWithParam<const char*> {};

TEST_P(WmfFuzzFinding, IsRefusedWithTheLoadersError) {
    // The file name comes from the test parameter, under the test data directory compiled in as
    // TV_TEST_DATA.
    const QString path = QStringLiteral(TV_TEST_DATA "/wmf-findings/") + QLatin1String(GetParam());
    // A missing file would raise the open error instead, so this keeps that case from passing as a
    // refusal.
    ASSERT_TRUE(QFile::exists(path));
    try {
        // Rendering sits inside the try, so a refusal raised while painting is accepted as well as
        // one raised at load time.
        const WmfPicture picture = WmfPicture::fromFile(path);
        render(picture, QSize(64, 64));
        FAIL() << "loaded";
    } catch (const DesignError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("nie jest poprawnym rysunkiem WMF")))
            << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, WmfFuzzFinding,
    testing::Values(
        // A font is created, deleted and its slot taken by a pen while it is still current: the
        // text after it read the pen's bytes as the font's face name.
        "deleted-font-slot-reused.wmf", "deleted-font-slot-reused-2.wmf",
        // Bounds one unit wide at 120 units per inch: painted into a square, the text's glyphs
        // came out a thousand pixels wide and one high, which the font engine failed to render.
        "tiny-frame-huge-text.wmf",
        // 46 bytes stating a largest record of 2^31 words, for which libwmf allocated 4 GB.
        "huge-max-record.wmf"),
    [](const testing::TestParamInfo<const char*>& info) {
        // Builds the test name from the characters before the first dot, keeping only letters and
        // digits: "deleted-font-slot-reused-2.wmf" becomes "deletedfontslotreused2".
        std::string name;
        for (const char* p = info.param; *p && *p != '.'; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

// Every pixel that is not white.
QRect marks(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(WmfPicture, TextSqueezedFarOutOfShapeIsDrawnOnItsBaseline) {
    // A strip two units wide and 2000 high drawn into a square: a "W" centred on it comes out
    // 1280 pixels to the em across and about one high, which the font engine cannot render.
    const WmfPicture picture = WmfPicture::fromData(
        Metafile(2, 2000).font(40).textAlign(kCenter | kBaseline).text(1, 1000, "W").bytes(),
        "pasek.wmf");
    const QRect box = marks(render(picture, QSize(64, 64)));
    EXPECT_EQ(box.left(), 0);
    EXPECT_EQ(box.width(), 64);
    EXPECT_GE(box.top(), 30);
    EXPECT_LE(box.bottom(), 32);
}

QString writeTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& data) {
    // The open result is not checked; a failed write shows up as the view refusing the file.
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return path;
}

TEST(WmfView, StretchesThePictureToItsSizeOrShowsItsNaturalSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A red field filling the whole 200 x 100 picture.
    const QString path = writeTemp(dir, QStringLiteral("pole.wmf"),
                                   Metafile(200, 100)
                                       .pen(kNull, 1, Qt::black)
                                       .brush(kBrushSolid, Qt::red)
                                       .rectangle(0, 0, 201, 101)
                                       .bytes());
    // The view loads its picture from the path. `sizeHint` reports the natural size: 200 x 100
    // units at 96 units per inch is 200 x 100 pixels.
    tv::WmfView view;
    view.loadFile(path);
    EXPECT_EQ(view.sizeHint(), QSize(200, 100));
    // A size of a different aspect from the picture, so stretching is checked on both axes
    // independently.
    view.resize(330, 140);

    // Stretching is on by default here: the picture is scaled to the widget, so both far corners
    // are red.
    QImage stretched = view.grab().toImage();
    EXPECT_EQ(stretched.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(stretched.pixel(327, 137), qRgb(255, 0, 0));

    // Without stretching the picture keeps its natural 200 x 100 size at the top left. Points
    // right of x = 200 and below y = 100 stay white.
    view.setStretch(false);
    QImage natural = view.grab().toImage();
    EXPECT_EQ(natural.pixel(195, 95), qRgb(255, 0, 0));
    EXPECT_EQ(natural.pixel(260, 60), qRgb(255, 255, 255));
    EXPECT_EQ(natural.pixel(100, 120), qRgb(255, 255, 255));
}

TEST(WmfView, KeepsItsPictureWhenANewOneCannotBeRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = writeTemp(dir, QStringLiteral("dobry.wmf"), kGoodMetafile);
    // A file whose bytes are plain text, so `loadFile` must throw.
    const QString bad = writeTemp(dir, QStringLiteral("zly.wmf"), "nie rysunek");
    tv::WmfView view;
    view.loadFile(good);
    // The failed load must throw, and must leave both the file name and the picture of the earlier
    // good load in place.
    EXPECT_THROW(view.loadFile(bad), DesignError);
    EXPECT_EQ(view.fileName(), good);
    EXPECT_FALSE(view.picture().isNull());
}

// The schematic drawings of the plant models shipped with the program.
struct DrawingCase {
    // The file's base name, without the extension.
    const char* file;
    // A text that must appear as one whole text record.
    const char* title;
    // Whether the two labels checked with this flag must be present.
    bool denitrification;
    // Whether the label checked with this flag must be present.
    bool sludgeTank;
};

void PrintTo(const DrawingCase& c, std::ostream* os) {
    *os << c.file;
}

class ModelDrawing : public testing::TestWithParam<DrawingCase> {};

TEST_P(ModelDrawing, ShowsThePlantAsDrawn) {
    const DrawingCase& c = GetParam();
    // Resource files live under TV_RESOURCE_DIR; the extension is added here.
    const QString path = QStringLiteral(TV_RESOURCE_DIR "/7 Dokumenty/Rysunki/WMF/") +
                         QLatin1String(c.file) + QStringLiteral(".wmf");
    const WmfPicture picture = WmfPicture::fromFile(path);
    // The natural size must keep the 1000 : 600 aspect that the checks below assume.
    EXPECT_NEAR(picture.size().width() / picture.size().height(), 1000.0 / 600.0, 0.01);

    // Drawn one unit to a pixel: the frame, the inlet pipe in the colour of sewage along the
    // top left, and nothing outside the frame or below the inlet pipe.
    const QImage image = render(picture, QSize(1000, 600));
    EXPECT_TRUE(dark(image, 5, 300));
    // The point (988, 545) lies on the title block's edge.
    EXPECT_TRUE(dark(image, 988, 545)); // the title block's edge
    // Low red and high blue mark the inlet colour while allowing for anti-aliasing and slight
    // shade differences.
    const QColor inlet = image.pixelColor(24, 44);
    EXPECT_LT(inlet.red(), 60);
    EXPECT_GT(inlet.blue(), 120);
    EXPECT_TRUE(blank(image, 2, 300));
    EXPECT_TRUE(blank(image, 20, 100));

    // Labels are checked as substrings of all texts joined, so a label may be part of a longer
    // text record. The title must instead be a record on its own.
    const QStringList texts = picture.texts();
    for (const char* expected :
         {"Dopływ ścieków surowych", "Odpływ ścieków oczyszczonych", "Osadnik", "wtórny",
          "napowietrzania", "Dmuchawa", "Pompa mamutowa", "Recyrkulacja osadu"})
        EXPECT_TRUE(texts.join('\n').contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(texts.contains(QString::fromUtf8(c.title))) << c.title;
    // Each optional label's presence must equal its flag, so a label appearing where it should not
    // also fails.
    EXPECT_EQ(texts.contains(QStringLiteral("denitryfikacji")), c.denitrification);
    EXPECT_EQ(texts.contains(QString::fromUtf8("Recyrkulacja wewnętrzna")), c.denitrification);
    EXPECT_EQ(texts.contains(QStringLiteral("osadu ZO")), c.sludgeTank);
}

INSTANTIATE_TEST_SUITE_P(
    Models, ModelDrawing,
    testing::Values(DrawingCase{"KLAROVITKV-1", "KLAROVIT KV-1", false, false},
                    DrawingCase{"KLAROVITKV-2", "KLAROVIT KV-2", false, false},
                    DrawingCase{"KLAROVITKV-3", "KLAROVIT KV-3", false, false},
                    DrawingCase{"KLAROVITKV-4", "KLAROVIT KV-4", false, false},
                    DrawingCase{"KLAROVITKV-50", "KLAROVIT KV-50", false, false},
                    DrawingCase{"KLAROVITKV-50DN", "KLAROVIT KV-50 DN", true, true},
                    DrawingCase{"KLAROVITKV-80", "KLAROVIT KV-80", false, false},
                    DrawingCase{"KLAROVITKV-80DN", "KLAROVIT KV-80 DN", true, true},
                    DrawingCase{"KLAROVITKV-100", "KLAROVIT KV-100", false, true},
                    DrawingCase{"KLAROVITKV-110DN", "KLAROVIT KV-110 DN", true, true},
                    DrawingCase{"KLAROVITKV-160DN", "KLAROVIT KV-160 DN", true, true},
                    DrawingCase{"KLAROVITKV-150", "KLAROVIT KV-150", false, true},
                    DrawingCase{"KLAROVITKV-200DN", "KLAROVIT KV-200 DN", true, true}),
    [](const testing::TestParamInfo<DrawingCase>& info) {
        // Test names drop the hyphens, which gtest does not allow in names.
        return QString::fromLatin1(info.param.file).remove('-').toStdString();
    });

} // namespace
