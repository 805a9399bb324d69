// The element tree of the project file, built from the window model in write order.
#include "project/project_writer.h"

#include "calc/main_form.h"
#include "core/numbers.h"
#include "project/project_sections.h"

namespace tv::project {

namespace {

using Attributes = std::vector<std::pair<QString, QString>>;

// Written where the file holds a place the program does not read back: NrTematu, OpisZbiornika,
// the element Sprezarka with its attributes, and the Uwagi of the phosphorus section.
const QString kPlaceholder = QStringLiteral("...");

// An element with text and attributes but no children; the attributes are moved in.
Element leaf(const QString& name, const QString& text, Attributes attributes = {}) {
    return Element{name, std::move(attributes), text, {}};
}

// An empty element that its builder then fills with children.
Element section(const QString& name) {
    return Element{name, {}, {}, {}};
}

// The text of the project-information field that shows `member`.
const QString& infoText(const StartPage& start, QString InformacjeOgolne::*member) {
    // Finds the entry of StartPage::kInfoFields with the same member and returns the field at the
    // same index of start.info, so the two must stay in step. With no match it returns a static
    // empty string, so the reference stays valid and an empty element is written.
    for (size_t i = 0; i < StartPage::kInfoFields.size(); ++i)
        if (StartPage::kInfoFields[i].member == member)
            return start.info[i].text();
    static const QString none;
    return none;
}

// The locale is not used: the date is always written as dd.MM.yyyy, with a two-digit day and month
// and a four-digit year.
Element informacjeOgolne(const TMainForm& form, const QString& path, const QLocale& /*unused*/) {
    const StartPage& s = form.start;
    Element e = section(kInformationSection);
    for (const InfoElement& info : kInfoElements) {
        QString text;
        switch (info.kind) {
        case InfoElement::Info:
            text = infoText(s, info.member);
            break;
        case InfoElement::Placeholder:
            text = kPlaceholder;
            break;
        case InfoElement::Date:
            text = s.data.date().toString(QStringLiteral("dd.MM.yyyy"));
            break;
        case InfoElement::Modification:
            text = s.modyfikacja.text();
            break;
        case InfoElement::Nothing:
            break;
        case InfoElement::Path:
            text = path;
            break;
        }
        // One leaf for each table entry, so the section always has as many children as
        // kInfoElements, in its order. A Nothing entry becomes an element with empty text.
        e.children.push_back(leaf(info.name, text));
    }
    return e;
}

// An element of numbers as its table gives it; an attribute without a record member is the text
// of its field.
Element numbers(const NumberElement& n) {
    // The text comes from *n.text, which every table sets. An attribute with a null value must
    // have a field, as the phosphorus tables give it. The attributes keep the table's order.
    Element e = leaf(n.name, RtoStr(*n.text));
    e.attributes.reserve(n.attributes.size());
    for (const NumberAttribute& a : n.attributes)
        e.attributes.emplace_back(a.name, a.value ? RtoStr(*a.value) : a.field->text());
    return e;
}

void appendNumbers(Element& e, const std::vector<NumberElement>& table) {
    for (const NumberElement& n : table)
        e.children.push_back(numbers(n));
}

Element doborOczyszczalni(const TMainForm& form) {
    const DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    Element e = section(kSelectionSection);

    // The total daily mean flow is the text of DO_Qdsr, with the object count and an empty Opis as
    // attributes.
    Element qdsr = leaf(
        kObjectsElement, RtoStr(d.Q_d_sr),
        {{kObjectCountAttribute, RtoStr(d.Ilosc_obiektow)}, {QStringLiteral("Opis"), QString()}});
    // Every one of the kObjectCount objects is written, whatever Ilosc_obiektow says, numbered
    // from 1: the first is Q_d_sr1, with nazwa before qjui and LUi.
    for (int i = 0; i < kObjectCount; ++i) {
        const TObiekt& o = d.obiekty[static_cast<size_t>(i)];
        Element object = leaf(kObjectElement + QString::number(i + 1), RtoStr(o.Q_d_sr_i),
                              {{kObjectName, o.nazwa}});
        for (const ObjectAttribute& a : kObjectNumbers)
            object.attributes.emplace_back(a.name, RtoStr(o.*a.value));
        qdsr.children.push_back(std::move(object));
    }
    e.children.push_back(std::move(qdsr));

    // Reading only: the table names the fields of the form.
    for (const FlowElement& f : flowElements(const_cast<TMainForm&>(form)))
        e.children.push_back(numbers(f.element));

    // With no model chosen, the name is left empty and the catalogue is not asked. NrZbiornika is
    // written either way, and the chamber choice becomes TAK or NIE.
    const bool modelChosen = form.projekt.chosenModel() != 0;
    e.children.push_back(
        leaf(kModelElement, QString(),
             {{kModelNumber, RtoStr(d.NrZbiornika)},
              {kModelName, modelChosen ? form.catalogue.model(d.NrZbiornika).nazwa : QString()},
              {kModelDescription, kPlaceholder},
              {kChamber, d.KomoraDN ? QStringLiteral("TAK") : QStringLiteral("NIE")}}));
    return e;
}

// A load as the file's own numbers give it: the flow times the concentration, each as written,
// so that a file opened and saved again gives the same loads.
QString load(double flow, double concentration) {
    // Each factor goes through RtoStr and back through readReal, so the product uses the numbers
    // just as the file shows them, and digits that RtoStr drops play no part.
    return RtoStr(readReal(RtoStr(flow)) * readReal(RtoStr(concentration)));
}

// Five pollutant elements in Pollutant order, each with h as its text. The attributes are Sj, Sp
// and Sk, then the three loads, each a flow times Sj, so L_d_max is Q_d_max times Sj.
Element zanieczyszczenia(const TProjekt& p) {
    const DoborOczyszczalni& d = p.Dobor_oczyszczalni;
    Element e = section(kPollutantsSection);
    for (size_t i = 0; i < kPollutantCount; ++i) {
        const Zanieczyszczenie& z = p.Zanieczyszczenia.pollutants[i];
        Element pollutant = leaf(kPollutantElements[i], RtoStr(z.h));
        for (const PollutantAttribute& a : kPollutantNumbers)
            pollutant.attributes.emplace_back(a.name, RtoStr(z.*a.value));
        for (const LoadAttribute& a : kPollutantLoads)
            pollutant.attributes.emplace_back(a.name, load(d.*a.flow, z.Sj));
        e.children.push_back(std::move(pollutant));
    }
    return e;
}

Element komoraTlenowaDN(const TMainForm& form) {
    Element e = section(kReactor);
    // Reading only: the table names the steps of the form.
    for (const ReactorElement& r : reactorElements(const_cast<TMainForm&>(form))) {
        // The element's text is the result text the step holds, not a number formatted here, and
        // each attribute is the text of its input field as it stands. The names are Latin-1
        // literals.
        Element step = leaf(QString::fromLatin1(r.name), r.texts->result);
        for (const ReactorElement::Attribute& a : r.attributes)
            step.attributes.emplace_back(a.name, a.input->field.text());
        e.children.push_back(std::move(step));
    }
    e.children.push_back(
        leaf(QStringLiteral("Sprezarka"), kPlaceholder,
             {{QStringLiteral("Typ"), kPlaceholder}, {QStringLiteral("Opis"), kPlaceholder}}));
    return e;
}

Element obliczeniaTechnologiczne(const TMainForm& form) {
    // Reading only: the tables name the fields of the form.
    TMainForm& f = const_cast<TMainForm&>(form);
    // The order is fixed. The primary settler's elements sit directly in the section, then comes
    // KomoraTlenowa with its own children, then KomoraTlenowaDN, then the secondary settler's
    // elements; this is the nesting the reader checks against.
    Element e = section(kTechnologySection);
    appendNumbers(e, primarySettlerElements(f));
    Element chamber = section(kAerationChamber);
    appendNumbers(chamber, aerationChamberElements(f));
    e.children.push_back(std::move(chamber));
    e.children.push_back(komoraTlenowaDN(form));
    appendNumbers(e, secondarySettlerElements(f));
    return e;
}

Element gospodarkaOsadowa(const TMainForm& form) {
    Element e = section(kSludgeSection);
    appendNumbers(e, sludgeElements(const_cast<TMainForm&>(form)));
    return e;
}

Element usuwanieFosforu(const TMainForm& form) {
    Element e = section(kPhosphorusSection);
    appendNumbers(e, phosphorusElements(const_cast<TMainForm&>(form)));
    // Uwagi follows the two number elements as a placeholder.
    e.children.push_back(leaf(QStringLiteral("Uwagi"), kPlaceholder));
    return e;
}

Element dokumenty() {
    Element e = section(QStringLiteral("Dokumenty"));
    // Three elements, Rysunek1 to Rysunek3, each with the fixed text Nazwa_pliku.
    for (int i = 1; i <= 3; ++i)
        e.children.push_back(
            leaf(QStringLiteral("Rysunek") + QString::number(i), QStringLiteral("Nazwa_pliku")));
    return e;
}

} // namespace

// Twenty entries in write order, each pairing an element name with pointers into the form's
// biological reactor and into the KomoraTlenowaDN record. The attribute names are those of the
// file. The table is built anew on each call, so its pointers hold only while `form` lives.
std::vector<ReactorElement> reactorElements(TMainForm& form) {
    BiologicalReactor& b = form.technology.reactor;
    KomoraTlenowaDN& r = form.projekt.Obliczenia_technologiczne.komoraTlenowaDN;
    return {
        {"SNzw",
         &b.nitrogenInSludge,
         &b.nsSNzw,
         &r.SNzw,
         {{"SbBZT5", &b.nsSbBZT5}, {"SeBZT5", &b.nsSeBZT5}}},
        {"SNDEN",
         &b.nitrogenToDenitrify,
         &b.ndSNDEN,
         &r.SNDEN,
         {{"SNog", &b.ndSNog}, {"SN_Norg", &b.ndSNNorg}, {"SNzw", &b.ndSNzw}}},
        {"SNNITR",
         &b.nitrogenToNitrify,
         &b.nnSNNITR,
         &r.SNNITR,
         {{"SNog", &b.nnSNog}, {"SN_NH4", &b.nnSNNH4}, {"SNorg", &b.nnSNorg}, {"SNzw", &b.nnSNzw}}},
        {"Lus",
         &b.removedBodLoad,
         &b.rbLus,
         &r.Lus,
         {{"SbBZT5", &b.rbSbBZT5}, {"SeBZT5", &b.rbSeBZT5}, {"Qdsr", &b.rbQdsr}}},
        {"Potencjal_denitryfikacji",
         &b.denitrificationPotential,
         &b.dpPotential,
         &r.Potencjal_denitryfikacji,
         {{"SNDEN", &b.dpSNDEN}, {"SBZT5", &b.dpSbBZT5}}},
        {"Iloraz",
         &b.solidsRatio,
         &b.srRatio,
         &r.Iloraz,
         {{"sbZO", &b.srSbZO}, {"sbBZT5", &b.srSbBZT5}}},
        {"DeltaX",
         &b.excessSludgeProduction,
         &b.esDeltaX,
         &r.DeltaX,
         {{"DeltaXi", &b.esDeltaXi}, {"Lus", &b.esLus}}},
        // The design sludge age stands under the name OCsh, the anoxic share under pkt1.5.
        {"Vkd_kn",
         &b.totalVolume,
         &b.tvVolume,
         &r.Vkd_kn,
         {{"OCsh", &b.tvSludgeAge}, {"DeltaX", &b.tvDeltaX}, {"X", &b.tvX}}},
        {"VKD",
         &b.anoxicVolume,
         &b.avVKD,
         &r.VKD,
         {{"pkt1.5", &b.avShare}, {"Vkd_kn", &b.avTotal}}},
        {"VKN", &b.oxicVolume, &b.ovVKN, &r.VKN, {{"pkt1.5", &b.ovShare}, {"Vkd_kn", &b.ovTotal}}},
        {"EX", &b.sludgeStock, &b.ssEX, &r.EX, {{"Vkd_kn", &b.ssTotal}, {"X", &b.ssX}}},
        {"LbBZT5",
         &b.reactorBodLoad,
         &b.rlLbBZT5,
         &r.LbBZT5,
         {{"Qdsr", &b.rlQdsr}, {"SbBZT5", &b.rlSbBZT5}}},
        {"A", &b.sludgeLoad, &b.slA, &r.A, {{"LbBZT5", &b.slLbBZT5}, {"EX", &b.slEX}}},
        {"WO",
         &b.sludgeAge,
         &b.saWO,
         &r.WO,
         {{"VKN", &b.saVKN}, {"X", &b.saX}, {"DeltaX", &b.saDeltaX}}},
        {"O2",
         &b.oxygenDemand,
         &b.odO2,
         &r.O2,
         {{"Lus", &b.odLus}, {"EX", &b.odEX}, {"SNNITR", &b.odSNNITR}, {"SN_NO3", &b.odSNNO3}}},
        {"ZapTlenu",
         &b.oxygenIndex,
         &b.oiIndex,
         &r.ZapTlenu,
         {{"OC", &b.oiOC}, {"LbBZT5", &b.oiLbBZT5}}},
        {"Qp", &b.airFlow, &b.afQp, &r.Qp, {{"OCsh", &b.afOCsh}, {"K", &b.afK}, {"H", &b.afH}}},
        {"IlocsOsadu",
         &b.sludgeAmount,
         &b.smAmount,
         &r.IlocsOsadu,
         {{"VKN", &b.smVKN}, {"X", &b.smX}}},
        // One step with two results: its inputs of the mean flow under Tsr, of the maximum under
        // Tmin.
        {"Tsr", &b.aerationTimes, &b.atTsr, &r.Tsr, {{"Vktcz", &b.atVktczSr}, {"Qsrd", &b.atQsrd}}},
        {"Tmin",
         &b.aerationTimes,
         &b.atTmin,
         &r.Tmin,
         {{"Vktcz", &b.atVktczMin}, {"Qmaxd", &b.atQmaxd}}},
    };
}

Element buildProjectTree(const TMainForm& form, const QString& path, const QLocale& dateLocale) {
    const TProjekt& p = form.projekt;
    // Seven sections in the fixed order of the document element: the six named in
    // project_sections.h, then Dokumenty.
    Element root = section(QStringLiteral("Projekt"));
    root.children.push_back(informacjeOgolne(form, path, dateLocale));
    root.children.push_back(doborOczyszczalni(form));
    root.children.push_back(zanieczyszczenia(p));
    root.children.push_back(obliczeniaTechnologiczne(form));
    root.children.push_back(gospodarkaOsadowa(form));
    root.children.push_back(usuwanieFosforu(form));
    root.children.push_back(dokumenty());
    return root;
}

QByteArray projectFileBytes(const TMainForm& form, const QString& path, const QLocale& dateLocale) {
    // The tree is rebuilt from the form on each call, then written out by writeDocument.
    return writeDocument(buildProjectTree(form, path, dateLocale));
}

} // namespace tv::project
