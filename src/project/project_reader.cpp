// Reading a project file: the element tree, its check against the writer's tree, and the values
// it puts back into the window model.
#include "project/project_reader.h"

#include "calc/main_form.h"
#include "core/errors.h"
#include "core/numbers.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <limits>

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

double number(const Element& e, QStringView name) {
    return readReal(attribute(e, name));
}

// The text of an element goes into its destination only when the element has one.
void readText(const Element& e, double& to) {
    if (!e.text.isEmpty())
        to = readReal(e.text);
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
    const int n = nearestWhole(readReal(text));
    if ((minusOne && n == -1) || (n >= low && n <= high))
        return;
    refuse(QStringLiteral("Atrybut %1 elementu %2 w wierszu %3 ma wartość %4; %5.")
               .arg(name.toString(), quoted(e.name))
               .arg(line)
               .arg(quoted(text), meaning));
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
constexpr int kDataPosition = 15;
constexpr int kModyfikacjaPosition = 17;

// The attributes of `e` into `fields`, one for each attribute the writer writes, in its order;
// a missing attribute empties its field.
void restoreFields(const Element& e, const Element& written, std::initializer_list<Field*> fields) {
    size_t k = 0;
    for (Field* field : fields)
        field->setText(attribute(e, written.attributes.at(k++).first));
}

// The same for the inputs of a step from input `first` on.
void restoreInputs(const Element& e, const Element& written, CalcStep& step, size_t first = 0) {
    for (size_t k = 0; k < written.attributes.size(); ++k)
        step.inputs[first + k].field.setText(attribute(e, written.attributes[k].first));
}

// The check list back to its fourteen categories, none ticked and none selected. Entries the
// designer added stay in place until opening writes over them (the list cannot shrink).
void resetWhenOpen(StepList& categories) {
    categories.setEntries(startCategories());
}

void restoreInformation(TMainForm& form, const Element& section, QDate today, OpenResult& result) {
    StartPage& start = form.start;
    for (const InfoElement& info : kInfoElements) {
        const Element& e = section.children[static_cast<size_t>(info.position)];
        if (!e.text.isEmpty())
            start.infoField(info.member).setText(e.text);
    }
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
    if (!section.children[kDataPosition].text.isEmpty())
        start.data.setDate(today);
    const QString& modyfikacja = section.children[kModyfikacjaPosition].text;
    if (!modyfikacja.isEmpty())
        start.modyfikacja.setText(modyfikacja);
}

void restoreObjects(TMainForm& form, const Element& qdsr) {
    DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    d.Ilosc_obiektow = nearestWhole(number(qdsr, u"Ilosc_obiektow"));
    readText(qdsr, d.Q_d_sr);
    for (size_t k = 0; k < kObjectCount; ++k) {
        const Element& e = qdsr.children[k];
        TObiekt& o = d.obiekty[k];
        o.nazwa = attribute(e, u"nazwa").left(kNazwaObiektuMax);
        o.qjui = number(e, u"qjui");
        o.LUi = number(e, u"LUi");
        readText(e, o.Q_d_sr_i);
    }

    // The fixed categories are ticked where their objects carry sewage; the objects from the
    // fifteenth on are the designer's own categories, added in their order.
    StepList& categories = form.flows.categories;
    const int fixed = static_cast<int>(startCategories().size());
    int added = fixed;
    for (int k = 0; k < kObjectCount; ++k) {
        TObiekt& o = d.obiekty[static_cast<size_t>(k)];
        if (o.nazwa.isEmpty())
            continue;
        const bool used = o.Q_d_sr_i != 0;
        int row = k;
        if (k >= fixed) {
            row = added++;
            if (row < categories.count())
                categories.setEntry(row, o.nazwa);
            else
                categories.append(o.nazwa);
        }
        if (used) {
            categories.setChecked(row, true);
            o.wybrany = true;
        }
    }
}

void restoreSelection(TMainForm& form, const Element& section, const Element& written) {
    DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    FlowsPage& flows = form.flows;
    restoreObjects(form, section.children[0]);

    const Element& maxDaily = section.children[1];
    d.Nd = number(maxDaily, u"Nd");
    d.Q_d_sr = number(maxDaily, u"Q_d_sr");
    readText(maxDaily, d.Q_d_max);
    restoreFields(maxDaily, written.children[1], {&flows.ndDaily, &flows.qdsrDaily});

    const Element& meanHourly = section.children[2];
    d.T = number(meanHourly, u"T");
    d.Q_d_sr = number(meanHourly, u"Q_d_sr");
    readText(meanHourly, d.Q_h_sr);
    restoreFields(meanHourly, written.children[2], {&flows.T, &flows.qdsrHourly});

    const Element& maxHourly = section.children[3];
    d.Nd = number(maxHourly, u"Nd");
    d.Nh = number(maxHourly, u"Nh");
    d.Q_h_sr = number(maxHourly, u"Q_h_sr");
    readText(maxHourly, d.Q_h_max);
    restoreFields(maxHourly, written.children[3],
                  {&flows.ndHourly, &flows.nhHourly, &flows.qhsrHourly});

    const Element& model = section.children[4];
    d.NrZbiornika = nearestWhole(number(model, u"NrZbiornika"));
    flows.selectionResult.setText(flowtexts::kChosen + attribute(model, u"NazwaZbiornika"));
    d.KomoraDN = attribute(model, u"KomoraDN") == QStringLiteral("TAK");
    // The file keeps no mark of the sludge tank of models 9 and 12 without the chamber: it
    // follows from the model and the chamber, as choosing the model decides it.
    d.ZbiornikOsaduZO = !d.KomoraDN && (d.NrZbiornika == 9 || d.NrZbiornika == 12);
}

void restorePollutants(TProjekt& p, const Element& section) {
    for (size_t i = 0; i < kPollutantCount; ++i) {
        const Element& e = section.children[i];
        Zanieczyszczenie& z = p.Zanieczyszczenia.pollutants[i];
        z.Sj = number(e, u"Sj");
        z.Sp = number(e, u"Sp");
        z.Sk = number(e, u"Sk");
        z.dopuszczalneSk = z.Sk;
        readText(e, z.h);
    }
}

void restorePrimarySettler(ObliczeniaTechnologiczne& t, const Element& section) {
    const Element& tpSr = section.children[0];
    t.Vp = number(tpSr, u"Vp");
    t.Q_h_sr = number(tpSr, u"Q_h_sr");
    readText(tpSr, t.tp_sr);
    const Element& tpMax = section.children[1];
    t.Vp = number(tpMax, u"Vp");
    t.Q_h_max = number(tpMax, u"Q_h_max");
    readText(tpMax, t.tp_max);
    const Element& qfSr = section.children[2];
    t.Q_h_sr = number(qfSr, u"Q_h_sr");
    t.F = number(qfSr, u"F");
    readText(qfSr, t.qF_sr);
    const Element& qfMax = section.children[3];
    t.Q_h_max = number(qfMax, u"Qhmax");
    t.F = number(qfMax, u"F");
    readText(qfMax, t.qF_max);
}

// Only the results: the inputs of the aeration steps are not read. The unit capacity's result
// is the total-capacity step's input OCśr,h.
void restoreAerationChamber(TMainForm& form, const Element& chamber) {
    KomoraTlenowa& k = form.projekt.Obliczenia_technologiczne.komoraTlenowa;
    readText(chamber.children[0], k.A_sr);
    readText(chamber.children[1], k.A_max);
    readText(chamber.children[2], k.Tsr);
    readText(chamber.children[3], k.Tmin);
    const QString& unitCapacity = chamber.children[4].text;
    if (!unitCapacity.isEmpty()) {
        k.OCsh = readReal(unitCapacity);
        form.technology.tcOCsh.field.setText(unitCapacity);
    }
    readText(chamber.children[5], k.OCsr_h_pr);
    readText(chamber.children[6], k.Qp);
}

// The field texts of the reactor's steps, into the fields and into the texts the record keeps of
// them; the results stay as they are.
void restoreReactor(TMainForm& form, const Element& reactor, const Element& written) {
    BiologicalReactor& b = form.technology.reactor;
    KomoraTlenowaDN& r = form.projekt.Obliczenia_technologiczne.komoraTlenowaDN;
    const struct {
        CalcStep* step;
        size_t firstInput;
        StepTexts* texts;
    } steps[] = {
        {&b.nitrogenInSludge, 0, &r.SNzw},
        {&b.nitrogenToDenitrify, 0, &r.SNDEN},
        {&b.nitrogenToNitrify, 0, &r.SNNITR},
        {&b.removedBodLoad, 0, &r.Lus},
        {&b.denitrificationPotential, 0, &r.Potencjal_denitryfikacji},
        {&b.solidsRatio, 0, &r.Iloraz},
        {&b.excessSludgeProduction, 0, &r.DeltaX},
        {&b.totalVolume, 0, &r.Vkd_kn},
        {&b.anoxicVolume, 0, &r.VKD},
        {&b.oxicVolume, 0, &r.VKN},
        {&b.sludgeStock, 0, &r.EX},
        {&b.reactorBodLoad, 0, &r.LbBZT5},
        {&b.sludgeLoad, 0, &r.A},
        {&b.sludgeAge, 0, &r.WO},
        {&b.oxygenDemand, 0, &r.O2},
        {&b.oxygenIndex, 0, &r.ZapTlenu},
        {&b.airFlow, 0, &r.Qp},
        {&b.sludgeAmount, 0, &r.IlocsOsadu},
        {&b.aerationTimes, 0, &r.Tsr},
        {&b.aerationTimes, 2, &r.Tmin},
    };
    size_t i = 0;
    for (const auto& s : steps) {
        const Element& e = reactor.children[i];
        const Element& w = written.children[i];
        ++i;
        restoreInputs(e, w, *s.step, s.firstInput);
        s.texts->attributes.clear();
        for (const auto& a : w.attributes)
            s.texts->attributes << attribute(e, a.first);
    }
}

void restoreTechnology(TMainForm& form, const Element& section, const Element& written) {
    TechnologyPage& tp = form.technology;
    restorePrimarySettler(form.projekt.Obliczenia_technologiczne, section);
    restoreAerationChamber(form, section.children[4]);
    restoreReactor(form, section.children[5], written.children[5]);
    restoreFields(section.children[6], written.children[6], {&tp.suQsrh.field, &tp.suAp.field});
    restoreFields(section.children[7], written.children[7], {&tp.stVowtcz.field, &tp.stQsrh.field});
    restoreFields(section.children[8], written.children[8],
                  {&tp.soQsrh.field, &tp.soZ.field, &tp.soAp.field});
}

void restoreSludge(SludgePage& s, const Element& section, const Element& written) {
    CalcStep* const steps[] = {&s.rawSludge,          &s.rawSludgeVolume, &s.excessSludge,
                               &s.excessSludgeVolume, &s.mixedSludge,     &s.mixedSludgeVolume,
                               &s.settlerFill,        &s.thickenedSludge, &s.tankFill};
    size_t i = 0;
    for (CalcStep* step : steps) {
        restoreInputs(section.children[i], written.children[i], *step);
        ++i;
    }
}

void restorePhosphorus(TMainForm& form, const Element& section, const Element& written) {
    PhosphorusPage& ph = form.phosphorus;
    UsuwanieFosforu& u = form.projekt.Usuwanie_fosforu;
    const Element& dose = section.children[0];
    restoreInputs(dose, written.children[0], ph.dose);
    u.Sps = ph.dose.inputs[0].field.text();
    u.Spo = ph.dose.inputs[1].field.text();
    u.kn = ph.dose.inputs[2].field.text();
    restoreInputs(section.children[1], written.children[1], ph.amount);
    // The file keeps no mark of the PIX dosing: a dose was computed exactly when it was applied.
    form.projekt.Zanieczyszczenia.zastosowanoPIX = readReal(dose.text) > 0;
}

Document readProjectBytes(const QByteArray& bytes) {
    if (isBlank(QString::fromLatin1(bytes)))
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
    if (isBlank(QString::fromLatin1(bytes)))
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
    resetWhenOpen(form.flows.categories);
    restoreInformation(form, root.children[0], today, result);
    restoreSelection(form, root.children[1], written.children[1]);
    restorePollutants(form.projekt, root.children[2]);
    restoreTechnology(form, root.children[3], written.children[3]);
    restoreSludge(form.sludge, root.children[4], written.children[4]);
    restorePhosphorus(form, root.children[5], written.children[5]);
    // The thickened sludge's water content is not in the file: its preset again.
    form.sludge.thickenedSludge.inputs[1].field.setText(QStringLiteral("97"));
    // The sludge page lists the steps of the opened model's variant.
    form.showSludgeList();
    return result;
}

} // namespace tv::project
