// Reading a project file: the element tree, its check against the writer's tree, and the values
// it puts back into the window model.
#include "project/project_reader.h"

#include "calc/main_form.h"
#include "core/design_constants.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "project/project_sections.h"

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
template <typename Name> bool sameName(QStringView a, Name b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = QChar(b[i]).unicode();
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
template <typename Name> QString attributeNamed(const Element& e, Name name) {
    for (const auto& [key, value] : e.attributes)
        if (sameName(key, name))
            return value;
    return {};
}
QString attribute(const Element& e, QStringView name) {
    return attributeNamed(e, name);
}
QString attribute(const Element& e, QLatin1StringView name) {
    return attributeNamed(e, name);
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

// The position of the child element `name` of `e`. The check of the tree has found every element
// of the file in its place before anything is looked up.
template <typename Name> size_t childIndex(const Element& e, Name name) {
    for (size_t i = 0; i < e.children.size(); ++i)
        if (e.children[i].name == name)
            return i;
    refuse(QStringLiteral("W elemencie %1 brakuje elementu %2.")
               .arg(quoted(e.name), quoted(QString(name))));
}
const Element& childNamed(const Element& e, const QString& name) {
    return e.children[childIndex(e, name)];
}

// The child elements of one element looked up by name, each search starting after the child
// found last: the tables name them in the order of the file.
class Children {
public:
    explicit Children(const Element& e) : e_(e) {}
    template <typename Name> const Element& operator()(const Name& name) {
        const size_t count = e_.children.size();
        for (size_t k = 0; k < count; ++k) {
            const size_t i = (next_ + k) % count;
            if (e_.children[i].name == name) {
                next_ = i + 1;
                return e_.children[i];
            }
        }
        return e_.children[childIndex(e_, name)]; // refused: the element is missing
    }

private:
    const Element& e_;
    size_t next_ = 0;
};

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

void checkWholeNumber(const Element& e, int line, const QString& name, int low, int high,
                      bool minusOne, const QString& meaning) {
    const QString text = attribute(e, name);
    const int n = nearestWhole(fileNumber(text));
    if ((minusOne && n == -1) || (n >= low && n <= high))
        return;
    refuse(QStringLiteral("Atrybut %1 elementu %2 w wierszu %3 ma wartość %4; %5.")
               .arg(name, quoted(e.name))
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
         {QStringView(kObjectName), QStringView(u"Opis"), QStringView(kModelName),
          QStringView(kModelDescription), QStringView(kChamber), QStringView(u"Typ")})
        if (sameName(name, word))
            return true;
    return false;
}
bool wordText(QStringView element) {
    return element == kModelElement || element == u"Sprezarka" || element == u"Uwagi";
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
        QString section;
        NumberRule attributes;
        NumberRule texts;
    } sections[] = {
        {kSelectionSection, {}, {}},
        {kPollutantsSection, {}, {false, true}}, // h = (Sp - Sk) / Sp
        {kTechnologySection, {}, {}},
        {kSludgeSection, {}, {}},
        {kPhosphorusSection, {true, false}, {}}, // the fields of its two steps
    };
    for (const auto& s : sections) {
        const size_t i = childIndex(root, s.section);
        checkNumbers(root.children[i], childLines(lines, i), childNamed(written, s.section),
                     s.attributes, s.texts);
    }
    const size_t selection = childIndex(root, kSelectionSection);
    const Element& section = root.children[selection];
    const size_t objects = childIndex(section, kObjectsElement);
    checkObjects(section.children[objects], childLines(childLines(lines, selection), objects));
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

// How the fields of a section take the texts of their attributes back.
enum class FieldTexts {
    AsWritten, // the attribute's text as it stands; a missing attribute empties the field
    NotZero,   // only a number that is not 0: a step never computed keeps its start text
};

// The numbers of one element into the record members the table reads back.
void restoreRecord(const Element& e, const NumberElement& n) {
    for (const NumberAttribute& a : n.attributes)
        if (a.value && a.restored)
            *a.value = number(e, a.name);
    if (n.textRestored)
        readText(e, *n.text);
}

void restoreFields(const Element& e, const NumberElement& n, FieldTexts how) {
    for (const NumberAttribute& a : n.attributes) {
        if (!a.field)
            continue;
        const QString& name = a.name;
        if (how == FieldTexts::AsWritten)
            a.field->setText(attribute(e, name));
        else
            restoreNumberField(*a.field, e, name);
    }
}

// The elements of `table` in `section`: first every record member, then the fields in the
// order of the file (a field's change may touch the next one's).
void restoreNumbers(const Element& section, const std::vector<NumberElement>& table,
                    FieldTexts how) {
    Children records(section);
    for (const NumberElement& n : table)
        restoreRecord(records(n.name), n);
    Children fields(section);
    for (const NumberElement& n : table)
        restoreFields(fields(n.name), n, how);
}

// The stored results of the table's elements, as their steps show them.
void showStoredResults(const std::vector<NumberElement>& table) {
    for (const NumberElement& n : table)
        if (n.step)
            showStored(*n.step, *n.result, *n.text);
}

void restoreInformation(TMainForm& form, const Element& section, QDate today, OpenResult& result) {
    StartPage& start = form.start;
    Children elements(section);
    for (const InfoElement& info : kInfoElements) {
        const QString& text = elements(info.name).text;
        // Every field takes the file's text; an empty element empties its field.
        if (info.kind == InfoElement::Info)
            start.infoField(info.member).setText(text);
        if (!info.summary.isEmpty() && !text.isEmpty()) {
            // A file with a topic starts the summary afresh.
            if (info.member == &InformacjeOgolne::Temat_projektu)
                result.summaryCleared = true;
            result.summaryLines << info.summary + text;
        }
    }
    start.data.setDate(today);
    for (const InfoElement& info : kInfoElements) {
        if (info.kind != InfoElement::Modification)
            continue;
        const QString& modyfikacja = childNamed(section, info.name).text;
        if (!modyfikacja.isEmpty())
            start.modyfikacja.setText(modyfikacja);
    }
}

// Object k of the file is row k of the check list: the fourteen fixed categories, then the
// designer's own ones up to the last object that has a name or values, each in its row.
void restoreObjects(TMainForm& form, const Element& qdsr) {
    DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    FlowsPage& flows = form.flows;
    readText(qdsr, d.Q_d_sr);
    int lastRow = -1;
    Children objects(qdsr);
    // Q_d_sr1 ... Q_d_sr30, spelt out without a new text for each.
    static_assert(kObjectCount < 100, "two digits at most");
    QString name = kObjectElement;
    name.reserve(kObjectElement.size() + 2);
    for (size_t k = 0; k < kObjectCount; ++k) {
        const size_t place = k + 1;
        name.truncate(kObjectElement.size());
        if (place >= 10)
            name += QChar(static_cast<char16_t>(u'0' + place / 10));
        name += QChar(static_cast<char16_t>(u'0' + place % 10));
        const Element& e = objects(name);
        TObiekt& o = d.obiekty[k];
        o.nazwa = attribute(e, kObjectName).left(kNazwaObiektuMax);
        for (const ObjectAttribute& a : kObjectNumbers)
            o.*a.value = number(e, a.name);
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
    int stillTicked = nearestWhole(number(qdsr, kObjectCountAttribute)) - ticked;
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

void restoreSelection(TMainForm& form, const Element& section) {
    using namespace flowtexts;
    DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    FlowsPage& flows = form.flows;
    restoreObjects(form, childNamed(section, kObjectsElement));
    const auto entry = [&flows](FlowStep step, const QString& label, const QString& text) {
        flows.sideList.setEntry(step, QStringLiteral("  ") + label + QStringLiteral(" = ") + text);
    };
    if (d.Q_d_sr != 0) {
        flows.meanDailyResult.setText(kResult + RtoStr(d.Q_d_sr));
        entry(kMeanDaily, kMeanDailyLabel, RtoStr(d.Q_d_sr));
    }

    // Each flow step in turn: its numbers, its fields, its result.
    for (const FlowElement& flow : flowElements(form)) {
        const NumberElement& n = flow.element;
        const Element& e = childNamed(section, n.name);
        restoreRecord(e, n);
        restoreFields(e, n, FieldTexts::AsWritten);
        if (*n.text != 0)
            flows.showFlowResult(flow.step, flow.cut ? cut10(RtoStr(*n.text)) : RtoStr(*n.text));
    }

    const Element& model = childNamed(section, kModelElement);
    d.NrZbiornika = nearestWhole(number(model, kModelNumber));
    flows.selectionResult.setText(kChosen + attribute(model, kModelName));
    d.KomoraDN = attribute(model, kChamber) == QStringLiteral("TAK");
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
    Children elements(section);
    for (size_t i = 0; i < kPollutantCount; ++i) {
        const Element& e = elements(kPollutantElements[i]);
        Zanieczyszczenie& z = p.Zanieczyszczenia.pollutants[i];
        for (const PollutantAttribute& a : kPollutantNumbers)
            z.*a.value = number(e, a.name);
        if (z.Sk != 0)
            z.dopuszczalneSk = z.Sk;
        readText(e, z.h);
        if (z.Sp != 0)
            form.pollutants.showStoredEfficiency(static_cast<int>(i));
    }
}

// The field texts of the reactor's steps into their fields, and the result texts into the
// record and the steps' result lines.
void restoreReactor(TMainForm& form, const Element& reactor) {
    Children elements(reactor);
    for (const ReactorElement& r : reactorElements(form)) {
        const Element& e = elements(QLatin1StringView(r.name));
        r.texts->attributes.clear();
        for (const ReactorElement::Attribute& a : r.attributes) {
            const QString text = attribute(e, QLatin1StringView(a.name));
            a.input->field.setText(text);
            r.texts->attributes << text;
        }
        r.texts->result = e.text;
        if (!e.text.isEmpty())
            r.step->results[r.step->indexOf(*r.result)].line.setText(QStringLiteral("Wynik: ") +
                                                                     e.text);
    }
}

void restoreTechnology(TMainForm& form, const Element& section) {
    // The primary settler's side list shows its stored results at once.
    restoreNumbers(section, primarySettlerElements(form), FieldTexts::NotZero);
    form.technology.showStoredPrimarySettler();

    const std::vector<NumberElement> chamber = aerationChamberElements(form);
    restoreNumbers(childNamed(section, kAerationChamber), chamber, FieldTexts::NotZero);
    showStoredResults(chamber);

    restoreReactor(form, childNamed(section, kReactor));

    const std::vector<NumberElement> secondary = secondarySettlerElements(form);
    restoreNumbers(section, secondary, FieldTexts::AsWritten);
    showStoredResults(secondary);
}

// Each sludge element's attributes into its step's fields, and every number into the record.
// A number of 0 is what the file holds for a step never computed: its field keeps its start
// text (an empty Δm stays empty and is asked for, never computed with as 0).
void restoreSludge(TMainForm& form, const Element& section) {
    SludgePage& s = form.sludge;
    GospodarkaOsadowa& g = form.projekt.Gospodarka_osadowa;
    const std::vector<NumberElement> table = sludgeElements(form);
    restoreNumbers(section, table, FieldTexts::NotZero);
    // The settler's fill time reads V1 and the tank's V22, whatever name the file gives them.
    if (g.V1 != 0)
        s.sfV1.field.setText(cut10(RtoStr(g.V1)));
    if (g.V22 != 0)
        s.tfV22.field.setText(cut10(RtoStr(g.V22)));
    showStoredResults(table);
}

void restorePhosphorus(TMainForm& form, const Element& section) {
    PhosphorusPage& ph = form.phosphorus;
    UsuwanieFosforu& u = form.projekt.Usuwanie_fosforu;
    const std::vector<NumberElement> table = phosphorusElements(form);
    restoreNumbers(section, table, FieldTexts::AsWritten);
    u.Sps = ph.doseSps.field.text();
    u.Spo = ph.doseSpo.field.text();
    u.kn = ph.doseKn.field.text();
    showStoredResults(table);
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

    const size_t s = childIndex(root, kSelectionSection);
    const Element& selection = root.children[s];
    const ElementLines& selectionLines = childLines(lines, s);
    const size_t objects = childIndex(selection, kObjectsElement);
    checkWholeNumber(selection.children[objects], childLines(selectionLines, objects).line,
                     kObjectCountAttribute, 0, kObjectCount, false,
                     QStringLiteral("liczba obiektów może wynosić od 0 do %1").arg(kObjectCount));
    const size_t model = childIndex(selection, kModelElement);
    checkWholeNumber(
        selection.children[model], childLines(selectionLines, model).line, kModelNumber, 1,
        kModelCount, true,
        QStringLiteral("numer modelu może wynosić -1 albo od 1 do %1").arg(kModelCount));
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
    restoreInformation(form, childNamed(root, kInformationSection), today, result);
    restoreSelection(form, childNamed(root, kSelectionSection));
    restorePollutants(form, childNamed(root, kPollutantsSection));
    restoreTechnology(form, childNamed(root, kTechnologySection));
    restoreSludge(form, childNamed(root, kSludgeSection));
    restorePhosphorus(form, childNamed(root, kPhosphorusSection));
    // The thickened sludge's water content is not in the file: its preset again.
    form.sludge.tsW22.field.setText(design::kThickenedSludgeWater);
    // The sludge page lists the steps of the opened model's variant.
    form.showSludgeList();
    form.markOpened();
    return result;
}

} // namespace tv::project
