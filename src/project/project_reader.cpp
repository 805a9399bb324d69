// Reading a project file: the element tree, its check against the writer's tree, and the values
// it puts back into the window model.
#include "project/project_reader.h"

#include "calc/main_form.h"
#include "core/design_constants.h"
#include "core/errors.h"
#include "core/numbers.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <limits>
#include <optional>

namespace tv::project {

namespace {

QString quoted(const QString& text) {
    return QStringLiteral("„") + text + QStringLiteral("”");
}

bool isBlank(QStringView text) {
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    return true;
}

// The same for the bytes of a file, without making a text of them.
bool isBlank(QByteArrayView bytes) {
    for (char c : bytes)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

// Names compared without regard to the case of the letters a-z.
bool sameName(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return false;
    }
    return true;
}

// The value of the attribute `name` (the first one of that name), empty when there is none.
QString attribute(const Element& e, QStringView name) {
    for (const auto& [key, value] : e.attributes)
        if (sameName(key, name))
            return value;
    return {};
}

// A number of the file as a typed field reads it: a comma is a decimal point. The check of the
// file has refused every text that is not a number before anything is read.
double fileNumber(const QString& text) {
    return readTypedNumber(text).value_or(0);
}

double number(const Element& e, QStringView name) {
    return fileNumber(attribute(e, name));
}

// The text of an element goes into its destination only when the element has one.
void readText(const Element& e, double& to) {
    if (!e.text.isEmpty())
        to = fileNumber(e.text);
}

// The nearest whole number; a value far outside any count or model number gives the smallest int.
int nearestWhole(double x) {
    if (!(std::abs(x) < 1e9))
        return std::numeric_limits<int>::min();
    return static_cast<int>(std::lround(x));
}

// --- The check -------------------------------------------------------------------------------

[[noreturn]] void refuse(const QString& reason) {
    throw DesignError(reason);
}

[[noreturn]] void refuseOpening(const QString& path, const QString& reason) {
    throw DesignError(
        QStringLiteral("Nie można otworzyć projektu z pliku %1.\n%2").arg(quoted(path), reason));
}

// The tree the writer builds for a new project: the names and the nesting every file has, and
// the attribute names of each element in write order.
const Element& skeleton() {
    static const Element tree = [] {
        const TMainForm fresh(QDate(2000, 1, 1));
        return buildProjectTree(fresh, QString(), QLocale::c());
    }();
    return tree;
}

// The lines of child i; none (line 0) where the lines do not cover the tree.
const ElementLines& childLines(const ElementLines& lines, size_t i) {
    static const ElementLines none;
    return i < lines.children.size() ? lines.children[i] : none;
}

void checkChildren(const Element& e, const ElementLines& lines, const Element& expected) {
    const size_t have = e.children.size();
    const size_t want = expected.children.size();
    for (size_t i = 0; i < std::max(have, want); ++i) {
        if (i >= have)
            refuse(QStringLiteral("W elemencie %1 (wiersz %2) brakuje elementu %3.")
                       .arg(quoted(e.name))
                       .arg(lines.line)
                       .arg(quoted(expected.children[i].name)));
        const Element& child = e.children[i];
        const int line = childLines(lines, i).line;
        if (i >= want)
            refuse(QStringLiteral("Element %1 w wierszu %2 jest zbędny: w elemencie %3 nie ma na "
                                  "niego miejsca.")
                       .arg(quoted(child.name))
                       .arg(line)
                       .arg(quoted(e.name)));
        const Element& place = expected.children[i];
        if (child.name != place.name) {
            // The element of this place is missing when the next one stands here.
            if (i + 1 < want && child.name == expected.children[i + 1].name)
                refuse(QStringLiteral("W elemencie %1 (wiersz %2) brakuje elementu %3 przed "
                                      "elementem %4 w wierszu %5.")
                           .arg(quoted(e.name))
                           .arg(lines.line)
                           .arg(quoted(place.name), quoted(child.name))
                           .arg(line));
            refuse(QStringLiteral("Element %1 w wierszu %2 stoi w miejscu elementu %3.")
                       .arg(quoted(child.name))
                       .arg(line)
                       .arg(quoted(place.name)));
        }
        checkChildren(child, childLines(lines, i), place);
    }
}

void checkWholeNumber(const Element& e, int line, QStringView name, int low, int high,
                      bool minusOne, const QString& meaning) {
    const QString text = attribute(e, name);
    const int n = nearestWhole(fileNumber(text));
    if ((minusOne && n == -1) || (n >= low && n <= high))
        return;
    refuse(QStringLiteral("Atrybut %1 elementu %2 w wierszu %3 ma wartość %4; %5.")
               .arg(name.toString(), quoted(e.name))
               .arg(line)
               .arg(quoted(text), meaning));
}

// --- The numbers of the file ---------------------------------------------------------------

// No flow, load, volume, count or coefficient of a design comes near this magnitude.
constexpr double kLargestNumber = 1e9;

// How a number of the file is checked beyond being the whole text of a finite number.
struct NumberRule {
    // The text of a field as the designer left it: empty, or not (yet) a number, as a typed field
    // may be. It goes back into its field, and its step refuses it when it computes, naming the
    // field, so a design saved with a slip in a field still opens.
    bool fieldText = false;
    bool mayBeNegative = false; // a computed difference (an efficiency, a nitrogen balance)
};

// The attributes and element texts that hold words; every other attribute and text of the
// sections from Dobor_oczyszczalni to Usuwanie_fosforu holds a number.
bool wordAttribute(QStringView name) {
    for (QStringView word :
         {u"nazwa", u"Opis", u"NazwaZbiornika", u"OpisZbiornika", u"KomoraDN", u"Typ"})
        if (sameName(name, word))
            return true;
    return false;
}
bool wordText(QStringView element) {
    return element == u"Dobrany_zbiornik" || element == u"Sprezarka" || element == u"Uwagi";
}

// The value of the attribute `name` as the reader takes it (the first of that name in any
// case), or none when the element lacks it.
const QString* findAttribute(const Element& e, QStringView name) {
    for (const auto& [key, value] : e.attributes)
        if (sameName(key, name))
            return &value;
    return nullptr;
}

// `text` is the attribute `attributeName` of `e` (the element's text when the name is empty).
void checkNumber(const QString& text, const Element& e, int line, const QString& attributeName,
                 NumberRule rule) {
    // The messages are made only for a number that is refused: a file holds hundreds.
    const auto where = [&] {
        return attributeName.isEmpty()
                   ? QStringLiteral("Tekst elementu %1 w wierszu %2").arg(quoted(e.name)).arg(line)
                   : QStringLiteral("Atrybut %1 elementu %2 w wierszu %3")
                         .arg(attributeName, quoted(e.name))
                         .arg(line);
    };
    if (text.trimmed().isEmpty()) {
        if (rule.fieldText)
            return;
        refuse(where() + QStringLiteral(" jest pusty, a plik projektu zapisuje w nim liczbę."));
    }
    const std::optional<double> value = readTypedNumber(text);
    if (!value && rule.fieldText)
        return;
    const auto stated = [&] {
        return where() + QStringLiteral(" ma wartość %1").arg(quoted(text));
    };
    if (!value)
        refuse(stated() + QStringLiteral(", która nie jest liczbą (liczba to cyfry z kropką albo "
                                         "przecinkiem dziesiętnym)."));
    if (std::abs(*value) > kLargestNumber)
        refuse(stated() + QStringLiteral("; tak dużej liczby (ponad 1000000000 co do wartości "
                                         "bezwzględnej) nie ma w żadnym projekcie."));
    if (*value < 0 && !rule.mayBeNegative)
        refuse(stated() + QStringLiteral("; ta wielkość nie może być ujemna."));
}

// The numbers of `e` and of its child elements, each of the attributes the writer writes
// (`written` is its element of the writer's tree) and the text. A missing attribute reads as
// 0 and an element without text leaves its value as it is, as in a file saved half done.
void checkNumbers(const Element& e, const ElementLines& lines, const Element& written,
                  NumberRule attributes, NumberRule texts) {
    // The reactor keeps the texts of its fields and its results, which may be differences.
    if (e.name == u"KomoraTlenowaDN") {
        attributes = {true, true};
        texts = {false, true};
    }
    for (const auto& [name, unused] : written.attributes) {
        const QString* value = findAttribute(e, name);
        if (!value || wordAttribute(name))
            continue;
        NumberRule rule = attributes;
        rule.mayBeNegative = rule.mayBeNegative || name == u"NrZbiornika"; // -1: no model
        checkNumber(*value, e, lines.line, name, rule);
    }
    if (!e.text.isEmpty() && !wordText(e.name))
        checkNumber(e.text, e, lines.line, QString(), texts);
    for (size_t i = 0; i < e.children.size(); ++i)
        checkNumbers(e.children[i], childLines(lines, i), written.children[i], attributes, texts);
}

// An object with a name or with values that has no text (its daily sewage) cannot be ticked
// again as it was: the file is refused. Unused objects are written with the text 0.
void checkObjects(const Element& qdsr, const ElementLines& lines) {
    for (size_t k = 0; k < qdsr.children.size(); ++k) {
        const Element& o = qdsr.children[k];
        const bool used =
            !attribute(o, u"nazwa").isEmpty() || number(o, u"qjui") != 0 || number(o, u"LUi") != 0;
        if (used && o.text.isEmpty())
            refuse(QStringLiteral("Element %1 w wierszu %2 nie ma tekstu: obiekt ma nazwę albo "
                                  "liczby, a brakuje jego dobowej ilości ścieków.")
                       .arg(quoted(o.name))
                       .arg(childLines(lines, k).line));
    }
}

// Every number of the sections from Dobor_oczyszczalni to Usuwanie_fosforu, by the writer's
// tree: the pollutants' efficiencies may be negative, the phosphorus keeps field texts.
void checkFileNumbers(const Element& root, const ElementLines& lines, const Element& written) {
    const struct {
        size_t section;
        NumberRule attributes;
        NumberRule texts;
    } sections[] = {
        {1, {}, {}},            // Dobor_oczyszczalni
        {2, {}, {false, true}}, // Zanieczyszczenia: h = (Sp - Sk) / Sp
        {3, {}, {}},            // Obliczenia_technologiczne
        {4, {}, {}},            // Gospodarka_osadowa
        {5, {true, false}, {}}, // Usuwanie_fosforu: the fields of its two steps
    };
    for (const auto& s : sections)
        checkNumbers(root.children[s.section], childLines(lines, s.section),
                     written.children[s.section], s.attributes, s.texts);
    const ElementLines& selection = childLines(lines, 1);
    checkObjects(root.children[1].children[0], childLines(selection, 0));
}

// The XML declaration at the start of the file names the encoding iso-8859-2.
void checkDeclaration(const QByteArray& bytes) {
    static const QRegularExpression declaration(
        QStringLiteral("^<\\?xml\\s[^?>]*?\\bencoding\\s*=\\s*([\"'])([^\"']*)\\1"));
    const qsizetype end = bytes.indexOf("?>");
    const QString head = QString::fromLatin1(bytes.left(end < 0 ? 200 : end + 2));
    const QRegularExpressionMatch m = declaration.match(head);
    if (!m.hasMatch())
        refuse(QStringLiteral("Plik nie zaczyna się od deklaracji XML z kodowaniem iso-8859-2, "
                              "którą ma każdy plik projektu."));
    const QString encoding = m.captured(2);
    if (encoding.compare(QStringLiteral("iso-8859-2"), Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("Plik deklaruje kodowanie %1 (wiersz 1), a plik projektu jest "
                              "zapisany w kodowaniu iso-8859-2.")
                   .arg(quoted(encoding)));
}

// --- Opening -----------------------------------------------------------------------------------

// The project-information fields of the elements of Informacje_ogolne, by position; the other
// elements (NrTematu, Data, Modyfikacja, Etap_obliczen, Plik) have rules of their own.
struct InfoElement {
    int position;
    QString InformacjeOgolne::*member;
};
const InfoElement kInfoElements[] = {
    {0, &InformacjeOgolne::Temat_projektu}, {1, &InformacjeOgolne::ProjektDla},
    {2, &InformacjeOgolne::ProjektGmina},   {3, &InformacjeOgolne::ProjektWoj},
    {4, &InformacjeOgolne::NrProjektu},     {5, &InformacjeOgolne::Egzemplarz},
    {6, &InformacjeOgolne::NrArchiwalny},   {7, &InformacjeOgolne::Inwestor},
    {8, &InformacjeOgolne::Etap},           {9, &InformacjeOgolne::Obiekt},
    {10, &InformacjeOgolne::Czesc},         {11, &InformacjeOgolne::Tom},
    {13, &InformacjeOgolne::Projektant},    {14, &InformacjeOgolne::Asystent},
    {16, &InformacjeOgolne::Uwagi},
};
constexpr int kModyfikacjaPosition = 17;

// The attributes of `e` into `fields`, one for each attribute the writer writes, in its order;
// a missing attribute empties its field.
void restoreFields(const Element& e, const Element& written, std::initializer_list<Field*> fields) {
    size_t k = 0;
    for (Field* field : fields)
        field->setText(attribute(e, written.attributes.at(k++).first));
}

// The same for the inputs of a step: each attribute into the input of the same key.
void restoreInputs(const Element& e, const Element& written, CalcStep& step) {
    for (const auto& [name, value] : written.attributes)
        step.in(name).field.setText(attribute(e, name));
}

// A number of the file into a field whose value the file keeps only as a number: a value of 0
// means the step never ran, and the field keeps its start text.
void restoreNumberField(Field& field, const Element& e, QStringView name) {
    if (number(e, name) != 0)
        field.setText(attribute(e, name));
}

// A stored result shown as its step shows it ("Wynik: " and the side-list entry); a result of 0
// was never computed and leaves the empty line.
void showStored(CalcStep& step, const StepResult& result, double value) {
    if (value == 0)
        return;
    const QString text = step.showResult(result, value);
    if (&result == &step.mainResult() && step.entry.list)
        step.entry.list->setEntry(step.entry.row, step.entry.prefix + text);
}

void restoreInformation(TMainForm& form, const Element& section, QDate today, OpenResult& result) {
    StartPage& start = form.start;
    // Every field takes the file's text; an empty element empties its field.
    for (const InfoElement& info : kInfoElements)
        start.infoField(info.member)
            .setText(section.children[static_cast<size_t>(info.position)].text);
    const auto line = [&section](int position, const char* caption) {
        const QString& text = section.children[static_cast<size_t>(position)].text;
        return text.isEmpty() ? QString() : QString::fromUtf8(caption) + text;
    };
    const QString topic = line(0, "Tamat projektu: "); // the summary's caption, spelt as ever
    if (!topic.isEmpty()) {
        result.summaryCleared = true;
        result.summaryLines << topic;
    }
    for (const QString& more : {line(7, "Inwestor: "), line(9, "Obiekt: ")})
        if (!more.isEmpty())
            result.summaryLines << more;
    start.data.setDate(today);
    const QString& modyfikacja = section.children[kModyfikacjaPosition].text;
    if (!modyfikacja.isEmpty())
        start.modyfikacja.setText(modyfikacja);
}

// Object k of the file is row k of the check list: the fourteen fixed categories, then the
// designer's own ones up to the last object that has a name or values, each in its row.
void restoreObjects(TMainForm& form, const Element& qdsr) {
    DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    FlowsPage& flows = form.flows;
    readText(qdsr, d.Q_d_sr);
    int lastRow = -1;
    for (size_t k = 0; k < kObjectCount; ++k) {
        const Element& e = qdsr.children[k];
        TObiekt& o = d.obiekty[k];
        o.nazwa = attribute(e, u"nazwa").left(kNazwaObiektuMax);
        o.qjui = number(e, u"qjui");
        o.LUi = number(e, u"LUi");
        readText(e, o.Q_d_sr_i);
        o.wybrany = false;
        if (!o.nazwa.isEmpty() || o.qjui != 0 || o.LUi != 0 || o.Q_d_sr_i != 0)
            lastRow = static_cast<int>(k);
    }

    StepList& categories = flows.categories;
    const int fixed = static_cast<int>(startCategories().size());
    for (int k = fixed; k <= lastRow; ++k)
        categories.append(d.obiekty[static_cast<size_t>(k)].nazwa);
    double sum = 0;
    int ticked = 0;
    for (int k = 0; k <= lastRow; ++k) {
        TObiekt& o = d.obiekty[static_cast<size_t>(k)];
        if (o.Q_d_sr_i == 0)
            continue;
        categories.setChecked(k, true);
        o.wybrany = true;
        sum += o.Q_d_sr_i;
        ++ticked;
    }
    // A category is added ticked; one left without values carries no sewage, and only the
    // file's count of ticked categories tells that it was still ticked: the added ones first.
    int stillTicked = nearestWhole(number(qdsr, u"Ilosc_obiektow")) - ticked;
    for (int k = fixed; k <= lastRow && stillTicked > 0; ++k) {
        if (!categories.isChecked(k) && !d.obiekty[static_cast<size_t>(k)].nazwa.isEmpty()) {
            categories.setChecked(k, true);
            --stillTicked;
        }
    }
    // The count of ticked categories is counted again, as every tick counts it.
    flows.recountCategories();
    d.sumaQjuiLUi = sum;
    if (sum != 0)
        flows.sum.setText(sumToStr(sum));
}

void restoreSelection(TMainForm& form, const Element& section, const Element& written) {
    using namespace flowtexts;
    DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    FlowsPage& flows = form.flows;
    restoreObjects(form, section.children[0]);
    const auto entry = [&flows](FlowStep step, const QString& label, const QString& text) {
        flows.sideList.setEntry(step, QStringLiteral("  ") + label + QStringLiteral(" = ") + text);
    };
    if (d.Q_d_sr != 0) {
        flows.meanDailyResult.setText(kResult + RtoStr(d.Q_d_sr));
        entry(kMeanDaily, kMeanDailyLabel, RtoStr(d.Q_d_sr));
    }

    const Element& maxDaily = section.children[1];
    d.Nd = number(maxDaily, u"Nd");
    readText(maxDaily, d.Q_d_max);
    restoreFields(maxDaily, written.children[1], {&flows.ndDaily, &flows.qdsrDaily});
    if (d.Q_d_max != 0)
        flows.showFlowResult(kMaxDaily, RtoStr(d.Q_d_max));

    const Element& meanHourly = section.children[2];
    d.T = number(meanHourly, u"T");
    readText(meanHourly, d.Q_h_sr);
    restoreFields(meanHourly, written.children[2], {&flows.T, &flows.qdsrHourly});
    if (d.Q_h_sr != 0)
        flows.showFlowResult(kMeanHourly, cut10(RtoStr(d.Q_h_sr)));

    const Element& maxHourly = section.children[3];
    d.Nd_Qhmax = number(maxHourly, u"Nd");
    d.Nh = number(maxHourly, u"Nh");
    readText(maxHourly, d.Q_h_max);
    // The daily step's Nd has been copied into the hourly one; the file's own comes next.
    restoreFields(maxHourly, written.children[3],
                  {&flows.ndHourly, &flows.nhHourly, &flows.qhsrHourly});
    if (d.Q_h_max != 0)
        flows.showFlowResult(kMaxHourly, RtoStr(d.Q_h_max));

    const Element& model = section.children[4];
    d.NrZbiornika = nearestWhole(number(model, u"NrZbiornika"));
    flows.selectionResult.setText(kChosen + attribute(model, u"NazwaZbiornika"));
    d.KomoraDN = attribute(model, u"KomoraDN") == QStringLiteral("TAK");
    // The file keeps no mark of the sludge tank of a model without the chamber: it follows from
    // the model and the chamber, as choosing the model decides it.
    d.ZbiornikOsaduZO = !d.KomoraDN && hasSludgeTank(d.NrZbiornika);
    if (form.projekt.chosenModel() != 0) {
        form.pollutants.balanceTypeLine.setText(
            (kTypeLine + form.catalogue.model(d.NrZbiornika).nazwa).left(41));
        form.setAerationListVisible(!d.KomoraDN);
    }
}

// The pollutant page's rows show the stored efficiencies. An allowed concentration of 0 means
// the efficiency step never ran: the start value stays.
void restorePollutants(TMainForm& form, const Element& section) {
    TProjekt& p = form.projekt;
    for (size_t i = 0; i < kPollutantCount; ++i) {
        const Element& e = section.children[i];
        Zanieczyszczenie& z = p.Zanieczyszczenia.pollutants[i];
        z.Sj = number(e, u"Sj");
        z.Sp = number(e, u"Sp");
        z.Sk = number(e, u"Sk");
        if (z.Sk != 0)
            z.dopuszczalneSk = z.Sk;
        readText(e, z.h);
        if (z.Sp != 0)
            form.pollutants.showStoredEfficiency(static_cast<int>(i));
    }
}

void restorePrimarySettler(TMainForm& form, const Element& section) {
    ObliczeniaTechnologiczne& t = form.projekt.Obliczenia_technologiczne;
    TechnologyPage& tp = form.technology;
    const Element& tpSr = section.children[0];
    const Element& tpMax = section.children[1];
    const Element& qfSr = section.children[2];
    const Element& qfMax = section.children[3];
    t.Vp = number(tpMax, u"Vp");
    t.Q_h_sr = number(qfSr, u"Q_h_sr");
    t.Q_h_max = number(qfMax, u"Qhmax");
    t.F = number(qfMax, u"F");
    readText(tpSr, t.tp_sr);
    readText(tpMax, t.tp_max);
    readText(qfSr, t.qF_sr);
    readText(qfMax, t.qF_max);
    tp.showStoredPrimarySettler();
}

// The aeration chamber's results and the inputs its steps read, into the record and the
// steps' fields. The text of OCsr_h is the unit capacity's result; the total capacity's input
// OCśr,h stands under OCsr_h_pr as OCsh.
void restoreAerationChamber(TMainForm& form, const Element& chamber) {
    KomoraTlenowa& k = form.projekt.Obliczenia_technologiczne.komoraTlenowa;
    TechnologyPage& tp = form.technology;
    const Element& aSr = chamber.children[0];
    const Element& aMax = chamber.children[1];
    const Element& tsr = chamber.children[2];
    const Element& tmin = chamber.children[3];
    const Element& unit = chamber.children[4];
    const Element& total = chamber.children[5];
    const Element& air = chamber.children[6];
    readText(aSr, k.A_sr);
    k.LBZT5_sr = number(aSr, u"LBZT5");
    k.Vktcz = number(aSr, u"Vktcz");
    k.Z = number(aSr, u"Z");
    readText(aMax, k.A_max);
    k.LBZT5_max = number(aMax, u"LBZT5");
    readText(tsr, k.Tsr);
    k.Vktcz_Tsr = number(tsr, u"Vktcz");
    readText(tmin, k.Tmin);
    readText(unit, k.OCsr_h);
    k.k = number(unit, u"k");
    k.Z_OCsr_h = number(unit, u"Z");
    k.Nh = number(unit, u"Nh");
    readText(total, k.OCsr_h_pr);
    k.OCsh = number(total, u"OCsh");
    k.V = number(total, u"V");
    readText(air, k.Qp);
    k.K = number(air, u"K");
    k.H = number(air, u"H");

    restoreNumberField(tp.slLsrd.field, aSr, u"LBZT5");
    restoreNumberField(tp.slVknSr.field, aSr, u"Vktcz");
    restoreNumberField(tp.slZSr.field, aSr, u"Z");
    restoreNumberField(tp.slLmaxd.field, aMax, u"LBZT5");
    restoreNumberField(tp.slVknMax.field, aMax, u"Vktcz");
    restoreNumberField(tp.slZMax.field, aMax, u"Z");
    restoreNumberField(tp.atVknSr.field, tsr, u"Vktcz");
    restoreNumberField(tp.atQdsr.field, tsr, u"Q_d_sr");
    restoreNumberField(tp.atVknMin.field, tmin, u"Vktcz");
    restoreNumberField(tp.atQdmax.field, tmin, u"Q_d_max");
    restoreNumberField(tp.ucK.field, unit, u"k");
    restoreNumberField(tp.ucA.field, unit, u"A_sr");
    restoreNumberField(tp.ucZ.field, unit, u"Z");
    restoreNumberField(tp.ucNh.field, unit, u"Nh");
    restoreNumberField(tp.tcOCsh.field, total, u"OCsh");
    restoreNumberField(tp.tcV.field, total, u"V");
    restoreNumberField(tp.adOC.field, air, u"OCsr_h_pr");
    restoreNumberField(tp.adK.field, air, u"K");
    restoreNumberField(tp.adH.field, air, u"H");
    showStored(tp.sludgeLoad, tp.slAsr, k.A_sr);
    showStored(tp.sludgeLoad, tp.slAmax, k.A_max);
    showStored(tp.aerationTime, tp.atTsr, k.Tsr);
    showStored(tp.aerationTime, tp.atTmin, k.Tmin);
    showStored(tp.unitCapacity, tp.ucOC, k.OCsr_h);
    showStored(tp.totalCapacity, tp.tcOC, k.OCsr_h_pr);
    showStored(tp.airDemand, tp.adQp, k.Qp);
}

// The field texts of the reactor's steps into their fields, and the result texts into the
// record and the steps' result lines.
void restoreReactor(TMainForm& form, const Element& reactor) {
    size_t i = 0;
    for (const ReactorElement& r : reactorElements(form)) {
        const Element& e = reactor.children[i++];
        r.texts->attributes.clear();
        for (const ReactorElement::Attribute& a : r.attributes) {
            const QString text = attribute(e, QString::fromLatin1(a.name));
            a.input->field.setText(text);
            r.texts->attributes << text;
        }
        r.texts->result = e.text;
        if (!e.text.isEmpty())
            r.step->results[r.step->indexOf(*r.result)].line.setText(QStringLiteral("Wynik: ") +
                                                                     e.text);
    }
}

void restoreSecondarySettler(TMainForm& form, const Element& section, const Element& written) {
    ObliczeniaTechnologiczne& t = form.projekt.Obliczenia_technologiczne;
    TechnologyPage& tp = form.technology;
    const Element& q = section.children[6];
    const Element& to = section.children[7];
    const Element& zd = section.children[8];
    restoreFields(q, written.children[6], {&tp.suQsrh.field, &tp.suAp.field});
    restoreFields(to, written.children[7], {&tp.stVowtcz.field, &tp.stQsrh.field});
    restoreFields(zd, written.children[8], {&tp.soQsrh.field, &tp.soZ.field, &tp.soAp.field});
    t.Q_h_sr_wt = number(zd, u"Q_h_sr");
    t.Ap = number(zd, u"Ap");
    t.Vowtcz = number(to, u"Vowtcz");
    t.Z_wt = number(zd, u"Z");
    readText(q, t.q);
    readText(to, t.To);
    readText(zd, t.Zd);
    showStored(tp.surfaceLoad, tp.suQ, t.q);
    showStored(tp.settlingTime, tp.stTo, t.To);
    showStored(tp.solidsLoad, tp.soZd, t.Zd);
}

void restoreTechnology(TMainForm& form, const Element& section, const Element& written) {
    restorePrimarySettler(form, section);
    restoreAerationChamber(form, section.children[4]);
    restoreReactor(form, section.children[5]);
    restoreSecondarySettler(form, section, written);
}

// Each sludge element's attributes into its step's fields, and every number into the record.
// The elements tmax1 and V22 carry V3 and W3 under their own names: those go back to V3 and W3.
void restoreSludge(TMainForm& form, const Element& section, const Element& written) {
    SludgePage& s = form.sludge;
    GospodarkaOsadowa& g = form.projekt.Gospodarka_osadowa;
    CalcStep* const steps[] = {&s.rawSludge,          &s.rawSludgeVolume, &s.excessSludge,
                               &s.excessSludgeVolume, &s.mixedSludge,     &s.mixedSludgeVolume,
                               &s.settlerFill,        &s.thickenedSludge, &s.tankFill};
    // A number of 0 is what the file holds for a step never computed: its field keeps its start
    // text (an empty Δm stays empty and is asked for, never computed with as 0).
    size_t i = 0;
    for (CalcStep* step : steps) {
        for (const auto& [name, value] : written.children[i].attributes) {
            // tmax1 keeps V3 where its step reads V1, and V22 keeps W3 where its step reads W22.
            QString key = name;
            if (step == &s.settlerFill && name == u"V3")
                key = QStringLiteral("V1");
            else if (step == &s.thickenedSludge && name == u"W3")
                key = QStringLiteral("W22");
            restoreNumberField(step->in(key).field, section.children[i], name);
        }
        ++i;
    }
    const auto el = [&section](size_t k) -> const Element& { return section.children[k]; };
    g.Qdsr = number(el(0), u"Qdsr");
    g.Sz = number(el(0), u"Sz");
    g.hz = number(el(0), u"hz");
    readText(el(0), g.G1);
    g.W1 = number(el(1), u"W1");
    readText(el(1), g.V1);
    g.Sbzt5 = number(el(2), u"Sbzt5");
    g.hm = number(el(2), u"hm");
    g.hb = number(el(2), u"hb");
    g.Delta_m = number(el(2), u"Delta_m");
    readText(el(2), g.G2);
    g.W2 = number(el(3), u"W2");
    readText(el(3), g.V2);
    readText(el(4), g.G3);
    g.W3 = number(el(5), u"W3");
    readText(el(5), g.V3);
    g.V0ows = number(el(6), u"V0ows");
    readText(el(6), g.tmax);
    readText(el(7), g.V22);
    g.V0zo = number(el(8), u"V0zo");
    // The settler's fill time reads V1 and the tank's V22, whatever name the file gives them.
    if (g.V1 != 0)
        s.sfV1.field.setText(cut10(RtoStr(g.V1)));
    if (g.V22 != 0)
        s.tfV22.field.setText(cut10(RtoStr(g.V22)));

    const double results[] = {g.G1, g.V1, g.G2, g.V2, g.G3, g.V3, g.tmax, g.V22, g.tmax};
    i = 0;
    for (CalcStep* step : steps)
        showStored(*step, step->mainResult(), results[i++]);
}

void restorePhosphorus(TMainForm& form, const Element& section, const Element& written) {
    PhosphorusPage& ph = form.phosphorus;
    UsuwanieFosforu& u = form.projekt.Usuwanie_fosforu;
    const Element& dose = section.children[0];
    const Element& amount = section.children[1];
    restoreInputs(dose, written.children[0], ph.dose);
    u.Sps = ph.doseSps.field.text();
    u.Spo = ph.doseSpo.field.text();
    u.kn = ph.doseKn.field.text();
    restoreInputs(amount, written.children[1], ph.amount);
    readText(dose, u.DPIX);
    readText(amount, u.QPIX);
    showStored(ph.dose, ph.doseDPIX, u.DPIX);
    showStored(ph.amount, ph.amountQPIX, u.QPIX);
    // The file keeps no mark of the PIX dosing: a dose is computed exactly when it is applied.
    if (u.DPIX > 0) {
        form.projekt.Zanieczyszczenia.zastosowanoPIX = true;
        form.showPhosphorusTab();
    }
}

Document readProjectBytes(const QByteArray& bytes) {
    if (isBlank(QByteArrayView(bytes)))
        refuse(QStringLiteral("Plik jest pusty."));
    checkDeclaration(bytes);
    Document document = parseDocument(bytes);
    checkProjectTree(document.root, document.lines);
    return document;
}

} // namespace

Document parseDocument(const QByteArray& bytes) {
    // Far deeper than any file of the program, and shallow enough for the tree's recursion.
    constexpr size_t kMaxDepth = 64;
    if (isBlank(QByteArrayView(bytes)))
        refuse(QStringLiteral("Plik jest pusty."));
    struct Open {
        Element element;
        ElementLines lines;
        bool afterChild = false;
    };
    std::vector<Open> open;
    Document document;
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            refuse(QStringLiteral("Plik zawiera deklarację typu dokumentu (wiersz %1), której "
                                  "plik projektu nie ma.")
                       .arg(reader.lineNumber()));
        case QXmlStreamReader::StartElement: {
            if (open.size() >= kMaxDepth)
                refuse(QStringLiteral("Plik zagnieżdża elementy głębiej niż na %1 poziomów "
                                      "(wiersz %2).")
                           .arg(kMaxDepth)
                           .arg(reader.lineNumber()));
            if (!open.empty())
                open.back().afterChild = true;
            Open e;
            e.element.name = reader.qualifiedName().toString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                e.element.attributes.emplace_back(a.qualifiedName().toString(),
                                                  a.value().toString());
            e.lines.line = static_cast<int>(reader.lineNumber());
            open.push_back(std::move(e));
            break;
        }
        case QXmlStreamReader::Characters:
            // The blanks and line breaks between child elements are layout.
            if (!open.empty() && !(open.back().afterChild && reader.isWhitespace()))
                open.back().element.text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            Open done = std::move(open.back());
            open.pop_back();
            if (isBlank(done.element.text))
                done.element.text.clear();
            if (open.empty()) {
                document.root = std::move(done.element);
                document.lines = std::move(done.lines);
            } else {
                open.back().element.children.push_back(std::move(done.element));
                open.back().lines.children.push_back(std::move(done.lines));
            }
            break;
        }
        default:
            break;
        }
    }
    if (reader.hasError()) {
        const qint64 line = reader.lineNumber();
        if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            refuse(QStringLiteral("Plik urywa się w wierszu %1, zanim kończy się dokument XML.")
                       .arg(line));
        refuse(
            QStringLiteral("Plik nie jest poprawnym dokumentem XML: błąd w wierszu %1.").arg(line));
    }
    return document;
}

Element readDocument(const QByteArray& bytes) {
    return parseDocument(bytes).root;
}

void checkProjectTree(const Element& root, const ElementLines& lines) {
    const Element& expected = skeleton();
    if (root.name != expected.name)
        refuse(QStringLiteral("Elementem głównym pliku jest %1 (wiersz %2), a w pliku projektu "
                              "jest nim %3.")
                   .arg(quoted(root.name))
                   .arg(lines.line)
                   .arg(quoted(expected.name)));
    checkChildren(root, lines, expected);
    checkFileNumbers(root, lines, expected);

    const Element& selection = root.children[1];
    const ElementLines& selectionLines = childLines(lines, 1);
    checkWholeNumber(selection.children[0], childLines(selectionLines, 0).line, u"Ilosc_obiektow",
                     0, kObjectCount, false,
                     QStringLiteral("liczba obiektów może wynosić od 0 do %1").arg(kObjectCount));
    checkWholeNumber(
        selection.children[4], childLines(selectionLines, 4).line, u"NrZbiornika", 1, kModelCount,
        true, QStringLiteral("numer modelu może wynosić -1 albo od 1 do %1").arg(kModelCount));
}

OpenResult openProject(TMainForm& form, const QString& path, QDate today) {
    const auto fail = [&path](const QString& reason) { refuseOpening(path, reason); };
    QFile file(path);
    if (!file.exists())
        fail(QStringLiteral("Plik nie istnieje."));
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Pliku nie można odczytać."));
    // One byte more than allowed tells a file that is too large, also when its size is unknown.
    const QByteArray bytes = file.read(kMaxProjectFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("Pliku nie można odczytać."));
    return openProjectBytes(form, bytes, path, today);
}

OpenResult openProjectBytes(TMainForm& form, const QByteArray& bytes, const QString& path,
                            QDate today) {
    if (bytes.size() > kMaxProjectFileSize)
        refuseOpening(path, QStringLiteral("Plik jest większy niż 1 MiB (%1 bajtów), a plik "
                                           "projektu nie może być większy.")
                                .arg(kMaxProjectFileSize));

    Document document;
    try {
        document = readProjectBytes(bytes);
    } catch (const DesignError& e) {
        refuseOpening(path, e.message());
    }

    OpenResult result;
    const Element& root = document.root;
    const Element& written = skeleton();
    // Nothing of the design shown before stays: the project opens into the start state, at the
    // start of the calculations, so "Przelicz wszystko" runs the flows and the selection again.
    // The pages "Otwórz" and "Zapisz" belong to the window, not to the design: they stay.
    StartPage& start = form.start;
    const QString openPath = start.openPath.text();
    const bool openOk = start.openOk.visible();
    const QString summary = start.openSummary.text();
    const bool summaryShown = start.openSummary.visible();
    const QString savePath = start.savePath.text();
    form.resetToStart(today);
    start.openPath.setText(openPath);
    start.openOk.setVisible(openOk);
    start.openSummary.setText(summary);
    start.openSummary.setVisible(summaryShown);
    start.savePath.setText(savePath);
    restoreInformation(form, root.children[0], today, result);
    restoreSelection(form, root.children[1], written.children[1]);
    restorePollutants(form, root.children[2]);
    restoreTechnology(form, root.children[3], written.children[3]);
    restoreSludge(form, root.children[4], written.children[4]);
    restorePhosphorus(form, root.children[5], written.children[5]);
    // The thickened sludge's water content is not in the file: its preset again.
    form.sludge.tsW22.field.setText(design::kThickenedSludgeWater);
    // The sludge page lists the steps of the opened model's variant.
    form.showSludgeList();
    form.markOpened();
    return result;
}

} // namespace tv::project
