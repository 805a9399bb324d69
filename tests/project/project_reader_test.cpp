// The project file reader: the element tree of a document, the files it refuses (and that a
// refused file changes nothing), and opening: what each element puts back into the window, and
// that a project saved, opened and saved again gives the same file.
#include "project/project_reader.h"

#include "designs.h"

#include "calc/main_form.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "project/project_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tv;
using tv::project::Element;

namespace {

using tv::testing::designWithDenitrification;
using tv::testing::setInfo;
using tv::testing::smallPlant;
using tv::testing::u;

// Converts to std::string so that gtest prints a failing message as readable text, not as a
// QString object.
std::string show(const QString& text) {
    return text.toStdString();
}

// One fixed day for every window and every open, so that dates in the saved files and the opening
// date never depend on the day the tests run.
const QDate kDay(2026, 12, 14);
// The path handed to the writer whenever a result is compared with the golden file;
// projectFileBytes takes the path as an input, so the comparison uses this one path throughout.
const QString kGoldenPath = u("/home/projektant/Projekty/Żółkiewka – oczyszczalnia.xml");

// Empty when the data file cannot be opened. Callers then fail either through
// ASSERT_FALSE(golden.isEmpty()) or because edited finds nothing to replace.
QByteArray goldenBytes() {
    QFile golden(QStringLiteral(TV_TEST_DATA "/golden-dn.xml"));
    if (!golden.open(QIODevice::ReadOnly))
        return {};
    return golden.readAll();
}

// `bytes` with `from` replaced by `to` once; empty when `from` is not there, so that a case
// that lost its place fails.
QByteArray edited(const QByteArray& bytes, const QByteArray& from, const QByteArray& to) {
    // indexOf finds the first occurrence only, so a `from` that appears more than once is replaced
    // at its first place and the later ones stay.
    const qsizetype at = bytes.indexOf(from);
    // The empty result trips the ASSERT_FALSE(bytes.isEmpty()) of the callers, or the size check
    // of RefusedFilesChangeNothing, instead of silently testing the unedited golden file.
    if (at < 0)
        return {};
    // `bytes` is const and QByteArray::replace edits in place, so the replacement works on a copy.
    QByteArray out = bytes;
    return out.replace(at, from.size(), to);
}

// The error message of a DesignError raised by `action`, empty when none is raised.
template <class Action> QString errorOf(Action action) {
    // Only DesignError is caught. Any other exception leaves errorOf and fails the test on its
    // own.
    try {
        action();
    } catch (const DesignError& e) {
        return e.message();
    }
    // An empty message means the action succeeded; NumbersTheFileMayHold relies on this when it
    // compares the result with "".
    return {};
}

// Each test gets a fresh temporary directory that is removed with the fixture, so files written by
// one test never reach another.
class Opening : public ::testing::Test {
protected:
    // The locale handed to the writer by save. windowState calls the writer without it, so the two
    // kinds of saved bytes are never compared with each other.
    const QLocale polish{QLocale::Polish, QLocale::Poland};
    QTemporaryDir dir;

    // Overwrites a file of the same name, which lets the case loops reuse one name. A failed write
    // is reported but the path is still returned, so the open that follows reports its own error
    // as well.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << show(path);
        return path;
    }

    // The bytes the writer would save for `form`, with `path` given as the file's own location.
    QByteArray save(const TMainForm& form, const QString& path) {
        return project::projectFileBytes(form, path, polish);
    }
};

// Everything of the window that opening may change: the file it would save, the check list, the
// texts of every step's fields and of the project information, the labels opening writes and the
// flags the file does not hold.
QStringList windowState(TMainForm& form) {
    QStringList state;
    // The whole file the writer would produce goes in as a single entry, so any stored value that
    // opening changes shows up. fromLatin1 maps each byte to one character, so no byte difference
    // is lost.
    state << QString::fromLatin1(project::projectFileBytes(form, QStringLiteral("p.xml")));
    const StepList& categories = form.flows.categories;
    // Each category with its tick mark, then the selected index; a refused open must leave the
    // list, the ticks and the selection as they were.
    for (int k = 0; k < categories.count(); ++k)
        state << categories.entry(k) + (categories.isChecked(k) ? u(" [x]") : u(" [ ]"));
    state << QString::number(categories.selected());
    // The title and symbol in front of each field text name the field when changedLines reports
    // it.
    for (CalcStep* step : form.allSteps())
        for (const StepInput& in : step->inputs)
            state << step->title + u(" | ") + in.symbol.text() + u(": ") + in.field.text();
    for (const Field& field : form.start.info)
        state << field.text();
    const FlowsPage& f = form.flows;
    // The flow page's fields are listed by hand, so a field added to that page is not covered
    // until it is added here.
    for (const Field* field :
         {&f.ndDaily, &f.qdsrDaily, &f.T, &f.qdsrHourly, &f.ndHourly, &f.nhHourly, &f.qhsrHourly})
        state << field->text();
    // The date, the modification label and the model-selection label are written by opening
    // itself, not read from the file.
    state << form.start.data.date().toString(Qt::ISODate) << form.start.modyfikacja.text()
          << f.selectionResult.text();
    const TProjekt& p = form.projekt;
    // The PIX flag, the calculation step and each object's wybrany flag are not in the file;
    // opening derives them, as PixDosingFromTheDose and CheckListFromTheObjects show.
    state << QString::number(p.Zanieczyszczenia.zastosowanoPIX)
          << QString::number(static_cast<int>(p.Krok_obliczen));
    for (const TObiekt& o : p.Dobor_oczyszczalni.obiekty)
        state << QString::number(o.wybrany);
    return state;
}

// The lines of `after` that differ from `before`, for a readable failure.
QStringList changedLines(const QStringList& before, const QStringList& after) {
    // Lists are compared position by position up to the longer length, and QStringList::value
    // returns an empty string past the end. For example, before {a, b} and after {a, c, d} give "b
    // ->  c" and "  ->  d".
    QStringList out;
    for (qsizetype k = 0; k < std::max(before.size(), after.size()); ++k)
        if (before.value(k) != after.value(k))
            out << before.value(k) + u("  ->  ") + after.value(k);
    return out;
}

// --- The element tree ------------------------------------------------------------------------

TEST(ReadDocument, TreeTextsAndLines) {
    const QByteArray bytes = "<?xml version = \"1.0\" encoding = \"iso-8859-2\"?>\r\n"
                             "\r\n"
                             "<a>\r\n"
                             "   <b z = \"1\" a = \"\" M = \"x &amp; &lt;y&gt;\"/>\r\n"
                             "   <c>A &amp; B \xB3\xF3\x64\xBC &#8222;q&#8221;\r\n"
                             "drugi wiersz</c>\r\n"
                             "   <d n = \"2\">20.000<e>t</e>\r\n"
                             "      <f/>\r\n"
                             "   </d>\r\n"
                             "   <g>   </g>\r\n"
                             "   <h> x </h>\r\n"
                             "</a>";
    const project::Document document = project::parseDocument(bytes);
    const Element& a = document.root;
    EXPECT_EQ(a.name, u("a"));
    EXPECT_TRUE(a.text.isEmpty());
    // Only the five elements b, c, d, g and h count as children; the whitespace between them is
    // not a child.
    ASSERT_EQ(a.children.size(), 5u);

    const Element& b = a.children[0];
    const std::vector<std::pair<QString, QString>> attributes{
        {u("z"), u("1")}, {u("a"), u("")}, {u("M"), u("x & <y>")}};
    // Attributes keep the order of the file (z, a, M), not sorted order, with entities decoded and
    // an empty value kept as an empty string.
    EXPECT_EQ(b.attributes, attributes);
    // Entities and numeric character references are decoded, bytes above 0x7F are read in the
    // declared encoding, and the CRLF inside the text becomes a single \n.
    EXPECT_EQ(a.children[1].text, u("A & B łódź „q”\ndrugi wiersz"));

    // A text followed by child elements, as DO_Qdsr has it: the line breaks between the children
    // are layout.
    const Element& d = a.children[2];
    // The text is only what stands before the first child; the blank layout after </e> and </f/>
    // is not appended to it.
    EXPECT_EQ(d.text, u("20.000"));
    ASSERT_EQ(d.children.size(), 2u);
    EXPECT_EQ(d.children[0].text, u("t"));
    EXPECT_EQ(d.children[1].name, u("f"));

    EXPECT_TRUE(a.children[3].text.isEmpty()) << "blanks only count as no text";
    // A text that holds more than blanks keeps its leading and trailing spaces untouched.
    EXPECT_EQ(a.children[4].text, u(" x "));

    // The line tree mirrors the element tree. Each entry is the line where its element starts: b
    // is on 4, c on 5 (its text runs on to 6), d on 7, g on 10 because d closes on 9, and h on 11.
    const project::ElementLines& lines = document.lines;
    EXPECT_EQ(lines.line, 3);
    ASSERT_EQ(lines.children.size(), 5u);
    const int expected[] = {4, 5, 7, 10, 11};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(lines.children[k].line, expected[k]) << k;
    EXPECT_EQ(lines.children[2].children[1].line, 8);
}

// readDocument raises a DesignError whose message names the line where reading stopped; every case
// compares the whole message.
TEST(ReadDocument, MalformedDocuments) {
    const QByteArray declaration = "<?xml version = \"1.0\" encoding = \"iso-8859-2\"?>\r\n";
    const struct {
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"", "Plik jest pusty."},
        {" \r\n\t", "Plik jest pusty."},
        {declaration + "<a>\r\n   <b>x</b>\r\n",
         "Plik urywa się w wierszu 4, zanim kończy się dokument XML."},
        {declaration + "<a>\r\n   <b>x</c>\r\n</a>",
         "Plik nie jest poprawnym dokumentem XML: błąd w wierszu 3."},
        {declaration + "zwykły tekst", "Plik nie jest poprawnym dokumentem XML: błąd w wierszu 2."},
        {declaration + "<a/>\r\n<b/>", "Plik nie jest poprawnym dokumentem XML: błąd w wierszu 3."},
        {declaration + "<a>&nieznana;</a>",
         "Plik nie jest poprawnym dokumentem XML: błąd w wierszu 2."},
        {declaration + "<!DOCTYPE a [<!ENTITY e \"x\">]>\r\n<a>&e;</a>",
         "Plik zawiera deklarację typu dokumentu (wiersz 2), której plik projektu nie ma."},
        {declaration + "\r\n" + QByteArray("<a>").repeated(1000) +
             QByteArray("</a>").repeated(1000),
         "Plik zagnieżdża elementy głębiej niż na 64 poziomów (wiersz 3)."},
    };
    // A case that does not throw yields "" from errorOf and fails against its expected message.
    // The bytes are printed to tell failing cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(show(errorOf([&] { project::readDocument(c.bytes); })), c.message)
            << c.bytes.toStdString();
}

// --- Saved, opened and saved again -----------------------------------------------------------

struct Design {
    // `name` becomes the suffix of each instantiated test name, and `enter` fills a fresh window
    // with the design.
    const char* name;
    void (*enter)(TMainForm&);
};

// The RoundTrip fixture joins the Opening fixture's temporary directory and save helper with a
// Design parameter.
class RoundTrip : public Opening, public ::testing::WithParamInterface<Design> {};

// Opened into the window that holds the design, the file changes nothing that is saved.
TEST_P(RoundTrip, TheSameWindowSavesTheSameFile) {
    TMainForm form(kDay);
    GetParam().enter(form);
    const QString path = dir.filePath(QStringLiteral("projekt.xml"));
    // The bytes are made with the very path they are then written to, so the path the writer
    // records is the one that is opened.
    const QByteArray bytes = save(form, path);
    write(QStringLiteral("projekt.xml"), bytes);

    // The opening day equals the window's own day, so nothing dated can differ between the two
    // saves.
    project::openProject(form, path, kDay);
    EXPECT_EQ(save(form, path).toStdString(), bytes.toStdString());
}

// A new window that opens the file holds every input of the design: "Przelicz wszystko", with the
// chamber question answered as the file says, computes the same file again.
TEST_P(RoundTrip, ANewWindowRecalculatesTheSameFile) {
    TMainForm designed(kDay);
    GetParam().enter(designed);
    const QString path = dir.filePath(QStringLiteral("projekt.xml"));
    const QByteArray bytes = save(designed, path);
    write(QStringLiteral("projekt.xml"), bytes);

    // The new window starts 30 days earlier; opening with kDay has to set the day back, or the
    // saved date would differ.
    TMainForm form(kDay.addDays(-30));
    project::openProject(form, path, kDay);
    const DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    // Read before recalculation, so the answer given to the chamber question is the one the file
    // holds, whatever recalculation does to the record.
    const bool withChamber = d.KomoraDN;
    if (d.NrZbiornika >= 1) { // a project without a model has nothing to compute
        form.recalculateAll();
        // The question panel is answered only when recalculation has shown it; designs without the
        // question skip this step.
        if (form.flows.questionPanel.visible())
            form.flows.chooseDenitrification(withChamber);
    }
    EXPECT_EQ(save(form, path).toStdString(), bytes.toStdString());
}

// Three designs: an untouched window, a small plant and a plant with the chamber. The name lambda
// gives each test its design name as a readable suffix.
INSTANTIATE_TEST_SUITE_P(Designs, RoundTrip,
                         ::testing::Values(Design{"NewProject", [](TMainForm&) {}},
                                           Design{"SmallPlant", &smallPlant},
                                           Design{"WithChamber", &designWithDenitrification}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two checks on the golden file. It is opened over a window that already holds the same design,
// then into a fresh window that recalculates; both must save the golden bytes back.
TEST_F(Opening, GoldenFileSavesBackTheSame) {
    const QByteArray golden = goldenBytes();
    // ASSERT stops the test when the data file is missing, since every comparison below would
    // otherwise hold empty bytes.
    ASSERT_FALSE(golden.isEmpty());
    const QString path = QStringLiteral(TV_TEST_DATA "/golden-dn.xml");

    TMainForm designed(kDay);
    designWithDenitrification(designed);
    project::openProject(designed, path, kDay);
    EXPECT_EQ(save(designed, kGoldenPath).toStdString(), golden.toStdString());

    TMainForm form(kDay);
    project::openProject(form, path, kDay);
    form.recalculateAll();
    // The golden file says KomoraDN = "TAK", so the question is answered with the chamber without
    // first checking that the panel is shown.
    form.flows.chooseDenitrification(true);
    EXPECT_EQ(save(form, kGoldenPath).toStdString(), golden.toStdString());
}

// Saved at once after opening in a new window: every value of the file comes back, results
// included, so the file is written again byte for byte.
TEST_F(Opening, SavedRightAfterOpening) {
    TMainForm form(kDay);
    project::openProject(form, QStringLiteral(TV_TEST_DATA "/golden-dn.xml"), kDay);
    // Unlike GoldenFileSavesBackTheSame there is no recalculation, so stored results must come
    // back from the file itself.
    EXPECT_EQ(save(form, kGoldenPath).toStdString(), goldenBytes().toStdString());
}

// Where each value of the file goes when a new window opens it.
TEST_F(Opening, FieldsOfTheSteps) {
    // Each case pairs an element and attribute of the file with the field that receives it. The
    // texts show that a field keeps the formatting of the file ("25", "0.3", "1.300") rather than
    // being reformatted.
    TMainForm form(kDay);
    project::openProject(form, QStringLiteral(TV_TEST_DATA "/golden-dn.xml"), kDay);
    const FlowsPage& f = form.flows;
    TechnologyPage& t = form.technology;
    const BiologicalReactor& b = t.reactor;
    const SludgePage& s = form.sludge;
    const PhosphorusPage& ph = form.phosphorus;
    const struct {
        const char* where;
        const Field& field;
        const char* text;
    } cases[] = {
        {"Q_d_max Nd", f.ndDaily, "1.300"},
        {"Q_d_max Q_d_sr", f.qdsrDaily, "20.000"},
        {"Q_h_sr T", f.T, "16.000"},
        {"Q_h_sr Q_d_sr", f.qdsrHourly, "20.000"},
        {"Q_h_max Nd", f.ndHourly, "1.300"},
        {"Q_h_max Nh", f.nhHourly, "2.000"},
        {"Q_h_max Q_h_sr", f.qhsrHourly, "1.250"},
        // OCśr,h of the total capacity stands under OCsr_h_pr; a design with the chamber never
        // computed it, and the field keeps its start text.
        {"OCsr_h_pr OCsh", t.tcOCsh.field, ""},
        {"SNzw SeBZT5", b.nsSeBZT5.field, "25"},
        {"SNNITR SNorg", b.nnSNorg.field, "3.500"},
        {"Lus SeBZT5", b.rbSeBZT5.field, "0.025"},
        {"Potencjal_denitryfikacji SBZT5", b.dpSbBZT5.field, "320.0"},
        {"DeltaX DeltaXi", b.esDeltaXi.field, "0.8"},
        {"Vkd_kn OCsh", b.tvSludgeAge.field, "12"},
        {"VKD pkt1.5", b.avShare.field, "0.3"},
        {"VKN Vkd_kn", b.ovTotal.field, "18.880"},
        {"O2 SN_NO3", b.odSNNO3.field, "0.410"},
        {"Qp OCsh", b.afOCsh.field, "0.777"},
        {"Tsr Qsrd", b.atQsrd.field, "20.000"},
        {"Tmin Vktcz", b.atVktczMin.field, "12.000"},
        {"Tmin Qmaxd", b.atQmaxd.field, "26.000"},
        {"q Ap", t.suAp.field, "1.508"},
        {"To Vowtcz", t.stVowtcz.field, "5.400"},
        {"Zd Z", t.soZ.field, "3.500"},
        {"G1 Sz", s.rsSz.field, "0.375"},
        {"G2 Delta_m", s.esDeltaM.field, "0.800"},
        {"V2 W2", s.evW2.field, "99.600"},
        // 0 in the file: the step never ran (a plant with the sludge tank), the start text stays.
        {"tmax1 V0ows", s.sfV0ows.field, ""},
        {"V22 G2", s.tsG2.field, "4.256"},
        {"V22 W3, then its preset", s.tsW22.field, "97"},
        {"tmax2 V0zo", s.tfV0zo.field, "7.000"},
        {"DPIX Spo", ph.doseSpo.field, "5.00"},
        {"QPIX DPIX", ph.amountDPIX.field, "307.125"},
        {"QPIX Q_d_sr", ph.amountQsrd.field, "20.000"},
    };
    // The case name is printed on failure because several fields expect the same text.
    for (const auto& c : cases)
        EXPECT_EQ(show(c.field.text()), c.text) << c.where;

    const TProjekt& p = form.projekt;
    // Model 11 with the chamber gives the selection label below.
    EXPECT_EQ(p.Dobor_oczyszczalni.NrZbiornika, 11);
    EXPECT_TRUE(p.Dobor_oczyszczalni.KomoraDN);
    EXPECT_EQ(f.selectionResult.text(), u("Dobrany model to: KLAROVIT KV-160 DN"));
    EXPECT_DOUBLE_EQ(p.Zanieczyszczenia.pollutants[Zawiesina].dopuszczalneSk, 50);
    // Q_h_max of the record takes the stored Qhmax of qF_max, 3.25, the same value that
    // maxHourlyResult shows as 3.250.
    EXPECT_DOUBLE_EQ(p.Obliczenia_technologiczne.Q_h_max, 3.25) << "Qhmax of qF_max";
    EXPECT_EQ(p.Usuwanie_fosforu.Spo, u("5.00"));
    // After opening, the modification label holds only its prefix.
    EXPECT_EQ(form.start.modyfikacja.text(), u("Data ostatniej modyfikacji: "));
}

// The result lines come back with the file: each flow step's line with its unit, and each row
// of the primary settler shows its own stored result when it is entered.
TEST_F(Opening, ResultLinesOfTheFlowsAndTheSettlerRows) {
    TMainForm form(kDay);
    project::openProject(form, QStringLiteral(TV_TEST_DATA "/golden-dn.xml"), kDay);
    const FlowsPage& f = form.flows;
    // Each flow result line carries its unit: m3/d for the daily step, m3/h for the hourly ones.
    EXPECT_EQ(f.maxDailyResult.text(), u("Wynik: 26.000 m3/d"));
    EXPECT_EQ(f.meanHourlyResult.text(), u("Wynik: 1.250 m3/h"));
    EXPECT_EQ(f.maxHourlyResult.text(), u("Wynik: 3.250 m3/h"));

    TechnologyPage& t = form.technology;
    const ObliczeniaTechnologiczne& ot = form.projekt.Obliczenia_technologiczne;
    // Rows 1 and 2 share the result ftTp, and rows 3 and 4 share hlQf. Entering them in turn
    // checks that each row shows its own stored value rather than the last one written.
    const struct {
        int row;
        const StepResult& result;
        double stored;
    } rows[] = {{1, t.ftTp, ot.tp_sr},
                {2, t.ftTp, ot.tp_max},
                {3, t.hlQf, ot.qF_sr},
                {4, t.hlQf, ot.qF_max}};
    for (const auto& r : rows) {
        // A stored 0 would make the comparison weak, so the golden file must hold a result for
        // every row; ASSERT stops at the first row that has none.
        ASSERT_NE(r.stored, 0) << r.row;
        t.primarySettlerList.selectAndPerform(r.row);
        // The expected text is built as the line is: RtoStr, then cut10, behind the "Wynik: "
        // prefix.
        EXPECT_EQ(r.result.line.text(), u("Wynik: ") + cut10(RtoStr(r.stored))) << r.row;
    }
}

// --- Files that are refused --------------------------------------------------------------------

TEST_F(Opening, RefusedFilesChangeNothing) {
    const QByteArray golden = goldenBytes();
    ASSERT_FALSE(golden.isEmpty());
    // A comment after the root is allowed XML. Padding it with kMaxProjectFileSize spaces makes
    // the file too large by more than the size of the golden file, so size is the only reason left
    // to refuse it.
    QByteArray oversized = golden + "\r\n<!--";
    oversized += QByteArray(project::kMaxProjectFileSize, ' ') + "-->";
    // Where the Dokumenty section starts; cutting there and closing Projekt removes Dokumenty and
    // everything after it.
    const qsizetype section = golden.indexOf("\r\n   <Dokumenty>");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "Plik jest pusty."},
        {"truncated", golden.left(golden.indexOf("</Dobor_oczyszczalni>")),
         "Plik urywa się w wierszu 63, zanim kończy się dokument XML."},
        {"plain text", "Bary, hotele, restauracje\r\n",
         "Plik nie zaczyna się od deklaracji XML z kodowaniem iso-8859-2, którą ma każdy plik "
         "projektu."},
        {"not XML", edited(golden, "<Projekt>", "Projekt"),
         "Plik nie jest poprawnym dokumentem XML: błąd w wierszu 3."},
        {"wrong root",
         edited(edited(golden, "<Projekt>", "<Projekty>"), "</Projekt>", "</Projekty>"),
         "Elementem głównym pliku jest „Projekty” (wiersz 3), a w pliku projektu jest nim "
         "„Projekt”."},
        {"a missing element", edited(golden, "\r\n      <Tom/>", ""),
         "W elemencie „Informacje_ogolne” (wiersz 4) brakuje elementu „Tom” przed elementem "
         "„NrTematu” w wierszu 17."},
        {"a missing section", golden.left(section) + "\r\n</Projekt>",
         "W elemencie „Projekt” (wiersz 3) brakuje elementu „Dokumenty”."},
        {"a missing object",
         edited(golden,
                "\r\n         <Q_d_sr30 nazwa = \"\" qjui = \"0.000\" "
                "LUi = \"0.000\">0.000</Q_d_sr30>",
                ""),
         "W elemencie „DO_Qdsr” (wiersz 28) brakuje elementu „Q_d_sr30”."},
        {"an object too many",
         edited(golden, "</Q_d_sr30>", "</Q_d_sr30>\r\n         <Q_d_sr31 nazwa = \"\"/>"),
         "Element „Q_d_sr31” w wierszu 58 jest zbędny: w elemencie „DO_Qdsr” nie ma na niego "
         "miejsca."},
        {"a renamed element", edited(golden, "<Tom/>", "<Tomik/>"),
         "Element „Tomik” w wierszu 17 stoi w miejscu elementu „Tom”."},
        {"a child in a text element", edited(golden, "<Tom/>", "<Tom><I/></Tom>"),
         "Element „I” w wierszu 17 jest zbędny: w elemencie „Tom” nie ma na niego miejsca."},
        {"NrZbiornika 14", edited(golden, "NrZbiornika = \"11.000\"", "NrZbiornika = \"14.000\""),
         "Atrybut NrZbiornika elementu „Dobrany_zbiornik” w wierszu 62 ma wartość „14.000”; numer "
         "modelu może wynosić -1 albo od 1 do 13."},
        {"NrZbiornika 0", edited(golden, "NrZbiornika = \"11.000\"", "NrZbiornika = \"0\""),
         "Atrybut NrZbiornika elementu „Dobrany_zbiornik” w wierszu 62 ma wartość „0”; numer "
         "modelu może wynosić -1 albo od 1 do 13."},
        {"Ilosc_obiektow 31",
         edited(golden, "Ilosc_obiektow = \"2.000\"", "Ilosc_obiektow = \"31.000\""),
         "Atrybut Ilosc_obiektow elementu „DO_Qdsr” w wierszu 28 ma wartość „31.000”; liczba "
         "obiektów może wynosić od 0 do 30."},
        {"oversized", oversized,
         "Plik jest większy niż 1 MiB (1048576 bajtów), a plik projektu nie może być większy."},
        {"encoding utf-8", edited(golden, "encoding = \"iso-8859-2\"", "encoding = \"utf-8\""),
         "Plik deklaruje kodowanie „utf-8” (wiersz 1), a plik projektu jest zapisany w kodowaniu "
         "iso-8859-2."},
        {"encoding windows-1250",
         edited(golden, "encoding = \"iso-8859-2\"", "encoding = \"windows-1250\""),
         "Plik deklaruje kodowanie „windows-1250” (wiersz 1), a plik projektu jest zapisany w "
         "kodowaniu iso-8859-2."},
    };

    // The window holds a design with the chamber, and W22 is typed as 95, away from the 97 that
    // opening writes. A refused file that got as far as writing presets or labels would therefore
    // change windowState.
    TMainForm form(kDay);
    designWithDenitrification(form);
    form.sludge.tsW22.field.typeText(QStringLiteral("95"));
    const QStringList before = windowState(form);
    for (const auto& c : cases) {
        // Only the "empty" case may be empty. Any other empty bytes mean an anchor of edited was
        // not found, and that case would wrongly pass as an empty file.
        ASSERT_TRUE(c.bytes.size() > 0 || std::string(c.name) == "empty") << c.name;
        const QString path = write(QString::fromLatin1(c.name) + u(".xml"), c.bytes);
        // The opening day is a day after the window's day, so a refused open that set the date
        // would show in windowState.
        EXPECT_EQ(show(errorOf([&] { project::openProject(form, path, kDay.addDays(1)); })),
                  show(u("Nie można otworzyć projektu z pliku „") + path + u("”.\n") + u(c.reason)))
            << c.name;
        // The same window takes every case, and each one is compared with the state taken before
        // the first, so a change left by any earlier refusal is caught too.
        EXPECT_EQ(changedLines(before, windowState(form)), QStringList()) << c.name;
    }

    // Never written in the temporary directory, so the file does not exist.
    const QString missing = dir.filePath(QStringLiteral("brak.xml"));
    EXPECT_EQ(
        show(errorOf([&] { project::openProject(form, missing, kDay); })),
        show(u("Nie można otworzyć projektu z pliku „") + missing + u("”.\nPlik nie istnieje.")));
    EXPECT_EQ(changedLines(before, windowState(form)), QStringList());

    // The directory itself exists but cannot be read as a file, which gives the second refusal
    // reason.
    EXPECT_EQ(show(errorOf([&] { project::openProject(form, dir.path(), kDay); })),
              show(u("Nie można otworzyć projektu z pliku „") + dir.path() +
                   u("”.\nPliku nie można odczytać.")));
    EXPECT_EQ(changedLines(before, windowState(form)), QStringList());
}

// --- The numbers of a file -----------------------------------------------------------------------

// A number of the file is read as a typed field reads it, or the file is refused naming the
// element, the attribute and the line, and the design shown before stays as it was.
TEST_F(Opening, NumbersAsStrictAsATypedField) {
    const QByteArray golden = goldenBytes();
    // The shared tail of every "not a number" message; INF, nan and 1e400, a value beyond the
    // double range, all end this way rather than with the too-large message.
    const char* const notANumber =
        ", która nie jest liczbą (liczba to cyfry z kropką albo przecinkiem dziesiętnym).";
    // The shared tail of the refusals of negative values. Only some quantities refuse a negative;
    // NumbersTheFileMayHold opens a negative balance and a negative efficiency.
    const char* const negative = "; ta wielkość nie może być ujemna.";
    const struct {
        const char* name;
        QByteArray from;
        QByteArray to;
        std::string reason;
    } cases[] = {
        {"letters in an attribute", "LUi = \"100.000\"", "LUi = \"abc\"",
         std::string("Atrybut LUi elementu „Q_d_sr6” w wierszu 33 ma wartość „abc”") + notANumber},
        {"letters in an object's text", ">16000.000<", ">abc<",
         std::string("Tekst elementu „Q_d_sr6” w wierszu 33 ma wartość „abc”") + notANumber},
        {"a trailing word", "qjui = \"160.000\"", "qjui = \"160 l\"",
         std::string("Atrybut qjui elementu „Q_d_sr6” w wierszu 33 ma wartość „160 l”") +
             notANumber},
        {"two commas", "Nd = \"1.300\" Q_d_sr", "Nd = \"1,3,0\" Q_d_sr",
         std::string("Atrybut Nd elementu „Q_d_max” w wierszu 59 ma wartość „1,3,0”") + notANumber},
        {"an empty attribute", "<BZT5 Sj = \"0.400\"", "<BZT5 Sj = \"\"",
         "Atrybut Sj elementu „BZT5” w wierszu 65 jest pusty, a plik projektu zapisuje w nim "
         "liczbę."},
        {"an empty flow coefficient", "T = \"16.000\"", "T = \"  \"",
         "Atrybut T elementu „Q_h_sr” w wierszu 60 jest pusty, a plik projektu zapisuje w nim "
         "liczbę."},
        {"an object in use without its text", "LUi = \"100.000\">16000.000</Q_d_sr6>",
         "LUi = \"100.000\"/>",
         "Element „Q_d_sr6” w wierszu 33 nie ma tekstu: obiekt ma nazwę albo liczby, a brakuje "
         "jego dobowej ilości ścieków."},
        {"negative users", "LUi = \"100.000\"", "LUi = \"-100\"",
         std::string("Atrybut LUi elementu „Q_d_sr6” w wierszu 33 ma wartość „-100”") + negative},
        {"a negative Nh", "Nh = \"2.000\"", "Nh = \"-2,0\"",
         std::string("Atrybut Nh elementu „Q_h_max” w wierszu 61 ma wartość „-2,0”") + negative},
        {"a negative dose factor", "kn = \"1.3\"", "kn = \"-1.3\"",
         std::string("Atrybut kn elementu „DPIX” w wierszu 124 ma wartość „-1.3”") + negative},
        {"a negative volume", ">0.075</V1>", ">-0.075</V1>",
         std::string("Tekst elementu „V1” w wierszu 114 ma wartość „-0.075”") + negative},
        {"1e300", "Nd = \"1.300\" Q_d_sr", "Nd = \"1e300\" Q_d_sr",
         "Atrybut Nd elementu „Q_d_max” w wierszu 59 ma wartość „1e300”; tak dużej liczby (ponad "
         "1000000000 co do wartości bezwzględnej) nie ma w żadnym projekcie."},
        {"a text of 2e9", ">3.200</tp_sr>", ">-2e9</tp_sr>",
         "Tekst elementu „tp_sr” w wierszu 72 ma wartość „-2e9”; tak dużej liczby (ponad "
         "1000000000 co do wartości bezwzględnej) nie ma w żadnym projekcie."},
        {"INF", "Sk = \"40.000\"", "Sk = \"INF\"",
         std::string("Atrybut Sk elementu „BZT5” w wierszu 65 ma wartość „INF”") + notANumber},
        {"NAN in a text", ">2.901</Zd>", ">nan</Zd>",
         std::string("Tekst elementu „Zd” w wierszu 110 ma wartość „nan”") + notANumber},
        {"beyond a double", "Nh = \"2.000\"", "Nh = \"1e400\"",
         std::string("Atrybut Nh elementu „Q_h_max” w wierszu 61 ma wartość „1e400”") + notANumber},
        {"a model number in words", "NrZbiornika = \"11.000\"", "NrZbiornika = \"jedenascie\"",
         std::string("Atrybut NrZbiornika elementu „Dobrany_zbiornik” w wierszu 62 ma wartość "
                     "„jedenascie”") +
             notANumber},
    };

    TMainForm form(kDay);
    designWithDenitrification(form);
    const QStringList before = windowState(form);
    for (const auto& c : cases) {
        // Each case edits the golden file once; the same file name is overwritten from case to
        // case.
        const QByteArray bytes = edited(golden, c.from, c.to);
        ASSERT_FALSE(bytes.isEmpty()) << c.name;
        const QString path = write(u("liczby.xml"), bytes);
        EXPECT_EQ(show(errorOf([&] { project::openProject(form, path, kDay.addDays(1)); })),
                  show(u("Nie można otworzyć projektu z pliku „") + path + u("”.\n") +
                       QString::fromStdString(c.reason)))
            << c.name;
        // As in RefusedFilesChangeNothing, one window takes every case and each is compared with
        // the state before the first.
        EXPECT_EQ(changedLines(before, windowState(form)), QStringList()) << c.name;
    }
}

// A comma is the decimal point, as when typed; 0 and the texts a design saved half done holds
// (an unused object without text, an empty field of the reactor, a negative balance) open, and
// a field keeps the text the designer left in it.
TEST_F(Opening, NumbersTheFileMayHold) {
    const QByteArray golden = goldenBytes();
    // Objects are indexed from 0 while element names count from 1, so Q_d_sr6 is objects(f)[5] and
    // Q_d_sr7 is [6].
    const auto objects = [](const TMainForm& f) { return f.projekt.Dobor_oczyszczalni.obiekty; };
    const struct {
        const char* name;
        QByteArray from;
        QByteArray to;
        std::function<void(const TMainForm&)> check;
    } cases[] = {
        {"a comma in LUi", "LUi = \"100.000\"", "LUi = \"100,5\"",
         [&](const TMainForm& f) { EXPECT_DOUBLE_EQ(objects(f)[5].LUi, 100.5); }},
        {"a comma in qjui", "qjui = \"160.000\"", "qjui = \" 160,25 \"",
         [&](const TMainForm& f) { EXPECT_DOUBLE_EQ(objects(f)[5].qjui, 160.25); }},
        {"a comma in an object's text", ">16000.000<", ">16000,5<",
         [&](const TMainForm& f) { EXPECT_DOUBLE_EQ(objects(f)[5].Q_d_sr_i, 16000.5); }},
        {"a comma in Sj", "<BZT5 Sj = \"0.400\"", "<BZT5 Sj = \"0,45\"",
         [](const TMainForm& f) {
             EXPECT_DOUBLE_EQ(f.projekt.Zanieczyszczenia.pollutants[BZT5].Sj, 0.45);
         }},
        {"a comma in Sk", "Sk = \"40.000\"", "Sk = \"40,5\"",
         [](const TMainForm& f) {
             EXPECT_DOUBLE_EQ(f.projekt.Zanieczyszczenia.pollutants[BZT5].Sk, 40.5);
         }},
        {"a model number with a comma", "NrZbiornika = \"11.000\"", "NrZbiornika = \"11,0\"",
         [](const TMainForm& f) { EXPECT_EQ(f.projekt.Dobor_oczyszczalni.NrZbiornika, 11); }},
        {"an exponent", "Nh = \"2.000\"", "Nh = \"2.5E0\"",
         [](const TMainForm& f) { EXPECT_DOUBLE_EQ(f.projekt.Dobor_oczyszczalni.Nh, 2.5); }},
        {"an unused object without text",
         "<Q_d_sr7 nazwa = \"\" qjui = \"0.000\" LUi = \"0.000\">0.000</Q_d_sr7>",
         "<Q_d_sr7 nazwa = \"\" qjui = \"0\" LUi = \"0,0\"/>",
         [&](const TMainForm& f) { EXPECT_DOUBLE_EQ(objects(f)[6].Q_d_sr_i, 0); }},
        {"an empty reactor field", "SeBZT5 = \"25\"", "SeBZT5 = \"\"",
         [](const TMainForm& f) {
             EXPECT_EQ(f.technology.reactor.nsSeBZT5.field.text(), QString());
         }},
        // A slip the designer saved in a field goes back into it; its step refuses it.
        {"letters in a reactor field", "SeBZT5 = \"25\"", "SeBZT5 = \"x25\"",
         [](const TMainForm& f) {
             EXPECT_EQ(f.technology.reactor.nsSeBZT5.field.text(), u("x25"));
         }},
        {"a negative balance", ">84.700</SNDEN>", ">-84.700</SNDEN>",
         [](const TMainForm& f) {
             EXPECT_EQ(f.projekt.Obliczenia_technologiczne.komoraTlenowaDN.SNDEN.result,
                       u("-84.700"));
         }},
        {"a negative efficiency", ">90.000</BZT5>", ">-10.000</BZT5>",
         [](const TMainForm& f) {
             EXPECT_DOUBLE_EQ(f.projekt.Zanieczyszczenia.pollutants[BZT5].h, -10);
         }},
        {"a flow not given yet", "T = \"16.000\"", "T = \"0\"",
         [](const TMainForm& f) { EXPECT_EQ(f.flows.T.text(), QString()); }},
    };
    // Each case opens into a fresh window, so no value left by an earlier case can make a check
    // pass.
    for (const auto& c : cases) {
        const QByteArray bytes = edited(golden, c.from, c.to);
        ASSERT_FALSE(bytes.isEmpty()) << c.name;
        TMainForm form(kDay);
        // The open must succeed: errorOf returns "" only when no DesignError is raised. The spaces
        // around " 160,25 " show that surrounding blanks are accepted.
        EXPECT_EQ(
            show(errorOf([&] { project::openProject(form, write(u("liczby.xml"), bytes), kDay); })),
            "")
            << c.name;
        // SCOPED_TRACE puts the case name on failures raised inside the check lambdas, which
        // cannot print it themselves.
        SCOPED_TRACE(c.name);
        c.check(form);
    }
}

// A number of 0 means not given yet: the file opens, and the step that needs the number refuses
// naming the field, once: "Przelicz wszystko" (of the window and of the batch program alike) at
// a flow step, "Oblicz" at the efficiency, whose formula shows Spi twice.
TEST_F(Opening, ZeroWhereAStepNeedsANumberIsRefusedByTheStep) {
    // The whole window is recalculated, which reaches the flow steps whose T and Nh are 0 in the
    // edited file.
    const auto recalculate = [](TMainForm& f) { f.recalculateAll(); };
    // Selects the BZT5 row of the efficiency list before computing, so the required efficiency is
    // computed for the pollutant whose Sj is 0.
    const auto efficiency = [](TMainForm& f) {
        f.pollutants.efficiencyRows.selectAndPerform(BZT5);
        f.pollutants.computeRequiredEfficiency();
    };
    const struct {
        QByteArray from;
        QByteArray to;
        std::function<void(TMainForm&)> action;
        QString field;
        QString step;
    } cases[] = {
        {"T = \"16.000\"", "T = \"0.000\"", recalculate, u("„T”"), flowtexts::kMeanHourlyLabel},
        {"Nh = \"2.000\"", "Nh = \"0\"", recalculate, u("„Nh”"), flowtexts::kMaxHourlyLabel},
        {"<BZT5 Sj = \"0.400\"", "<BZT5 Sj = \"0\"", efficiency, u("„Spi”"),
         TMainForm(kDay).pollutants.efficiency.title.trimmed()},
    };
    for (const auto& c : cases) {
        // openProject below is not wrapped in errorOf, so a file that fails to open fails the test
        // with its exception, before the step is ever reached.
        const QString path = write(u("zero.xml"), edited(goldenBytes(), c.from, c.to));
        TMainForm form(kDay);
        project::openProject(form, path, kDay);
        const QString message = errorOf([&] { c.action(form); });
        // The field name must occur exactly once, even where the step's formula shows Spi twice.
        EXPECT_EQ(message.count(c.field), 1) << show(message);
        EXPECT_TRUE(message.contains(c.step)) << show(message);
    }
}

// --- What opening does -------------------------------------------------------------------------

TEST_F(Opening, ChamberOnlyForTakInCapitals) {
    const struct {
        const char* text;
        bool chamber;
    } cases[] = {{"TAK", true}, {"tak", false}, {"Tak", false}, {"NIE", false}, {"", false}};
    // Only "TAK" written exactly in capitals turns the chamber on; every other text turns it off.
    for (const auto& c : cases) {
        const QString path =
            write(u("komora.xml"), edited(goldenBytes(), "KomoraDN = \"TAK\"",
                                          QByteArray("KomoraDN = \"") + c.text + "\""));
        TMainForm form(kDay);
        // The window starts with the opposite value, so the expected value can only come from
        // opening.
        form.projekt.Dobor_oczyszczalni.KomoraDN = !c.chamber;
        project::openProject(form, path, kDay);
        EXPECT_EQ(form.projekt.Dobor_oczyszczalni.KomoraDN, c.chamber) << c.text;
    }
}

// Objects 1-14 tick their fixed categories, named objects from 15 on are added to the list; an
// object is ticked only where it carries sewage.
TEST_F(Opening, CheckListFromTheObjects) {
    // Object 16 gets a name while carrying no sewage, and object 3, one of the fixed categories,
    // gets a name too.
    QByteArray bytes =
        edited(goldenBytes(), "<Q_d_sr16 nazwa = \"\"", "<Q_d_sr16 nazwa = \"Przedszkole\"");
    bytes = edited(bytes, "<Q_d_sr3 nazwa = \"\"", "<Q_d_sr3 nazwa = \"Camping\"");
    const QString path = write(u("obiekty.xml"), bytes);

    TMainForm form(kDay);
    const StepList& list = form.flows.categories;
    // Opening twice into the same window must give the same list, so named objects are not added a
    // second time and the count stays 16.
    for (int pass = 1; pass <= 2; ++pass) {
        project::openProject(form, path, kDay);
        ASSERT_EQ(list.count(), 16) << "pass " << pass;
        // A fixed category keeps its own list entry even when the file names its object.
        EXPECT_EQ(list.entry(2), u("Camping z wodą bieżącą ciepłą")) << "the category's own name";
        EXPECT_EQ(list.entry(14), u("Szkoła „Żaczek” & żłobek"));
        EXPECT_EQ(list.entry(15), u("Przedszkole"));
        for (int k = 0; k < list.count(); ++k)
            EXPECT_EQ(list.isChecked(k), k == 5 || k == 14) << "item " << k << ", pass " << pass;
        const auto& objects = form.projekt.Dobor_oczyszczalni.obiekty;
        EXPECT_TRUE(objects[5].wybrany);
        EXPECT_TRUE(objects[14].wybrany);
        EXPECT_FALSE(objects[15].wybrany);
        EXPECT_EQ(objects[2].nazwa, u("Camping"));
    }
}

// Opening puts the category list back first: what was ticked before is not ticked any more.
TEST_F(Opening, CheckListStartsAfresh) {
    // The file is saved from an untouched window with an empty path, so it holds no ticked objects
    // and no named objects.
    const QString path = write(u("nowy.xml"), [this] {
        TMainForm empty(kDay);
        return save(empty, QString());
    }());
    TMainForm form(kDay);
    // The window holds a design with ticks before the open, so clearing them is the work of
    // opening.
    designWithDenitrification(form);
    project::openProject(form, path, kDay);
    const StepList& list = form.flows.categories;
    for (int k = 0; k < list.count(); ++k)
        EXPECT_FALSE(list.isChecked(k)) << k;
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(list.entry(k), startCategories()[k]);
    // The selection returns to the one a new window starts with.
    EXPECT_EQ(list.selected(), TMainForm(kDay).flows.categories.selected());
}

// The window starts 100 days before kDay, with a topic and a volume already set, so each expected
// value must come from the file or from the opening day.
TEST_F(Opening, ProjectInformation) {
    const QByteArray golden = goldenBytes();
    const struct {
        const char* name;
        QByteArray bytes;
        bool cleared;
        QStringList lines;
        const char* tom;
    } cases[] = {
        {"golden",
         edited(golden, "<Data>14.12.2026</Data>", "<Data>01.02.1999</Data>"),
         true,
         {u("Tamat projektu: Oczyszczalnia A & B <C> \"x\" 'y'"),
          u("Inwestor: Gmina Żółkiewka\nul. Świętej Jadwigi 5")},
         ""},
        {"no topic",
         edited(golden,
                "<Temat_projektu>Oczyszczalnia A &amp; B &lt;C&gt; &quot;x&quot; "
                "&apos;y&apos;</Temat_projektu>",
                "<Temat_projektu/>"),
         false,
         {u("Inwestor: Gmina Żółkiewka\nul. Świętej Jadwigi 5")},
         ""},
        {"an object and a volume",
         edited(edited(golden, "<Obiekt/>", "<Obiekt>Osiedle</Obiekt>"), "<Tom/>", "<Tom>IV</Tom>"),
         true,
         {u("Tamat projektu: Oczyszczalnia A & B <C> \"x\" 'y'"),
          u("Inwestor: Gmina Żółkiewka\nul. Świętej Jadwigi 5"), u("Obiekt: Osiedle")},
         "IV"},
    };
    for (const auto& c : cases) {
        const QString path = write(u("info.xml"), c.bytes);
        TMainForm form(kDay.addDays(-100));
        setInfo(form, &InformacjeOgolne::Temat_projektu, "Poprzedni temat");
        setInfo(form, &InformacjeOgolne::Tom, "II");
        // openProject returns a summary of what was opened; its lines follow the texts of the
        // topic, the investor and the object present in the file.
        const project::OpenResult result = project::openProject(form, path, kDay);
        // In these cases summaryCleared is false only where the topic element is empty.
        EXPECT_EQ(result.summaryCleared, c.cleared) << c.name;
        EXPECT_EQ(result.summaryLines, c.lines) << c.name;
        const InformacjeOgolne& info = form.projekt.Informacje_ogolne;
        // An empty Tom in the file replaces the "II" set before, both in the record and in its
        // field.
        EXPECT_EQ(info.Tom, u(c.tom)) << c.name;
        EXPECT_EQ(form.start.infoField(&InformacjeOgolne::Tom).text(), u(c.tom)) << c.name;
        // An empty element empties its field: nothing of the project shown before stays.
        EXPECT_EQ(info.Temat_projektu, c.cleared ? u("Oczyszczalnia A & B <C> \"x\" 'y'") : u(""))
            << c.name;
        EXPECT_EQ(info.ProjektGmina, u("Żółkiewka")) << c.name;
        EXPECT_EQ(form.start.data.date(), kDay) << c.name;
        // The project record's Data follows the opening day as well.
        EXPECT_EQ(info.Data, kDay) << c.name;
    }
}

// PIX dosing is not in the file: a project with a dose opens with it applied, one without
// without it, whatever the window held before.
TEST_F(Opening, PixDosingFromTheDose) {
    const struct {
        QByteArray dose;
        bool applied;
    } cases[] = {{"307.125", true}, {"0.001", true}, {"0.000", false}};
    for (const auto& c : cases) {
        const QString path = write(
            u("pix.xml"), edited(goldenBytes(), "\">307.125</DPIX>", "\">" + c.dose + "</DPIX>"));
        TMainForm form(kDay);
        // The window starts with the opposite flag, so the expected value must come from opening.
        form.projekt.Zanieczyszczenia.zastosowanoPIX = !c.applied;
        project::openProject(form, path, kDay);
        EXPECT_EQ(form.projekt.Zanieczyszczenia.zastosowanoPIX, c.applied) << c.dose.toStdString();
    }
}

// The sludge tank of models 9 and 12 without the chamber is not in the file either: it follows
// from the model and the chamber, and so does the sludge page's list.
TEST_F(Opening, SludgeTankFromTheModelAndTheChamber) {
    const struct {
        QByteArray model;
        QByteArray chamber;
        bool tank;
    } cases[] = {{"9.000", "NIE", true},
                 {"12.000", "NIE", true},
                 {"11.000", "TAK", false},
                 {"5.000", "NIE", false},
                 {"1.000", "NIE", false}};
    for (const auto& c : cases) {
        QByteArray bytes =
            edited(goldenBytes(), "NrZbiornika = \"11.000\"", "NrZbiornika = \"" + c.model + "\"");
        bytes = edited(bytes, "KomoraDN = \"TAK\"", "KomoraDN = \"" + c.chamber + "\"");
        const QString path = write(u("zo.xml"), bytes);
        TMainForm form(kDay);
        // The tank flag starts opposite to the expected value, so opening must set it.
        form.projekt.Dobor_oczyszczalni.ZbiornikOsaduZO = !c.tank;
        project::openProject(form, path, kDay);
        EXPECT_EQ(form.projekt.Dobor_oczyszczalni.ZbiornikOsaduZO, c.tank) << c.model.toStdString();
        // The sludge page's tank list is shown when the plant has the tank or the chamber.
        EXPECT_EQ(form.sludge.tankZoList.visible(), c.tank || c.chamber == "TAK")
            << c.model.toStdString();
    }
}

// The water content W22 of the thickened sludge shows its preset after every open.
TEST_F(Opening, ThickenedSludgeWaterContentBackTo97) {
    // The file stores W3 as 95.500 and the field is typed as 95; after opening it still shows 97.
    const QString path =
        write(u("w22.xml"), edited(goldenBytes(), "<V22 G2 = \"4.256\" W3 = \"0.000\"",
                                   "<V22 G2 = \"4.256\" W3 = \"95.500\""));
    TMainForm form(kDay);
    Field& w22 = form.sludge.tsW22.field;
    w22.typeText(QStringLiteral("95"));
    project::openProject(form, path, kDay);
    EXPECT_EQ(w22.text(), u("97"));
}

// Attribute names are matched without regard to the case of a-z; a missing attribute reads as
// 0 into the record and empties its field.
TEST_F(Opening, AttributesByNameInAnyCase) {
    // Attribute names are given in other letter cases, and the Q_h_sr element loses both of its
    // attributes.
    QByteArray bytes = edited(goldenBytes(), "<Q_h_max Nd = \"1.300\" Nh = \"2.000\"",
                              "<Q_h_max nD = \"1.400\" NH = \"2.500\"");
    bytes = edited(bytes, "NrZbiornika = \"11.000\"", "nrzbiornika = \"12.000\"");
    bytes = edited(bytes, "<Q_h_sr T = \"16.000\" Q_d_sr = \"20.000\">", "<Q_h_sr>");
    const QString path = write(u("atrybuty.xml"), bytes);
    TMainForm form(kDay);
    // T is typed as 12 beforehand, so the empty field afterwards is the work of opening.
    form.flows.T.typeText(QStringLiteral("12"));
    project::openProject(form, path, kDay);
    const DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    // Q_d_max keeps its original Nd = "1.300", which is separate from the Nd of Q_h_max read into
    // Nd_Qhmax.
    EXPECT_DOUBLE_EQ(d.Nd, 1.3) << "the daily step's own Nd";
    EXPECT_DOUBLE_EQ(d.Nd_Qhmax, 1.4);
    EXPECT_DOUBLE_EQ(d.Nh, 2.5);
    EXPECT_EQ(form.flows.nhHourly.text(), u("2.500"));
    EXPECT_EQ(d.NrZbiornika, 12);
    EXPECT_DOUBLE_EQ(d.T, 0);
    // The record's Q_d_sr comes from the text of DO_Qdsr, so it stays 20 while the hourly step's
    // own Q_d_sr field is emptied.
    EXPECT_DOUBLE_EQ(d.Q_d_sr, 20) << "the mean daily flow is the text of DO_Qdsr";
    EXPECT_EQ(form.flows.T.text(), QString());
    EXPECT_EQ(form.flows.qdsrHourly.text(), QString());
}

// The aeration chamber gives back its results and the inputs its steps kept, each where the
// writer took it from. A pollutant's final concentration is its allowed one too.
TEST_F(Opening, AerationChamberAndLimits) {
    TMainForm designed(kDay);
    smallPlant(designed);
    const QString path = dir.filePath(u("mala.xml"));
    // The design is saved under the path it is then written to, with the final concentration Sk of
    // suspended solids changed from 50 to 35.
    write(u("mala.xml"),
          edited(save(designed, path), "<Zawiesina Sj = \"0.370\" Sp = \"370.000\" Sk = \"50.000\"",
                 "<Zawiesina Sj = \"0.370\" Sp = \"370.000\" Sk = \"35.000\""));
    TMainForm form(kDay);
    project::openProject(form, path, kDay);

    const KomoraTlenowa& k = form.projekt.Obliczenia_technologiczne.komoraTlenowa;
    const KomoraTlenowa& was = designed.projekt.Obliczenia_technologiczne.komoraTlenowa;
    const struct {
        const char* name;
        double value;
        double expected;
    } cases[] = {
        {"A_sr", k.A_sr, was.A_sr}, {"A_max", k.A_max, was.A_max},
        {"Tsr", k.Tsr, was.Tsr},    {"Tmin", k.Tmin, was.Tmin},
        {"OCsh", k.OCsh, was.OCsh}, {"OCsr_h", k.OCsr_h, was.OCsr_h},
        {"k", k.k, was.k},          {"OCsr_h_pr", k.OCsr_h_pr, was.OCsr_h_pr},
        {"Qp", k.Qp, was.Qp},       {"K", k.K, was.K},
        {"H", k.H, was.H},          {"Z", k.Z, was.Z},
    };
    // The values are compared as RtoStr text, so they only need to agree as the writer prints
    // them. EXPECT_NE checks that the small plant computed each value, so a 0 cannot pass as
    // equal.
    for (const auto& c : cases) {
        EXPECT_NE(c.expected, 0) << c.name;
        EXPECT_EQ(RtoStr(c.value), RtoStr(c.expected)) << c.name;
    }
    EXPECT_EQ(form.technology.tcOCsh.field.text(), RtoStr(was.OCsh));
    EXPECT_EQ(form.technology.adK.field.text(), RtoStr(was.K));
    // The result line of the tcOC step is checked against the same line in the window that made
    // the design.
    EXPECT_EQ(form.technology.tcOC.line.text(), designed.technology.tcOC.line.text());

    const Zanieczyszczenie& solids = form.projekt.Zanieczyszczenia.pollutants[Zawiesina];
    // The final concentration read from the file, 35, is also the allowed concentration
    // dopuszczalneSk.
    EXPECT_DOUBLE_EQ(solids.Sk, 35);
    EXPECT_DOUBLE_EQ(solids.dopuszczalneSk, 35);
}

} // namespace
