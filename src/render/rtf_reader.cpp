#include "render/rtf_reader.h"

#include <QColor>
#include <QFont>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace tv::rtf {

namespace {

using namespace std::string_view_literals;

// What a document may ask for, at most; the reader keeps to these limits, so that a damaged or
// hostile file costs no more than its size. Word processors never write more columns, tab stops,
// font sizes or indents than these, nor nest groups nearly as deep.
constexpr size_t kMaxGroupDepth = 200;
constexpr size_t kMaxColumns = 63;
constexpr size_t kMaxTabStops = 64;
constexpr int kMaxHalfPoints = 3276; // 1638 pt
constexpr int kMaxTwips = 31680;     // 22 inches, the largest page

int twips(int value) {
    return std::clamp(value, -kMaxTwips, kMaxTwips);
}

// ---------------------------------------------------------------------------------------------
// Tokens

struct Token {
    enum class Kind { End, GroupStart, GroupEnd, Word, Symbol, Byte, Text };
    Kind kind = Kind::End;
    std::string_view text; // Word: the name; Text: the bytes
    int param = 0;
    bool hasParam = false;
    unsigned char value = 0; // Symbol: the character; Byte: the byte of \'xx

    static Token make(Kind kind, std::string_view text = {}) {
        Token t;
        t.kind = kind;
        t.text = text;
        return t;
    }

    // \b, \b1 switch on; \b0 switches off.
    bool on() const { return !hasParam || param != 0; }
};

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Splits RTF bytes into groups, control words, control symbols, \'xx bytes and runs of text.
// Line ends are not text in RTF and are dropped; "\bin N" data is stepped over.
class Tokenizer {
public:
    explicit Tokenizer(const QByteArray& data) : p_(data.constData()), end_(p_ + data.size()) {}

    Token next() {
        while (p_ < end_) {
            const char c = *p_;
            if (c == '{' || c == '}') {
                ++p_;
                return Token::make(c == '{' ? Token::Kind::GroupStart : Token::Kind::GroupEnd);
            }
            if (c == '\\') {
                if (const std::optional<Token> t = control())
                    return *t;
                continue; // a broken escape is dropped
            }
            if (c == '\r' || c == '\n' || c == '\0') {
                ++p_;
                continue;
            }
            const char* start = p_;
            while (p_ < end_ && !isSpecial(*p_))
                ++p_;
            return Token::make(Token::Kind::Text,
                               std::string_view(start, static_cast<size_t>(p_ - start)));
        }
        return {};
    }

private:
    static bool isSpecial(char c) {
        return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == '\0';
    }

    // The control word or symbol at the backslash; nothing for a broken \'xx escape.
    std::optional<Token> control() {
        ++p_; // the backslash
        if (p_ == end_)
            return Token{};
        const char c = *p_;
        if (isLetter(c))
            return word();
        ++p_;
        if (c == '\r' || c == '\n') // a backslash before a line end is a paragraph mark
            return Token::make(Token::Kind::Word, "par"sv);
        if (c == '\'') {
            const int hi = p_ < end_ ? hexValue(*p_) : -1;
            const int lo = p_ + 1 < end_ ? hexValue(p_[1]) : -1;
            if (hi < 0 || lo < 0)
                return std::nullopt;
            p_ += 2;
            Token t = Token::make(Token::Kind::Byte);
            t.value = static_cast<unsigned char>(hi * 16 + lo);
            return t;
        }
        Token t = Token::make(Token::Kind::Symbol);
        t.value = static_cast<unsigned char>(c);
        return t;
    }

    Token word() {
        const char* start = p_;
        while (p_ < end_ && isLetter(*p_))
            ++p_;
        Token t = Token::make(Token::Kind::Word,
                              std::string_view(start, static_cast<size_t>(p_ - start)));
        const bool negative = p_ + 1 < end_ && *p_ == '-' && isDigit(p_[1]);
        if (negative)
            ++p_;
        if (p_ < end_ && isDigit(*p_)) {
            // Parameters beyond the range of an int stop at its ends.
            long long n = 0;
            while (p_ < end_ && isDigit(*p_)) {
                n = std::min<long long>(n * 10 + (*p_ - '0'), std::numeric_limits<int>::max());
                ++p_;
            }
            t.hasParam = true;
            t.param = static_cast<int>(negative ? -n : n);
        }
        if (p_ < end_ && *p_ == ' ') // the delimiting space belongs to the control word
            ++p_;
        if (t.text == "bin"sv && t.param > 0)
            p_ += std::min<qsizetype>(t.param, end_ - p_);
        return t;
    }

    const char* p_;
    const char* end_;
};

// ---------------------------------------------------------------------------------------------
// Code pages

// The Windows code page of a font's \fcharset; 0 when the charset does not name one.
int codePageOfCharset(int charset) {
    static const std::map<int, int> kCodePages{
        {0, 1252},   {2, 1252},   {77, 10000}, {128, 932},  {129, 949},  {134, 936},
        {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
        {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {254, 437},  {255, 850},
    };
    const auto it = kCodePages.find(charset);
    return it == kCodePages.end() ? 0 : it->second;
}

QByteArray codecName(int codePage) {
    switch (codePage) {
    case 437:
    case 850:
    case 852:
    case 866:
        return "IBM" + QByteArray::number(codePage);
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 10000:
        return "macintosh";
    case 65001:
        return "UTF-8";
    default:
        if (codePage == 874 || (codePage >= 1250 && codePage <= 1258))
            return "windows-" + QByteArray::number(codePage);
        return "windows-1252";
    }
}

class Decoders {
public:
    QString decode(const QByteArray& bytes, int codePage) {
        const QByteArray name = codecName(codePage);
        auto it = decoders_.find(name);
        if (it == decoders_.end())
            it = decoders_.try_emplace(name, name.constData()).first;
        QStringDecoder& decoder = it->second;
        if (!decoder.isValid())
            return QString::fromLatin1(bytes);
        decoder.resetState();
        return decoder.decode(bytes);
    }

private:
    std::map<QByteArray, QStringDecoder> decoders_; // by codec: many code pages share one
};

// ---------------------------------------------------------------------------------------------
// The content read from the file, before it goes into a document or into plain text

struct Run {
    QString text;
    QTextCharFormat format;
};

struct Paragraph {
    QTextBlockFormat format;
    QTextCharFormat mark; // format of the paragraph mark: gives an empty paragraph its height
    std::vector<Run> runs;
    bool empty() const { return runs.empty(); }
};

using Cell = std::vector<Paragraph>;

struct Row {
    std::vector<int> edges; // right cell boundaries, twips
    std::vector<Cell> cells;
};

using Block = std::variant<Paragraph, Row>;

// Collects text into paragraphs, and paragraphs into table cells and rows.
class ContentBuilder {
public:
    void addText(const QString& text, const QTextCharFormat& format) {
        if (text.isEmpty())
            return;
        if (!open_.runs.empty() && open_.runs.back().format == format)
            open_.runs.back().text += text;
        else
            open_.runs.push_back({text, format});
    }

    // A paragraph outside the table closes a row left without its \row.
    void endParagraph(const QTextBlockFormat& format, const QTextCharFormat& mark, bool inTable,
                      const std::vector<int>& edges) {
        closeOpen(format, mark);
        if (inTable) {
            cell_.push_back(std::move(open_));
        } else {
            if (rowPending()) {
                Paragraph p = std::move(open_);
                open_ = {};
                endRow(edges);
                open_ = std::move(p);
            }
            blocks_.emplace_back(std::move(open_));
        }
        open_ = {};
    }

    // The cells of a row beyond the widest table go into its last cell.
    void endCell(const QTextBlockFormat& format, const QTextCharFormat& mark) {
        closeOpen(format, mark);
        cell_.push_back(std::move(open_));
        open_ = {};
        if (row_.cells.size() < kMaxColumns) {
            row_.cells.push_back(std::move(cell_));
        } else {
            Cell& last = row_.cells.back();
            std::move(cell_.begin(), cell_.end(), std::back_inserter(last));
        }
        cell_ = {};
    }

    void endRow(const std::vector<int>& edges) {
        if (!open_.empty() || !cell_.empty())
            endCell(open_.format, open_.mark);
        if (row_.cells.empty())
            return;
        row_.edges = edges;
        blocks_.emplace_back(std::move(row_));
        row_ = {};
    }

    std::vector<Block> finish(const QTextBlockFormat& format, const QTextCharFormat& mark,
                              bool inTable, const std::vector<int>& edges) {
        if (!open_.empty())
            closeOpen(format, mark);
        if (rowPending() || (inTable && !open_.empty()))
            endRow(edges);
        if (!open_.empty())
            endParagraph(format, mark, false, edges);
        return std::move(blocks_);
    }

private:
    bool rowPending() const { return !row_.cells.empty() || !cell_.empty(); }

    void closeOpen(const QTextBlockFormat& format, const QTextCharFormat& mark) {
        open_.format = format;
        open_.mark = mark;
    }

    Paragraph open_;
    Cell cell_;
    Row row_;
    std::vector<Block> blocks_;
};

// ---------------------------------------------------------------------------------------------
// Reader state

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int halfPoints = 24;
    int font = -1;
    int color = 0;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    bool inTable = false;
    int leftIndent = 0; // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    std::vector<int> tabStops; // twips
};

// Where the text of a group goes.
enum class Destination { Text, Skip, FontTable, ColorTable };

struct GroupState {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Text;
    int fallbackLength = 1; // \ucN: characters after \uN that stand in for it
};

struct Font {
    QString name;
    int codePage = 0; // 0: the document's code page
};

double twipsToPixels(int twips) {
    return twips / 15.0; // 1440 twips per inch, 96 pixels per inch
}

// Destinations whose content is never shown.
bool isSkippedDestination(std::string_view name) {
    // clang-format off
    static const std::unordered_set<std::string_view> kSkipped{
        "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atnid", "background",
        "bkmkend", "bkmkstart", "colorschememapping", "datastore", "docvar", "falt", "fchars",
        "filetbl", "fldinst", "footer", "footerf", "footerl", "footerr", "footnote", "ftncn",
        "ftnsep", "ftnsepc", "generator", "header", "headerf", "headerl", "headerr", "info",
        "latentstyles", "lchars", "listoverridetable", "listtable", "nonshppict", "objdata",
        "object", "panose", "pgdsctbl", "pict", "pn", "private", "revtbl", "rsidtbl", "rxe", "shp",
        "shpinst", "stylesheet", "tc", "template", "themedata", "txe", "userprops", "xe",
        "xmlnstbl",
    };
    // clang-format on
    return kSkipped.count(name) != 0;
}

// Control words that stand for one character.
char16_t characterOfWord(std::string_view name) {
    static const std::unordered_map<std::string_view, char16_t> kCharacters{
        {"tab", u'\t'},           {"emdash", u'\u2014'},    {"endash", u'\u2013'},
        {"bullet", u'\u2022'},    {"lquote", u'\u2018'},    {"rquote", u'\u2019'},
        {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'},
        {"enspace", u'\u2002'},   {"qmspace", u'\u2005'},   {"zwj", u'\u200D'},
        {"zwnj", u'\u200C'},      {"zwbo", u'\u200B'},      {"ltrmark", u'\u200E'},
        {"rtlmark", u'\u200F'},   {"line", u'\u2028'},
    };
    const auto it = kCharacters.find(name);
    return it == kCharacters.end() ? u'\0' : it->second;
}

// ---------------------------------------------------------------------------------------------
// The reader

class Reader {
public:
    std::vector<Block> read(const QByteArray& rtf) {
        Tokenizer tokens(rtf);
        for (Token t = tokens.next(); t.kind != Token::Kind::End; t = tokens.next())
            take(t);
        flushText();
        // Text left without its closing \par takes the formats in effect at the document's end.
        if (documentEnd_)
            stack_.push_back(*documentEnd_);
        return builder_.finish(blockFormat(), charFormat(), state().para.inTable, rowEdges_);
    }

private:
    using WordHandler = void (*)(Reader&, const Token&);

    GroupState& state() { return stack_.back(); }
    const GroupState& state() const { return stack_.back(); }

    void take(const Token& t) {
        if (t.kind == Token::Kind::Text || t.kind == Token::Kind::Byte) {
            takeText(t);
            return;
        }
        flushText();
        switch (t.kind) {
        case Token::Kind::GroupStart:
            skipCount_ = 0;
            // Groups nested deeper than the limit share the state of the deepest one.
            if (stack_.size() < kMaxGroupDepth)
                stack_.push_back(state());
            else
                ++groupsBeyondDepth_;
            return;
        case Token::Kind::GroupEnd:
            skipCount_ = 0;
            if (groupsBeyondDepth_ > 0) {
                --groupsBeyondDepth_;
                return;
            }
            if (state().destination == Destination::FontTable)
                endFontName();
            if (stack_.size() == 2)
                documentEnd_ = state();
            if (stack_.size() > 1)
                stack_.pop_back();
            return;
        default:
            break;
        }
        if (skipCount_ > 0) { // a control word or symbol stands in for the \uN character
            --skipCount_;
            return;
        }
        if (t.kind == Token::Kind::Symbol)
            symbol(t.value);
        else
            word(t);
    }

    void takeText(const Token& t) {
        std::string_view bytes = t.kind == Token::Kind::Byte
                                     ? std::string_view(reinterpret_cast<const char*>(&t.value), 1)
                                     : t.text;
        if (skipCount_ > 0) {
            const size_t n = std::min(static_cast<size_t>(skipCount_), bytes.size());
            skipCount_ -= static_cast<int>(n);
            bytes.remove_prefix(n);
        }
        switch (state().destination) {
        case Destination::Text:
            pending_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
            break;
        case Destination::FontTable:
            fontTableText(bytes);
            break;
        case Destination::ColorTable:
            for (const char c : bytes)
                if (c == ';')
                    endColor();
            break;
        case Destination::Skip:
            break;
        }
    }

    // Text bytes are collected until the next control word, so that multi-byte code pages
    // decode as a whole; the code page cannot change in between.
    void flushText() {
        if (pending_.isEmpty())
            return;
        addText(decoders_.decode(pending_, codePage()));
        pending_.clear();
    }

    void addText(const QString& text) {
        if (state().destination == Destination::Text)
            builder_.addText(text, charFormat());
    }

    void symbol(unsigned char c) {
        switch (c) {
        case '*':
            state().destination = Destination::Skip;
            break;
        case '~':
            addText(QString(QChar(u'\u00A0')));
            break;
        case '-':
            addText(QString(QChar(u'\u00AD')));
            break;
        case '_':
            addText(QString(QChar(u'\u2011')));
            break;
        case '\\':
        case '{':
        case '}':
            addText(QString(QChar(c)));
            break;
        default:
            break;
        }
    }

    void word(const Token& t) {
        switch (state().destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            fontTableWord(t);
            return;
        case Destination::ColorTable:
            colorTableWord(t);
            return;
        case Destination::Text:
            break;
        }
        if (isSkippedDestination(t.text)) {
            state().destination = Destination::Skip;
            return;
        }
        if (const char16_t c = characterOfWord(t.text)) {
            addText(QString(QChar(c)));
            return;
        }
        const auto& handlers = wordHandlers();
        if (const auto it = handlers.find(t.text); it != handlers.end())
            it->second(*this, t);
        // anything else is a control word this reader does not need
    }

    static const std::unordered_map<std::string_view, WordHandler>& wordHandlers() {
        static const std::unordered_map<std::string_view, WordHandler> kHandlers{
            // document
            {"ansi", [](Reader& r, const Token&) { r.documentCodePage_ = 1252; }},
            {"mac", [](Reader& r, const Token&) { r.documentCodePage_ = 10000; }},
            {"pc", [](Reader& r, const Token&) { r.documentCodePage_ = 437; }},
            {"pca", [](Reader& r, const Token&) { r.documentCodePage_ = 850; }},
            {"ansicpg",
             [](Reader& r, const Token& t) {
                 if (t.param > 0)
                     r.documentCodePage_ = t.param;
             }},
            {"deff",
             [](Reader& r, const Token& t) {
                 r.defaultFont_ = t.param;
                 r.state().chars.font = t.param;
             }},
            {"fonttbl",
             [](Reader& r, const Token&) { r.state().destination = Destination::FontTable; }},
            {"colortbl",
             [](Reader& r, const Token&) {
                 r.state().destination = Destination::ColorTable;
                 r.colors_.clear();
                 r.red_ = r.green_ = r.blue_ = -1;
             }},
            // Unicode
            {"uc",
             [](Reader& r, const Token& t) { r.state().fallbackLength = std::max(0, t.param); }},
            {"u",
             [](Reader& r, const Token& t) {
                 const int code = t.param < 0 ? t.param + 65536 : t.param;
                 r.addText(QString(QChar(static_cast<char16_t>(code))));
                 r.skipCount_ = r.state().fallbackLength;
             }},
            // characters
            {"plain",
             [](Reader& r, const Token&) {
                 r.state().chars = CharState{};
                 r.state().chars.font = r.defaultFont_;
             }},
            {"b", [](Reader& r, const Token& t) { r.state().chars.bold = t.on(); }},
            {"i", [](Reader& r, const Token& t) { r.state().chars.italic = t.on(); }},
            {"strike", [](Reader& r, const Token& t) { r.state().chars.strike = t.on(); }},
            {"striked", [](Reader& r, const Token& t) { r.state().chars.strike = t.on(); }},
            {"ul", [](Reader& r, const Token& t) { r.state().chars.underline = t.on(); }},
            {"uld", underlineOn},
            {"uldash", underlineOn},
            {"uldashd", underlineOn},
            {"uldashdd", underlineOn},
            {"uldb", underlineOn},
            {"ulth", underlineOn},
            {"ulw", underlineOn},
            {"ulwave", underlineOn},
            {"ulnone", [](Reader& r, const Token&) { r.state().chars.underline = false; }},
            {"fs",
             [](Reader& r, const Token& t) {
                 if (t.param > 0)
                     r.state().chars.halfPoints = std::min(t.param, kMaxHalfPoints);
             }},
            {"f", [](Reader& r, const Token& t) { r.state().chars.font = t.param; }},
            {"cf", [](Reader& r, const Token& t) { r.state().chars.color = t.param; }},
            {"super",
             [](Reader& r, const Token&) {
                 r.state().chars.vertical = QTextCharFormat::AlignSuperScript;
             }},
            {"sub",
             [](Reader& r, const Token&) {
                 r.state().chars.vertical = QTextCharFormat::AlignSubScript;
             }},
            {"nosupersub",
             [](Reader& r, const Token&) {
                 r.state().chars.vertical = QTextCharFormat::AlignNormal;
             }},
            // paragraphs
            {"pard", [](Reader& r, const Token&) { r.state().para = ParaState{}; }},
            {"ql", [](Reader& r, const Token&) { r.state().para.alignment = Qt::AlignLeft; }},
            {"qc", [](Reader& r, const Token&) { r.state().para.alignment = Qt::AlignHCenter; }},
            {"qr", [](Reader& r, const Token&) { r.state().para.alignment = Qt::AlignRight; }},
            {"qj", [](Reader& r, const Token&) { r.state().para.alignment = Qt::AlignJustify; }},
            {"li", [](Reader& r, const Token& t) { r.state().para.leftIndent = twips(t.param); }},
            {"ri", [](Reader& r, const Token& t) { r.state().para.rightIndent = twips(t.param); }},
            {"fi", [](Reader& r, const Token& t) { r.state().para.firstIndent = twips(t.param); }},
            {"sb", [](Reader& r, const Token& t) { r.state().para.spaceBefore = twips(t.param); }},
            {"sa", [](Reader& r, const Token& t) { r.state().para.spaceAfter = twips(t.param); }},
            {"tx",
             [](Reader& r, const Token& t) {
                 std::vector<int>& stops = r.state().para.tabStops;
                 if (stops.size() < kMaxTabStops)
                     stops.push_back(twips(t.param));
             }},
            {"intbl", [](Reader& r, const Token& t) { r.state().para.inTable = t.on(); }},
            {"par", endParagraph},
            {"sect", endParagraph},
            {"page", endParagraph},
            // tables
            {"trowd", [](Reader& r, const Token&) { r.rowEdges_.clear(); }},
            {"cellx",
             [](Reader& r, const Token& t) {
                 if (r.rowEdges_.size() < kMaxColumns)
                     r.rowEdges_.push_back(twips(t.param));
             }},
            {"cell",
             [](Reader& r, const Token&) { r.builder_.endCell(r.blockFormat(), r.charFormat()); }},
            {"row", [](Reader& r, const Token&) { r.builder_.endRow(r.rowEdges_); }},
        };
        return kHandlers;
    }

    static void underlineOn(Reader& r, const Token& t) { r.state().chars.underline = t.on(); }

    static void endParagraph(Reader& r, const Token&) {
        r.builder_.endParagraph(r.blockFormat(), r.charFormat(), r.state().para.inTable,
                                r.rowEdges_);
    }

    // Font table: "{\f0\fswiss\fcharset238 Arial;}" entries, with or without their own groups.
    void fontTableWord(const Token& t) {
        if (t.text == "f"sv) {
            endFontName();
            currentFont_ = t.param;
            fonts_[currentFont_];
        } else if (t.text == "fcharset"sv) {
            fonts_[currentFont_].codePage = codePageOfCharset(t.param);
        } else if (t.text == "cpg"sv && t.param > 0) {
            fonts_[currentFont_].codePage = t.param;
        } else if (isSkippedDestination(t.text)) {
            state().destination = Destination::Skip;
        }
    }

    void fontTableText(std::string_view bytes) {
        for (const char c : bytes) {
            if (c == ';')
                endFontName();
            else
                fontName_ += c;
        }
    }

    void endFontName() {
        const QString name = decoders_.decode(fontName_, fontCodePage(currentFont_)).trimmed();
        fontName_.clear();
        if (!name.isEmpty())
            fonts_[currentFont_].name = name;
    }

    // Colour table: "{\colortbl;\red255\green0\blue0;}"; an entry without components is "auto".
    void colorTableWord(const Token& t) {
        if (t.text == "red"sv)
            red_ = t.param;
        else if (t.text == "green"sv)
            green_ = t.param;
        else if (t.text == "blue"sv)
            blue_ = t.param;
    }

    void endColor() {
        if (red_ < 0 && green_ < 0 && blue_ < 0)
            colors_.push_back(QColor());
        else
            colors_.push_back(QColor(std::max(0, red_), std::max(0, green_), std::max(0, blue_)));
        red_ = green_ = blue_ = -1;
    }

    int fontCodePage(int font) const {
        const auto it = fonts_.find(font);
        return it != fonts_.end() && it->second.codePage != 0 ? it->second.codePage
                                                              : documentCodePage_;
    }

    int codePage() const { return fontCodePage(state().chars.font); }

    QTextCharFormat charFormat() const {
        const CharState& c = state().chars;
        QTextCharFormat f;
        f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic);
        f.setFontUnderline(c.underline);
        f.setFontStrikeOut(c.strike);
        f.setFontPointSize(c.halfPoints / 2.0);
        f.setVerticalAlignment(c.vertical);
        if (const auto it = fonts_.find(c.font); it != fonts_.end() && !it->second.name.isEmpty())
            f.setFontFamilies(QStringList{it->second.name});
        if (c.color > 0 && c.color < static_cast<int>(colors_.size()) &&
            colors_[static_cast<size_t>(c.color)].isValid())
            f.setForeground(colors_[static_cast<size_t>(c.color)]);
        return f;
    }

    QTextBlockFormat blockFormat() const {
        const ParaState& p = state().para;
        QTextBlockFormat f;
        f.setAlignment(p.alignment);
        f.setLeftMargin(twipsToPixels(p.leftIndent));
        f.setRightMargin(twipsToPixels(p.rightIndent));
        f.setTextIndent(twipsToPixels(p.firstIndent));
        f.setTopMargin(twipsToPixels(p.spaceBefore));
        f.setBottomMargin(twipsToPixels(p.spaceAfter));
        if (!p.tabStops.empty()) {
            // RTF measures tab stops from the text margin, Qt from where the first line starts.
            QList<QTextOption::Tab> tabs;
            for (const int stop : p.tabStops)
                if (stop > p.leftIndent + p.firstIndent)
                    tabs.append(QTextOption::Tab(twipsToPixels(stop - p.leftIndent - p.firstIndent),
                                                 QTextOption::LeftTab));
            f.setTabPositions(tabs);
        }
        return f;
    }

    std::vector<GroupState> stack_{GroupState{}};
    std::optional<GroupState> documentEnd_; // the state when the document's group closed
    ContentBuilder builder_;
    Decoders decoders_;
    QByteArray pending_;
    int skipCount_ = 0;
    size_t groupsBeyondDepth_ = 0;

    int documentCodePage_ = 1252;
    int defaultFont_ = -1;
    std::map<int, Font> fonts_;
    int currentFont_ = -1;
    QByteArray fontName_;
    std::vector<QColor> colors_;
    int red_ = -1;
    int green_ = -1;
    int blue_ = -1;
    std::vector<int> rowEdges_;
};

// ---------------------------------------------------------------------------------------------
// Output

QString textOf(const Paragraph& p) {
    QString s;
    for (const Run& run : p.runs)
        s += run.text;
    s.replace(QChar(u'\u2028'), QLatin1Char('\n'));
    return s;
}

void writeParagraph(QTextCursor& cursor, const Paragraph& p) {
    cursor.setBlockFormat(p.format);
    cursor.setBlockCharFormat(p.mark);
    for (const Run& run : p.runs)
        cursor.insertText(run.text, run.format);
}

QTextTableFormat tableFormat(const Row& row, int columns) {
    QTextTableFormat f;
    f.setBorder(1);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderCollapse(true);
    f.setCellPadding(4);
    f.setCellSpacing(0);
    f.setHeaderRowCount(0);
    QList<QTextLength> widths;
    int left = 0;
    for (int c = 0; c < columns; ++c) {
        if (c < static_cast<int>(row.edges.size()) && row.edges[static_cast<size_t>(c)] > left) {
            const int right = row.edges[static_cast<size_t>(c)];
            widths.append(QTextLength(QTextLength::FixedLength, twipsToPixels(right - left)));
            left = right;
        } else {
            widths.append(QTextLength());
        }
    }
    f.setColumnWidthConstraints(widths);
    return f;
}

// Builds the document: paragraphs as blocks, each run of table rows as one QTextTable.
class DocumentWriter {
public:
    explicit DocumentWriter(QTextDocument& document) : cursor_(&document) {}

    void write(const std::vector<Block>& blocks) {
        for (const Block& b : blocks)
            std::visit([this](const auto& block) { add(block); }, b);
    }

private:
    void add(const Paragraph& p) {
        if (table_) {
            cursor_ = table_->lastCursorPosition();
            cursor_.movePosition(QTextCursor::NextBlock);
            table_ = nullptr;
        } else if (!firstBlock_) {
            cursor_.insertBlock();
        }
        firstBlock_ = false;
        writeParagraph(cursor_, p);
    }

    void add(const Row& row) {
        const int columns = static_cast<int>(row.cells.size());
        if (!table_) {
            table_ = cursor_.insertTable(1, columns, tableFormat(row, columns));
        } else {
            table_->appendRows(1);
            if (table_->columns() < columns)
                table_->appendColumns(columns - table_->columns());
        }
        firstBlock_ = false;
        const int r = table_->rows() - 1;
        for (int c = 0; c < columns; ++c) {
            QTextCursor cell = table_->cellAt(r, c).firstCursorPosition();
            bool first = true;
            for (const Paragraph& p : row.cells[static_cast<size_t>(c)]) {
                if (!first)
                    cell.insertBlock();
                first = false;
                writeParagraph(cell, p);
            }
        }
    }

    QTextCursor cursor_;
    QTextTable* table_ = nullptr;
    bool firstBlock_ = true;
};

} // namespace

void readInto(const QByteArray& rtf, QTextDocument& document) {
    const std::vector<Block> blocks = Reader().read(rtf);
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    {
        DocumentWriter writer(document);
        writer.write(blocks);
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

QString plainText(const QByteArray& rtf) {
    QString out;
    for (const Block& b : Reader().read(rtf)) {
        if (const auto* p = std::get_if<Paragraph>(&b)) {
            out += textOf(*p);
        } else {
            const Row& row = std::get<Row>(b);
            for (size_t c = 0; c < row.cells.size(); ++c) {
                if (c > 0)
                    out += QLatin1Char('\t');
                QStringList paragraphs;
                for (const Paragraph& p : row.cells[c])
                    paragraphs.append(textOf(p));
                out += paragraphs.join(QLatin1Char(' '));
            }
        }
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace tv::rtf
