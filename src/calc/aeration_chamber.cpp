// Aeration chamber of a plant without denitrification: sludge load, aeration times, oxygenation
// capacity and the air flow to the diffusers.
#include "calc/blower_sheets.h"
#include "calc/technology_page.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace tv {

namespace {

const QString kSludgeLoadRow = QStringLiteral("  - Obciążenie osadu czynnego ładunkiem BZT5 = ");
const QString kAerationTimeRow =
    QStringLiteral("  - Średni czas napowietrzania ścieków w komorze tlenowej = ");

} // namespace

void TechnologyPage::declareAerationChamber() {
    using namespace fx;
    KomoraTlenowa& kt = projekt_.Obliczenia_technologiczne.komoraTlenowa;

    // A' = Ł BZT5 / (VKN,cz · Z)
    sludgeLoad.legend = {
        QStringLiteral("ŁBZT5,i - średniodobowy lub maksymalnodobowy ładunek BZT5  [ kg O2/d ]"),
        QStringLiteral("VKN,cz  - pojemność czynna komory tlenowej [ m3 ]"),
        QStringLiteral(" Z   - koncentracja osadu czynnego w komorze tlenowej  [ kg sm/m3 ] ")};
    sludgeLoad.result(QStringLiteral("A' sr.  ="), QStringLiteral("kg O2/kg sm·d"), Shown::Full);
    sludgeLoad.result(QStringLiteral("A' max  ="), QStringLiteral("kg O2/kg sm·d"));
    sludgeLoad.formulas = {row({result(0), frac(input(0), row({input(1), input(2)}))}),
                           row({result(1), frac(input(3), row({input(4), input(5)}))})};
    sludgeLoad.note(QStringLiteral(" Wartosc Z powinna zawierac sie w przedziale (2.5 - 4) !!!"));
    sludgeLoad.note(QStringLiteral(" Wartosc A powinna zawierac sie w przedziale (0.05 - 0.15). "
                                   "Prosze zmienic wartosc Z   (wartosci z przedzialu 2.5 - 4)"));
    sludgeLoad.compute = [this] { computeSludgeLoad(); };
    sludgeLoad.advance = [this] { aerationList.selectAndPerform(2); };
    sludgeLoad.back = [this] { primarySettlerList.selectAndPerform(4); };
    for (StepInput* in : {&slLsrd, &slVknSr, &slLmaxd, &slVknMax}) {
        in->field.setReadOnly(true);
        in->field.setEnabled(false);
    }
    for (StepInput* z : {&slZSr, &slZMax}) {
        z->field.setReadOnly(true); // editable once an A' falls out of its range
        z->field.setOnChange([this, z] { editSludgeConcentration(*z); });
    }

    // T = VKN,cz · 24 / Qd
    aerationTime.legend = {
        QStringLiteral("T - czas napowietrzania ścieków w komorze tlenowej  [ h ]"),
        QStringLiteral("VKN,cz - objętość czynna komory tlenowej  [ m3 ]"),
        QStringLiteral("Qi - przepływ ścieków   [ m3/d ] ")};
    aerationTime.result(QStringLiteral("Tśr ="), QStringLiteral("h"), Shown::Full);
    aerationTime.result(QStringLiteral("Tmin ="), QStringLiteral("h"));
    aerationTime.formulas = {
        row({result(0), frac(row({input(0), text(QStringLiteral(" * 24 "))}), input(1))}),
        row({result(1), frac(row({input(2), text(QStringLiteral(" * 24 "))}), input(3))})};
    aerationTime.compute = [this] { computeAerationTime(); };
    aerationTime.advance = [this] { aerationList.selectAndPerform(3); };
    aerationTime.back = [this] { aerationList.selectAndPerform(1); };
    for (StepInput& in : aerationTime.inputs) {
        in.field.setReadOnly(true);
        in.field.setEnabled(false);
    }

    // OCśr,h = k · A' · Z · Nh / 24
    unitCapacity.legend = {
        QStringLiteral("OCś,h - godzinowa wydajność urządzeń napowietrzających [kg O2/m3* h]"),
        QStringLiteral("k - współczynnik zależny od wieku osadu i przyrostu osadu nadmiernego  "
                       "k=2,2"),
        QStringLiteral("A' - obciążenie osadu czynnego ładunkiem BZT5 [ kg O2/kg sm* d ]"),
        QStringLiteral("Z - koncentracja osadu czynnego; dla przyjętej metody oczyszczania Z = "
                       "3,5  [ kg sm/m3 ]"),
        QStringLiteral("Nh - współczynnik maksymalnego zapotrzebowania tlenu; przyjmuje się Nh = "
                       "1,3")};
    unitCapacity.result(QStringLiteral("OCś,h  ="), QStringLiteral("kg O2/m3·h"));
    unitCapacity.formulas = {row({result(0), frac(row({input(0), input(1), input(2), input(3)}),
                                                  num(QStringLiteral("24")))})};
    unitCapacity.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{in[0] * in[1] * in[2] * in[3] / 24};
    };
    unitCapacity.store = [&kt](const std::vector<double>& in, const std::vector<double>& out) {
        kt.k = in[0];
        kt.Z_OCsr_h = in[2];
        kt.Nh = in[3];
        kt.OCsr_h = out[0];
    };
    unitCapacity.entry = {&aerationList, 3,
                          QStringLiteral("  - Godzinowa wydajność urządzeń napowietrzających = ")};
    unitCapacity.copies = {{0, &tcOCsh.field}};
    unitCapacity.after = [this] {
        if (const TParametryZbiornika* model = chosenModel())
            tcV.field.preset(RtoStr(model->Vktcz));
    };
    unitCapacity.advance = [this] { aerationList.selectAndPerform(4); };
    unitCapacity.back = [this] { aerationList.selectAndPerform(2); };

    // OC'śr,h = OCśr,h · VKN,cz
    totalCapacity.legend = {
        QStringLiteral("OC'ś,h - całkowita godzinowa wydajność urządzeń napowietrzających "
                       "[ kg O2/h ]"),
        QStringLiteral("OCś,h - godzinowa wydajność urządzeń napowietrzających [kg O2/m3* h]"),
        QStringLiteral("VKN,cz - objętość komory osadu czynnego    [m3] ")};
    totalCapacity.result(QStringLiteral("OC'śr,h  ="), QStringLiteral("kg O2/h"));
    totalCapacity.formulas = {row({result(0), input(0), input(1)})};
    totalCapacity.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{in[0] * in[1]};
    };
    totalCapacity.store = [&kt](const std::vector<double>& in, const std::vector<double>& out) {
        kt.OCsh = in[0];
        kt.V = in[1];
        kt.OCsr_h_pr = out[0];
    };
    totalCapacity.entry = {
        &aerationList, 4,
        QStringLiteral("  - Całkowita godzinowa wydajność urządzeń napowietrzających = ")};
    totalCapacity.copies = {{0, &adOC.field}};
    totalCapacity.advance = [this] { aerationList.selectAndPerform(5); };
    totalCapacity.back = [this] { aerationList.selectAndPerform(3); };

    // Qp = 1000 · OC'śr,h / (K · H)
    airDemand.legend = {
        QStringLiteral("Qp - wymagana ilość powietrza doprowadzana do dyfuzora umieszczonego na "
                       "głębokości H w [ m3/h ]"),
        QStringLiteral("OC'Ś h- całkowita godzinowa wydajność urządzeń napowietrzających w "
                       "[ kg O2/h ]"),
        QStringLiteral("K - wskaźnik wykorzystania tlenu z powietrza [ g O2/m3* m ] (dla ścieków)"),
        QStringLiteral("H - głębokość osadzenia dyfuzora napowietrzającego [ m ]")};
    airDemand.result(QStringLiteral("Qp ="), QStringLiteral("m3/h"));
    airDemand.formulas = {
        row({result(0), frac(row({num(QStringLiteral("1000")), times(), input(0)}),
                             row({input(1), input(2)}))})};
    airDemand.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{divide(1000 * in[0], in[1] * in[2])};
    };
    airDemand.store = [&kt](const std::vector<double>& in, const std::vector<double>& out) {
        kt.K = in[1];
        kt.H = in[2];
        kt.Qp = out[0];
    };
    airDemand.entry = {&aerationList, 5,
                       QStringLiteral("  - Obliczenie wymaganej ilości powietrza = ")};
    airDemand.note(QString()); // the blower of the chosen model gives less air than Qp
    airDemand.after = [this] { showBlowerWarning(airDemand.notes[0].label); };
    adK.hint = oxygenUtilisationHint();
    airDemand.advance = [this] { aerationList.selectAndPerform(6); };
    airDemand.back = [this] { aerationList.selectAndPerform(4); };
    adK.field.setOnChange([this] { airDemand.results[0].line.setText(QStringLiteral("Wynik: ")); });

    for (StepInput* in : {&ucK, &ucA, &ucZ, &ucNh, &tcOCsh, &tcV, &adOC, &adH}) {
        in->field.setReadOnly(true);
        in->field.setEnabled(false);
    }
}

// Acts only while its row is selected; both lines divide by the first line's VKN,cz and Z.
void TechnologyPage::computeSludgeLoad() {
    if (aerationList.selected() != 1)
        return;
    const double Lsr = slLsrd.value();
    const double Lmax = slLmaxd.value();
    const double Vk = slVknSr.value();
    const double Z = slZSr.value();
    const double Asr = divide(Lsr, Vk * Z);
    const double Amax = divide(Lmax, Vk * Z);

    KomoraTlenowa& kt = projekt_.Obliczenia_technologiczne.komoraTlenowa;
    kt.LBZT5_sr = Lsr;
    kt.LBZT5_max = Lmax;
    kt.Vktcz = Vk;
    kt.Z = Z;
    kt.A_sr = Asr;
    kt.A_max = Amax;

    const QString full = sludgeLoad.showResult(0, Asr);
    sludgeLoad.showResult(1, Amax);
    links_.showSludgeLoadOnSludgePage(full);
    const bool outOfRange = Asr < 0.05 || Asr > 0.15;
    sludgeLoad.notes[1].label.setVisible(outOfRange);
    if (outOfRange)
        for (StepInput* z : {&slZSr, &slZMax})
            z->field.setReadOnly(false);
    aerationList.setEntry(1, kSludgeLoadRow + full);
    ucA.field.setText(full);
    sludgeLoad.markComputed({Asr, Amax});
}

void TechnologyPage::editSludgeConcentration(StepInput& changed) {
    StepInput& other = &changed == &slZSr ? slZMax : slZSr;
    other.field.mirror(changed.field);
    ucZ.field.mirror(changed.field);
    const double v = changed.field.value();
    sludgeLoad.notes[0].label.setVisible(v < 2.5 || v > 4);
}

// The list row takes the time from the field texts; the stored times divide by the flows of
// the record.
void TechnologyPage::computeAerationTime() {
    const DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    const double rowTime = divide(atVknSr.value() * 24, atQdsr.value());
    const double Vk = atVknMin.value();
    const double Tmin = divide(Vk * 24, d.Q_d_max);
    const double Tsr = divide(Vk * 24, d.Q_d_sr);

    KomoraTlenowa& kt = projekt_.Obliczenia_technologiczne.komoraTlenowa;
    kt.Vktcz_Tsr = Vk;
    kt.Tmin = Tmin;
    kt.Tsr = Tsr;
    aerationList.setEntry(2, kAerationTimeRow + RtoStr(rowTime));
    aerationTime.showResult(0, Tsr);
    aerationTime.showResult(1, Tmin);
    aerationTime.markComputed({Tsr, Tmin});
}

} // namespace tv
