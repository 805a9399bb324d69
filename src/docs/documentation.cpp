/*
 * Turns a finished design into its documentation by filling a per-model office template at named
 * bookmarks. RunBuilder lists Visit rows in template order; each row holds a bookmark, the texts
 * to type, a When condition, an optional file to insert and an optional warning, and rows with no
 * bookmark mark progress steps. Built with no form, it yields only names and conditions, which
 * templateBookmarks and templateMarkers use to list what a template must hold; built with a form,
 * it also evaluates every value. visited drops the rows whose condition fails for the project, and
 * DocumentationPage::fill checks the template, types the run and the completions, removes the
 * other chamber's sections and refreshes the indexes.
 */
#include "docs/documentation.h"

#include "calc/blower_sheets.h"
#include "calc/main_form.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/resources.h"
#include "core/version.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace tv::docs {

namespace {

// Typed wherever the designer left a project text empty, and where no model or place is known.
const QString kNotGiven = QStringLiteral("nie podano");
// Prefixes of the section bookmarks. A DN design removes the kSectionWithoutDN sections and any
// other design removes the kSectionDN ones; neither prefix starts the other, so no section matches
// both.
const QString kSectionDN = QStringLiteral("sekcja_DN_");
const QString kSectionWithoutDN = QStringLiteral("sekcja_bezDN_");
// Typed at the compressor bookmark in place of the sheet when no sheet file is found for the
// model.
const QString kNoSheet =
    QStringLiteral("brak karty sprężarki (dmuchawy) tego modelu w folderze zasobów programu");

// One model number with its template file without the coagulant (plain) and with it (withPix).
struct TemplateRow {
    int model;
    const char* plain;
    const char* withPix;
};

// Lookups scan this table linearly, so its order only sets the order of allTemplateNames. A model
// number absent here yields an empty template name, which fill reports as no model chosen.
constexpr TemplateRow kTemplates[] = {
    {1, "program1kv1.dot", "program11kv1.dot"},
    {2, "program1kv2.dot", "program11kv2.dot"},
    {3, "program1kv3.dot", "program11kv3.dot"},
    {4, "program1kv4.dot", "program11kv4.dot"},
    {5, "program1kv50.dot", "program11kv50.dot"},
    {7, "program1kv80.dot", "program11kv80.dot"},
    {9, "program2kv100.dot", "program22kv100.dot"},
    {12, "program2kv150.dot", "program22kv150.dot"},
    {6, "program3kv50DN.dot", "program33kv50DN.dot"},
    {8, "program3kv80DN.dot", "program33kv80DN.dot"},
    {10, "program3kv110DN.dot", "program33kv110DN.dot"},
    {11, "program3kv160DN.dot", "program33kv160DN.dot"},
    {13, "program3kv200DN.dot", "program33kv200DN.dot"},
};

// Which rows a project of `model` visits with the chamber choice `dn` and the coagulant `pix`.
bool visits(When when, int model, bool dn, bool pix) {
    // Example: model 6 with DN and no coagulant visits Always, WithDN and either SludgeTank or
    // SettlerSludge, whichever hasSludgeTank picks. Model 0 visits neither of the last two,
    // because SettlerSludge also needs model >= 1.
    switch (when) {
    case When::Always:
        return true;
    case When::WithoutDN:
        return !dn;
    case When::WithDN:
        return dn;
    case When::SludgeTank:
        return hasSludgeTank(model);
    case When::SettlerSludge:
        return model >= 1 && !hasSludgeTank(model);
    case When::WithPIX:
        return pix;
    }
    // Reached only for a When value that the switch does not list.
    return false;
}

// The rows of the bookmark table in their order. A row's texts come from `form` when it is
// given; without a form only the names and conditions matter.
class RunBuilder {
public:
    // form may be null. in_ is held by reference, so the input must outlive the builder; the
    // callers that pass a temporary build within the same expression.
    RunBuilder(const TMainForm* form, const DocumentationInput& input) : f_(form), in_(input) {}

    std::vector<Visit> build();
    std::vector<Visit> buildCompletions();

private:
    // Rows made here never carry an insert file or a warning; only the compressor row in sludge()
    // sets those.
    void row(const char* bookmark, QStringList texts, When when = When::Always) {
        rows_.push_back(
            {QString::fromLatin1(bookmark), std::move(texts), when, QString(), QString()});
    }
    void text(const char* bookmark, const std::function<QString()>& value,
              When when = When::Always) {
        // value runs only when a form is given, so each value lambda may use f_ and the pointers
        // derived from it without a null check.
        row(bookmark, {f_ ? value() : QString()}, when);
    }
    void number(const char* bookmark, const std::function<double()>& value,
                When when = When::Always) {
        // The lambda runs inside text before number returns, so capturing value by reference is
        // enough. Numbers are formatted with RtoStr.
        text(
            bookmark, [&value] { return RtoStr(value()); }, when);
    }
    // The row types nothing, but the bookmark must still exist in the template, because fill
    // checks every visited bookmark.
    void visitOnly(const char* bookmark, When when) { row(bookmark, {}, when); }
    // A row with no bookmark. fill advances the progress bar at it and types nothing; its when
    // filters it like any other row.
    void progress(When when = When::Always) {
        rows_.push_back({QString(), {}, when, QString(), QString()});
    }

    const TProjekt& p() const { return f_->projekt; }
    QString nazwa() const {
        const int n = p().chosenModel();
        // Model 0 means none is chosen, and the name is then empty rather than "nie podano".
        return n != 0 ? f_->catalogue.model(n).nazwa : QString();
    }
    QString info(QString InformacjeOgolne::*member) const {
        return f_->start.infoField(member).text();
    }
    const Zanieczyszczenie& pol(int k) const {
        return p().Zanieczyszczenia.pollutants[static_cast<size_t>(k)];
    }
    QString blowerWarning() const;
    QString compressorSheet() const;
    // A text of the project, or "nie podano" where the designer left it empty.
    QString given(const QString& text) const {
        const QString t = text.trimmed();
        return t.isEmpty() ? kNotGiven : t;
    }
    QString location() const;
    QString devices() const;

    void header();
    void balance();
    void loads();
    void technology();
    void reactor();
    void sludge();
    void closing();

    const TMainForm* f_;
    const DocumentationInput& in_;
    std::vector<Visit> rows_;
};

// The blower of the model's sheet gives less air than the design needs: said above the sheet.
QString RunBuilder::blowerWarning() const {
    const QString warning = f_->technology.blowerWarningText();
    // '\r' ends the paragraph, so the warning stands on its own line before the inserted sheet.
    return warning.isEmpty() ? QString() : QStringLiteral("UWAGA: ") + warning + QLatin1Char('\r');
}

// The compressor sheet of the chosen model, the file the compressor step shows; empty when the
// resource folder lacks it.
QString RunBuilder::compressorSheet() const {
    // An empty resource name means the model has no sheet. A named file that is missing also gives
    // an empty result, so sludge() then types kNoSheet.
    const QString resource = compressorSheetPath(p().Dobor_oczyszczalni.NrZbiornika);
    if (resource.isEmpty())
        return {};
    const QString path = Resources(in_.resourceDir).path(resource);
    return QFileInfo(path).isFile() ? path : QString();
}

// The plot: the place, the commune and the voivodeship the project names.
QString RunBuilder::location() const {
    QStringList parts;
    const QString place = info(&InformacjeOgolne::ProjektDla).simplified();
    const QString commune = info(&InformacjeOgolne::ProjektGmina).simplified();
    const QString province = info(&InformacjeOgolne::ProjektWoj).simplified();
    // Example: place "A", an empty commune and province "B" give "A, województwo B"; three empty
    // fields give "nie podano".
    if (!place.isEmpty())
        parts << place;
    if (!commune.isEmpty())
        parts << QStringLiteral("gmina ") + commune;
    if (!province.isEmpty())
        parts << QStringLiteral("województwo ") + province;
    return parts.isEmpty() ? kNotGiven : parts.join(QStringLiteral(", "));
}

// The devices of the chosen model from the catalogue and the design's results, one paragraph
// each.
QString RunBuilder::devices() const {
    const int n = p().chosenModel();
    if (n == 0)
        return kNotGiven;
    const TZbiornik& z = f_->catalogue.model(n);
    const TParametryZbiornika& k = f_->catalogue.params(n);
    const ObliczeniaTechnologiczne& t = p().Obliczenia_technologiczne;
    const bool dn = p().Dobor_oczyszczalni.KomoraDN;
    // The first line is always added, so lines is never empty when last() is used below.
    QStringList lines;
    lines << QStringLiteral("oczyszczalnia %1: zbiorniki jednoprzestrzenne – %2 szt., "
                            "dwuprzestrzenne – %3 szt., łączna kubatura %4 m³")
                 .arg(z.nazwa)
                 .arg(z.zbiornikiJednoprzestrzenne)
                 .arg(z.zbiornikiDwuprzestrzenne)
                 .arg(RtoStr(z.kubaturaZbiornikow));
    lines << QStringLiteral("osadnik wstępny: część przepływowa %1 m³, powierzchnia %2 m², "
                            "część osadowa %3 m³")
                 .arg(RtoStr(k.Vp), RtoStr(k.F), RtoStr(k.V0ows));
    // With a DN chamber, the reactor volumes come from the design's result texts through given;
    // the active volume always comes from the catalogue.
    if (dn)
        lines << QStringLiteral("reaktor biologiczny z komorą denitryfikacji: VKD+KN = %1 m³ "
                                "(VKD = %2 m³, VKN = %3 m³), komora tlenowa %4 m³")
                     .arg(given(t.komoraTlenowaDN.Vkd_kn.result),
                          given(t.komoraTlenowaDN.VKD.result), given(t.komoraTlenowaDN.VKN.result),
                          RtoStr(k.Vktcz));
    else
        lines
            << QStringLiteral("komora napowietrzania: objętość czynna %1 m³").arg(RtoStr(k.Vktcz));
    lines << QStringLiteral("osadnik wtórny: część przepływowa %1 m³, powierzchnia %2 m²")
                 .arg(RtoStr(k.Vowtcz), RtoStr(k.Ap));
    // The sludge tank line appears only when the catalogue gives the model a positive tank volume.
    if (k.V0zo > 0)
        lines << QStringLiteral("zbiornik osadu: %1 m³").arg(RtoStr(k.V0zo));
    // Only models with a blower sheet get this line. A count of 1 prints no multiplier; a count of
    // 2 prints "2 × " before the blower.
    if (const BlowerSheet* b = blowerSheet(n))
        lines << QStringLiteral(
                     "%1%2 (szt./kW: %3), wydajność %4 m³/h, dyfuzory %5; wymagana ilość "
                     "powietrza Qp = %6 m³/h")
                     .arg(b->count == 1 ? QString() : QStringLiteral("%1 × ").arg(b->count),
                          b->blower, z.dmuchawy, formatFixed(b->airFlow(), 2), b->diffusers,
                          RtoStr(f_->technology.airDemandQp()));
    // A catalogue entry of "-" means the model has no such pumps, and the line is left out.
    if (z.pompyMamutowe.trimmed() != QStringLiteral("-"))
        lines << QStringLiteral("pompy mamutowe (szt./kW): ") + z.pompyMamutowe;
    if (z.pompyElektryczne.trimmed() != QStringLiteral("-"))
        lines << QStringLiteral("pompy elektryczne (szt./kW): ") + z.pompyElektryczne;
    if (p().Zanieczyszczenia.zastosowanoPIX)
        lines << QStringLiteral("stacja dozowania koagulantu PIX: dawka %1 g/m³, %2 g/d")
                     .arg(RtoStr(p().Usuwanie_fosforu.DPIX), RtoStr(p().Usuwanie_fosforu.QPIX));
    // Example with three lines: "– a;", "– b;" and "– c;" become "– c." at the end, and all three
    // are joined by paragraph breaks.
    for (QString& line : lines)
        line = QStringLiteral("– ") + line + QLatin1Char(';');
    lines.last().chop(1);
    lines.last() += QLatin1Char('.');
    return lines.join(QLatin1Char('\r'));
}

void RunBuilder::header() {
    text("projektOczyszczalnia", [this] { return nazwa(); });
    text("projektDla", [this] { return given(info(&InformacjeOgolne::ProjektDla)); });
    text("projektGmina", [this] { return given(info(&InformacjeOgolne::ProjektGmina)); });
    text("projektWoj", [this] { return given(info(&InformacjeOgolne::ProjektWoj)); });
    text("projektData", [this] { return in_.today.toString(QStringLiteral("dd.MM.yyyy")); });
    text("projektInwestor", [this] { return given(info(&InformacjeOgolne::Inwestor)); });
    text("projektObiekt", [this] { return given(info(&InformacjeOgolne::Obiekt)); });
    text("cel_i_zakres_typocz", [this] { return nazwa(); });
    text("lokalizacja_dzialka", [this] { return location(); });
    text("charakt_obiekt", [this] { return given(info(&InformacjeOgolne::Obiekt)); });
    text("charakt_uzytkownicy",
         [this] { return given(p().Dobor_oczyszczalni.opisUzytkownikow.join(QLatin1Char('\r'))); });
    // Two texts are typed one after the other at the same bookmark. Without a form the row keeps
    // no texts, because this list is built directly rather than through text().
    row("bilans_wskazniki",
        f_ ? QStringList{QStringLiteral("Nh = ") + f_->flows.nhHourly.text() + QLatin1Char('\r'),
                         QStringLiteral("Nd = ") + f_->flows.ndHourly.text() + QLatin1Char('\r')}
           : QStringList{});
    text("bilans_wspolczynniki", [this] {
        return QStringLiteral("Nd = ") + f_->flows.ndHourly.text() + QLatin1Char('\r');
    });
    progress();
}

void RunBuilder::balance() {
    // Each call returns a reader of one member that runs only when text evaluates it, so nothing
    // is read without a form. The same member feeds several bookmarks below.
    const auto flow = [this](double DoborOczyszczalni::*member) {
        return [this, member] { return p().Dobor_oczyszczalni.*member; };
    };
    number("bilans_qdsr", flow(&DoborOczyszczalni::Q_d_sr));
    number("bilans_qdmax_nd", flow(&DoborOczyszczalni::Nd));
    number("bilans_qdmax_qdsr", flow(&DoborOczyszczalni::Q_d_sr));
    number("bilans_qdmax", flow(&DoborOczyszczalni::Q_d_max));
    number("bilans_T", flow(&DoborOczyszczalni::T));
    number("bilans_qhsr_Qdsr", flow(&DoborOczyszczalni::Q_d_sr));
    number("bilans_Qhsr", flow(&DoborOczyszczalni::Q_h_sr));
    number("bilans_Qhmax", flow(&DoborOczyszczalni::Q_h_max));
    number("bilans_qhmax_nd", flow(&DoborOczyszczalni::Nd));
    number("bilans_qhmax_nh", flow(&DoborOczyszczalni::Nh));
    number("bilans_qhmax_qdsr", flow(&DoborOczyszczalni::Q_h_sr));
    progress();
}

void RunBuilder::loads() {
    const auto sk = [this](int k) { return [this, k] { return pol(k).Sk; }; };
    const auto sp = [this](int k) { return [this, k] { return pol(k).Sp; }; };
    const auto load = [this](double DoborOczyszczalni::*flow, int k) {
        return [this, flow, k] { return p().Dobor_oczyszczalni.*flow * pol(k).Sj; };
    };
    number("scieki_skzog", sk(Zawiesina));
    number("scieki_skbzt5", sk(BZT5));
    number("scieki_skchzt", sk(CHZT));
    number("scieki_sknog", sk(Azot));
    number("scieki_skpog", sk(Fosfor));
    number("scieki_BZT5", sk(BZT5));
    number("scieki_CHZT", sk(CHZT));
    number("scieki_ZO", sk(Zawiesina));
    number("scieki_Nog", sk(Azot));
    number("scieki_Po", sk(Fosfor));
    progress();
    // This bookmark always gets the fixed text "400", whatever the project holds.
    row("scieki_So_BZT5", {QStringLiteral("400")});
    number("scieki_So_CHZT", sp(CHZT));
    number("scieki_So_ZO", sp(Zawiesina));
    number("scieki_So_Nog", sp(Azot));
    number("scieki_So_Pog", sp(Fosfor));
    const char* const lsrd[] = {"scieki_Lsrd_bzt5", "scieki_Lsrd_chzt", "scieki_Lsrd_zo",
                                "scieki_Lsrd_Nog", "scieki_Lsrd_Pog"};
    // The bookmark names follow the pollutant index order. Each value is the flow times the
    // pollutant's Sj; for example, Q_d_sr 10 and Sj 0.6 give 6.
    for (int k = 0; k < kPollutantCount; ++k)
        number(lsrd[k], load(&DoborOczyszczalni::Q_d_sr, k));
    progress();
    const char* const h[] = {"scieki_h_bzt5", "scieki_h_chzt", "scieki_h_zog", "scieki_h_nog",
                             "scieki_h_pog"};
    for (int k = 0; k < kPollutantCount; ++k)
        number(h[k], [this, k] { return pol(k).h; });
    text("ladunki_tabela1_nazwaocz", [this] { return nazwa(); });
    const struct {
        const char* prefix;
        double DoborOczyszczalni::*flow;
    } tables[] = {{"ladunki_tabela1_lsrd", &DoborOczyszczalni::Q_d_sr},
                  {"ladunki_tabela1_lmaxd", &DoborOczyszczalni::Q_d_max},
                  {"ladunki_tabela1_lmaxh", &DoborOczyszczalni::Q_h_max}};
    for (const auto& table : tables) {
        for (int k = 0; k < kPollutantCount; ++k) {
            // The names run from prefix1 to prefix5, for example ladunki_tabela1_lsrd1; row copies
            // the name, so the temporary byte array may go.
            const QByteArray name = QByteArray(table.prefix) + QByteArray::number(k + 1);
            number(name.constData(), load(table.flow, k));
        }
        // Only the first table, the mean daily loads, is followed by a progress step.
        if (table.flow == &DoborOczyszczalni::Q_d_sr)
            progress();
    }
}

void RunBuilder::technology() {
    const auto tech = [this](double ObliczeniaTechnologiczne::*member) {
        return [this, member] { return p().Obliczenia_technologiczne.*member; };
    };
    text("technologia_urzadzenia", [this] { return devices(); });
    number("technologia_tpsr", tech(&ObliczeniaTechnologiczne::tp_sr));
    number("technologia_tpmin", tech(&ObliczeniaTechnologiczne::tp_max));
    number("technologia_qfsr", tech(&ObliczeniaTechnologiczne::qF_sr));
    number("technologia_qfmax", tech(&ObliczeniaTechnologiczne::qF_max));
    progress();
    const auto chamber = [this](double KomoraTlenowa::*member) {
        return [this, member] { return p().Obliczenia_technologiczne.komoraTlenowa.*member; };
    };
    // These aeration chamber rows are visited only by designs without a DN chamber.
    const When aeration = When::WithoutDN;
    number("technologia_kom_nap_Asrpr", chamber(&KomoraTlenowa::A_sr), aeration);
    number("technologia_kom_nap_Tsr", chamber(&KomoraTlenowa::Tsr), aeration);
    number("technologia_kom_nap_T_sr", chamber(&KomoraTlenowa::Tsr), aeration);
    number("technologia_kom_nap_T_min", chamber(&KomoraTlenowa::Tmin), aeration);
    number("technologia_kom_nap_OCsr", chamber(&KomoraTlenowa::OCsr_h), aeration);
    number("technologia_kom_nap_OCsrh", chamber(&KomoraTlenowa::OCsh), aeration);
    number("technologia_kom_nap_Qp", chamber(&KomoraTlenowa::Qp), aeration);
}

void RunBuilder::reactor() {
    const When dn = When::WithDN;
    // Both pointers are null without a form. The lambdas that dereference them run only when a
    // form is given.
    const BiologicalReactor* r = f_ ? &f_->technology.reactor : nullptr;
    const KomoraTlenowaDN* rec = f_ ? &p().Obliczenia_technologiczne.komoraTlenowaDN : nullptr;
    // The text of a reactor step's input, named by its member.
    const auto input = [this, r, dn](const char* bookmark,
                                     const StepInput& (*field)(const BiologicalReactor&)) {
        text(
            bookmark, [r, field] { return field(*r).field.text(); }, dn);
    };
    const auto result = [this, rec, dn](const char* bookmark, StepTexts KomoraTlenowaDN::*member) {
        text(
            bookmark, [rec, member] { return (rec->*member).result; }, dn);
    };
// Each use gives a captureless lambda that converts to the function pointer input expects and
// picks one StepInput of the reactor. The macro is undefined at the end of the method.
#define TV_IN(member) [](const BiologicalReactor& b) -> const StepInput& { return b.member; }
    using K = KomoraTlenowaDN;

    input("biologiczna_sbzt5", TV_IN(nsSbBZT5));
    // Nothing is typed here. The completion run types a value at uzup_sbzog if the template has
    // that bookmark.
    visitOnly("biologiczna_sbzog", dn);
    input("biologiczna_sbnog", TV_IN(nnSNog));
    visitOnly("biologiczna_sbpog", dn);
    input("biologiczna_snog", TV_IN(ndSNog));
    text(
        "biologiczna_snno3", [] { return QString(); }, dn);
    input("biologiczna_snnorg", TV_IN(ndSNNorg));
    input("biologiczna_snnh4", TV_IN(nnSNNH4));
    input("biologiczna_Snzw_sbbzt5", TV_IN(nsSbBZT5));
    input("biologiczna_Snzw_sebzt5", TV_IN(nsSeBZT5));
    text(
        "biologiczna_Snzw", [rec] { return rec->SNzw15; }, dn);
    input("biologiczna_SNDEN_SNog", TV_IN(ndSNog));
    input("biologiczna_SNDEN_SNNorg", TV_IN(ndSNNorg));
    input("biologiczna_SNDEN_SNzw", TV_IN(ndSNzw));
    input("biologiczna_SNDEN", TV_IN(dpSNDEN));
    input("biologiczna_SNNITR_snog", TV_IN(nnSNog));
    input("biologiczna_SNNITR_snnh4", TV_IN(nnSNNH4));
    input("biologiczna_SNNITR_snnorg", TV_IN(nnSNorg));
    input("biologiczna_SNNITR_snzw", TV_IN(nnSNzw));
    text(
        "biologiczna_SNNITR", [rec] { return rec->SNNITR15; }, dn);
    // This step counts only for DN designs, unlike the step that ends the method.
    progress(dn);
    input("biologiczna_potencjal_snden", TV_IN(dpSNDEN));
    input("biologiczna_potencjal_sbzt5", TV_IN(dpSbBZT5));
    text(
        "biologiczna_potencjal", [rec] { return rec->potencjalNaukowy; }, dn);
    result("biologiczna_potencjal_stosunek1", &K::Potencjal_denitryfikacji);
    result("biologiczna_potencjal_stosunek2", &K::Potencjal_denitryfikacji);
    input("biologiczna_potencjal_wiek_osadu", TV_IN(tvSludgeAge));
    result("biologiczna_iloraz__sbzog_sbzt5", &K::Iloraz);
    input("biologiczna_potencjal_wiek_osadu_dobor", TV_IN(tvSludgeAge));
    result("biologiczna_deltaX1", &K::DeltaX);
    input("biologiczna_Lus_sbzt5", TV_IN(rbSbBZT5));
    input("biologiczna_Lus_sebzt5", TV_IN(rbSeBZT5));
    input("biologiczna_Lus_qdsr", TV_IN(rbQdsr));
    result("biologiczna_Lus", &K::Lus);
    input("biologiczna_deltax_deltaxi", TV_IN(esDeltaXi));
    input("biologiczna_deltax_lus", TV_IN(esLus));
    result("biologiczna_deltax2", &K::DeltaX);
    input("biologiczna_X", TV_IN(tvX));
    input("biologiczna_VKDKN_wo", TV_IN(tvSludgeAge));
    input("biologiczna_VKDKN_deltax", TV_IN(tvDeltaX));
    input("biologiczna_VKDKN_x", TV_IN(tvX));
    result("biologiczna_VKDKN", &K::Vkd_kn);
    result("biologiczna_VKDN", &K::VKD);
    result("biologiczna_VKN", &K::VKN);
    input("biologiczna_Ex_vkdnkn", TV_IN(ssTotal));
    input("biologiczna_Ex_X", TV_IN(ssX));
    result("biologiczna_Ex", &K::EX);
    input("biologiczna_LBBZT5_qdsr", TV_IN(rlQdsr));
    input("biologiczna_LBBZT5_sbbzt5", TV_IN(rlSbBZT5));
    result("biologiczna_LBBZT5", &K::LbBZT5);
    input("biologiczna_A_lbbzt5", TV_IN(slLbBZT5));
    input("biologiczna_A_Ex", TV_IN(slEX));
    result("biologiczna_A", &K::A);
    input("biologiczna_WO_vkn", TV_IN(saVKN));
    input("biologiczna_WO_x", TV_IN(saX));
    input("biologiczna_WO_deltax", TV_IN(saDeltaX));
    result("biologiczna_WO", &K::WO);
    input("biologiczna_O2_lus", TV_IN(odLus));
    input("biologiczna_O2_Ex", TV_IN(odEX));
    input("biologiczna_O2_snnitr", TV_IN(odSNNITR));
    input("biologiczna_O2_snnho3", TV_IN(odSNNO3));
    result("biologiczna_O2", &K::O2);
    text(
        "biologiczna_O2_na_h", [] { return QString(); }, dn);
    input("biologiczna_wsk_OC", TV_IN(oiOC));
    input("biologiczna_wsk_lbbzt5", TV_IN(oiLbBZT5));
    result("biologiczna_wsk", &K::ZapTlenu);
    input("biologiczna_QP_oc", TV_IN(afOCsh));
    input("biologiczna_QP_K", TV_IN(afK));
    input("biologiczna_QP_H", TV_IN(afH));
    result("biologiczna_QP", &K::Qp);
    progress();
#undef TV_IN
}

void RunBuilder::sludge() {
    const When tank = When::SludgeTank;
    const SludgePage* s = f_ ? &f_->sludge : nullptr;
    // Reads the text of the input named by key in one calculation step of the sludge page; the row
    // is visited only for models with a sludge tank.
    const auto input = [this, s, tank](const char* bookmark, CalcStep SludgePage::*step,
                                       const char* key) {
        text(
            bookmark,
            [s, step, key] { return (s->*step).in(QString::fromLatin1(key)).field.text(); }, tank);
    };
    const auto amount = [this](double GospodarkaOsadowa::*member) {
        return [this, member] { return p().Gospodarka_osadowa.*member; };
    };
    using G = GospodarkaOsadowa;
    using S = SludgePage;
    input("gospodarka_G1_qsrd", &S::rawSludge, "Qdsr");
    input("gospodarka_G1_Sz", &S::rawSludge, "Sz");
    input("gospodarka_G1_hz", &S::rawSludge, "hz");
    number("gospodarka_G1", amount(&G::G1), tank);
    input("gospodarka_V1_g1", &S::rawSludgeVolume, "G1");
    input("gospodarka_V1_w1", &S::rawSludgeVolume, "W1");
    number("gospodarka_V1", amount(&G::V1), tank);
    input("gospodarka_G2_qdsr", &S::excessSludge, "Qdsr");
    input("gospodarka_G2_sbzt5", &S::excessSludge, "Sbzt5");
    input("gospodarka_G2_hm", &S::excessSludge, "hm");
    input("gospodarka_G2_hb", &S::excessSludge, "hb");
    input("gospodarka_G2_deltam", &S::excessSludge, "Delta_m");
    number("gospodarka_G2", amount(&G::G2), tank);
    input("gospodarka_V2_g2", &S::excessSludgeVolume, "G2");
    input("gospodarka_V2_w2", &S::excessSludgeVolume, "W2");
    number("gospodarka_V2", amount(&G::V2), tank);
    input("gospodarka_V22_g2", &S::thickenedSludge, "G2");
    input("gospodarka_V22_w22", &S::thickenedSludge, "W22");
    number("gospodarka_V22", amount(&G::V22), tank);
    input("gospodarka_tmax_vozo", &S::tankFill, "V0zo");
    input("gospodarka_tmax_v22", &S::tankFill, "V22");
    number("gospodarka_tmax", amount(&G::tmax), tank);
    progress();

    // The sheet goes in as the office's own formatted text and tables, read from its RTF file.
    const QString sheet = f_ ? compressorSheet() : QString();
    // Visited by every model. Without a form, the row is only a name. With a form, it carries
    // either the sheet file to insert or kNoSheet, and fillVisit types the blower warning before
    // either.
    rows_.push_back({QStringLiteral("technologia_kom_nap_sprezarka"),
                     f_ && sheet.isEmpty() ? QStringList{kNoSheet} : QStringList{}, When::Always,
                     sheet, f_ ? blowerWarning() : QString()});
    const auto settler = [this](double ObliczeniaTechnologiczne::*member) {
        return [this, member] { return p().Obliczenia_technologiczne.*member; };
    };
    number("technologia_osadnik_q", settler(&ObliczeniaTechnologiczne::q));
    number("technologia_osadnik_T0", settler(&ObliczeniaTechnologiczne::To));
    number("technologia_osadnik_Zd", settler(&ObliczeniaTechnologiczne::Zd));
    text("technologia_dobrane_urzadzenia", [this] { return devices(); });
    // These rows are for models whose sludge is held in the settler, that is, a chosen model with
    // no sludge tank.
    const When held = When::SettlerSludge;
    number("technologia_GO_G1", amount(&G::G1), held);
    number("technologia_GO_Sz", amount(&G::Sz), held);
    number("technologia_GO_V1", amount(&G::V1), held);
    number("technologia_GO_G2", amount(&G::G2), held);
    number("technologia_GO_V2", amount(&G::V2), held);
    number("technologia_GO_G3", amount(&G::G3), held);
    number("technologia_GO_V3", amount(&G::V3), held);
    number("technologia_GO_tmax", amount(&G::tmax), held);
}

void RunBuilder::closing() {
    const When pix = When::WithPIX;
    const auto fosfor = [this](double UsuwanieFosforu::*member) {
        return [this, member] { return p().Usuwanie_fosforu.*member; };
    };
    number("PIX_dpix", fosfor(&UsuwanieFosforu::DPIX), pix);
    text(
        "PIX_qpix_dpix", [this] { return f_->phosphorus.amountDPIX.field.text(); }, pix);
    text(
        "PIX_qpix_qsrd", [this] { return f_->phosphorus.amountQsrd.field.text(); }, pix);
    number("PIX_qpix", fosfor(&UsuwanieFosforu::QPIX), pix);
    text(
        "PIX_tabela_typocz", [this] { return nazwa(); }, pix);
    number(
        "PIX_tabela_Qsrd", [this] { return p().Dobor_oczyszczalni.Q_d_sr; }, pix);
    number("PIX_tabela_Dpix", fosfor(&UsuwanieFosforu::DPIX), pix);
    number("PIX_tabela_Qpix", fosfor(&UsuwanieFosforu::QPIX), pix);
    // Fixed texts, typed as given for every coagulant design.
    row("PIX_tabela_nP1", {QStringLiteral("np1")}, pix);
    row("PIX_tabela_nastawa", {QStringLiteral("Nastawa")}, pix);
    // With no dose computed there is no time to give: the cell stays empty.
    text(
        "PIX_tabela_czas",
        [this] {
            const double q = p().Usuwanie_fosforu.QPIX;
            // Example: QPIX 500 gives 1000 / 500 * 1000 = 2000. The q > 0 test also keeps zero
            // from being a divisor.
            return q > 0 ? RtoStr(1000 / q * 1000) : QString();
        },
        pix);
    progress();

    text("wniosek_Inwestor", [this] { return given(info(&InformacjeOgolne::Inwestor)); });
    text("wniosek_KVtyp", [this] { return nazwa(); });
    text("wniosek_urzadzenia", [this] { return devices(); });
    number("wniosek_Qdsr", [this] { return p().Dobor_oczyszczalni.Q_d_sr; });
    number("wniosek_Qdmax", [this] { return p().Dobor_oczyszczalni.Q_d_max; });
    number("wniosek_Qhmax", [this] { return p().Dobor_oczyszczalni.Q_h_max; });
    number("wniosek_Skzog", [this] { return pol(Zawiesina).Sk; });
    number("wniosek_SkBZT5", [this] { return pol(BZT5).Sk; });
    number("wniosek_SkNog", [this] { return pol(Azot).Sk; });
    number("wniosek_SkPog", [this] { return pol(Fosfor).Sk; });
}

// The values the table leaves empty, at the bookmarks beside the table's own.
std::vector<Visit> RunBuilder::buildCompletions() {
    // Use a builder for either build or buildCompletions, not both, since each moves rows_ out.
    // Rows marked dn here are later kept only for DN designs.
    const When dn = When::WithDN;
    const BiologicalReactor* r = f_ ? &f_->technology.reactor : nullptr;
    text("uzup_opracowal", [this] { return given(info(&InformacjeOgolne::Projektant)); });
    text(
        "uzup_sbzog", [this, r] { return given(r->srSbZO.field.text()); }, dn);
    number(
        "uzup_sbpog", [this] { return pol(Fosfor).Sp; }, dn);
    number(
        "uzup_snno3", [this] { return p().azot.SN_NO3; }, dn);
    text(
        "uzup_O2_na_h", [this, r] { return given(r->afOCsh.field.text()); }, dn);
    return std::move(rows_);
}

std::vector<Visit> RunBuilder::build() {
    // This order is the order in which fill types into the template and advances the progress bar.
    header();
    balance();
    loads();
    technology();
    reactor();
    sludge();
    closing();
    return std::move(rows_);
}

QString templatePath(const TMainForm& form, const DocumentationInput& input) {
    const TProjekt& p = form.projekt;
    // The template depends on the model and on whether the coagulant is used. An unknown model
    // gives an empty name and so the folder path itself, which fill rules out beforehand.
    const QString name =
        templateName(p.Dobor_oczyszczalni.NrZbiornika, p.Zanieczyszczenia.zastosowanoPIX);
    return QDir(input.resourceDir).filePath(QStringLiteral("8 Dokumentacja/") + name);
}

} // namespace

QString templateName(int model, bool pix) {
    for (const TemplateRow& row : kTemplates)
        if (row.model == model)
            return QString::fromLatin1(pix ? row.withPix : row.plain);
    return {};
}

QStringList allTemplateNames() {
    QStringList names;
    // All plain templates come first, then all coagulant templates, each in table order.
    for (bool pix : {false, true})
        for (const TemplateRow& row : kTemplates)
            names << QString::fromLatin1(pix ? row.withPix : row.plain);
    return names;
}

QStringList templateBookmarks(int model, bool pix) {
    // Built without a form, so only bookmark names and conditions are read.
    const std::vector<Visit> rows = RunBuilder(nullptr, DocumentationInput{}).build();
    QStringList names;
    QSet<QString> seen;
    // Both chamber choices are tried so the list covers every bookmark either design might visit.
    // seen keeps each name once, in the order it first appears; progress rows carry no name and
    // are skipped.
    for (bool dn : {false, true}) {
        // Models up to 4 never have a DN chamber, so they get no DN pass.
        if (dn && model <= 4)
            continue;
        for (const Visit& v : rows)
            if (!v.progress() && visits(v.when, model, dn, pix) && !seen.contains(v.bookmark)) {
                seen.insert(v.bookmark);
                names << v.bookmark;
            }
    }
    return names;
}

QStringList templateMarkers(int model, bool pix) {
    QStringList names;
    // For models up to 4, only the completion bookmarks marked Always are listed.
    for (const Visit& v : RunBuilder(nullptr, DocumentationInput{}).buildCompletions())
        if (v.when == When::Always || model > 4)
            names << v.bookmark;
    if (model <= 4)
        return names;
    // The parts that differ with the chamber choice; the coagulant's parts only with it.
    const struct {
        const char* tag;
        bool pixOnly;
    } parts[] = {{"tytul", false},   {"zakres", false},   {"azot", false},
                 {"ciag", false},    {"pix_ciag", true},  {"komora", false},
                 {"reaktor", false}, {"dmuchawa", false}, {"pix", true}};
    // Each tag gives both a sekcja_bezDN_ and a sekcja_DN_ name, except "reaktor", which exists
    // only with DN, and "komora", which exists only without it. For example, "azot" gives
    // sekcja_bezDN_azot and sekcja_DN_azot. The coagulant tags are listed only when pix is set.
    for (const auto& part : parts) {
        if (part.pixOnly && !pix)
            continue;
        const QString tag = QString::fromLatin1(part.tag);
        if (tag != QStringLiteral("reaktor"))
            names << kSectionWithoutDN + tag;
        if (tag != QStringLiteral("komora"))
            names << kSectionDN + tag;
    }
    return names;
}

bool sectionRemoved(const QString& name, bool dn) {
    return name.startsWith(dn ? kSectionWithoutDN : kSectionDN);
}

namespace {

// Keeps, in order, the rows whose condition holds for the project's model, chamber choice and
// coagulant; the kept rows are moved out of rows.
std::vector<Visit> visited(std::vector<Visit> rows, const TProjekt& p) {
    const int model = p.Dobor_oczyszczalni.NrZbiornika;
    const bool dn = p.Dobor_oczyszczalni.KomoraDN;
    const bool pix = p.Zanieczyszczenia.zastosowanoPIX;
    std::vector<Visit> run;
    for (Visit& v : rows)
        if (visits(v.when, model, dn, pix))
            run.push_back(std::move(v));
    return run;
}

} // namespace

std::vector<Visit> documentationRun(const TMainForm& form, const DocumentationInput& input) {
    return visited(RunBuilder(&form, input).build(), form.projekt);
}

std::vector<Visit> completionRun(const TMainForm& form, const DocumentationInput& input) {
    return visited(RunBuilder(&form, input).buildCompletions(), form.projekt);
}

void DocumentationPage::advance() {
    // Each progress row and the start and end of fill add 10 to the bar.
    progress += 10;
    if (onProgress)
        onProgress();
}

void DocumentationPage::fill(const TMainForm& form, WordProcessor& office,
                             const DocumentationInput& input, bool shown) {
    const int model = form.projekt.Dobor_oczyszczalni.NrZbiornika;
    // The coagulant flag does not matter here; the call only tests that the model has a row in the
    // template table.
    if (templateName(model, false).isEmpty())
        throw DesignError(QStringLiteral(
            "Nie dobrano modelu oczyszczalni. Dokumentację można utworzyć po doborze "
            "oczyszczalni na stronie \"Dobór oczyszczalni\"."));
    const QString path = templatePath(form, input);
    if (!QFileInfo(path).isFile())
        throw DesignError(QStringLiteral("Nie znaleziono szablonu dokumentacji \"%1\".").arg(path));
    // Both runs are built from the form before the office is touched, so a failure while reading
    // values leaves no document open.
    const std::vector<Visit> run = documentationRun(form, input);
    const std::vector<Visit> completions = completionRun(form, input);

    office.connect();
    status.setText(kGenerating);
    status.setVisible(true);
    progress = 0;
    progressBar.setVisible(true);
    advance();
    office.createDocumentFromTemplate(path, false);

    // Every bookmark the run visits is looked up before anything is typed; the office's lookup
    // is case-sensitive, so the template's own spelling is used for a name that differs in case.
    const QStringList present = office.bookmarkNames();
    // Maps each lowercased name to the template's spelling; the lookup returns an empty string for
    // a name the template lacks.
    QHash<QString, QString> spelled;
    for (const QString& name : present)
        spelled.insert(name.toLower(), name);
    const auto inTemplate = [&](const QString& bookmark) {
        return spelled.value(bookmark.toLower());
    };
    // Every run bookmark is checked before anything is typed, so a missing one closes an untouched
    // document. Completion bookmarks are not checked; the loop below skips those the template
    // lacks.
    for (const Visit& v : run) {
        if (!v.progress() && inTemplate(v.bookmark).isEmpty()) {
            office.closeDocument();
            throw DesignError(QStringLiteral("Szablon \"%1\" nie zawiera zakładki \"%2\".")
                                  .arg(path, v.bookmark));
        }
    }

    // The order at a bookmark is the warning first, then each text in turn, then the inserted
    // file.
    const auto fillVisit = [&](const Visit& v) {
        office.goToBookmark(inTemplate(v.bookmark));
        if (!v.warning.isEmpty())
            office.typeWarningAtSelection(v.warning);
        for (const QString& text : v.texts)
            office.typeAtSelection(text);
        if (!v.insert.isEmpty())
            office.insertDocument(v.insert);
    };
    try {
        office.setGenerator(QStringLiteral("Torvaneski ") + QString::fromLatin1(kProgramVersion));
        for (const Visit& v : run) {
            if (v.progress()) {
                advance();
                continue;
            }
            fillVisit(v);
        }
        // The values the table leaves empty, where the template has a place for them.
        for (const Visit& v : completions)
            if (!inTemplate(v.bookmark).isEmpty())
                fillVisit(v);
        // Only the text of the chamber the design has stays; the contents follow the sections
        // removed and the pages the values and the compressor sheet added.
        const bool dn = form.projekt.Dobor_oczyszczalni.KomoraDN;
        // Uses the names listed before typing, so sections are removed only after all values are
        // in.
        for (const QString& name : present)
            if (sectionRemoved(name, dn))
                office.removeSection(name);
        office.updateIndexes();
        // projektDla is visited by every design, so the check above guarantees it exists; the
        // cursor is left at the start of the document.
        office.goToBookmark(inTemplate(QStringLiteral("projektDla")));
    } catch (const DesignError&) {
        // What was typed stays: a document shown to the designer is shown as far as it got, a
        // document made to be stored is closed.
        try {
            if (shown)
                office.showMaximized();
            else
                office.closeDocument();
        } catch (const DesignError&) {
        }
        throw;
    }
    // The last step, after the indexes are updated.
    advance();
}

void DocumentationPage::generate(const TMainForm& form, WordProcessor& office,
                                 const DocumentationInput& input) {
    // Passes shown as true, so on a failure the partly filled document stays open for the
    // designer.
    fill(form, office, input, true);
    progressBar.setVisible(false);
    status.setText(kGenerated);
    if (message)
        message(kGeneratedMessage);
    office.showMaximized();
}

void DocumentationPage::generateInto(const TMainForm& form, WordProcessor& office,
                                     const DocumentationInput& input, const QString& path) {
    StoreFormat format;
    // The file type is checked before any office work, so an unknown extension opens nothing.
    if (!storeFormatFor(path, format))
        throw DesignError(
            QStringLiteral("Nieznany format pliku \"%1\": dokumentację można zapisać jako "
                           ".odt, .docx lub .pdf.")
                .arg(path));
    fill(form, office, input, false);
    // The document is closed whether storing succeeds or fails, and any exception from storing is
    // passed on after closing.
    try {
        office.store(path, format);
    } catch (...) {
        office.closeDocument();
        throw;
    }
    office.closeDocument();
    progressBar.setVisible(false);
    status.setText(QStringLiteral("Dokumentacja została zapisana w pliku \"%1\".").arg(path));
}

} // namespace tv::docs
