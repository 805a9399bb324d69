/*
 * Drives the flow steps of the plant selection: the mean daily flow summed from ticked user
 * categories, the maximum daily flow, the mean hourly inflow, the maximum hourly inflow, and then
 * the plant choice. Each step settles, reads and checks its fields, and writes its results and
 * Krok_obliczen into the project's Dobor_oczyszczalni. The results are then copied into the next
 * step's input fields and into other pages' fields held in targets. accept computes a step in
 * place, next computes and moves on only when the result is above zero, and back returns one step.
 * Typing into an input tells later_ which step changed.
 */
#include "selection/flows_page.h"

#include "core/errors.h"
#include "core/numbers.h"

#include <cmath>

namespace tv {

using namespace flowtexts;

// Row k of the category list stands for object k of the project, so this order also fixes which
// object each starting category uses.
QStringList startCategories() {
    return {
        QStringLiteral("Bary"),
        QStringLiteral("Bary kawowe"),
        QStringLiteral("Camping z wodą bieżącą ciepłą"),
        QStringLiteral("Camping z wodą bieżącą zimną"),
        QStringLiteral("Centra handlowe"),
        QStringLiteral("Domy i budynki mieszkalne"),
        QStringLiteral("Domy wypoczynkowe - pensjonaty"),
        QStringLiteral("Hotele - łóżko"),
        QStringLiteral("Hotele - pracownik"),
        QStringLiteral("Kawiarnie"),
        QStringLiteral("Motele"),
        QStringLiteral("Restauracje"),
        QStringLiteral("Zakład pracy bez prysznica"),
        QStringLiteral("Zakład pracy z prysznicem"),
    };
}

namespace {

// A flow computed from typed numbers that no double can hold stops the step.
double finite(double value, const QString& step) {
    // Catches infinities and NaN, such as a product of two huge typed numbers, before they reach
    // the project.
    if (!std::isfinite(value))
        throw DesignError(QStringLiteral("Krok „%1”: wynik nie jest skończoną liczbą. Proszę "
                                         "sprawdzić wpisane wartości.")
                              .arg(step));
    return value;
}

// Resource paths of the tables that the step captions point to; the coefficient table is linked
// from two captions.
const char* const kUsageTable = "Zasoby/7 Dokumenty/Tabele/zuzycie.htm";
const char* const kCoefficientsTable =
    "Zasoby/7 Dokumenty/Tabele/Współczynniki nierównomierności.htm";
} // namespace

FlowsPage::FlowsPage(TProjekt& projekt, const Catalogue& catalogue, LaterPages& later)
    : sideList({QStringLiteral(" - Średnia dobowa ilość ścieków"),
                QStringLiteral(" - Maksymalna dobowa ilość ścieków "),
                QStringLiteral(" - Średni godzinowy dopływ ścieków"),
                QStringLiteral(" - Maksymalny godzinowy dopływ ścieków"),
                QStringLiteral(" - Dobierz model oczyszczalni")}),
      categories(startCategories(), true), countLine(kCountCaption), nameLine(kNameCaption, false),
      objectFormula(kObjectFormula, false), objectFlowLine(kObjectFlow, false),
      meanDailyResult(kResult), qjuiTable("Średnie wartosci qjui zawiera tabela: ", kUsageTable),
      ndTable("Wspólczynniki Nd można dobrac z tabeli: ", kCoefficientsTable),
      maxDailyResult(kResult), invalidValues(kInvalidValues, false), meanHourlyResult(kResult),
      ndNhTable("Wspólczynniki Nd oraz Nh  można dobrac z poniższen tabeli:", kCoefficientsTable),
      maxHourlyResult(kResult), selectionResult(kAskSelection, false), continueButton(false),
      questionPanel(false), drawingPanel(false), projekt_(projekt), catalogue_(catalogue),
      later_(later) {
    // The unit amount and users fields stay hidden until a ticked category is chosen.
    qjui.setVisible(false);
    LUi.setVisible(false);
    // These three show values carried over from computation, not typed ones.
    sum.setReadOnly(true);
    qdsrDaily.setReadOnly(true);
    qhsrHourly.setReadOnly(true);

    // qdsrHourly gets the key filter but, unlike the other fields, no zero guard.
    for (Field* f : {&qjui, &LUi, &sum, &ndDaily, &qdsrDaily, &T, &qdsrHourly, &ndHourly, &nhHourly,
                     &qhsrHourly})
        f->setKeyFilter(true);
    for (Field* f :
         {&qjui, &LUi, &sum, &ndDaily, &qdsrDaily, &T, &ndHourly, &nhHourly, &qhsrHourly})
        f->setZeroGuard(true);

    // Each edit of a category's unit amount or users recomputes that object's flow and the sum at
    // once.
    qjui.setOnChange([this] { editObjectValue(true); });
    LUi.setOnChange([this] { editObjectValue(false); });
    // The daily Nd is mirrored into the hourly step's Nd, which can still be changed there.
    ndDaily.setOnChange([this] { ndHourly.setText(ndDaily.text()); });
    // Changing T hides the warning raised by a time of 0 or less.
    T.setOnChange([this] { invalidValues.setVisible(false); });

    // Typing into an input marks its step as changed for later_. The step is copied in by an
    // init-capture because a structured binding cannot be captured directly before C++20.
    const std::pair<Field*, FlowStep> typed[] = {{&qjui, kMeanDaily},     {&LUi, kMeanDaily},
                                                 {&ndDaily, kMaxDaily},   {&T, kMeanHourly},
                                                 {&ndHourly, kMaxHourly}, {&nhHourly, kMaxHourly}};
    for (const auto& [field, step] : typed)
        field->setOnTyped([this, step = step] { later_.flowInputChanged(step); });

    categories.setAction([this](int) { selectCategory(); });
    sideList.setAction([this](int k) { performEntry(k); });
}

// Returns the object of the chosen row, or null when nothing is chosen or the row lies past the
// project's kObjectCount objects.
TObiekt* FlowsPage::selectedObject() {
    const int s = categories.selected();
    if (s < 0 || s >= kObjectCount)
        return nullptr;
    return &projekt_.Dobor_oczyszczalni.obiekty[static_cast<size_t>(s)];
}

void FlowsPage::selectCategory() {
    TObiekt* o = selectedObject();
    if (!o)
        return;
    const int s = categories.selected();
    const bool ticked = categories.isChecked(s);
    nameLine.setVisible(ticked);
    objectFormula.setVisible(ticked);
    qjui.setVisible(ticked);
    LUi.setVisible(ticked);
    objectFlowLine.setVisible(ticked);
    // A ticked row loads the object's stored values and marks it chosen, with the row's name cut
    // to kNazwaObiektuMax. An unticked row zeroes the object's qjui, LUi and flow, so it adds
    // nothing to a later sum.
    if (ticked) {
        nameLine.setText(categories.entry(s));
        qjui.setText(RtoStr(o->qjui));
        LUi.setText(RtoStr(o->LUi));
        o->wybrany = true;
        o->nazwa = categories.entry(s).left(kNazwaObiektuMax);
    } else {
        o->qjui = 0;
        o->LUi = 0;
        o->Q_d_sr_i = 0;
        o->wybrany = false;
    }
}

// Ilosc_obiektow becomes the number of ticked rows, and the shown count keeps at most three
// characters.
void FlowsPage::recountCategories() {
    int count = 0;
    for (int k = 0; k < categories.count(); ++k)
        count += categories.isChecked(k) ? 1 : 0;
    projekt_.Dobor_oczyszczalni.Ilosc_obiektow = count;
    countLine.setText(kCountPrefix + ItoStr(count).left(3));
}

// The count and the mean daily step's change flag are updated before the chosen object is handled.
void FlowsPage::toggleCategory() {
    recountCategories();
    later_.flowInputChanged(kMeanDaily);

    TObiekt* o = selectedObject();
    if (!o)
        return;
    // The object is marked chosen while its fields are reset to 0, and unmarked again if its row
    // ended up unticked.
    o->wybrany = true;
    qjui.setText(QStringLiteral("0"));
    LUi.setText(QStringLiteral("0"));
    if (!categories.isChecked(categories.selected()))
        o->wybrany = false;
}

// selectAndPerform runs selectCategory with the old tick, so the tick is flipped after it and
// selectCategory runs again with the new one.
void FlowsPage::clickCategoryBox(int k) {
    categories.selectAndPerform(k);
    categories.setChecked(k, !categories.isChecked(k));
    toggleCategory();
    // The ticked category's unit amount and users show at once, as after Space.
    selectCategory();
}

void FlowsPage::pressSpace() {
    const int s = categories.selected();
    if (s < 0)
        return;
    categories.setChecked(s, !categories.isChecked(s));
    toggleCategory();
    // The entry stays chosen: its values show or hide with its new tick, so that the next Tab
    // reaches the unit amount of a category ticked from the keyboard.
    selectCategory();
}

void FlowsPage::editObjectValue(bool unitAmount) {
    TObiekt* o = selectedObject();
    if (!o)
        return;
    if (unitAmount)
        o->qjui = qjui.value();
    else
        o->LUi = LUi.value();
    // Example: qjui 150 and LUi 4 give Q_d_sr_i = 600 for this object.
    o->Q_d_sr_i = o->LUi * o->qjui;
    objectFlowLine.setText(kObjectFlow + RtoStr(o->Q_d_sr_i) + kObjectFlowUnit);

    DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    d.sumaQjuiLUi = 0;
    // The sum is rebuilt over the listed rows and counts only objects marked chosen, so unticked
    // rows add nothing.
    for (int k = 0; k < categories.count(); ++k) {
        TObiekt& each = d.obiekty[static_cast<size_t>(k)];
        if (each.wybrany) {
            each.Q_d_sr_i = each.qjui * each.LUi;
            d.sumaQjuiLUi += each.Q_d_sr_i;
        }
    }
    sum.setText(sumToStr(d.sumaQjuiLUi));
}

void FlowsPage::addCategory() {
    // Nothing is added for an empty name or when the rows already fill all kObjectCount objects.
    if (newObjectName.text().isEmpty() || categories.count() >= kObjectCount)
        return;
    // The object of the new row keeps the category's name from now on, ticked or not, so that
    // every row has its object in the project file.
    projekt_.Dobor_oczyszczalni.obiekty[static_cast<size_t>(categories.count())].nazwa =
        newObjectName.text().left(kNazwaObiektuMax);
    categories.append(newObjectName.text(), true);
    newObjectName.setText(QString());
    recountCategories();
}

void FlowsPage::computeMeanDailyFlow() {
    DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    // Krok_obliczen is set first, and opisUzytkownikow is rebuilt from scratch with one line per
    // chosen object.
    projekt_.Krok_obliczen = CalcStage::MeanDailyFlow;
    d.opisUzytkownikow.clear();
    double total = 0;
    for (int k = 0; k < categories.count(); ++k) {
        TObiekt& o = d.obiekty[static_cast<size_t>(k)];
        if (!o.wybrany)
            continue;
        o.Q_d_sr_i = o.qjui * o.LUi;
        total += o.Q_d_sr_i;
        d.opisUzytkownikow.append(QStringLiteral("- ") + o.nazwa +
                                  QStringLiteral(" - liczba osób: ") + shortestDecimal(o.LUi));
    }
    // The sum is scaled by 0.001: objects giving 600 and 300 make 900, so Q_d_sr = 0.9.
    d.Q_d_sr = total * 0.001;

    const QString t = RtoStr(d.Q_d_sr);
    meanDailyResult.setText(kResult + t);
    sideList.setEntry(kMeanDaily,
                      QStringLiteral("  ") + kMeanDailyLabel + QStringLiteral(" = ") + t);
    // The result also fills the read-only mean flow fields of the next two steps and any non-null
    // target field on other pages.
    qdsrDaily.setText(t);
    qdsrHourly.setText(t);
    if (targets.loadsQsrd)
        targets.loadsQsrd->setText(t);
    if (targets.coagulantQsrd)
        targets.coagulantQsrd->setText(t);
}

void FlowsPage::acceptMaxDailyFlow() {
    DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    projekt_.Krok_obliczen = CalcStage::MaxDailyFlow;
    const double nd = ndDaily.number({QStringLiteral("Nd"), kMaxDailyLabel, false, true});
    const double qdsr = qdsrDaily.number({QStringLiteral("Qd.śr."), kMaxDailyLabel});
    // All inputs are read and the product is checked before the project changes, so a failure here
    // leaves Nd, Q_d_sr and Q_d_max as they were. Example: Nd 1.5 and Qd.śr. 0.9 give Q_d_max =
    // 1.35.
    const double qdmax = finite(nd * qdsr, kMaxDailyLabel);
    d.Nd = nd;
    d.Q_d_sr = qdsr;
    d.Q_d_max = qdmax;
    const QString t = RtoStr(d.Q_d_max);
    showFlowResult(kMaxDaily, t);
    if (targets.aerationTimeQdmax)
        targets.aerationTimeQdmax->setText(t);
}

void FlowsPage::acceptMeanHourlyInflow() {
    DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    projekt_.Krok_obliczen = CalcStage::MeanHourlyFlow;
    const double t = T.number({QStringLiteral("T"), kMeanHourlyLabel, true, true});
    const double qdsr = qdsrHourly.number({QStringLiteral("Qd,śr."), kMeanHourlyLabel, true});
    double qhsr = 0;
    // A time of 0 or less skips the division, so qhsr stays 0 and no result is shown, while T and
    // Q_d_sr are still stored. Example: T 18 h and Qd,śr. 0.9 give 0.05.
    if (t > 0) {
        try {
            qhsr = finite(divide(1.0, t) * qdsr, kMeanHourlyLabel);
        } catch (const DivisionError&) {
            throw DesignError(QStringLiteral("Krok „%1”: czas dopływu T = %2 h jest zbyt bliski "
                                             "zera.")
                                  .arg(kMeanHourlyLabel, T.text()));
        }
    }
    d.T = t;
    d.Q_d_sr = qdsr;
    if (d.T > 0) {
        d.Q_h_sr = qhsr;
        // Here t is the result text, which shadows the time. The text cut by cut10 is both shown
        // and put into the maximum hourly step's Qh,śr. field.
        const QString t = cut10(RtoStr(d.Q_h_sr));
        showFlowResult(kMeanHourly, t);
        qhsrHourly.setText(t);
    }
}

void FlowsPage::acceptMaxHourlyInflow() {
    DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    projekt_.Krok_obliczen = CalcStage::MaxHourlyFlow;
    const double nd = ndHourly.number({QStringLiteral("Nd"), kMaxHourlyLabel, false, true});
    const double nh = nhHourly.number({QStringLiteral("Nh"), kMaxHourlyLabel, false, true});
    const double qhsr = qhsrHourly.number({QStringLiteral("Qh,śr."), kMaxHourlyLabel});
    // This step's Nd is kept in Nd_Qhmax, apart from the daily Nd. Example: Nd 1.5, Nh 2 and
    // Qh,śr. 0.05 give Q_h_max = 0.15.
    const double qhmax = finite(nd * nh * qhsr, kMaxHourlyLabel);
    d.Nd_Qhmax = nd;
    d.Nh = nh;
    d.Q_h_sr = qhsr;
    d.Q_h_max = qhmax;
    showFlowResult(kMaxHourly, RtoStr(d.Q_h_max));
}

void FlowsPage::showFlowResult(FlowStep step, const QString& text) {
    const auto show = [this, step, &text](const QString& label, Label& line, const QString& unit) {
        sideList.setEntry(step, QStringLiteral("  ") + label + QStringLiteral(" = ") + text);
        line.setText(kResult + text + unit);
    };
    // Only the three accepted flow steps show a result here; the mean daily step writes its own in
    // computeMeanDailyFlow.
    switch (step) {
    case kMaxDaily:
        show(kMaxDailyLabel, maxDailyResult, kDailyUnit);
        break;
    case kMeanHourly:
        show(kMeanHourlyLabel, meanHourlyResult, kHourlyUnit);
        break;
    case kMaxHourly:
        show(kMaxHourlyLabel, maxHourlyResult, kHourlyUnit);
        break;
    default:
        break;
    }
}

void FlowsPage::performEntry(int k) {
    steps.show(k);
    // Opening the mean daily step chooses the first category so that its values show. Opening the
    // mean hourly step refills Qd,śr. from the project and locks the field.
    if (k == kMeanDaily) {
        categories.selectAndPerform(0);
    } else if (k == kMeanHourly) {
        qdsrHourly.setText(RtoStr(projekt_.Dobor_oczyszczalni.Q_d_sr));
        qdsrHourly.setEnabled(false);
    }
}

void FlowsPage::settleFields(FlowStep step) {
    switch (step) {
    case kMeanDaily:
        // Each step settles only its own input fields, before any of them is read.
        for (Field* f : {&qjui, &LUi, &sum})
            f->settle();
        // The shown category's values are checked before the flow is summed.
        if (qjui.visible()) {
            // The category's name is the name line without its caption; it stands where the other
            // steps pass their label.
            const QString name = nameLine.text().mid(kNameCaption.size());
            qjui.number({QStringLiteral("qjui"), name, false, true});
            LUi.number({QStringLiteral("LUi"), name, false, true});
        }
        break;
    case kMaxDaily:
        for (Field* f : {&ndDaily, &qdsrDaily})
            f->settle();
        break;
    case kMeanHourly:
        T.settle();
        break;
    case kMaxHourly:
        for (Field* f : {&ndHourly, &nhHourly, &qhsrHourly})
            f->settle();
        break;
    case kPlantSelection:
        break;
    }
}

// Computes the step in place without moving to the next one.
void FlowsPage::accept(FlowStep step) {
    settleFields(step);
    switch (step) {
    case kMeanDaily:
        computeMeanDailyFlow();
        break;
    case kMaxDaily:
        acceptMaxDailyFlow();
        break;
    case kMeanHourly:
        acceptMeanHourlyInflow();
        // A time of 0 or less computes nothing; the step says so as "Dalej >" does.
        if (projekt_.Dobor_oczyszczalni.T <= 0)
            invalidValues.setVisible(true);
        break;
    case kMaxHourly:
        acceptMaxHourlyInflow();
        break;
    case kPlantSelection:
        selectPlant();
        break;
    }
}

void FlowsPage::next(FlowStep step) {
    const DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    settleFields(step);
    // Each step moves on only when its result is above zero, so a zero flow keeps the user on the
    // step.
    switch (step) {
    case kMeanDaily:
        computeMeanDailyFlow();
        if (d.Q_d_sr > 0)
            sideList.selectAndPerform(kMaxDaily);
        break;
    case kMaxDaily:
        acceptMaxDailyFlow();
        if (d.Q_d_max > 0)
            sideList.selectAndPerform(kMeanHourly);
        break;
    case kMeanHourly:
        acceptMeanHourlyInflow();
        if (d.T > 0)
            sideList.selectAndPerform(kMaxHourly);
        else
            invalidValues.setVisible(true);
        break;
    case kMaxHourly:
        acceptMaxHourlyInflow();
        if (d.Q_h_max > 0) {
            // The plant step is chosen without performing its entry, then shown with its
            // kAskSelection line.
            sideList.select(kPlantSelection);
            steps.show(kPlantSelection);
            selectionResult.setVisible(true);
        }
        break;
    case kPlantSelection:
        continueCalculations();
        break;
    }
}

void FlowsPage::back(FlowStep step) {
    // Back from the plant step goes to modifyData; from the mean daily step, the first one, it
    // does nothing.
    if (step == kPlantSelection)
        modifyData();
    else if (step > kMeanDaily)
        sideList.selectAndPerform(step - 1);
}

} // namespace tv
