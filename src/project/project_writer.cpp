// The element tree of the project file, built from the window model in write order.
#include "project/project_writer.h"

#include "calc/main_form.h"
#include "core/numbers.h"

namespace tv::project {

namespace {

using Attributes = std::vector<std::pair<QString, QString>>;

const QString kPlaceholder = QStringLiteral("...");

Element leaf(const QString& name, const QString& text, Attributes attributes = {}) {
    return Element{name, std::move(attributes), text, {}};
}

Element section(const QString& name) {
    return Element{name, {}, {}, {}};
}

// The text of the project-information field that shows `member`.
const QString& infoText(const StartPage& start, QString InformacjeOgolne::*member) {
    for (size_t i = 0; i < StartPage::kInfoFields.size(); ++i)
        if (StartPage::kInfoFields[i].member == member)
            return start.info[i].text();
    static const QString none;
    return none;
}

Element informacjeOgolne(const TMainForm& form, const QString& path, const QLocale& /*unused*/) {
    const StartPage& s = form.start;
    using IO = InformacjeOgolne;
    Element e = section(QStringLiteral("Informacje_ogolne"));
    const auto field = [&](const char* name, QString IO::*member) {
        e.children.push_back(leaf(QString::fromLatin1(name), infoText(s, member)));
    };
    field("Temat_projektu", &IO::Temat_projektu);
    field("ProjektDla", &IO::ProjektDla);
    field("ProjektGmina", &IO::ProjektGmina);
    field("ProjektWoj", &IO::ProjektWoj);
    field("NrProjektu", &IO::NrProjektu);
    field("Egzemplarz", &IO::Egzemplarz);
    field("NrArchiwalny", &IO::NrArchiwalny);
    field("Inwestor", &IO::Inwestor);
    field("Etap", &IO::Etap);
    field("Obiekt", &IO::Obiekt);
    field("Czesc", &IO::Czesc);
    field("Tom", &IO::Tom);
    e.children.push_back(leaf(QStringLiteral("NrTematu"), kPlaceholder));
    field("Projektant", &IO::Projektant);
    field("Asystent", &IO::Asystent);
    e.children.push_back(
        leaf(QStringLiteral("Data"), s.data.date().toString(QStringLiteral("dd.MM.yyyy"))));
    field("Uwagi", &IO::Uwagi);
    e.children.push_back(leaf(QStringLiteral("Modyfikacja"), s.modyfikacja.text()));
    e.children.push_back(leaf(QStringLiteral("Etap_obliczen"), QString()));
    e.children.push_back(leaf(QStringLiteral("Plik"), path));
    return e;
}

Element doborOczyszczalni(const TMainForm& form) {
    const DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    Element e = section(QStringLiteral("Dobor_oczyszczalni"));

    Element qdsr = leaf(QStringLiteral("DO_Qdsr"), RtoStr(d.Q_d_sr),
                        {{QStringLiteral("Ilosc_obiektow"), RtoStr(d.Ilosc_obiektow)},
                         {QStringLiteral("Opis"), QString()}});
    for (int i = 0; i < kObjectCount; ++i) {
        const TObiekt& o = d.obiekty[static_cast<size_t>(i)];
        qdsr.children.push_back(leaf(QStringLiteral("Q_d_sr") + QString::number(i + 1),
                                     RtoStr(o.Q_d_sr_i),
                                     {{QStringLiteral("nazwa"), o.nazwa},
                                      {QStringLiteral("qjui"), RtoStr(o.qjui)},
                                      {QStringLiteral("LUi"), RtoStr(o.LUi)}}));
    }
    e.children.push_back(std::move(qdsr));

    e.children.push_back(
        leaf(QStringLiteral("Q_d_max"), RtoStr(d.Q_d_max),
             {{QStringLiteral("Nd"), RtoStr(d.Nd)}, {QStringLiteral("Q_d_sr"), RtoStr(d.Q_d_sr)}}));
    e.children.push_back(
        leaf(QStringLiteral("Q_h_sr"), RtoStr(d.Q_h_sr),
             {{QStringLiteral("T"), RtoStr(d.T)}, {QStringLiteral("Q_d_sr"), RtoStr(d.Q_d_sr)}}));
    e.children.push_back(leaf(QStringLiteral("Q_h_max"), RtoStr(d.Q_h_max),
                              {{QStringLiteral("Nd"), RtoStr(d.Nd_Qhmax)},
                               {QStringLiteral("Nh"), RtoStr(d.Nh)},
                               {QStringLiteral("Q_h_sr"), RtoStr(d.Q_h_sr)}}));

    const bool modelChosen = form.projekt.chosenModel() != 0;
    e.children.push_back(
        leaf(QStringLiteral("Dobrany_zbiornik"), QString(),
             {{QStringLiteral("NrZbiornika"), RtoStr(d.NrZbiornika)},
              {QStringLiteral("NazwaZbiornika"),
               modelChosen ? form.catalogue.model(d.NrZbiornika).nazwa : QString()},
              {QStringLiteral("OpisZbiornika"), kPlaceholder},
              {QStringLiteral("KomoraDN"),
               d.KomoraDN ? QStringLiteral("TAK") : QStringLiteral("NIE")}}));
    return e;
}

// A load as the file's own numbers give it: the flow times the concentration, each as written,
// so that a file opened and saved again gives the same loads.
QString load(double flow, double concentration) {
    return RtoStr(readReal(RtoStr(flow)) * readReal(RtoStr(concentration)));
}

Element zanieczyszczenia(const TProjekt& p) {
    static const char* const kNames[kPollutantCount] = {"BZT5", "CHZT", "Zawiesina", "Azot",
                                                        "Fosfor"};
    const DoborOczyszczalni& d = p.Dobor_oczyszczalni;
    Element e = section(QStringLiteral("Zanieczyszczenia"));
    for (int i = 0; i < kPollutantCount; ++i) {
        const Zanieczyszczenie& z = p.Zanieczyszczenia.pollutants[static_cast<size_t>(i)];
        e.children.push_back(leaf(QString::fromLatin1(kNames[i]), RtoStr(z.h),
                                  {{QStringLiteral("Sj"), RtoStr(z.Sj)},
                                   {QStringLiteral("Sp"), RtoStr(z.Sp)},
                                   {QStringLiteral("Sk"), RtoStr(z.Sk)},
                                   {QStringLiteral("L_d_sr"), load(d.Q_d_sr, z.Sj)},
                                   {QStringLiteral("L_d_max"), load(d.Q_d_max, z.Sj)},
                                   {QStringLiteral("L_h_max"), load(d.Q_h_max, z.Sj)}}));
    }
    return e;
}

// An element whose text and attributes are numbers.
Element numbers(const char* name, double text,
                std::initializer_list<std::pair<const char*, double>> attributes) {
    Element e = leaf(QString::fromLatin1(name), RtoStr(text));
    for (const auto& [attribute, value] : attributes)
        e.attributes.emplace_back(QString::fromLatin1(attribute), RtoStr(value));
    return e;
}

Element komoraTlenowa(const TProjekt& p) {
    const KomoraTlenowa& k = p.Obliczenia_technologiczne.komoraTlenowa;
    const DoborOczyszczalni& d = p.Dobor_oczyszczalni;
    Element e = section(QStringLiteral("KomoraTlenowa"));
    e.children = {
        numbers("A_sr", k.A_sr, {{"LBZT5", k.LBZT5_sr}, {"Vktcz", k.Vktcz}, {"Z", k.Z}}),
        numbers("A_max", k.A_max, {{"LBZT5", k.LBZT5_max}, {"Vktcz", k.Vktcz}, {"Z", k.Z}}),
        numbers("Tsr", k.Tsr, {{"Vktcz", k.Vktcz_Tsr}, {"Q_d_sr", d.Q_d_sr}}),
        numbers("Tmin", k.Tmin, {{"Vktcz", k.Vktcz}, {"Q_d_max", d.Q_d_max}}),
        numbers("OCsr_h", k.OCsr_h,
                {{"k", k.k}, {"A_sr", k.A_sr}, {"Z", k.Z_OCsr_h}, {"Nh", k.Nh}}),
        numbers("OCsr_h_pr", k.OCsr_h_pr, {{"OCsh", k.OCsh}, {"V", k.V}}),
        numbers("Qp", k.Qp, {{"OCsr_h_pr", k.OCsr_h_pr}, {"K", k.K}, {"H", k.H}}),
    };
    return e;
}

Element komoraTlenowaDN(const TMainForm& form) {
    Element e = section(QStringLiteral("KomoraTlenowaDN"));
    // Reading only: the table names the steps of the form.
    for (const ReactorElement& r : reactorElements(const_cast<TMainForm&>(form))) {
        Element step = leaf(QString::fromLatin1(r.name), r.texts->result);
        for (const ReactorElement::Attribute& a : r.attributes)
            step.attributes.emplace_back(QString::fromLatin1(a.name), a.input->field.text());
        e.children.push_back(std::move(step));
    }
    e.children.push_back(
        leaf(QStringLiteral("Sprezarka"), kPlaceholder,
             {{QStringLiteral("Typ"), kPlaceholder}, {QStringLiteral("Opis"), kPlaceholder}}));
    return e;
}

Element obliczeniaTechnologiczne(const TMainForm& form) {
    const TProjekt& p = form.projekt;
    const ObliczeniaTechnologiczne& t = p.Obliczenia_technologiczne;
    Element e = section(QStringLiteral("Obliczenia_technologiczne"));
    e.children.push_back(numbers("tp_sr", t.tp_sr, {{"Vp", t.Vp}, {"Q_h_sr", t.Q_h_sr}}));
    e.children.push_back(numbers("tp_max", t.tp_max, {{"Vp", t.Vp}, {"Q_h_max", t.Q_h_max}}));
    e.children.push_back(numbers("qF_sr", t.qF_sr, {{"Q_h_sr", t.Q_h_sr}, {"F", t.F}}));
    e.children.push_back(numbers("qF_max", t.qF_max, {{"Qhmax", t.Q_h_max}, {"F", t.F}}));
    e.children.push_back(komoraTlenowa(p));
    e.children.push_back(komoraTlenowaDN(form));
    e.children.push_back(numbers("q", t.q, {{"Q_h_sr", t.Q_h_sr_wt}, {"Ap", t.Ap}}));
    e.children.push_back(numbers("To", t.To, {{"Vowtcz", t.Vowtcz}, {"Q_h_sr", t.Q_h_sr_wt}}));
    e.children.push_back(
        numbers("Zd", t.Zd, {{"Q_h_sr", t.Q_h_sr_wt}, {"Z", t.Z_wt}, {"Ap", t.Ap}}));
    return e;
}

Element gospodarkaOsadowa(const TProjekt& p) {
    const GospodarkaOsadowa& g = p.Gospodarka_osadowa;
    Element e = section(QStringLiteral("Gospodarka_osadowa"));
    e.children = {
        numbers("G1", g.G1, {{"Qdsr", g.Qdsr}, {"Sz", g.Sz}, {"hz", g.hz}}),
        numbers("V1", g.V1, {{"G1", g.G1}, {"W1", g.W1}}),
        numbers("G2", g.G2,
                {{"Qdsr", g.Qdsr},
                 {"Sbzt5", g.Sbzt5},
                 {"hm", g.hm},
                 {"hb", g.hb},
                 {"Delta_m", g.Delta_m}}),
        numbers("V2", g.V2, {{"G2", g.G2}, {"W2", g.W2}}),
        numbers("G3", g.G3, {{"G1", g.G1}, {"G2", g.G2}}),
        numbers("V3", g.V3, {{"G3", g.G3}, {"W3", g.W3}}),
        numbers("tmax1", g.tmax, {{"V0ows", g.V0ows}, {"V3", g.V3}}),
        // The file keeps W3 here; the water content of the thickened sludge (W22) is not stored.
        numbers("V22", g.V22, {{"G2", g.G2}, {"W3", g.W3}}),
        numbers("tmax2", g.tmax, {{"V0zo", g.V0zo}, {"V22", g.V22}}),
    };
    return e;
}

Element usuwanieFosforu(const TMainForm& form) {
    const UsuwanieFosforu& u = form.projekt.Usuwanie_fosforu;
    Element e = section(QStringLiteral("Usuwanie_fosforu"));
    e.children.push_back(leaf(QStringLiteral("DPIX"), RtoStr(u.DPIX),
                              {{QStringLiteral("Sps"), form.phosphorus.doseSps.field.text()},
                               {QStringLiteral("Spo"), form.phosphorus.doseSpo.field.text()},
                               {QStringLiteral("kn"), form.phosphorus.doseKn.field.text()}}));
    e.children.push_back(
        leaf(QStringLiteral("QPIX"), RtoStr(u.QPIX),
             {{QStringLiteral("DPIX"), form.phosphorus.amountDPIX.field.text()},
              {QStringLiteral("Q_d_sr"), RtoStr(form.projekt.Dobor_oczyszczalni.Q_d_sr)}}));
    e.children.push_back(leaf(QStringLiteral("Uwagi"), kPlaceholder));
    return e;
}

Element dokumenty() {
    Element e = section(QStringLiteral("Dokumenty"));
    for (int i = 1; i <= 3; ++i)
        e.children.push_back(
            leaf(QStringLiteral("Rysunek") + QString::number(i), QStringLiteral("Nazwa_pliku")));
    return e;
}

} // namespace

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
    Element root = section(QStringLiteral("Projekt"));
    root.children.push_back(informacjeOgolne(form, path, dateLocale));
    root.children.push_back(doborOczyszczalni(form));
    root.children.push_back(zanieczyszczenia(p));
    root.children.push_back(obliczeniaTechnologiczne(form));
    root.children.push_back(gospodarkaOsadowa(p));
    root.children.push_back(usuwanieFosforu(form));
    root.children.push_back(dokumenty());
    return root;
}

QByteArray projectFileBytes(const TMainForm& form, const QString& path, const QLocale& dateLocale) {
    return writeDocument(buildProjectTree(form, path, dateLocale));
}

} // namespace tv::project
