// The resource folder: every file the program opens by name is there, with its exact name and
// case, and holds real content (HTML pages with a Polish title and text, RTF with paragraphs,
// drawings that paint something). TV_CHECK_RESOURCES names the folder to walk; without it, the
// folder of the sources.
#include "docs/documentation.h"
#include "docs/resource_viewers.h"
#include "render/rtf_reader.h"
#include "render/wmf_picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace tv {
namespace {

// Reads TV_CHECK_RESOURCES on every call, so each test and read() use the same root. An unset or
// empty variable falls back to the compiled-in TV_RESOURCE_DIR.
QString resourceDir() {
    const QString env = qEnvironmentVariable("TV_CHECK_RESOURCES");
    return env.isEmpty() ? QStringLiteral(TV_RESOURCE_DIR) : env;
}

// Joins the parts by plain concatenation, so the folder must end with '/' and the suffix must
// carry its own dot. For example, "7 Dokumenty/Tabele/" + "zuzycie" + ".htm" gives "7
// Dokumenty/Tabele/zuzycie.htm". An empty names list adds nothing.
QStringList prefixed(const QString& folder, const QStringList& names, const QString& suffix = {}) {
    QStringList out;
    for (const QString& n : names)
        out << folder + n + suffix;
    return out;
}

// Every path under "Zasoby" the program opens by its name.
QStringList namedResources() {
    // Paths are relative to the resource root and use '/' as separator, which existsExactly splits
    // on.
    QStringList paths{
        QStringLiteral("1 Torvaneski/Torvaneski-o-firmie.htm"),
        QStringLiteral("1 Torvaneski/Torvaneski-o-programie.htm"),
        QStringLiteral("9 Pomoc/pomoc_www.htm"),
        QStringLiteral("9 Pomoc/Start.rtf"),
        QStringLiteral("9 Pomoc/uniwersal.rtf"),
        QStringLiteral("9 Pomoc/dokumenty.rtf"),
        QStringLiteral("4 Technologia oczyszczania/ATV.htm"),
        QStringLiteral("7 Dokumenty/Tabele/zuzycie.htm"),
    };
    // Compressor sheets: each name gains ".rtf", so "Kv-50" becomes "4 Technologia
    // oczyszczania/Sprezarka/Kv-50.rtf".
    paths << prefixed(QStringLiteral("4 Technologia oczyszczania/Sprezarka/"),
                      {QStringLiteral("Kv1"), QStringLiteral("Kv2"), QStringLiteral("Kv4"),
                       QStringLiteral("Kv-50"), QStringLiteral("Kv-80"), QStringLiteral("Kv-100"),
                       QStringLiteral("Kv-110"), QStringLiteral("Kv-150"), QStringLiteral("Kv-160"),
                       QStringLiteral("Kv-200")},
                      QStringLiteral(".rtf"));
    paths << prefixed(QStringLiteral("7 Dokumenty/Tabele/"), docs::ResourceViewers::kTables,
                      QStringLiteral(".htm"));
    paths << prefixed(QStringLiteral("7 Dokumenty/Instrukcje/html/"),
                      docs::ResourceViewers::kInstructions, QStringLiteral(".htm"));
    // Each instruction entry is mapped through instructionTemplate. The Dot list gets no suffix,
    // so the mapped name must already carry its extension.
    QStringList dots;
    for (const QString& entry : docs::ResourceViewers::kInstructions)
        dots << docs::ResourceViewers::instructionTemplate(entry);
    paths << prefixed(QStringLiteral("7 Dokumenty/Instrukcje/Dot/"), dots);
    paths << prefixed(QStringLiteral("7 Dokumenty/Rysunki/WMF/"), docs::ResourceViewers::kDrawings);
    // Each drawing's DWG counterpart keeps the name without its last four characters (the ".wmf"
    // extension) and adds ".dwg".
    QStringList dwg;
    for (const QString& wmf : docs::ResourceViewers::kDrawings)
        dwg << wmf.chopped(4) + QStringLiteral(".dwg");
    paths << prefixed(QStringLiteral("7 Dokumenty/Rysunki/DWG/"), dwg);
    paths << prefixed(QStringLiteral("8 Dokumentacja/"), docs::allTemplateNames());
    return paths;
}

// Keeps only the paths ending in the given suffix, compared case-sensitively, so the content tests
// pick files by their exact extension.
QStringList withSuffix(const char* suffix) {
    QStringList out;
    for (const QString& p : namedResources())
        if (p.endsWith(QLatin1String(suffix)))
            out << p;
    return out;
}

// The exact name: the folder's listing holds it with this case.
bool existsExactly(const QString& root, const QString& path) {
    // Walks the path one component at a time and compares it against each directory's listing
    // rather than asking the file system directly. This way a case-insensitive file system cannot
    // let "start.rtf" pass for "Start.rtf". For "9 Pomoc/Start.rtf", the root must list "9 Pomoc",
    // then that folder must list "Start.rtf".
    QDir dir(root);
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).contains(parts[i]))
            return false;
        // Only folder components are entered. The last component is only looked up, so it may be a
        // file; a cd that fails ends the walk with false.
        if (i + 1 < parts.size() && !dir.cd(parts[i]))
            return false;
    }
    return true;
}

// Both checks run for every path without stopping, so one run reports every absent or empty file.
TEST(ResourceFiles, EveryNamedFileIsThereWithItsExactName) {
    const QString root = resourceDir();
    SCOPED_TRACE(root.toStdString());
    const QStringList paths = namedResources();
    for (const QString& path : paths) {
        EXPECT_TRUE(existsExactly(root, path)) << path.toStdString();
        // A file that cannot be found has size 0, so it fails here as well as in the exact-name
        // check.
        EXPECT_GT(QFileInfo(QDir(root).filePath(path)).size(), 0) << path.toStdString();
    }
}

// A file that cannot be opened reads as an empty array, so the content tests fail on their own
// checks instead of aborting.
QByteArray read(const QString& path) {
    QFile f(QDir(resourceDir()).filePath(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ResourceContent, PagesHaveAPolishTitleAndText) {
    // Only Polish diacritic letters match, so a page whose title and body are plain ASCII fails.
    // The expression is static, so it is compiled once.
    static const QRegularExpression polish(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
    for (const QString& path : withSuffix(".htm")) {
        SCOPED_TRACE(path.toStdString());
        QTextDocument doc;
        // Pages are decoded as UTF-8. Bytes in another encoding would not yield the letters the
        // expression looks for.
        doc.setHtml(QString::fromUtf8(read(path)));
        const QString title = doc.metaInformation(QTextDocument::DocumentTitle).simplified();
        EXPECT_FALSE(title.isEmpty());
        const QString text = doc.toPlainText();
        // Text must exceed 300 characters after runs of whitespace are collapsed, so a page with
        // only a heading fails.
        EXPECT_GT(text.simplified().size(), 300);
        EXPECT_TRUE(text.contains(polish) || title.contains(polish));
    }
}

TEST(ResourceContent, RichTextsHaveParagraphs) {
    for (const QString& path : withSuffix(".rtf")) {
        SCOPED_TRACE(path.toStdString());
        QTextDocument doc;
        rtf::readInto(read(path), doc);
        int paragraphs = 0;
        // Counts only blocks with non-whitespace text, so blank lines between paragraphs do not
        // count towards the three.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (!b.text().trimmed().isEmpty())
                ++paragraphs;
        EXPECT_GE(paragraphs, 3);
    }
}

TEST(ResourceContent, DrawingsPaintSomething) {
    for (const QString& path : withSuffix(".wmf")) {
        SCOPED_TRACE(path.toStdString());
        const WmfPicture picture = WmfPicture::fromFile(QDir(resourceDir()).filePath(path));
        ASSERT_FALSE(picture.isNull());
        // The canvas is 200 × 150 = 30000 pixels, filled white so that any painted pixel differs
        // from qRgb(255, 255, 255).
        QImage image(200, 150, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        picture.paint(painter, QRectF(0, 0, 200, 150));
        // The painter is ended before the pixels are read, so all painting has reached the image.
        painter.end();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    ++ink;
        // More than 200 non-white pixels are needed, about 0.7% of the canvas, which a picture
        // that paints nothing cannot reach.
        EXPECT_GT(ink, 200);
    }
}

} // namespace
} // namespace tv
