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
    sludgeLoad.formulas = {
        row({result(slAsr), frac(input(slLsrd), row({input(slVknSr), input(slZSr)}))}),
        row({result(slAmax), frac(input(slLmaxd), row({input(slVknMax), input(slZMax)}))})};
    sludgeLoad.compute = [this] { computeSludgeLoad(); };
    sludgeLoad.advance = [this] { aerationList.selectAndPerform(kMeanAerationTimeRow); };
    sludgeLoad.back = [this] { primarySettlerList.selectAndPerform(kMaxHydraulicLoadRow); };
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
    aerationTime.formulas = {
        row({result(atTsr),
             frac(row({input(atVknSr), text(QStringLiteral(" * 24 "))}), input(atQdsr))}),
        row({result(atTmin),
             frac(row({input(atVknMin), text(QStringLiteral(" * 24 "))}), input(atQdmax))})};
    aerationTime.compute = [this] { computeAerationTime(); };
    aerationTime.advance = [this] { aerationList.selectAndPerform(kUnitCapacityRow); };
    aerationTime.back = [this] { aerationList.selectAndPerform(kBodSludgeLoadRow); };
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
    unitCapacity.formulas = {
        row({result(ucOC), frac(row({input(ucK), input(ucA), input(ucZ), input(ucNh)}),
                                num(QStringLiteral("24")))})};
    unitCapacity.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[ucOC] = in[ucK] * in[ucA] * in[ucZ] * in[ucNh] / 24;
    };
    unitCapacity.store = [this, &kt](const InputValues& in, const ResultValues& out) {
        kt.k = in[ucK];
        kt.Z_OCsr_h = in[ucZ];
        kt.Nh = in[ucNh];
        kt.OCsr_h = out[ucOC];
    };
    unitCapacity.entry = {&aerationList, 3,
                          QStringLiteral("  - Godzinowa wydajność urządzeń napowietrzających = ")};
    unitCapacity.copies = {{ucOC, tcOCsh.field}};
    unitCapacity.after = [this] {
        if (const TParametryZbiornika* model = chosenModel())
            tcV.field.preset(RtoStr(model->Vktcz));
    };
    unitCapacity.advance = [this] { aerationList.selectAndPerform(kTotalCapacityRow); };
    unitCapacity.back = [this] { aerationList.selectAndPerform(kMeanAerationTimeRow); };

    // OC'śr,h = OCśr,h · VKN,cz
    totalCapacity.legend = {
        QStringLiteral("OC'ś,h - całkowita godzinowa wydajność urządzeń napowietrzających "
                       "[ kg O2/h ]"),
        QStringLiteral("OCś,h - godzinowa wydajność urządzeń napowietrzających [kg O2/m3* h]"),
        QStringLiteral("VKN,cz - objętość komory osadu czynnego    [m3] ")};
    totalCapacity.formulas = {row({result(tcOC), input(tcOCsh), input(tcV)})};
    totalCapacity.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[tcOC] = in[tcOCsh] * in[tcV];
    };
    totalCapacity.store = [this, &kt](const InputValues& in, const ResultValues& out) {
        kt.OCsh = in[tcOCsh];
        kt.V = in[tcV];
        kt.OCsr_h_pr = out[tcOC];
    };
    totalCapacity.entry = {
        &aerationList, 4,
        QStringLiteral("  - Całkowita godzinowa wydajność urządzeń napowietrzających = ")};
    totalCapacity.copies = {{tcOC, adOC.field}};
    totalCapacity.advance = [this] { aerationList.selectAndPerform(kAirDemandRow); };
    totalCapacity.back = [this] { aerationList.selectAndPerform(kUnitCapacityRow); };

    // Qp = 1000 · OC'śr,h / (K · H)
    airDemand.legend = {
        QStringLiteral("Qp - wymagana ilość powietrza doprowadzana do dyfuzora umieszczonego na "
                       "głębokości H w [ m3/h ]"),
        QStringLiteral("OC'Ś h- całkowita godzinowa wydajność urządzeń napowietrzających w "
                       "[ kg O2/h ]"),
        QStringLiteral("K - wskaźnik wykorzystania tlenu z powietrza [ g O2/m3* m ] (dla ścieków)"),
        QStringLiteral("H - głębokość osadzenia dyfuzora napowietrzającego [ m ]")};
    airDemand.formulas = {
        row({result(adQp), frac(row({num(QStringLiteral("1000")), times(), input(adOC)}),
                                row({input(adK), input(adH)}))})};
    airDemand.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[adQp] = divide(1000 * in[adOC], in[adK] * in[adH]);
    };
    airDemand.store = [this, &kt](const InputValues& in, const ResultValues& out) {
        kt.K = in[adK];
        kt.H = in[adH];
        kt.Qp = out[adQp];
    };
    airDemand.entry = {&aerationList, 5,
                       QStringLiteral("  - Obliczenie wymaganej ilości powietrza = ")};
    airDemand.after = [this] { showBlowerWarning(adBlowerNote.label); };
    adK.hint = oxygenUtilisationHint();
    airDemand.advance = [this] { aerationList.selectAndPerform(kAerationCompressorRow); };
    airDemand.back = [this] { aerationList.selectAndPerform(kTotalCapacityRow); };
    adK.field.setOnChange([this] { adQp.line.setText(QStringLiteral("Wynik: ")); });

    for (StepInput* in : {&ucK, &ucA, &ucZ, &ucNh, &tcOCsh, &tcV, &adOC, &adH}) {
        in->field.setReadOnly(true);
        in->field.setEnabled(false);
    }
}

// Acts only while its row is selected; both lines divide by the first line's VKN,cz and Z.
void TechnologyPage::computeSludgeLoad() {
    if (aerationList.selected() != kBodSludgeLoadRow)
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

    const QString full = sludgeLoad.showResult(slAsr, Asr);
    sludgeLoad.showResult(slAmax, Amax);
    links_.showSludgeLoadOnSludgePage(full);
    const bool outOfRange = Asr < 0.05 || Asr > 0.15;
    slANote.label.setVisible(outOfRange);
    if (outOfRange)
        for (StepInput* z : {&slZSr, &slZMax})
            z->field.setReadOnly(false);
    aerationList.setEntry(kBodSludgeLoadRow, kSludgeLoadRow + full);
    ucA.field.setText(full);
    sludgeLoad.markComputed({Asr, Amax});
}

void TechnologyPage::editSludgeConcentration(StepInput& changed) {
    StepInput& other = &changed == &slZSr ? slZMax : slZSr;
    other.field.mirror(changed.field);
    ucZ.field.mirror(changed.field);
    const double v = changed.field.value();
    slZNote.label.setVisible(v < 2.5 || v > 4);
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
    aerationList.setEntry(kMeanAerationTimeRow, kAerationTimeRow + RtoStr(rowTime));
    aerationTime.showResult(atTsr, Tsr);
    aerationTime.showResult(atTmin, Tmin);
    aerationTime.markComputed({Tsr, Tmin});
}

} // namespace tv
