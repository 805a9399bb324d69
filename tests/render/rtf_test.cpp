// The RTF reader (text, code pages, formats, tables) and the read-only RTF view.
#include "calc/blower_sheets.h"
#include "calc/technology_page.h"
#include "core/errors.h"
#include "render/rtf_reader.h"
#include "ui/rtf_view.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

#include <vector>

namespace {

using tv::rtf::plainText;
using tv::rtf::readInto;

// A Polish document header: ANSI code page 1250 and a font table with a Central European font.
QByteArray polish(const char* body) {
    // Callers pass only the inside of a document: the header sets code page 1250 with \ansicpg,
    // and \deff0 makes font 0 (charset 238) the default. The final brace closes the \rtf1 group,
    // so a body with unbalanced braces changes the group structure of the whole document.
    return QByteArray("{\\rtf1\\ansi\\ansicpg1250\\deff0"
                      "{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}") +
           body + "}";
}

// One parameter of PlainText: the RTF bytes and the text plainText must return. The expected text
// is written as UTF-8 in the source and decoded with fromUtf8 only when compared.
struct TextCase {
    const char* name;
    QByteArray rtf;
    const char* expected; // UTF-8
};

// googletest finds PrintTo by argument-dependent lookup when it prints a failing parameter;
// printing only the name keeps the raw RTF bytes out of the failure message.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

// googletest needs generated test names to be unique within an instantiation and made only of
// letters, digits and underscores; every case name below is written that way.
std::string caseName(const ::testing::TestParamInfo<TextCase>& info) {
    return info.param.name;
}

class PlainText : public ::testing::TestWithParam<TextCase> {};

// Each case expects plainText to end every paragraph with "\n", including the last one: "a\\par b"
// gives "a\nb\n", not "a\nb".
TEST_P(PlainText, MatchesTheExpectedText) {
    EXPECT_EQ(plainText(GetParam().rtf), QString::fromUtf8(GetParam().expected));
}

// Byte escapes are decoded with the code page in force at that point. The cases set it from
// \ansicpg alone, from a font's \fcharset, from the font picked by \deff (which \plain returns
// to), and apply it to raw 8-bit bytes as well as to \'xx.
INSTANTIATE_TEST_SUITE_P(
    CodePages, PlainText,
    ::testing::Values(
        TextCase{"Cp1250SmallLetters",
                 polish("Za\\'bf\\'f3\\'b3\\'e6 g\\'ea\\'9cl\\'b9 ja\\'9f\\'f1\\par"),
                 "Zażółć gęślą jaźń\n"},
        TextCase{"Cp1250CapitalLetters",
                 polish("\\'a5\\'c6\\'ca\\'a3\\'d1\\'d3\\'8c\\'8f\\'af\\par"), "ĄĆĘŁŃÓŚŹŻ\n"},
        TextCase{"AnsiCodePageWithoutFontTable", "{\\rtf1\\ansi\\ansicpg1250 \\'b9\\'9c\\par}",
                 "ąś\n"},
        // The font's charset decides, not \ansicpg: the same byte in two fonts.
        TextCase{"FontCharsetOverridesAnsiCodePage",
                 "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset238 Arial;}"
                 "{\\f1\\fcharset0 Arial;}{\\f2\\fcharset204 Arial;}}"
                 "\\f0 \\'b9{\\f1 \\'b9}{\\f2 \\'e6}\\'b9\\par}",
                 "ą¹жą\n"},
        TextCase{"DefaultFontGivesCodePage",
                 "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset238 B;}}"
                 "\\'b3{\\plain \\'b3}\\par}",
                 "łł\n"},
        TextCase{"RawEightBitTextUsesCodePage", polish("\xb3\xf3\xbf\x6b\x6f\\par"), "łóżko\n"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Unicode, PlainText,
    ::testing::Values(
        TextCase{"FallbackOfOneCharacterSkipped", polish("\\u261a\\u347s!\\par"), "ąś!\n"},
        TextCase{"FallbackHexByteCountsAsOne", polish("\\u322\\'b3x\\par"), "łx\n"},
        TextCase{"FallbackLengthFromUc", polish("\\uc2\\u8364 EU\\u8364 EUR\\par"), "€€R\n"},
        TextCase{"UcZeroSkipsNothing", polish("\\uc0\\u379 Z\\par"), "ŻZ\n"},
        TextCase{"UcIsScopedToItsGroup", polish("{\\uc3 \\u281 eee}\\u281 ee\\par"), "ęęe\n"},
        TextCase{"GroupEndStopsTheSkip", polish("{\\uc3\\u260 A}B\\par"), "ĄB\n"},
        TextCase{"ControlWordCountsAsOne", polish("\\u8222\\ldblquote x\\par"), "„x\n"},
        TextCase{"NegativeValueIsUnsigned", polish("\\u-3913 ?\\par"), "\xEF\x82\xB7\n"},
        TextCase{"SurrogatePair", polish("\\u-10179 ?\\u-8704 ?\\par"), "\xF0\x9F\x98\x80\n"}),
    caseName);

// Only the first space after a control word is its delimiter: "\\b  x" keeps one space before x.
// Unknown words are dropped with any numeric parameter, negative ones included, and their
// delimiting space: "\\barbaz-12 b" leaves "b". Text after the last \par still gets a closing
// "\n".
INSTANTIATE_TEST_SUITE_P(
    Text, PlainText,
    ::testing::Values(
        TextCase{"ParagraphsLinesAndTabs", polish("a\\par b\\line c\\tab d\\par\\par e"),
                 "a\nb\nc\td\n\ne\n"},
        TextCase{"LineEndsInSourceAreNotText", polish("ab\r\ncd\nef\\par"), "abcdef\n"},
        TextCase{"BackslashBeforeLineEndIsParagraph", polish("a\\\nb\\par"), "a\nb\n"},
        TextCase{"OnlyOneDelimitingSpace", polish("\\b  x\\b0\\par"), " x\n"},
        TextCase{"EscapedSpecialCharacters", polish("\\{a\\}\\\\b\\par"), "{a}\\b\n"},
        TextCase{"NonBreakingAndOptionalHyphens", polish("a\\~b\\-c\\_d\\par"),
                 "a\xC2\xA0"
                 "b\xC2\xAD"
                 "c\xE2\x80\x91"
                 "d\n"},
        TextCase{"TypographicWords", polish("\\emdash\\endash\\bullet\\lquote\\rquote\\par"),
                 "—–•‘’\n"},
        TextCase{"UnknownControlWordsSkipped", polish("\\foo a \\barbaz-12 b \\qux7\\zzz c\\par"),
                 "a b c\n"},
        TextCase{"UnknownControlSymbolsSkipped", polish("a\\|b\\:c\\par"), "abc\n"},
        TextCase{"TextAfterLastParagraphMarkKept", polish("a\\par b"), "a\nb\n"},
        TextCase{"UnbalancedClosingBraceIgnored", "{\\rtf1 a}}b\\par}", "ab\n"}),
    caseName);

// Destinations that carry no document text are dropped whole, nested groups included. A field
// keeps only its \fldrslt, while an object's \result is dropped with the object. In
// PictureInBinary, \bin4 takes the four bytes "}{\x" as data, so the next "}" closes the picture
// group.
INSTANTIATE_TEST_SUITE_P(
    IgnoredContent, PlainText,
    ::testing::Values(
        TextCase{"FontAndColourTables",
                 "{\\rtf1{\\fonttbl{\\f0\\fnil{\\*\\panose 0200}Times;}{\\f1 Arial;}}"
                 "{\\colortbl;\\red255\\green0\\blue0;}x\\par}",
                 "x\n"},
        TextCase{"StylesheetAndInfo",
                 polish("{\\stylesheet{\\s0 Normal;}{\\s1\\b heading 1;}}"
                        "{\\info{\\title T}{\\author A}{\\*\\company C}}x\\par"),
                 "x\n"},
        TextCase{
            "StarredDestinations",
            polish("{\\*\\generator Gen 1.0;}{\\*\\unknown a{\\b b}c}x{\\*\\bkmkstart m}y\\par"),
            "xy\n"},
        TextCase{"PictureInHex", polish("a{\\pict\\wmetafile8\\picw10 0100090000}b\\par"), "ab\n"},
        // The binary data holds braces and backslashes that must not be read as RTF.
        TextCase{"PictureInBinary", polish("a{\\pict\\bin4 }{\\x}b\\par"), "ab\n"},
        TextCase{"ObjectHeaderFooter",
                 polish("{\\object{\\*\\objdata 01}{\\result r}}{\\header h}{\\footer f}x\\par"),
                 "x\n"},
        TextCase{"FieldShowsOnlyItsResult",
                 polish("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}} here\\par"),
                 "link here\n"}),
    caseName);

// ---------------------------------------------------------------------------------------------

QTextCharFormat formatOf(const QTextDocument& doc, const QString& word) {
    // Finds the first whole-word match from the start, so "eta" does not match inside "beta",
    // "theta" or "zeta". A miss is recorded as a failure, and the later checks then run against
    // the format of the null cursor.
    const QTextCursor found = doc.find(word, 0, QTextDocument::FindWholeWords);
    EXPECT_FALSE(found.isNull()) << word.toStdString();
    return found.charFormat();
}

// Formats set inside a group end with it. \b0 turns off bold but keeps italic and size, and \plain
// resets everything. \fs counts half points: \fs40 is 20 pt and \fs18 is 9 pt. \cf1 takes colour 1
// of the colour table, since entry 0 is the empty one before the first semicolon.
TEST(RtfFormats, CharacterFormatsApplyToTheirRuns) {
    QTextDocument doc;
    readInto(polish("{\\colortbl;\\red200\\green0\\blue0;}"
                    "alpha {\\b beta {\\i gamma} delta} {\\i epsilon} {\\fs40 zeta} "
                    "{\\ul eta\\ulnone  theta} \\b\\i\\fs18 iota\\b0  kappa\\plain  lambda "
                    "{\\cf1 mu} {\\strike nu} x{\\super 2}\\par"),
             doc);

    struct Expected {
        const char* word;
        bool bold, italic, underline;
        double points;
    };
    // Trace "kappa": "\b\i\fs18" sets bold, italic and 9 pt for "iota", then "\b0" removes only
    // bold, so kappa stays italic at 9 pt until "\plain" resets lambda to 12 pt.
    const Expected table[] = {
        {"alpha", false, false, false, 12},  {"beta", true, false, false, 12},
        {"gamma", true, true, false, 12},    {"delta", true, false, false, 12},
        {"epsilon", false, true, false, 12}, {"zeta", false, false, false, 20},
        {"eta", false, false, true, 12},     {"theta", false, false, false, 12},
        {"iota", true, true, false, 9},      {"kappa", false, true, false, 9},
        {"lambda", false, false, false, 12},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.word);
        const QTextCharFormat f = formatOf(doc, QString::fromLatin1(e.word));
        // Bold is checked as any weight at or above QFont::Bold rather than one exact weight.
        EXPECT_EQ(f.fontWeight() >= QFont::Bold, e.bold);
        EXPECT_EQ(f.fontItalic(), e.italic);
        EXPECT_EQ(f.fontUnderline(), e.underline);
        // Words with no \fs must report 12 pt, so the reader sets an explicit size instead of
        // leaving it unset.
        EXPECT_DOUBLE_EQ(f.fontPointSize(), e.points);
    }
    EXPECT_EQ(formatOf(doc, QStringLiteral("alpha")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(formatOf(doc, QStringLiteral("mu")).foreground().color(), QColor(200, 0, 0));
    // After \plain the run has no foreground property at all, which is stricter than being black.
    EXPECT_FALSE(formatOf(doc, QStringLiteral("lambda")).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_TRUE(formatOf(doc, QStringLiteral("nu")).fontStrikeOut());

    // The search has no whole-word flag and takes the first "2" in the text; the superscript is
    // the only digit there.
    QTextCursor two = doc.find(QStringLiteral("2"));
    EXPECT_EQ(two.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

// Paragraph properties carry over \par until \pard resets them. Indents are in twips (1440 per
// inch) and become pixels at 96 per inch: \li720 gives 720 × 96 / 1440 = 48 and \fi-360 gives -24.
TEST(RtfFormats, ParagraphsKeepTheirAlignmentUntilPard) {
    QTextDocument doc;
    readInto(polish("\\qc Title\\par Still centred\\par\\pard Left\\par\\qr Right\\par"
                    "\\pard\\qj Justified\\par\\pard\\li720\\fi-360 Indented"),
             doc);

    const std::vector<std::pair<QString, Qt::Alignment>> expected{
        {QStringLiteral("Title"), Qt::AlignHCenter},
        {QStringLiteral("Still centred"), Qt::AlignHCenter},
        {QStringLiteral("Left"), Qt::AlignLeft},
        {QStringLiteral("Right"), Qt::AlignRight},
        {QStringLiteral("Justified"), Qt::AlignJustify},
        {QStringLiteral("Indented"), Qt::AlignLeft},
    };
    // Six blocks: the last paragraph has no closing \par yet still forms a block, and no empty
    // block follows it.
    ASSERT_EQ(doc.blockCount(), static_cast<int>(expected.size()));
    QTextBlock block = doc.begin();
    for (const auto& [text, alignment] : expected) {
        EXPECT_EQ(block.text(), text);
        // The horizontal mask drops any vertical bits stored in the same alignment value.
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, alignment)
            << text.toStdString();
        block = block.next();
    }
    const QTextBlockFormat indented = doc.lastBlock().blockFormat();
    EXPECT_DOUBLE_EQ(indented.leftMargin(), 48);
    EXPECT_DOUBLE_EQ(indented.textIndent(), -24);
}

// ---------------------------------------------------------------------------------------------

QList<QTextTable*> tablesOf(QTextDocument& doc) {
    // Only direct children of the root frame are collected, so a table nested inside a cell is not
    // counted.
    QList<QTextTable*> tables;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.append(table);
    return tables;
}

// Selects from the cell's first to its last cursor position. A paragraph break inside the cell
// comes back as "\n" in the selected text.
QString cellText(QTextTable* table, int row, int column) {
    QTextCursor c = table->cellAt(row, column).firstCursorPosition();
    c.setPosition(table->cellAt(row, column).lastCursorPosition().position(),
                  QTextCursor::KeepAnchor);
    return c.selection().toPlainText();
}

// The first row declares its cells before the text; the second, as newer word processors write
// it, repeats the row definition after its cells.
const QByteArray kTableDocument = polish(
    "Before\\par"
    "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Nazwa\\cell\\pard\\intbl{\\b Warto\\'9c\\'e6}"
    "\\cell\\row"
    "\\pard\\intbl Dalej >\\cell\\pard\\intbl Oblicza\\par i przechodzi\\cell"
    "\\trowd\\cellx2000\\cellx4000\\row"
    "\\pard After\\par");

// Both ways of writing a row, with the row definition before the cells or repeated after them,
// must give one two-by-two table. A bold group inside a cell keeps its format there.
TEST(RtfTables, RowsBecomeOneTableWithFormattedCells) {
    QTextDocument doc;
    readInto(kTableDocument, doc);

    const QList<QTextTable*> tables = tablesOf(doc);
    ASSERT_EQ(tables.size(), 1);
    QTextTable* table = tables.front();
    ASSERT_EQ(table->rows(), 2);
    ASSERT_EQ(table->columns(), 2);
    EXPECT_EQ(cellText(table, 0, 0), QStringLiteral("Nazwa"));
    EXPECT_EQ(cellText(table, 0, 1), QStringLiteral("Wartość"));
    EXPECT_EQ(cellText(table, 1, 0), QStringLiteral("Dalej >"));
    EXPECT_EQ(cellText(table, 1, 1), QStringLiteral("Oblicza\ni przechodzi"));

    EXPECT_TRUE(formatOf(doc, QStringLiteral("Wartość")).fontWeight() >= QFont::Bold);
    EXPECT_FALSE(formatOf(doc, QStringLiteral("Nazwa")).fontWeight() >= QFont::Bold);

    // The text around the table stays outside it, in order.
    EXPECT_EQ(doc.begin().text(), QStringLiteral("Before"));
    EXPECT_EQ(doc.lastBlock().text(), QStringLiteral("After"));
    // find returns a cursor at the end of the match, which is then compared with the table's first
    // and last positions.
    EXPECT_GT(doc.find(QStringLiteral("After")).position(), table->lastPosition());
    EXPECT_LT(doc.find(QStringLiteral("Before")).position(), table->firstPosition());
}

// plainText joins the cells of a row with tabs and ends each row with "\n". Unlike readInto, it
// turns the paragraph break inside a cell into a space.
TEST(RtfTables, PlainTextSeparatesCellsWithTabs) {
    EXPECT_EQ(plainText(kTableDocument),
              QStringLiteral("Before\nNazwa\tWartość\nDalej >\tOblicza i przechodzi\nAfter\n"));
}

// Text between rows ends the first table. Each table takes its column count from its own \cellx
// list: one, then three.
TEST(RtfTables, TablesSeparatedByTextStayApart) {
    QTextDocument doc;
    readInto(polish("\\trowd\\cellx1000\\intbl a\\cell\\row\\pard between\\par"
                    "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl b\\cell c\\cell d\\cell\\row"),
             doc);
    const QList<QTextTable*> tables = tablesOf(doc);
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables[0]->columns(), 1);
    EXPECT_EQ(tables[1]->columns(), 3);
    EXPECT_EQ(cellText(tables[1], 0, 2), QStringLiteral("d"));
}

// A file cut off anywhere (inside \'xx, a control word, \bin data, a table row or an open group)
// still reads, keeping the text before the cut.
TEST(RtfDamaged, EveryTruncationReads) {
    const QByteArray full = polish("{\\b Za\\'bf\\'f3\\'b3\\'e6}\\u8364 E{\\pict\\bin2 {}}\\par"
                                   "\\trowd\\cellx100\\intbl x\\cell\\row\\pard koniec\\par");
    // The first "\\par" in the document ends the first paragraph; adding its four bytes gives the
    // cut length from which that paragraph must be complete.
    const qsizetype firstParagraphEnd = full.indexOf("\\par") + 4;
    for (qsizetype n = 0; n <= full.size(); ++n) {
        const QByteArray cut = full.left(n);
        QTextDocument doc;
        readInto(cut, doc);
        const QString text = plainText(cut);
        if (n >= firstParagraphEnd) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("Zażółć€\n"))) << cut.toStdString();
        }
    }
    // In full, the table cell comes out as its own line "x", between the first paragraph and
    // "koniec".
    EXPECT_EQ(plainText(full), QStringLiteral("Zażółć€\nx\nkoniec\n"));
}

// Files that ask for more than any word processor writes cost no more than their size: the
// reader keeps to its limits and reads the rest.

TEST(RtfDamaged, AMillionBrokenEscapesInARowAreDropped) {
    // Each "\\'" lacks its hex digits and yields nothing. The last one is followed by "b\\", and b
    // is a hex digit, yet b survives, so a half escape does not consume its one digit.
    const QByteArray rtf =
        QByteArray("{\\rtf1 a") + QByteArray("\\'").repeated(1'000'000) + "b\\par}";
    EXPECT_EQ(plainText(rtf), QStringLiteral("ab\n"));
}

// The nesting goes beyond the reader's group limit. The bold set innermost must still cover x, and
// the 100,000 closing braces must bring y back to normal weight.
TEST(RtfDamaged, GroupsNestedBeyondTheLimitKeepTheirFormatsInside) {
    const QByteArray rtf = QByteArray("{\\rtf1 ") + QByteArray("{").repeated(100'000) + "\\b x" +
                           QByteArray("}").repeated(100'000) + "y\\par}";
    QTextDocument doc;
    readInto(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("xy"));
    // QTextCursor::charFormat gives the format of the character before the cursor: position 1 is
    // x, position 2 is y.
    QTextCursor cursor(&doc); // the format of the character before the cursor
    cursor.setPosition(1);
    EXPECT_GE(cursor.charFormat().fontWeight(), QFont::Bold);
    cursor.setPosition(2);
    EXPECT_LT(cursor.charFormat().fontWeight(), QFont::Bold);
}

struct LimitCase {
    const char* name;
    QByteArray body;
    // Expected results: margins in pixels at 96 per inch and the font size in points.
    double leftMargin, textIndent, pointSize; // pixels, pixels, points
    // The number of tab positions the paragraph must keep.
    int tabStops;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class RtfLimits : public ::testing::TestWithParam<LimitCase> {};

// Each case is one paragraph "x". After the values are checked, laying the document out at 400 px
// must still give a positive height, so extreme values cannot break the layout.
TEST_P(RtfLimits, KeepParagraphAndFontWithinThem) {
    const LimitCase& c = GetParam();
    QTextDocument doc;
    readInto(polish(c.body.constData()), doc);
    const QTextBlock block = doc.begin();
    EXPECT_EQ(block.text(), QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(block.blockFormat().leftMargin(), c.leftMargin);
    EXPECT_DOUBLE_EQ(block.blockFormat().textIndent(), c.textIndent);
    EXPECT_EQ(block.blockFormat().tabPositions().size(), c.tabStops);
    EXPECT_DOUBLE_EQ(formatOf(doc, QStringLiteral("x")).fontPointSize(), c.pointSize);
    doc.setTextWidth(400);
    EXPECT_GT(doc.size().height(), 0);
}

// The cases fix the limits. Indents of the largest int become 2112 px (22 inches at 96 px per
// inch), and a tab stop beyond that is dropped. A value too large for 32 bits still clamps to
// -2112. An oversized \fs becomes 1638 pt, and only 64 of 100 tab stops are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfLimits,
    ::testing::Values(
        LimitCase{"Ordinary", "\\li720\\fi-360\\tx1440\\fs20 x\\par", 48, -24, 10, 1},
        // 22 inches, the largest page, and the largest indent; the tab stops lie beyond them.
        LimitCase{"IndentsOfTheLargestInt", "\\li2147483647\\fi2147483647\\tx2147483647 x\\par",
                  2112, 2112, 12, 0},
        LimitCase{"IndentsBelowTheSmallestInt", "\\li-99999999999\\fi-99999999999\\tx100 x\\par",
                  -2112, -2112, 12, 1},
        LimitCase{"FontSizeBeyondAnInt", "\\fs99999999999 x\\par", 0, 0, 1638, 0},
        LimitCase{"HundredTabStops", QByteArray("\\tx100").repeated(100) + QByteArray(" x\\par"), 0,
                  0, 12, 64}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// 100 cell definitions and 100 cells. The table stops at 63 columns; column 61 (zero-based) holds
// c62, and c63 to c100, 38 cells, go into the last column as lines. The plain text row gets only
// 62 tabs.
TEST(RtfTables, CellsBeyondSixtyThreeGoIntoTheLastOne) {
    QByteArray row = "\\trowd";
    for (int c = 1; c <= 100; ++c)
        row += "\\cellx" + QByteArray::number(c * 100);
    for (int c = 1; c <= 100; ++c)
        row += "\\intbl c" + QByteArray::number(c) + "\\cell";
    row += "\\row";
    QTextDocument doc;
    readInto(polish(row.constData()), doc);
    const QList<QTextTable*> tables = tablesOf(doc);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0]->columns(), 63);
    EXPECT_EQ(cellText(tables[0], 0, 61), QStringLiteral("c62"));
    QStringList rest;
    for (int c = 63; c <= 100; ++c)
        rest << QStringLiteral("c%1").arg(c);
    EXPECT_EQ(cellText(tables[0], 0, 62), rest.join(QLatin1Char('\n')));
    EXPECT_EQ(plainText(polish(row.constData())).count(QLatin1Char('\t')), 62);
}

// ---------------------------------------------------------------------------------------------

class RtfViewFile : public ::testing::Test {
protected:
    // The QFile closes when it goes out of scope at return, so the bytes are written before the
    // caller loads the path. A failed open is recorded, but the path is still returned.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Declared before the view, so the view is destroyed first and the directory with its files
    // after it.
    QTemporaryDir dir;
    tv::RtfView view;
};

// toPlainText of the view has no trailing newline, unlike tv::rtf::plainText.
TEST_F(RtfViewFile, ShowsTheFileReadOnly) {
    view.loadFile(write(QStringLiteral("a.rtf"), polish("Ma\\'b3a oczyszczalnia\\par")));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("Mała oczyszczalnia"));
    EXPECT_TRUE(view.isReadOnly());
}

TEST_F(RtfViewFile, UnreadableFileRaisesErrorAndKeepsTheView) {
    view.loadFile(write(QStringLiteral("a.rtf"), polish("Poprzedni\\par")));

    // Two ways to fail: a file that does not exist, and a path that is a directory.
    for (const QString& path : {dir.filePath(QStringLiteral("brak.rtf")), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        try {
            view.loadFile(path);
            ADD_FAILURE() << "no error";
        } catch (const tv::DesignError& e) {
            // The message names the path with native separators. After the exception the view must
            // still show the previously loaded text.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Nie można otworzyć pliku \"")));
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path)));
        }
        EXPECT_EQ(view.toPlainText(), QStringLiteral("Poprzedni"));
    }
}

// ---------------------------------------------------------------------------------------------
// The help texts that ship with the program.

struct HelpCase {
    // File name under the "9 Pomoc" resource folder, phrases that must appear in its text, and
    // whether the file holds a table.
    const char* file;
    std::vector<const char*> phrases; // UTF-8
    bool hasTable;
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.file;
}

class HelpText : public ::testing::TestWithParam<HelpCase> {};

// No backslash or brace may reach the text, so every control word and group was consumed. The
// Polish letters show the code page was applied.
TEST_P(HelpText, ReadsCleanlyWithPolishLettersAndBoldHeading) {
    const HelpCase& c = GetParam();
    tv::RtfView view;
    view.loadFile(QStringLiteral(TV_RESOURCE_DIR "/9 Pomoc/") + QString::fromUtf8(c.file));
    const QString text = view.toPlainText();

    for (const char* leftover : {"\\", "{", "}"})
        EXPECT_FALSE(text.contains(QLatin1String(leftover))) << leftover;
    for (const char* letters : {"ą", "ę", "ó", "ł", "ś", "ż"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(letters))) << letters;
    for (const char* phrase : c.phrases)
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;

    // The first block is the heading; it is checked for bold both through the block's format and
    // through a cursor at its start.
    const QTextBlock heading = view.document()->begin();
    EXPECT_FALSE(heading.text().isEmpty());
    EXPECT_GE(heading.charFormat().fontWeight(), QFont::Bold);
    EXPECT_GE(QTextCursor(heading).charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(tablesOf(*view.document()).isEmpty(), !c.hasTable);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, HelpText,
    ::testing::Values(HelpCase{"Start.rtf",
                               {"* Projekty", "Informacja o projekcie", "Przejdź do obliczeń >",
                                "Województwo", "Wyjście", "XML", "Ctrl+S", "Ctrl+Shift+S",
                                "przywrócić niezapisany projekt", "Esc"},
                               false},
                      HelpCase{"uniwersal.rtf",
                               {"Dalej >", "<  Wstecz", "Wynik:", "Przelicz wszystko", "Dobierz",
                                "Qd,śr = 0.001 · Σ qjui · LUi", "z kropką albo z przecinkiem", "F9",
                                "Wartości wpisane przez projektanta zostają zachowane"},
                               true},
                      HelpCase{"dokumenty.rtf",
                               {"LibreOffice Writer", "WMF", "DWG", "Nie obliczono", "Otwórz jako",
                                "Otwórz folder"},
                               false}),
    [](const ::testing::TestParamInfo<HelpCase>& info) {
        // The test name is the file name up to its first dot, such as "uniwersal".
        return QString::fromLatin1(info.param.file).section(QLatin1Char('.'), 0, 0).toStdString();
    });

// Each compressor sheet states the blower of the program's table: its air flow, the diffusers and
// K, and the hours a day for a plant aerated in cycles.
TEST(CompressorSheets, StateTheBlowerOfTheProgramsTable) {
    // For every model from 1 to kModelCount, the program's blower data is compared with the text
    // of that model's compressor sheet.
    const tv::Catalogue catalogue = tv::makeCatalogue();
    for (int n = 1; n <= tv::kModelCount; ++n) {
        const tv::BlowerSheet* blower = tv::blowerSheet(n);
        ASSERT_NE(blower, nullptr);
        // The sheet path starts with "Zasoby/"; that prefix is replaced by the resource directory
        // of the build.
        QFile file(QStringLiteral(TV_RESOURCE_DIR "/") +
                   tv::compressorSheetPath(n).mid(QStringLiteral("Zasoby/").size()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        // simplified() collapses runs of whitespace and line breaks into single spaces, so phrases
        // split across lines in the RTF still match.
        const QString text = plainText(file.readAll()).simplified();
        // "KLAROVIT KV-4: dmuchawa ..., wydajność 12,0 m3/h powietrza przy 22 kPa (dyfuzory
        // membranowe drobnopęcherzykowe, K = 12,6 g O2/(m3 · m)) wobec wymaganych ..."
        const QString comma = [](double x) {
            // One decimal with a decimal comma, as the sheets write it: an air flow of 12.0
            // becomes "12,0".
            return QString::number(x, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
        }(blower->airFlow());
        const QString name = catalogue.model(n).nazwa;
        const qsizetype at = text.indexOf(name + QStringLiteral(": "));
        ASSERT_GE(at, 0) << name.toStdString();
        // The blower statement runs from "name: " to the next semicolon; each check is made only
        // within it.
        const QString choice = text.mid(at, text.indexOf(QLatin1Char(';'), at) - at);
        EXPECT_TRUE(choice.contains(blower->blower)) << choice.toStdString();
        EXPECT_TRUE(choice.contains(comma + QStringLiteral(" m3/h powietrza")))
            << choice.toStdString();
        EXPECT_TRUE(choice.contains(QStringLiteral("(dyfuzory ") + blower->diffusers +
                                    QStringLiteral(", K = ") +
                                    QString::number(blower->K, 'f', 1).replace('.', ',')))
            << choice.toStdString();
        // The hours phrase must appear exactly when the blower runs less than 24 hours a day.
        EXPECT_EQ(choice.contains(QStringLiteral(" w czasie pracy %1 h/d").arg(blower->hours)),
                  blower->hours < 24)
            << choice.toStdString();
    }
}

} // namespace
