#include "render/wmf_picture.h"

#include "core/errors.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QStringDecoder>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

// libwmflite's C interface. Its headers come last: they define U8, U16, U32, S16, S32 and
// Windows names such as OPAQUE and TRANSPARENT as macros, which must not reach Qt's headers.
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>

namespace tv {

namespace {

// Glyphs are laid out at this pixel size and scaled to the size asked for, so that small and
// fractional font heights keep their proportions.
constexpr int kReferencePixels = 256;

// Glyphs drawn by the font engine are at most this many device pixels to the em and stretched no
// more than this; larger or more stretched ones are filled as outlines, and glyphs under the
// smallest size are not drawn.
constexpr double kMaxEngineGlyphPixels = 2048;
constexpr double kMaxEngineGlyphStretch = 8;
constexpr double kMinGlyphPixels = 0.05;

// The widest pen drawn, in device pixels.
constexpr double kMaxPenPixels = 100000;

// The bits of a text alignment that place the text along and across its baseline.
constexpr U16 kHorizontalAlign = TA_LEFT | TA_RIGHT | TA_CENTER;
constexpr U16 kVerticalAlign = TA_TOP | TA_BOTTOM | TA_BASELINE;

struct PenData {
    Qt::PenStyle style = Qt::NoPen;
    QColor color;
    double widthX = 0; // in drawing units along x and along y
    double widthY = 0;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
};

struct BrushData {
    Qt::BrushStyle style = Qt::NoBrush;
    QColor color;
    bool opaqueBackground = false; // hatches are laid on the background colour
    QColor background;
};

struct Shape {
    QPainterPath path;
    PenData pen;
    BrushData brush;
};

struct Text {
    QString text;
    QFont font; // at kReferencePixels
    QPointF anchor;
    double height = 0;  // em height in drawing units along y
    double stretch = 1; // drawing units along x per unit along y, for undistorted glyphs
    double angle = 0;   // degrees, counter-clockwise
    U16 align = 0;
    QColor color;
    bool opaque = false;
    QColor background;
};

using Item = std::variant<Shape, Text>;

// A font as libwmf handed it to the font mapper: the record's fields, kept to recognise the font
// later, and the Qt font made from them while its face name was fresh.
struct MappedFont {
    wmfFont fields;
    QFont font; // at kReferencePixels
};

// What the device callbacks collect while libwmf plays the metafile.
struct Recorder {
    std::vector<Item> items;
    QStringList texts;
    bool haveMapping = false;
    double originX = 0, originY = 0, unitX = 1, unitY = 1; // window origin and drawing units
    // The fonts created by the metafile, by their place in libwmf's object table. The device
    // context points into that table, and a slot may be overwritten by another object while a
    // font there is still current: such a font is never read again.
    std::unordered_map<const wmfFont*, MappedFont> fonts;
    bool damaged = false; // a callback met an object overwritten in place
};

// Where a text's glyphs go, in the units of its font at kReferencePixels with the origin on the
// reference point: the start of the baseline and the character cell.
struct TextLayout {
    QPointF baseline;
    QRectF cell;
};

TextLayout layout(const Text& text) {
    const QFontMetricsF metrics(text.font);
    const double width = metrics.horizontalAdvance(text.text);
    double dx = 0;
    if ((text.align & kHorizontalAlign) == TA_CENTER)
        dx = -width / 2;
    else if ((text.align & kHorizontalAlign) == TA_RIGHT)
        dx = -width;
    double dy = metrics.ascent(); // top
    if ((text.align & kVerticalAlign) == TA_BASELINE)
        dy = 0;
    else if ((text.align & kVerticalAlign) == TA_BOTTOM)
        dy = -metrics.descent();
    return {QPointF(dx, dy), QRectF(dx, dy - metrics.ascent(), width, metrics.height())};
}

// From the text's font units to a drawing scaled by sx and sy from the recorded units, with the
// reference point at `origin`. The glyphs are widened by the ratio of the units along the axes,
// so that they keep their shape however the window is mapped.
QTransform glyphTransform(const Text& text, QPointF origin, double sx, double sy) {
    const double scale = text.height / kReferencePixels;
    QTransform t;
    t.translate(origin.x(), origin.y());
    t.scale(sx * text.stretch * scale, sy * scale);
    t.rotate(-text.angle);
    return t;
}

// The bounds of everything recorded, with the pens' widths.
QRectF extent(const std::vector<Item>& items) {
    QRectF bounds;
    for (const Item& item : items) {
        if (const Shape* shape = std::get_if<Shape>(&item)) {
            const double w = shape->pen.style == Qt::NoPen ? 0 : shape->pen.widthX / 2;
            const double h = shape->pen.style == Qt::NoPen ? 0 : shape->pen.widthY / 2;
            bounds |= shape->path.boundingRect().adjusted(-w, -h, w, h);
        } else {
            const Text& text = std::get<Text>(item);
            if (!text.text.isEmpty() && text.height > 0)
                bounds |= glyphTransform(text, text.anchor, 1, 1).mapRect(layout(text).cell);
        }
    }
    return bounds;
}

Recorder& recorder(wmfAPI* api) {
    return *static_cast<Recorder*>(api->device_data);
}

QColor color(const wmfRGB& c) {
    return QColor(c.r, c.g, c.b);
}

QPointF point(const wmfD_Coord& c) {
    return QPointF(c.x, c.y);
}

// Code page of a Windows character set; the default set is this program's own, Central European.
const char* codecName(U8 charset) {
    switch (charset) {
    case 0:   // ANSI
    case 2:   // symbol
    case 77:  // Macintosh
    case 255: // OEM
        return "windows-1252";
    case 161:
        return "windows-1253";
    case 162:
        return "windows-1254";
    case 177:
        return "windows-1255";
    case 178:
        return "windows-1256";
    case 186:
        return "windows-1257";
    case 204:
        return "windows-1251";
    case 222:
        return "windows-874";
    default: // 238 Eastern European, 1 default
        return "windows-1250";
    }
}

QString decode(const char* bytes, U8 charset) {
    if (!bytes)
        return QString();
    QStringDecoder decoder(codecName(charset));
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(QByteArrayView(bytes, qsizetype(std::strlen(bytes))));
}

// Qt families to try for a Windows face name, the metric-compatible free fonts first.
QStringList families(QString face) {
    face = face.trimmed();
    if (face.endsWith(QLatin1String(" CE"), Qt::CaseInsensitive))
        face.chop(3); // "Arial CE" and the like: the same face with Central European glyphs
    const QString key = face.toLower();
    static const QStringList sans = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                     QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                                     QStringLiteral("DejaVu Sans")};
    static const QStringList serif = {
        QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
        QStringLiteral("Nimbus Roman"), QStringLiteral("Times"), QStringLiteral("DejaVu Serif")};
    static const QStringList mono = {QStringLiteral("Courier New"),
                                     QStringLiteral("Liberation Mono"),
                                     QStringLiteral("Nimbus Mono PS"), QStringLiteral("Courier"),
                                     QStringLiteral("DejaVu Sans Mono")};
    static const QStringList narrow = {QStringLiteral("Arial Narrow"),
                                       QStringLiteral("Liberation Sans Narrow"),
                                       QStringLiteral("Nimbus Sans Narrow")};
    QStringList result{face};
    if (key == QLatin1String("arial") || key == QLatin1String("helvetica") ||
        key == QLatin1String("ms sans serif") || key == QLatin1String("microsoft sans serif") ||
        key == QLatin1String("tahoma") || key == QLatin1String("verdana") ||
        key == QLatin1String("segoe ui") || key == QLatin1String("system"))
        result += sans;
    else if (key == QLatin1String("times new roman") || key == QLatin1String("times") ||
             key == QLatin1String("ms serif") || key == QLatin1String("georgia"))
        result += serif;
    else if (key == QLatin1String("courier new") || key == QLatin1String("courier") ||
             key == QLatin1String("lucida console") || key == QLatin1String("consolas"))
        result += mono;
    else if (key == QLatin1String("arial narrow"))
        result += narrow;
    result.removeDuplicates();
    return result;
}

QFont::StyleHint styleHint(U8 pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
    case 0x10:
        return QFont::Serif;
    case 0x20:
        return QFont::SansSerif;
    case 0x30:
        return QFont::TypeWriter;
    case 0x40:
        return QFont::Cursive;
    case 0x50:
        return QFont::Decorative;
    default:
        return QFont::AnyStyle;
    }
}

QFont qtFont(const wmfFont& f) {
    QFont font;
    font.setFamilies(families(decode(f.lfFaceName, f.lfCharSet)));
    font.setStyleHint(styleHint(f.lfPitchAndFamily));
    font.setPixelSize(kReferencePixels);
    font.setWeight(QFont::Weight(std::clamp(f.lfWeight ? int(f.lfWeight) : 400, 1, 1000)));
    font.setItalic(f.lfItalic != 0);
    font.setUnderline(f.lfUnderline != 0);
    font.setStrikeOut(f.lfStrikeOut != 0);
    return font;
}

PenData penData(const wmfDC& dc) {
    PenData out;
    const wmfPen* pen = dc.pen;
    if (!pen)
        return out;
    switch (pen->lopnStyle & PS_STYLE_MASK) {
    case PS_NULL:
        return out;
    case PS_DASH:
        out.style = Qt::DashLine;
        break;
    case PS_DOT:
        out.style = Qt::DotLine;
        break;
    case PS_DASHDOT:
        out.style = Qt::DashDotLine;
        break;
    case PS_DASHDOTDOT:
        out.style = Qt::DashDotDotLine;
        break;
    default: // solid, inside frame and the rest
        out.style = Qt::SolidLine;
        break;
    }
    out.color = color(pen->lopnColor);
    out.widthX = std::abs(pen->width);
    out.widthY = std::abs(pen->height);
    switch (pen->lopnStyle & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
        out.cap = Qt::SquareCap;
        break;
    case PS_ENDCAP_FLAT:
        out.cap = Qt::FlatCap;
        break;
    default:
        out.cap = Qt::RoundCap;
        break;
    }
    switch (pen->lopnStyle & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
        out.join = Qt::BevelJoin;
        break;
    case PS_JOIN_MITER:
        out.join = Qt::MiterJoin;
        break;
    default:
        out.join = Qt::RoundJoin;
        break;
    }
    return out;
}

BrushData brushData(const wmfDC& dc) {
    BrushData out;
    const wmfBrush* brush = dc.brush;
    if (!brush || brush->lbStyle == BS_NULL)
        return out;
    out.color = color(brush->lbColor);
    if (brush->lbStyle == BS_SOLID) {
        out.style = Qt::SolidPattern;
    } else if (brush->lbStyle == BS_HATCHED) {
        switch (brush->lbHatch) {
        case HS_HORIZONTAL:
            out.style = Qt::HorPattern;
            break;
        case HS_VERTICAL:
            out.style = Qt::VerPattern;
            break;
        case HS_FDIAGONAL:
            out.style = Qt::FDiagPattern;
            break;
        case HS_BDIAGONAL:
            out.style = Qt::BDiagPattern;
            break;
        case HS_CROSS:
            out.style = Qt::CrossPattern;
            break;
        case HS_DIAGCROSS:
        default:
            out.style = Qt::DiagCrossPattern;
            break;
        }
        out.opaqueBackground = dc.bgmode == OPAQUE;
        out.background = color(dc.bgcolor);
    } else {
        // Bitmap patterns are not read; a mid-tone of the brush colour stands in for them.
        out.style = Qt::Dense4Pattern;
    }
    return out;
}

void remember(Recorder& rec, const wmfDC& dc) {
    if (rec.haveMapping)
        return;
    rec.haveMapping = true;
    rec.originX = dc.Window.Ox;
    rec.originY = dc.Window.Oy;
    rec.unitX = dc.pixel_width;
    rec.unitY = dc.pixel_height;
}

void addShape(wmfAPI* api, const wmfDC& dc, QPainterPath path, bool fill) {
    Recorder& rec = recorder(api);
    remember(rec, dc);
    Shape shape;
    path.setFillRule(dc.polyfillmode == ALTERNATE ? Qt::OddEvenFill : Qt::WindingFill);
    shape.path = std::move(path);
    shape.pen = penData(dc);
    if (fill)
        shape.brush = brushData(dc);
    if (shape.pen.style != Qt::NoPen || shape.brush.style != Qt::NoBrush)
        rec.items.emplace_back(std::move(shape));
}

void addFill(wmfAPI* api, const wmfDC& dc, const QPainterPath& path, const QColor& c) {
    Recorder& rec = recorder(api);
    remember(rec, dc);
    Shape shape;
    shape.path = path;
    shape.brush.style = Qt::SolidPattern;
    shape.brush.color = c;
    rec.items.emplace_back(std::move(shape));
}

QPainterPath polyPath(const wmfD_Coord* pt, int count, bool close) {
    QPainterPath path;
    if (count <= 0 || !pt)
        return path;
    path.moveTo(point(pt[0]));
    for (int i = 1; i < count; ++i)
        path.lineTo(point(pt[i]));
    if (close)
        path.closeSubpath();
    return path;
}

enum class ArcKind { Open, Pie, Chord };

// libwmf gives the arc's end points relative to the centre of its ellipse, and hands the
// record's start point over as `end` and its end point as `start`. The arc runs
// counter-clockwise from the record's start point to its end point.
QPainterPath arcPath(const wmfDrawArc_t& arc, ArcKind kind) {
    QPainterPath path;
    const QRectF box = QRectF(point(arc.TL), point(arc.BR)).normalized();
    const double rx = box.width() / 2, ry = box.height() / 2;
    if (rx <= 0 || ry <= 0)
        return path;
    auto angle = [&](const wmfD_Coord& p) {
        return qRadiansToDegrees(std::atan2(-double(p.y) / ry, double(p.x) / rx));
    };
    const double from = angle(arc.end);
    double sweep = angle(arc.start) - from;
    while (sweep <= 0)
        sweep += 360;
    if (kind == ArcKind::Pie) {
        path.moveTo(box.center());
        path.arcTo(box, from, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, from);
        path.arcTo(box, from, sweep);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    return path;
}

// The device layer handed to libwmflite: every drawing call is recorded.

void onBegin(wmfAPI* api) {
    Recorder& rec = recorder(api);
    rec.items.clear();
    rec.texts.clear();
    rec.haveMapping = false;
}

void onPixel(wmfAPI* api, wmfDrawPixel_t* p) {
    QPainterPath path;
    path.addRect(QRectF(p->pt.x, p->pt.y, p->pixel_width, p->pixel_height));
    addFill(api, *p->dc, path, color(p->color));
}

void onArc(wmfAPI* api, wmfDrawArc_t* arc) {
    addShape(api, *arc->dc, arcPath(*arc, ArcKind::Open), false);
}

void onPie(wmfAPI* api, wmfDrawArc_t* arc) {
    addShape(api, *arc->dc, arcPath(*arc, ArcKind::Pie), true);
}

void onChord(wmfAPI* api, wmfDrawArc_t* arc) {
    addShape(api, *arc->dc, arcPath(*arc, ArcKind::Chord), true);
}

void onEllipse(wmfAPI* api, wmfDrawArc_t* arc) {
    QPainterPath path;
    path.addEllipse(QRectF(point(arc->TL), point(arc->BR)).normalized());
    addShape(api, *arc->dc, path, true);
}

void onLine(wmfAPI* api, wmfDrawLine_t* line) {
    QPainterPath path(point(line->from));
    path.lineTo(point(line->to));
    addShape(api, *line->dc, path, false);
}

void onPolyline(wmfAPI* api, wmfPolyLine_t* poly) {
    addShape(api, *poly->dc, polyPath(poly->pt, poly->count, false), false);
}

void onPolygon(wmfAPI* api, wmfPolyLine_t* poly) {
    addShape(api, *poly->dc, polyPath(poly->pt, poly->count, true), true);
}

void onPolyPolygon(wmfAPI* api, wmfPolyPoly_t* poly) {
    QPainterPath path;
    for (int i = 0; i < poly->npoly; ++i)
        path.addPath(polyPath(poly->pt[i], poly->count[i], true));
    addShape(api, *poly->dc, path, true);
}

void onRectangle(wmfAPI* api, wmfDrawRectangle_t* r) {
    const QRectF box = QRectF(point(r->TL), point(r->BR)).normalized();
    QPainterPath path;
    if (r->width > 0 && r->height > 0)
        path.addRoundedRect(box, r->width / 2, r->height / 2);
    else
        path.addRect(box);
    addShape(api, *r->dc, path, true);
}

void onRop(wmfAPI* api, wmfROP_Draw_t* rop) {
    QPainterPath path;
    path.addRect(QRectF(point(rop->TL), point(rop->BR)).normalized());
    if (rop->ROP == BLACKNESS) {
        addFill(api, *rop->dc, path, Qt::black);
    } else if (rop->ROP == WHITENESS) {
        addFill(api, *rop->dc, path, Qt::white);
    } else if (rop->ROP == PATCOPY) {
        Recorder& rec = recorder(api);
        remember(rec, *rop->dc);
        Shape shape;
        shape.path = path;
        shape.brush = brushData(*rop->dc);
        if (shape.brush.style != Qt::NoBrush)
            rec.items.emplace_back(std::move(shape));
    }
}

void onRegionPaint(wmfAPI* api, wmfPolyRectangle_t* rects) {
    QPainterPath path;
    for (unsigned int i = 0; i < rects->count; ++i)
        path.addRect(QRectF(point(rects->TL[i]), point(rects->BR[i])).normalized());
    Recorder& rec = recorder(api);
    remember(rec, *rects->dc);
    Shape shape;
    shape.path = path;
    shape.brush = brushData(*rects->dc);
    if (shape.brush.style != Qt::NoBrush)
        rec.items.emplace_back(std::move(shape));
}

// Width of the text in em units of its font; libwmf places aligned text with it.
double emWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text) / kReferencePixels;
}

// libwmf hands every font it creates to the mapper, with its face name just read from the record.
const MappedFont& mapFont(Recorder& rec, const wmfFont* f) {
    MappedFont& mapped = rec.fonts[f];
    std::memcpy(&mapped.fields, f, sizeof(wmfFont));
    mapped.font = qtFont(*f);
    return mapped;
}

void onMapFont(wmfAPI* api, wmfFont* font) {
    if (font)
        mapFont(recorder(api), font);
}

// The font the device context points at, as it was mapped; none when its slot in the object
// table has been overwritten since. The library's own default font, current until the metafile
// creates one, is never handed to the mapper and is mapped when first met.
const MappedFont* currentFont(Recorder& rec, const wmfFont* f) {
    if (!f)
        return nullptr;
    const auto it = rec.fonts.find(f);
    if (it == rec.fonts.end())
        return &mapFont(rec, f);
    if (std::memcmp(&it->second.fields, f, sizeof(wmfFont)) != 0) {
        rec.damaged = true;
        return nullptr;
    }
    return &it->second;
}

float onStringWidth(wmfAPI* api, wmfFont* font, char* str) {
    const MappedFont* mapped = currentFont(recorder(api), font);
    if (!mapped || !str)
        return 0.0f;
    const double width = emWidth(mapped->font, decode(str, mapped->fields.lfCharSet));
    return std::isfinite(width) ? float(width) : 0.0f;
}

void onText(wmfAPI* api, wmfDrawText_t* t) {
    const wmfDC& dc = *t->dc;
    Recorder& rec = recorder(api);
    const MappedFont* mapped = currentFont(rec, dc.font);
    if (!mapped || !t->str)
        return;
    const wmfFont& f = mapped->fields;
    remember(rec, dc);

    Text text;
    text.text = decode(t->str, f.lfCharSet);
    rec.texts.append(text.text);
    // A height or a position that is not a number leaves the text out of the picture; it is
    // still one of the picture's texts.
    if (!std::isfinite(t->font_height) || !std::isfinite(t->font_ratio) ||
        !std::isfinite(t->pt.x) || !std::isfinite(t->pt.y))
        return;
    text.font = mapped->font;
    text.height = t->font_height;
    const double stretch = std::abs(dc.pixel_width / dc.pixel_height);
    text.stretch = std::isfinite(stretch) && stretch > 0 ? stretch : 1.0;
    text.angle = f.lfEscapement / 10.0;
    text.align = dc.textalign;
    text.color = color(dc.textcolor);
    text.opaque = dc.bgmode == OPAQUE;
    text.background = color(dc.bgcolor);

    // libwmf has already moved the point by its own reckoning of the alignment: down by the
    // font height unless the text sits on its baseline or bottom, and left by half the width
    // for both centred and right-aligned text. Undo that to get the record's reference point;
    // the alignment is done again with the real glyph metrics when drawing.
    const double theta = -qDegreesToRadians(text.angle);
    const double c = std::cos(theta), s = std::sin(theta);
    QPointF anchor = point(t->pt);
    if ((text.align & kVerticalAlign) == 0)
        anchor -= QPointF(-t->font_height * s, t->font_height * c);
    if (text.align & kHorizontalAlign) {
        const double width = emWidth(text.font, text.text) * t->font_height * t->font_ratio;
        anchor += QPointF(width / 2 * c, width / 2 * s);
    }
    text.anchor = anchor;
    rec.items.emplace_back(std::move(text));
}

void setUpDevice(wmfAPI* api) {
    auto* fr = static_cast<wmfFunctionReference*>(api->function_reference);
    fr->device_begin = onBegin;
    fr->draw_pixel = onPixel;
    fr->draw_pie = onPie;
    fr->draw_chord = onChord;
    fr->draw_arc = onArc;
    fr->draw_ellipse = onEllipse;
    fr->draw_line = onLine;
    fr->poly_line = onPolyline;
    fr->draw_polygon = onPolygon;
    fr->draw_polypolygon = onPolyPolygon;
    fr->draw_rectangle = onRectangle;
    fr->rop_draw = onRop;
    fr->draw_text = onText;
    fr->region_paint = onRegionPaint;

    auto* fonts = static_cast<wmfFontData*>(wmf_malloc(api, sizeof(wmfFontData)));
    if (!fonts)
        return; // the library has set its error state
    fonts->map = onMapFont;
    fonts->stringwidth = onStringWidth;
    fonts->user_data = nullptr;
    api->font_data = fonts;
}

// ---------------------------------------------------------------------------------------------
// What is checked before libwmf reads a file. The library trusts the header's record size, and
// its device context keeps pointing at a current object after the file deletes it; the next
// object created takes the freed slot and overwrites it in place. Files that would make it
// allocate beyond their size or read one kind of object as another are refused here.

// Placeable metafiles start with this key; a plain one with its 9-word header.
constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableBytes = 22, kHeaderBytes = 18;

// The record functions the checks look at.
constexpr quint16 kEndOfFile = 0x0000, kSaveDc = 0x001E, kRestoreDc = 0x0127,
                  kSelectObject = 0x012D, kDeleteObject = 0x01F0, kCreatePalette = 0x00F7,
                  kDibCreatePatternBrush = 0x0142, kCreatePen = 0x02FA, kCreateFont = 0x02FB,
                  kCreateBrush = 0x02FC, kCreateRegion = 0x06FF, kTextOut = 0x0521,
                  kExtTextOut = 0x0A32, kLineTo = 0x0213, kPolygon = 0x0324, kPolyline = 0x0325,
                  kPolyPolygon = 0x0538, kEllipse = 0x0418, kRectangle = 0x041B,
                  kRoundRect = 0x061C, kArc = 0x0817, kPie = 0x081A, kChord = 0x0830,
                  kPatBlt = 0x061D, kDibBitBlt = 0x0940, kDibStretchBlt = 0x0B41,
                  kInvertRegion = 0x012A, kPaintRegion = 0x012B;

// The largest natural size of a picture, in pixels at 96 dpi: about ten metres.
constexpr double kMaxNaturalPixels = 40000;

// libwmf keeps no more saved device contexts than this.
constexpr int kMaxSavedContexts = 1024;

quint16 word(const QByteArray& data, qsizetype at) {
    return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8);
}

quint32 dword(const QByteArray& data, qsizetype at) {
    return word(data, at) | quint32(word(data, at + 2)) << 16;
}

enum class ObjectKind : quint8 { None, Pen, Brush, Font, Palette, Region };

ObjectKind createdKind(quint16 function) {
    switch (function) {
    case kCreatePen:
        return ObjectKind::Pen;
    case kCreateBrush:
    case kDibCreatePatternBrush:
        return ObjectKind::Brush;
    case kCreateFont:
        return ObjectKind::Font;
    case kCreatePalette:
        return ObjectKind::Palette;
    case kCreateRegion:
        return ObjectKind::Region;
    default:
        return ObjectKind::None;
    }
}

// libwmf's object table and device context as the records change them. A created object takes
// the lowest free slot and becomes current at once; selecting makes an object current, deleting
// frees its slot. The current pen, brush and font of the device context and of every saved one
// are slots: a slot stays readable as its kind until an object of another kind is created in it.
class ObjectTable {
public:
    explicit ObjectTable(int size) : slots_(size_t(size)) {}

    bool create(ObjectKind kind) {
        const auto free = std::find_if(slots_.begin(), slots_.end(),
                                       [](const Slot& s) { return s.live == ObjectKind::None; });
        if (free == slots_.end())
            return false;
        free->live = free->written = kind;
        const int index = int(free - slots_.begin());
        used_ = std::max(used_, index + 1);
        if (int* slot = current(context_, kind))
            *slot = index;
        return true;
    }

    // Selecting or deleting must name an object that exists.
    bool select(int index) {
        if (!live(index))
            return false;
        if (int* slot = current(context_, slots_[size_t(index)].live))
            *slot = index;
        return true;
    }
    bool remove(int index) {
        if (!live(index))
            return false;
        slots_[size_t(index)].live = ObjectKind::None;
        return true;
    }

    bool save() {
        if (int(saved_.size()) >= kMaxSavedContexts)
            return false;
        saved_.push_back(context_);
        return true;
    }
    // libwmf restores the last saved context whatever the record asks for.
    bool restore() {
        if (saved_.empty())
            return false;
        context_ = saved_.back();
        saved_.pop_back();
        return true;
    }

    // Whether the current object of this kind still holds what libwmf will read as it.
    bool intact(ObjectKind kind) {
        const int* slot = current(context_, kind);
        return !slot || *slot < 0 || slots_[size_t(*slot)].written == kind;
    }

    // The slots the file's objects take: all that libwmf needs to allocate.
    int used() const { return used_; }

private:
    struct Slot {
        ObjectKind live = ObjectKind::None;    // the object in the slot, None once deleted
        ObjectKind written = ObjectKind::None; // the last object created in it
    };
    struct Context {
        int pen = -1, brush = -1, font = -1; // -1: the library's default object
    };

    static int* current(Context& context, ObjectKind kind) {
        switch (kind) {
        case ObjectKind::Pen:
            return &context.pen;
        case ObjectKind::Brush:
            return &context.brush;
        case ObjectKind::Font:
            return &context.font;
        default:
            return nullptr; // palettes and regions are not current in the context
        }
    }

    bool live(int index) const {
        return index >= 0 && index < int(slots_.size()) &&
               slots_[size_t(index)].live != ObjectKind::None;
    }

    std::vector<Slot> slots_;
    Context context_;
    std::vector<Context> saved_;
    int used_ = 0;
};

// The objects of the device context that a record draws with.
struct Uses {
    bool pen = false, brush = false, font = false;
};

Uses uses(quint16 function) {
    switch (function) {
    case kTextOut:
    case kExtTextOut:
        return {false, false, true};
    case kLineTo:
    case kPolyline:
    case kPolygon:
    case kPolyPolygon:
    case kEllipse:
    case kRectangle:
    case kRoundRect:
    case kArc:
    case kPie:
    case kChord:
        return {true, true, false};
    case kPatBlt:
    case kDibBitBlt:
    case kDibStretchBlt:
    case kInvertRegion:
    case kPaintRegion:
        return {false, true, false};
    default:
        return {};
    }
}

// A POLYPOLYGON record must hold the points its counts promise: libwmf allocates them first.
bool polyPolygonFits(const QByteArray& data, qsizetype params, quint32 words) {
    if (words < 1)
        return false;
    const quint32 polygons = word(data, params);
    if (1 + quint64(polygons) > words)
        return false;
    quint64 points = 0;
    for (quint32 i = 0; i < polygons; ++i)
        points += word(data, params + 2 * qsizetype(1 + i));
    return 1 + polygons + 2 * points <= words;
}

// Where the checked file's header keeps its object count, and the count libwmf needs.
struct CheckedMetafile {
    qsizetype objectCountAt = 0;
    quint16 objectsUsed = 0;
};

// Reads the headers and every record as libwmf will; nothing when the file is not a metafile
// libwmf can play soundly.
std::optional<CheckedMetafile> checkMetafile(const QByteArray& data) {
    qsizetype at = 0;
    if (data.size() >= kPlaceableBytes && dword(data, 0) == kPlaceableKey) {
        // The bounds in metafile units, and the units per inch: a picture under one pixel at
        // 96 dpi either way is not a drawing.
        const int left = qint16(word(data, 6)), top = qint16(word(data, 8));
        const int right = qint16(word(data, 10)), bottom = qint16(word(data, 12));
        const int inch = word(data, 14);
        if (inch == 0 || std::abs(right - left) * 96 < inch || std::abs(bottom - top) * 96 < inch)
            return std::nullopt;
        at = kPlaceableBytes;
    }
    if (data.size() < at + kHeaderBytes)
        return std::nullopt;
    const quint16 type = word(data, at), headerWords = word(data, at + 2),
                  version = word(data, at + 4);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return std::nullopt;
    CheckedMetafile checked;
    checked.objectCountAt = at + 10;
    const int objects = word(data, at + 10);
    // libwmf reads every record into a buffer of the header's largest record size.
    const quint32 maxRecord = dword(data, at + 12);
    at += kHeaderBytes;
    if (quint64(maxRecord) * 2 > quint64(data.size() - at))
        return std::nullopt;

    ObjectTable table(objects);
    for (;;) {
        if (data.size() - at < 6)
            return std::nullopt; // no end record
        const quint32 words = dword(data, at);
        const quint16 function = word(data, at + 4);
        if (words == 3 && function == kEndOfFile)
            break;
        if (words < 3 || words - 3 > maxRecord || quint64(words) * 2 > quint64(data.size() - at))
            return std::nullopt;
        const qsizetype params = at + 6;
        const quint32 paramWords = words - 3;
        at += qsizetype(words) * 2;

        bool sound = true;
        if (const ObjectKind kind = createdKind(function); kind != ObjectKind::None) {
            sound = table.create(kind);
        } else if (function == kSelectObject || function == kDeleteObject) {
            if (paramWords < 1)
                return std::nullopt;
            const int index = word(data, params);
            sound = function == kSelectObject ? table.select(index) : table.remove(index);
        } else if (function == kSaveDc) {
            sound = table.save();
        } else if (function == kRestoreDc) {
            sound = table.restore();
        } else if (function == kPolyPolygon) {
            sound = polyPolygonFits(data, params, paramWords);
        }
        const Uses used = uses(function);
        if (!sound || (used.pen && !table.intact(ObjectKind::Pen)) ||
            (used.brush && !table.intact(ObjectKind::Brush)) ||
            (used.font && !table.intact(ObjectKind::Font)))
            return std::nullopt;
    }
    checked.objectsUsed = quint16(table.used());
    return checked;
}

struct ApiCloser {
    void operator()(wmfAPI* api) const { wmf_lite_destroy(api); }
};

} // namespace

struct WmfPicture::Data {
    std::vector<Item> items;
    QStringList texts;
    QRectF frame; // the picture's extent in the recorded drawing units
    QSizeF size;
};

WmfPicture::WmfPicture() = default;
WmfPicture::~WmfPicture() = default;
WmfPicture::WmfPicture(WmfPicture&&) noexcept = default;
WmfPicture& WmfPicture::operator=(WmfPicture&&) noexcept = default;

WmfPicture WmfPicture::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DesignError(QStringLiteral("Nie można otworzyć pliku \"%1\".").arg(path));
    return fromData(file.readAll(), path);
}

WmfPicture WmfPicture::fromData(const QByteArray& data, const QString& name) {
    const auto invalid = [&] {
        return DesignError(
            QStringLiteral("Plik \"%1\" nie jest poprawnym rysunkiem WMF.").arg(name));
    };
    const std::optional<CheckedMetafile> checked = checkMetafile(data);
    if (!checked)
        throw invalid();

    // libwmf only reads the buffer, but takes it as non-const. It allocates the header's count
    // of object slots: no more than the file uses.
    QByteArray bytes = data;
    bytes[checked->objectCountAt] = char(checked->objectsUsed & 0xFF);
    bytes[checked->objectCountAt + 1] = char(checked->objectsUsed >> 8);
    Recorder rec;
    wmfAPI_Options options{};
    options.function = setUpDevice;
    wmfAPI* raw = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_lite_create(&raw, flags, &options) != wmf_E_None || !raw)
        throw invalid();
    std::unique_ptr<wmfAPI, ApiCloser> api(raw);
    api->device_data = &rec;

    wmfD_Rect bounds{};
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char*>(bytes.data()),
                     long(bytes.size())) != wmf_E_None ||
        wmf_scan(api.get(), 0, &bounds) != wmf_E_None ||
        wmf_play(api.get(), 0, &bounds) != wmf_E_None || rec.damaged)
        throw invalid();

    auto d = std::make_unique<Data>();
    d->items = std::move(rec.items);
    d->texts = std::move(rec.texts);

    // The frame: the placeable header's bounds taken through the window mapping, or else the
    // extent of what was drawn.
    const bool placeable = api->File && api->File->placeable;
    const wmfPlaceableMetaHeader& h = api->PlaceableMetaHeader;
    if (placeable && rec.haveMapping) {
        d->frame =
            QRectF(
                QPointF((h.Left - rec.originX) * rec.unitX, (h.Top - rec.originY) * rec.unitY),
                QPointF((h.Right - rec.originX) * rec.unitX, (h.Bottom - rec.originY) * rec.unitY))
                .normalized();
    }
    if (d->frame.width() <= 0 || d->frame.height() <= 0)
        d->frame = extent(d->items);
    if (d->frame.width() <= 0 || d->frame.height() <= 0)
        d->frame = QRectF(point(bounds.TL), point(bounds.BR)).normalized();

    // The natural size: the placeable header's bounds at 96 dpi. Without one, libwmf measures
    // the drawing units, which may differ between the axes; the extent in window units, one to
    // a pixel, keeps the picture's shape.
    if (placeable)
        d->size = QSizeF(std::abs(int(h.Right) - int(h.Left)) * 96.0 / h.Inch,
                         std::abs(int(h.Bottom) - int(h.Top)) * 96.0 / h.Inch);
    else if (rec.haveMapping && rec.unitX != 0 && rec.unitY != 0)
        d->size =
            QSizeF(d->frame.width() / std::abs(rec.unitX), d->frame.height() / std::abs(rec.unitY));
    if (d->size.width() < 1 || d->size.height() < 1)
        d->size = d->frame.size();
    d->size = d->size.expandedTo(QSizeF(1, 1));

    // A mapping that makes the frame or the size no number, or the picture wider than a
    // building, is not a drawing.
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!finite(d->frame.left()) || !finite(d->frame.top()) || !finite(d->frame.width()) ||
        !finite(d->frame.height()) || !(d->size.width() <= kMaxNaturalPixels) ||
        !(d->size.height() <= kMaxNaturalPixels))
        throw invalid();

    WmfPicture picture;
    picture.d_ = std::move(d);
    return picture;
}

bool WmfPicture::isNull() const {
    return !d_;
}

QSizeF WmfPicture::size() const {
    return d_ ? d_->size : QSizeF();
}

QStringList WmfPicture::texts() const {
    return d_ ? d_->texts : QStringList();
}

namespace {

QBrush qtBrush(const BrushData& data) {
    return data.style == Qt::NoBrush ? QBrush() : QBrush(data.color, data.style);
}

// A pen whose width is that of the metafile pen in the scaled drawing, never thinner than one
// device pixel.
QPen qtPen(const PenData& data, double sx, double sy, double deviceScale) {
    if (data.style == Qt::NoPen)
        return QPen(Qt::NoPen);
    double width = std::sqrt(data.widthX * sx * data.widthY * sy);
    if (!std::isfinite(width) || width * deviceScale < 1)
        width = 0;
    // A pen wider than any picture is shown only covers it.
    width = std::min(width, kMaxPenPixels / std::max(deviceScale, 1e-6));
    QPen pen(QBrush(data.color), width, data.style, data.cap, data.join);
    return pen;
}

void drawShape(QPainter& painter, const Shape& shape, const QTransform& toTarget, double sx,
               double sy, double deviceScale) {
    const QPainterPath path = toTarget.map(shape.path);
    if (shape.brush.style != Qt::NoBrush) {
        if (shape.brush.opaqueBackground)
            painter.fillPath(path, shape.brush.background);
        painter.fillPath(path, qtBrush(shape.brush));
    }
    const QPen pen = qtPen(shape.pen, sx, sy, deviceScale);
    if (pen.style() != Qt::NoPen)
        painter.strokePath(path, pen);
}

// How the glyphs of a text reach the device.
enum class GlyphRendering { None, FontEngine, Outline };

// The font engine renders glyphs at sizes and proportions of type; a glyph a few thousand pixels
// across, or one squeezed to a sliver (a drawing stretched to a target of another shape), is
// filled as an outline instead, and one that leaves no mark is not drawn.
GlyphRendering glyphRendering(const QTransform& toDevice) {
    const QPointF origin = toDevice.map(QPointF(0, 0));
    const double across = QLineF(origin, toDevice.map(QPointF(kReferencePixels, 0))).length();
    const double up = QLineF(origin, toDevice.map(QPointF(0, kReferencePixels))).length();
    if (!std::isfinite(across) || !std::isfinite(up) || std::min(across, up) < kMinGlyphPixels)
        return GlyphRendering::None;
    if (std::max(across, up) > kMaxEngineGlyphPixels ||
        std::max(across, up) > kMaxEngineGlyphStretch * std::min(across, up))
        return GlyphRendering::Outline;
    return GlyphRendering::FontEngine;
}

void drawText(QPainter& painter, const Text& text, const QTransform& toTarget, double sx,
              double sy) {
    if (text.text.isEmpty() || !(text.height > 0))
        return;
    const QTransform toGlyphs = glyphTransform(text, toTarget.map(text.anchor), sx, sy);
    const GlyphRendering rendering = glyphRendering(toGlyphs * painter.worldTransform());
    if (rendering == GlyphRendering::None)
        return;
    const TextLayout glyphs = layout(text);
    painter.save();
    painter.setTransform(toGlyphs, true);
    if (text.opaque)
        painter.fillRect(glyphs.cell, text.background);
    if (rendering == GlyphRendering::Outline) {
        QPainterPath outline;
        outline.addText(glyphs.baseline, text.font, text.text);
        painter.fillPath(outline, text.color);
    } else {
        painter.setFont(text.font);
        painter.setPen(text.color);
        painter.drawText(glyphs.baseline, text.text);
    }
    painter.restore();
}

} // namespace

void WmfPicture::paint(QPainter& painter, const QRectF& target) const {
    if (!d_ || target.isEmpty() || d_->frame.isEmpty())
        return;
    const QRectF& frame = d_->frame;
    const double sx = target.width() / frame.width(), sy = target.height() / frame.height();
    const QTransform toTarget = QTransform::fromTranslate(-frame.left(), -frame.top()) *
                                QTransform::fromScale(sx, sy) *
                                QTransform::fromTranslate(target.left(), target.top());
    const double deviceScale = std::sqrt(std::abs(painter.worldTransform().determinant()));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    for (const Item& item : d_->items) {
        if (const Shape* shape = std::get_if<Shape>(&item))
            drawShape(painter, *shape, toTarget, sx, sy, deviceScale);
        else
            drawText(painter, std::get<Text>(item), toTarget, sx, sy);
    }
    painter.restore();
}

} // namespace tv
