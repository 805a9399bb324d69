// Plant selection, the denitrification answer and the seeding of the later steps.
#include "core/design_constants.h"
#include "core/numbers.h"
#include "selection/flows_page.h"

namespace tv {

using namespace flowtexts;

namespace {

// A copy of a result: always written.
void seed(Field* target, const QString& text) {
    if (target)
        target->setText(text);
}

// A start value or a catalogue constant: the designer's own value stays.
void preset(Field* target, const QString& text) {
    if (target)
        target->preset(text);
}

} // namespace

void FlowsPage::setSelectedModel(int n) {
    projekt_.Dobor_oczyszczalni.NrZbiornika = n;
    if (targets.balanceTypeLine)
        targets.balanceTypeLine->setText((kTypeLine + catalogue_.model(n).nazwa).left(41));
    later_.showSludgeList(); // the sludge list follows the model
}

void FlowsPage::selectPlant() {
    DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    // Nothing of the previous selection or its answer stays: no chamber DN, no tank ZO, the
    // aeration list back, no open question and no way on until this selection is complete.
    d.KomoraDN = false;
    d.ZbiornikOsaduZO = false;
    later_.setAerationListVisible(true);
    questionPanel.setVisible(false);
    continueButton.setVisible(false);
    projekt_.Krok_obliczen = CalcStage::Selecting;

    for (int i = 1; i <= kModelCount; ++i) {
        const TZbiornik& model = catalogue_.model(i);
        if (d.Q_d_sr >= model.przepustowoscDo) {
            selectionResult.setText(kNoTank);
            continue;
        }
        setSelectedModel(i);
        preset(targets.flowTimeVp, cut10(RtoStr(catalogue_.params(i).Vp)));
        selectionResult.setText((kChosen + model.nazwa).left(38));
        if (i <= 4) {
            drawing.setText(modelDrawingPath(i));
            drawingPanel.setVisible(true);
        }
        break;
    }

    // No model was ever chosen: there are no constants to seed from.
    if (d.NrZbiornika < 1)
        return;
    // Models 5..13 wait for the denitrification answer before the calculations go on.
    // The designer goes on with the question's answer, or with "Dalsze obliczenia".
    if (d.NrZbiornika > 4) {
        questionPanel.setVisible(true);
        questionPanel.takeFocus();
    } else {
        seedLaterSteps(SeedVariant::AfterSelect);
        continueButton.setVisible(true);
        continueButton.takeFocus();
    }
}

bool FlowsPage::denitrificationModelFits() const {
    const DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    if (d.NrZbiornika < 5 || d.NrZbiornika > kModelCount)
        return false;
    for (int m : catalogue_.modeleDN)
        if (d.Q_d_sr < catalogue_.model(m).przepustowoscDo)
            return true;
    return false;
}

void FlowsPage::chooseDenitrification(bool withDN) {
    DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    questionPanel.setVisible(false);
    later_.setAerationListVisible(!withDN);
    if (!withDN)
        d.KomoraDN = false;

    bool chosen = false;
    for (int m : withDN ? catalogue_.modeleDN : catalogue_.modeleBezDN) {
        if (d.Q_d_sr >= catalogue_.model(m).przepustowoscDo) {
            selectionResult.setText(kNoType);
            continue;
        }
        setSelectedModel(m);
        if (!withDN)
            d.ZbiornikOsaduZO = hasSludgeTank(m);
        chosen = true;
        break;
    }
    if (chosen) {
        selectionResult.setText((kChosen + catalogue_.model(d.NrZbiornika).nazwa).left(38));
        drawing.setText(modelDrawingPath(d.NrZbiornika));
    }
    if (withDN) {
        drawingPanel.setVisible(true);
        d.KomoraDN = true;
    }
    seedLaterSteps(SeedVariant::AfterAnswer);
    if (withDN)
        d.ZbiornikOsaduZO = false;
    continueButton.setVisible(true);
    continueButton.takeFocus(); // the answered question is gone: the way on is next

    if (projekt_.przeliczanie) {
        projekt_.Krok_obliczen = CalcStage::ModelChosen;
        later_.resumeRecalculation();
        projekt_.Krok_obliczen = CalcStage::Start;
    }
}

void FlowsPage::seedLaterSteps(SeedVariant variant) {
    const DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    const int n = d.NrZbiornika;
    if (n < 1 || n > kModelCount)
        return;
    const auto flow = [variant](double q) {
        return variant == SeedVariant::AfterSelect ? cut10(RtoStr(q)) : RtoStr(q);
    };
    const TParametryZbiornika& p = catalogue_.params(n);
    const SeedTargets& t = targets;
    // Another model brings its own constants: a value the designer typed over the old model's
    // constant goes with the old model. The designer's coefficients (Z, k, K, ...) stay.
    if (n != catalogueModel) {
        later_.releaseCatalogueValues();
        catalogueModel = n;
    }

    preset(t.sludgeLoadLsrdBZT5, QStringLiteral("0"));
    preset(t.sludgeLoadZ, design::kChamberSludgeZ);
    preset(t.surfaceSolidsZ, design::kChamberSludgeZ);
    preset(t.aerationCapacityZ, design::kChamberSludgeZ);
    preset(t.aerationCapacityNh, design::kOxygenDemandNh);
    preset(t.aerationCapacityK, design::kOxygenationK);
    preset(t.airDemandK, design::kDiffuserTransferK);

    const QString qhsr = flow(d.Q_h_sr);
    for (Field* f :
         {t.flowTimeQhsr, t.surfaceSolidsQsrh, t.flowTimeCheckQsrh, t.hydraulicSurfaceQsrh})
        seed(f, qhsr);
    seed(t.hydraulicLoadQhmax, flow(d.Q_h_max));
    seed(t.aerationTimeQdmax, flow(d.Q_d_max));
    const QString qdsr = flow(d.Q_d_sr);
    for (Field* f : {t.aerationTimeQdsr, t.rawSludgeQdsr, t.excessSludgeQsrd})
        seed(f, qdsr);

    preset(t.flowTimeCheckVowtcz, RtoStr(p.Vowtcz));
    preset(t.hydraulicSurfaceAp, RtoStr(p.Ap));
    preset(t.surfaceSolidsAp, RtoStr(p.Ap));
    for (Field* f :
         {t.sludgeLoadVknSr, t.sludgeLoadVknMax, t.aerationTimeVknSr, t.aerationTimeVknMin})
        preset(f, RtoStr(p.Vktcz));
    preset(t.airDemandH, RtoStr(p.H));
    preset(t.tankZoFillV0zo, RtoStr(p.V0zo));
    preset(t.owsRawFillV0ows, RtoStr(p.V0ows));
}

void FlowsPage::modifyData() {
    sideList.selectAndPerform(kMeanDaily);
}

void FlowsPage::continueCalculations() {
    later_.openPollutantsPage();
    projekt_.Krok_obliczen = CalcStage::ModelChosen;
    later_.showSludgeList();
    later_.scrollToTop();
}

} // namespace tv
