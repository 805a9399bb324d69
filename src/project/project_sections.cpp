// The tables of the sections of the project file.
#include "project/project_sections.h"

#include "calc/main_form.h"

namespace tv::project {

using IO = InformacjeOgolne;

const std::array<InfoElement, 20> kInfoElements{{
    {QStringLiteral("Temat_projektu"), InfoElement::Info, &IO::Temat_projektu,
     QStringLiteral("Tamat projektu: ")},
    {QStringLiteral("ProjektDla"), InfoElement::Info, &IO::ProjektDla},
    {QStringLiteral("ProjektGmina"), InfoElement::Info, &IO::ProjektGmina},
    {QStringLiteral("ProjektWoj"), InfoElement::Info, &IO::ProjektWoj},
    {QStringLiteral("NrProjektu"), InfoElement::Info, &IO::NrProjektu},
    {QStringLiteral("Egzemplarz"), InfoElement::Info, &IO::Egzemplarz},
    {QStringLiteral("NrArchiwalny"), InfoElement::Info, &IO::NrArchiwalny},
    {QStringLiteral("Inwestor"), InfoElement::Info, &IO::Inwestor, QStringLiteral("Inwestor: ")},
    {QStringLiteral("Etap"), InfoElement::Info, &IO::Etap},
    {QStringLiteral("Obiekt"), InfoElement::Info, &IO::Obiekt, QStringLiteral("Obiekt: ")},
    {QStringLiteral("Czesc"), InfoElement::Info, &IO::Czesc},
    {QStringLiteral("Tom"), InfoElement::Info, &IO::Tom},
    {QStringLiteral("NrTematu"), InfoElement::Placeholder},
    {QStringLiteral("Projektant"), InfoElement::Info, &IO::Projektant},
    {QStringLiteral("Asystent"), InfoElement::Info, &IO::Asystent},
    {QStringLiteral("Data"), InfoElement::Date},
    {QStringLiteral("Uwagi"), InfoElement::Info, &IO::Uwagi},
    {QStringLiteral("Modyfikacja"), InfoElement::Modification},
    {QStringLiteral("Etap_obliczen"), InfoElement::Nothing},
    {QStringLiteral("Plik"), InfoElement::Path},
}};

// Built anew on each call and holding pointers into members of `form`, so a table is only good
// while that form lives. The three steps come in the order daily maximum, mean hourly, hourly
// maximum, and only the mean hourly one has its side-list entry cut. Q_d_sr is written under the
// first two elements and Q_h_sr under the third, all with restored false. The record members stay
// as their own elements leave them: Q_h_sr comes from the text of its element, and Q_d_sr is also
// the text of DO_Qdsr. The fields of the steps still take the attribute's text.
std::vector<FlowElement> flowElements(TMainForm& form) {
    DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    FlowsPage& f = form.flows;
    // The flow each step reads is the record's own, from the element of that flow.
    return {
        {{QStringLiteral("Q_d_max"),
          &d.Q_d_max,
          true,
          {{QStringLiteral("Nd"), &d.Nd, true, &f.ndDaily},
           {QStringLiteral("Q_d_sr"), &d.Q_d_sr, false, &f.qdsrDaily}}},
         kMaxDaily,
         false},
        {{QStringLiteral("Q_h_sr"),
          &d.Q_h_sr,
          true,
          {{QStringLiteral("T"), &d.T, true, &f.T},
           {QStringLiteral("Q_d_sr"), &d.Q_d_sr, false, &f.qdsrHourly}}},
         kMeanHourly,
         true},
        // The daily step's Nd has been copied into the hourly one; the file's own comes next.
        {{QStringLiteral("Q_h_max"),
          &d.Q_h_max,
          true,
          {{QStringLiteral("Nd"), &d.Nd_Qhmax, true, &f.ndHourly},
           {QStringLiteral("Nh"), &d.Nh, true, &f.nhHourly},
           {QStringLiteral("Q_h_sr"), &d.Q_h_sr, false, &f.qhsrHourly}}},
         kMaxHourly,
         false},
    };
}

// Record members only: no field, step or result, so these elements hold numbers but show nothing
// on a page. Vp, Q_h_sr and F each stand under two elements, and the restored flags let one
// element set each member. The maximum hourly flow is written from t.Q_h_max twice, as Q_h_max
// under tp_max and as Qhmax under qF_max.
std::vector<NumberElement> primarySettlerElements(TMainForm& form) {
    ObliczeniaTechnologiczne& t = form.projekt.Obliczenia_technologiczne;
    // Vp is read from tp_max, Q_h_sr from qF_sr, Qhmax and F from qF_max.
    return {
        {QStringLiteral("tp_sr"),
         &t.tp_sr,
         true,
         {{QStringLiteral("Vp"), &t.Vp, false}, {QStringLiteral("Q_h_sr"), &t.Q_h_sr, false}}},
        {QStringLiteral("tp_max"),
         &t.tp_max,
         true,
         {{QStringLiteral("Vp"), &t.Vp}, {QStringLiteral("Q_h_max"), &t.Q_h_max, false}}},
        {QStringLiteral("qF_sr"),
         &t.qF_sr,
         true,
         {{QStringLiteral("Q_h_sr"), &t.Q_h_sr}, {QStringLiteral("F"), &t.F, false}}},
        {QStringLiteral("qF_max"),
         &t.qF_max,
         true,
         {{QStringLiteral("Qhmax"), &t.Q_h_max}, {QStringLiteral("F"), &t.F}}},
    };
}

// The text of OCsr_h is the unit capacity's result; the total capacity's input OCśr,h stands
// under OCsr_h_pr as OCsh.
std::vector<NumberElement> aerationChamberElements(TMainForm& form) {
    // A_sr and A_max share the step sludgeLoad, with results slAsr and slAmax, and Tsr and Tmin
    // share aerationTime. k.Vktcz is restored only under A_sr; Tsr has its own member Vktcz_Tsr,
    // and the Z of OCsr_h goes to Z_OCsr_h, not to k.Z. A_sr under OCsr_h and OCsr_h_pr under Qp
    // are not restored, because those members come back from the text of their own elements. The
    // flows under Tsr and Tmin point into the selection record and are not restored either. Each
    // field still takes its attribute's text.
    KomoraTlenowa& k = form.projekt.Obliczenia_technologiczne.komoraTlenowa;
    DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    TechnologyPage& tp = form.technology;
    return {
        {QStringLiteral("A_sr"),
         &k.A_sr,
         true,
         {{QStringLiteral("LBZT5"), &k.LBZT5_sr, true, &tp.slLsrd.field},
          {QStringLiteral("Vktcz"), &k.Vktcz, true, &tp.slVknSr.field},
          {QStringLiteral("Z"), &k.Z, true, &tp.slZSr.field}},
         &tp.sludgeLoad,
         &tp.slAsr},
        {QStringLiteral("A_max"),
         &k.A_max,
         true,
         {{QStringLiteral("LBZT5"), &k.LBZT5_max, true, &tp.slLmaxd.field},
          {QStringLiteral("Vktcz"), &k.Vktcz, false, &tp.slVknMax.field},
          {QStringLiteral("Z"), &k.Z, false, &tp.slZMax.field}},
         &tp.sludgeLoad,
         &tp.slAmax},
        {QStringLiteral("Tsr"),
         &k.Tsr,
         true,
         {{QStringLiteral("Vktcz"), &k.Vktcz_Tsr, true, &tp.atVknSr.field},
          {QStringLiteral("Q_d_sr"), &d.Q_d_sr, false, &tp.atQdsr.field}},
         &tp.aerationTime,
         &tp.atTsr},
        {QStringLiteral("Tmin"),
         &k.Tmin,
         true,
         {{QStringLiteral("Vktcz"), &k.Vktcz, false, &tp.atVknMin.field},
          {QStringLiteral("Q_d_max"), &d.Q_d_max, false, &tp.atQdmax.field}},
         &tp.aerationTime,
         &tp.atTmin},
        {QStringLiteral("OCsr_h"),
         &k.OCsr_h,
         true,
         {{QStringLiteral("k"), &k.k, true, &tp.ucK.field},
          {QStringLiteral("A_sr"), &k.A_sr, false, &tp.ucA.field},
          {QStringLiteral("Z"), &k.Z_OCsr_h, true, &tp.ucZ.field},
          {QStringLiteral("Nh"), &k.Nh, true, &tp.ucNh.field}},
         &tp.unitCapacity,
         &tp.ucOC},
        {QStringLiteral("OCsr_h_pr"),
         &k.OCsr_h_pr,
         true,
         {{QStringLiteral("OCsh"), &k.OCsh, true, &tp.tcOCsh.field},
          {QStringLiteral("V"), &k.V, true, &tp.tcV.field}},
         &tp.totalCapacity,
         &tp.tcOC},
        {QStringLiteral("Qp"),
         &k.Qp,
         true,
         {{QStringLiteral("OCsr_h_pr"), &k.OCsr_h_pr, false, &tp.adOC.field},
          {QStringLiteral("K"), &k.K, true, &tp.adK.field},
          {QStringLiteral("H"), &k.H, true, &tp.adH.field}},
         &tp.airDemand,
         &tp.adQp},
    };
}

// Q_h_sr_wt and Ap are written from the same members under several elements. The restored flags
// send back only the values under Zd, while every attribute's field, such as suQsrh and stQsrh,
// still takes its text.
std::vector<NumberElement> secondarySettlerElements(TMainForm& form) {
    ObliczeniaTechnologiczne& t = form.projekt.Obliczenia_technologiczne;
    TechnologyPage& tp = form.technology;
    // The record takes Vowtcz from To and the rest from Zd.
    return {
        {QStringLiteral("q"),
         &t.q,
         true,
         {{QStringLiteral("Q_h_sr"), &t.Q_h_sr_wt, false, &tp.suQsrh.field},
          {QStringLiteral("Ap"), &t.Ap, false, &tp.suAp.field}},
         &tp.surfaceLoad,
         &tp.suQ},
        {QStringLiteral("To"),
         &t.To,
         true,
         {{QStringLiteral("Vowtcz"), &t.Vowtcz, true, &tp.stVowtcz.field},
          {QStringLiteral("Q_h_sr"), &t.Q_h_sr_wt, false, &tp.stQsrh.field}},
         &tp.settlingTime,
         &tp.stTo},
        {QStringLiteral("Zd"),
         &t.Zd,
         true,
         {{QStringLiteral("Q_h_sr"), &t.Q_h_sr_wt, true, &tp.soQsrh.field},
          {QStringLiteral("Z"), &t.Z_wt, true, &tp.soZ.field},
          {QStringLiteral("Ap"), &t.Ap, true, &tp.soAp.field}},
         &tp.solidsLoad,
         &tp.soZd},
    };
}

// Each element shows its step's main result. Qdsr is restored only under G1. A quantity that a
// later step reads, such as G1 under V1, or G2 under V2, G3 and V22, is not restored there, since
// its own element's text restores it. tmax1 and tmax2 are both written from the one member g.tmax,
// so both elements carry the same number.
std::vector<NumberElement> sludgeElements(TMainForm& form) {
    SludgePage& s = form.sludge;
    GospodarkaOsadowa& g = form.projekt.Gospodarka_osadowa;
    // Each step's inputs come back from its own element; the record takes each quantity from the
    // element of the step that reads it first.
    return {
        {QStringLiteral("G1"),
         &g.G1,
         true,
         {{QStringLiteral("Qdsr"), &g.Qdsr, true, &s.rsQdsr.field},
          {QStringLiteral("Sz"), &g.Sz, true, &s.rsSz.field},
          {QStringLiteral("hz"), &g.hz, true, &s.rsHz.field}},
         &s.rawSludge,
         &s.rawSludge.mainResult()},
        {QStringLiteral("V1"),
         &g.V1,
         true,
         {{QStringLiteral("G1"), &g.G1, false, &s.rvG1.field},
          {QStringLiteral("W1"), &g.W1, true, &s.rvW1.field}},
         &s.rawSludgeVolume,
         &s.rawSludgeVolume.mainResult()},
        {QStringLiteral("G2"),
         &g.G2,
         true,
         {{QStringLiteral("Qdsr"), &g.Qdsr, false, &s.esQdsr.field},
          {QStringLiteral("Sbzt5"), &g.Sbzt5, true, &s.esSbzt5.field},
          {QStringLiteral("hm"), &g.hm, true, &s.esHm.field},
          {QStringLiteral("hb"), &g.hb, true, &s.esHb.field},
          {QStringLiteral("Delta_m"), &g.Delta_m, true, &s.esDeltaM.field}},
         &s.excessSludge,
         &s.excessSludge.mainResult()},
        {QStringLiteral("V2"),
         &g.V2,
         true,
         {{QStringLiteral("G2"), &g.G2, false, &s.evG2.field},
          {QStringLiteral("W2"), &g.W2, true, &s.evW2.field}},
         &s.excessSludgeVolume,
         &s.excessSludgeVolume.mainResult()},
        {QStringLiteral("G3"),
         &g.G3,
         true,
         {{QStringLiteral("G1"), &g.G1, false, &s.msG1.field},
          {QStringLiteral("G2"), &g.G2, false, &s.msG2.field}},
         &s.mixedSludge,
         &s.mixedSludge.mainResult()},
        {QStringLiteral("V3"),
         &g.V3,
         true,
         {{QStringLiteral("G3"), &g.G3, false, &s.mvG3.field},
          {QStringLiteral("W3"), &g.W3, true, &s.mvW3.field}},
         &s.mixedSludgeVolume,
         &s.mixedSludgeVolume.mainResult()},
        // tmax1 keeps V3 where its step reads V1.
        {QStringLiteral("tmax1"),
         &g.tmax,
         true,
         {{QStringLiteral("V0ows"), &g.V0ows, true, &s.sfV0ows.field},
          {QStringLiteral("V3"), &g.V3, false, &s.sfV1.field}},
         &s.settlerFill,
         &s.settlerFill.mainResult()},
        // The file keeps W3 here where the step reads W22; the water content of the thickened
        // sludge (W22) is not stored.
        {QStringLiteral("V22"),
         &g.V22,
         true,
         {{QStringLiteral("G2"), &g.G2, false, &s.tsG2.field},
          {QStringLiteral("W3"), &g.W3, false, &s.tsW22.field}},
         &s.thickenedSludge,
         &s.thickenedSludge.mainResult()},
        // The one fill time of the record is read from tmax1.
        {QStringLiteral("tmax2"),
         &g.tmax,
         false,
         {{QStringLiteral("V0zo"), &g.V0zo, true, &s.tfV0zo.field},
          {QStringLiteral("V22"), &g.V22, false, &s.tfV22.field}},
         &s.tankFill,
         &s.tankFill.mainResult()},
    };
}

// The dose inputs Sps, Spo and kn, and the DPIX attribute of QPIX, have no record member: the
// writer puts each field's text into the file as it stands. The amount's Q_d_sr is written from
// the flow record and is not restored; only its field takes the text.
std::vector<NumberElement> phosphorusElements(TMainForm& form) {
    PhosphorusPage& ph = form.phosphorus;
    UsuwanieFosforu& u = form.projekt.Usuwanie_fosforu;
    DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    return {
        {QStringLiteral("DPIX"),
         &u.DPIX,
         true,
         {{QStringLiteral("Sps"), nullptr, false, &ph.doseSps.field},
          {QStringLiteral("Spo"), nullptr, false, &ph.doseSpo.field},
          {QStringLiteral("kn"), nullptr, false, &ph.doseKn.field}},
         &ph.dose,
         &ph.doseDPIX},
        {QStringLiteral("QPIX"),
         &u.QPIX,
         true,
         {{QStringLiteral("DPIX"), nullptr, false, &ph.amountDPIX.field},
          {QStringLiteral("Q_d_sr"), &d.Q_d_sr, false, &ph.amountQsrd.field}},
         &ph.amount,
         &ph.amountQPIX},
    };
}

} // namespace tv::project
