// The project file writer: the serializer's layout, escaping and encoding, and the whole file of
// a design with a denitrification chamber against a committed golden file.
#include "project/project_writer.h"

#include "designs.h"

#include "calc/main_form.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace tv;
using tv::project::Element;

namespace {

using tv::testing::u;

std::string show(const QByteArray& bytes) {
    return bytes.toStdString();
}

const QByteArray kDeclaration = "<?xml version = \"1.0\" encoding = \"iso-8859-2\"?>\r\n";

// The bytes of the one element `<t>` with `text`, without the declaration and the line before it.
QByteArray textBytes(const QString& text) {
    const QByteArray all = project::writeDocument(Element{QStringLiteral("t"), {}, text, {}});
    return all.mid(kDeclaration.size() + 2);
}

QByteArray attributeBytes(const QString& value) {
    const QByteArray all = project::writeDocument(
        Element{QStringLiteral("t"), {{QStringLiteral("a"), value}}, {}, {}});
    return all.mid(kDeclaration.size() + 2);
}

TEST(XmlWriter, LayoutOfATree) {
    const Element root{
        QStringLiteral("a"),
        {},
        {},
        {
            {QStringLiteral("b"),
             {{QStringLiteral("x"), u("1")}, {QStringLiteral("y"), {}}},
             {},
             {}},
            {QStringLiteral("c"), {}, QStringLiteral("text"), {}},
            {QStringLiteral("d"),
             {{QStringLiteral("n"), QStringLiteral("v")}},
             QStringLiteral("t"),
             {{QStringLiteral("e"), {}, {}, {}},
              {QStringLiteral("f"), {}, QStringLiteral("u"), {}}}},
            {QStringLiteral("g"), {}, QStringLiteral(" \r\n \n"), {}},
            {QStringLiteral("h"),
             {},
             QStringLiteral("  "),
             {{QStringLiteral("i"), {}, {}, {{QStringLiteral("j"), {}, QStringLiteral("k"), {}}}}}},
        }};
    const QByteArray expected = kDeclaration + "\r\n<a>"
                                               "\r\n   <b x = \"1\" y = \"\"/>"
                                               "\r\n   <c>text</c>"
                                               "\r\n   <d n = \"v\">t<e/>"
                                               "\r\n      <f>u</f>"
                                               "\r\n   </d>"
                                               "\r\n   <g/>"
                                               "\r\n   <h>"
                                               "\r\n      <i>"
                                               "\r\n         <j>k</j>"
                                               "\r\n      </i>"
                                               "\r\n   </h>"
                                               "\r\n</a>";
    EXPECT_EQ(show(project::writeDocument(root)), show(expected));
}

TEST(XmlWriter, TextsAndAttributeValues) {
    const struct {
        const char* text;
        QByteArray element;   // the element <t> holding the text
        QByteArray attribute; // the element <t> with the text as the value of attribute a
    } cases[] = {
        {"A & B <C> \"x\" 'y'", "<t>A &amp; B &lt;C&gt; &quot;x&quot; &apos;y&apos;</t>",
         "<t a = \"A &amp; B &lt;C&gt; &quot;x&quot; &apos;y&apos;\"/>"},
        {"", "<t/>", "<t a = \"\"/>"},
        {"   ", "<t/>", "<t a = \"   \"/>"},
        {"\r\n\t", "<t/>", "<t a = \"&#13;&#10;&#9;\"/>"},
        {" x ", "<t> x </t>", "<t a = \" x \"/>"},
        // A text keeps its line feeds; its CR, and an attribute's tab and line breaks, become
        // character references, which a reader gives back as they were.
        {"a\nb", "<t>a\nb</t>", "<t a = \"a&#10;b\"/>"},
        {"a\r\nb", "<t>a&#13;\nb</t>", "<t a = \"a&#13;&#10;b\"/>"},
        // Polish letters are bytes of the code page, other characters character references.
        {"Zażółć „x” € 😀", "<t>Za\xBF\xF3\xB3\xE6 &#8222;x&#8221; &#8364; &#128512;</t>",
         "<t a = \"Za\xBF\xF3\xB3\xE6 &#8222;x&#8221; &#8364; &#128512;\"/>"},
        {"ĄĆĘŁŃÓŚŹŻ", "<t>\xA1\xC6\xCA\xA3\xD1\xD3\xA6\xAC\xAF</t>",
         "<t a = \"\xA1\xC6\xCA\xA3\xD1\xD3\xA6\xAC\xAF\"/>"},
        // Latin-1 characters the code page lacks, and ones it has at the same byte.
        {"© ½ ä ×", "<t>&#169; &#189; \xE4 \xD7</t>", "<t a = \"&#169; &#189; \xE4 \xD7\"/>"},
        // Controls XML does not allow are left out; a text of nothing else is not written.
        {"a\x01"
         "b\x1F"
         "c\x7F",
         "<t>abc\x7F</t>", "<t a = \"abc\x7F\"/>"},
        {"\x02\x03", "<t/>", "<t a = \"\"/>"},
        {"\x01 \x0B", "<t/>", "<t a = \" \"/>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(show(textBytes(u(c.text))), show(c.element)) << c.text;
        EXPECT_EQ(show(attributeBytes(u(c.text))), show(c.attribute)) << c.text;
    }
}

TEST(XmlWriter, SurrogatesAndNonCharacters) {
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QString(high) + low, "<t>&#128512;</t>"},
        {QStringLiteral("a") + high + QStringLiteral("b"), "<t>ab</t>"},
        {QStringLiteral("a") + low + high, "<t>a</t>"},
        {QString(low) + high + low, "<t>&#128512;</t>"},
        {QStringLiteral("a") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xFFFD), "<t>a&#65533;</t>"},
        {QString::fromUcs4(U"\U0010FFFF"), "<t>&#1114111;</t>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(textBytes(c.text)), show(c.bytes));
}

// Every character the code page holds is its one byte, every other one a character reference:
// checked against the system's own ISO-8859-2 decoder.
TEST(XmlWriter, CodePageAgreesWithTheSystemDecoder) {
    QStringDecoder decoder("ISO-8859-2");
    if (!decoder.isValid())
        GTEST_SKIP() << "no ISO-8859-2 decoder";
    QByteArray upper;
    for (int b = 0xA0; b <= 0xFF; ++b)
        upper.append(static_cast<char>(b));
    const QString chars = decoder.decode(upper);
    ASSERT_EQ(chars.size(), 96);
    for (char32_t cp = 0xA0; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        if (cp == 0xFFFE || cp == 0xFFFF)
            continue;
        const QString text(QChar(static_cast<char16_t>(cp)));
        const qsizetype at = chars.indexOf(text);
        const QByteArray expected = at >= 0
                                        ? QByteArray(1, static_cast<char>(0xA0 + at))
                                        : "&#" + QByteArray::number(static_cast<quint32>(cp)) + ";";
        ASSERT_EQ(show(textBytes(text)), show("<t>" + expected + "</t>"))
            << "U+" << std::hex << static_cast<quint32>(cp);
    }
}

// --- The project file ------------------------------------------------------------------------

// The elements of the file in write order, indented one blank per level below Projekt.
QStringList expectedElements() {
    QStringList names;
    const auto add = [&names](int level, const QString& name) {
        names << QString(level, QLatin1Char(' ')) + name;
    };
    const auto addAll = [&add](int level, const char* list) {
        for (const QString& name : QString::fromLatin1(list).split(QLatin1Char(' ')))
            add(level, name);
    };
    add(0, QStringLiteral("Projekt"));
    add(1, QStringLiteral("Informacje_ogolne"));
    addAll(2, "Temat_projektu ProjektDla ProjektGmina ProjektWoj NrProjektu Egzemplarz "
              "NrArchiwalny Inwestor Etap Obiekt Czesc Tom NrTematu Projektant Asystent Data Uwagi "
              "Modyfikacja Etap_obliczen Plik");
    add(1, QStringLiteral("Dobor_oczyszczalni"));
    add(2, QStringLiteral("DO_Qdsr"));
    for (int i = 1; i <= 30; ++i)
        add(3, QStringLiteral("Q_d_sr%1").arg(i));
    addAll(2, "Q_d_max Q_h_sr Q_h_max Dobrany_zbiornik");
    add(1, QStringLiteral("Zanieczyszczenia"));
    addAll(2, "BZT5 CHZT Zawiesina Azot Fosfor");
    add(1, QStringLiteral("Obliczenia_technologiczne"));
    addAll(2, "tp_sr tp_max qF_sr qF_max KomoraTlenowa");
    addAll(3, "A_sr A_max Tsr Tmin OCsr_h OCsr_h_pr Qp");
    add(2, QStringLiteral("KomoraTlenowaDN"));
    addAll(3, "SNzw SNDEN SNNITR Lus Potencjal_denitryfikacji Iloraz DeltaX Vkd_kn VKD VKN EX "
              "LbBZT5 A WO O2 ZapTlenu Qp IlocsOsadu Tsr Tmin Sprezarka");
    addAll(2, "q To Zd");
    add(1, QStringLiteral("Gospodarka_osadowa"));
    addAll(2, "G1 V1 G2 V2 G3 V3 tmax1 V22 tmax2");
    add(1, QStringLiteral("Usuwanie_fosforu"));
    addAll(2, "DPIX QPIX Uwagi");
    add(1, QStringLiteral("Dokumenty"));
    addAll(2, "Rysunek1 Rysunek2 Rysunek3");
    return names;
}

void walk(const Element& e, int level, QStringList& names) {
    names << QString(level, QLatin1Char(' ')) + e.name;
    for (const Element& child : e.children)
        walk(child, level + 1, names);
}

// The elements of a written file as an XML reader finds them, in the same form.
QStringList readElements(const QByteArray& bytes) {
    QStringList names;
    QXmlStreamReader reader(bytes);
    int level = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            names << QString(level++, QLatin1Char(' ')) + reader.name().toString();
        else if (reader.isEndElement())
            --level;
    }
    if (reader.hasError())
        names << QStringLiteral("error: ") + reader.errorString();
    return names;
}

class ProjectFile : public ::testing::Test {
protected:
    TMainForm form{QDate(2026, 12, 14)};
    const QLocale polish{QLocale::Polish, QLocale::Poland};
    const QString path = u("/home/projektant/Projekty/Żółkiewka – oczyszczalnia.xml");

    // A plant for 20 m3/d from two objects, with the denitrification chamber, computed to the end.
    void designWithDenitrification() { tv::testing::designWithDenitrification(form); }
};

TEST_F(ProjectFile, GoldenDesignWithDenitrification) {
    designWithDenitrification();
    ASSERT_EQ(form.projekt.Dobor_oczyszczalni.NrZbiornika, 11);
    ASSERT_TRUE(form.projekt.Dobor_oczyszczalni.KomoraDN);

    const QByteArray bytes = project::projectFileBytes(form, path, polish);
    QFile golden(QStringLiteral(TV_TEST_DATA "/golden-dn.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    const QByteArray expected = golden.readAll();
    if (bytes != expected) {
        QFile actual(QDir::temp().filePath(QStringLiteral("golden-dn.actual.xml")));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(bytes);
        FAIL() << "the file differs from golden-dn.xml; written: "
               << actual.fileName().toStdString();
    }
}

TEST_F(ProjectFile, EveryElementInOrder) {
    designWithDenitrification();
    QStringList names;
    walk(project::buildProjectTree(form, path, polish), 0, names);
    EXPECT_EQ(names, expectedElements());
}

// An XML reader finds the same elements in the bytes and reads the texts back as they were.
TEST_F(ProjectFile, ReadsBackWithAnXmlReader) {
    designWithDenitrification();
    const QByteArray bytes = project::projectFileBytes(form, path, polish);
    EXPECT_EQ(readElements(bytes), expectedElements());

    QXmlStreamReader reader(bytes);
    QMap<QString, QString> texts;
    QString objectName;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.name().toString();
        if (name == QStringLiteral("Q_d_sr15"))
            objectName = reader.attributes().value(QStringLiteral("nazwa")).toString();
        if (name == QStringLiteral("Temat_projektu") || name == QStringLiteral("Inwestor") ||
            name == QStringLiteral("ProjektGmina") || name == QStringLiteral("Plik"))
            texts[name] = reader.readElementText();
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(texts[QStringLiteral("Temat_projektu")], u("Oczyszczalnia A & B <C> \"x\" 'y'"));
    EXPECT_EQ(texts[QStringLiteral("Inwestor")], u("Gmina Żółkiewka\nul. Świętej Jadwigi 5"));
    EXPECT_EQ(texts[QStringLiteral("ProjektGmina")], u("Żółkiewka"));
    EXPECT_EQ(texts[QStringLiteral("Plik")], path);
    EXPECT_EQ(objectName, u("Szkoła „Żaczek” & żłobek"));
}

// A project saved at once: no model, nothing computed, all thirty objects unused.
TEST_F(ProjectFile, NewProject) {
    const QByteArray bytes = project::projectFileBytes(form, QStringLiteral("p.xml"), polish);
    const QByteArray lines[] = {
        "\r\n\r\n<Projekt>\r\n   <Informacje_ogolne>\r\n      <Temat_projektu/>",
        "\r\n      <NrTematu>...</NrTematu>",
        "\r\n      <Data>14.12.2026</Data>",
        "\r\n      <Modyfikacja>Data ostatniej modyfikacji: </Modyfikacja>"
        "\r\n      <Etap_obliczen/>\r\n      <Plik>p.xml</Plik>\r\n   </Informacje_ogolne>",
        "\r\n      <DO_Qdsr Ilosc_obiektow = \"0.000\" Opis = \"\">0.000<Q_d_sr1 nazwa = \"\" "
        "qjui = \"0.000\" LUi = \"0.000\">0.000</Q_d_sr1>\r\n         <Q_d_sr2 ",
        "\r\n         <Q_d_sr30 nazwa = \"\" qjui = \"0.000\" LUi = \"0.000\">0.000</Q_d_sr30>"
        "\r\n      </DO_Qdsr>\r\n      <Q_d_max Nd = \"0.000\" Q_d_sr = \"0.000\">0.000</Q_d_max>",
        "\r\n      <Dobrany_zbiornik NrZbiornika = \"-1.000\" NazwaZbiornika = \"\" "
        "OpisZbiornika = \"...\" KomoraDN = \"NIE\"/>\r\n   </Dobor_oczyszczalni>",
        // The field texts at save time: the preset of SeBZT5 included.
        "\r\n         <SNzw SbBZT5 = \"\" SeBZT5 = \"30\"/>",
        "\r\n         <Sprezarka Typ = \"...\" Opis = \"...\">...</Sprezarka>",
        "\r\n      <DPIX Sps = \"20\" Spo = \"5\" kn = \"1.3\">0.000</DPIX>",
        "\r\n      <Rysunek3>Nazwa_pliku</Rysunek3>\r\n   </Dokumenty>\r\n</Projekt>",
    };
    for (const QByteArray& line : lines)
        EXPECT_TRUE(bytes.contains(line)) << show(line);
    EXPECT_TRUE(bytes.endsWith("</Projekt>"));
}

// The date is the Polish short date whatever the locale of the process: a file saved by the
// batch under the C or an English locale reads as one saved by the window.
TEST_F(ProjectFile, DateIsPolishWhateverTheLocale) {
    const QLocale before;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        const Element tree = project::buildProjectTree(form, QString(), locale);
        const Element& info = tree.children.at(0);
        EXPECT_EQ(info.children.at(15).name, QStringLiteral("Data"));
        EXPECT_EQ(info.children.at(15).text, u("14.12.2026")) << locale.name().toStdString();
        EXPECT_TRUE(project::projectFileBytes(form, QString()).contains("<Data>14.12.2026</Data>"));
    }
    QLocale::setDefault(before);
}

} // namespace
