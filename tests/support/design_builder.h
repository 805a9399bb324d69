#pragma once
// A design typed on the model as the designer types it on the flows page: "Obliczenia", the ticked
// categories and the added objects with their qjui and LUi, Nd, T and Nh each followed by
// "Dalej >", "Dobierz" with the answer to the chamber question, "Dalsze obliczenia", and the
// readings typed on the later pages before "Przelicz wszystko".
//
//   DesignBuilder(form).category(kHouses, "150", "6").t("18").deltaM("0.7").computeAll();
//
// The setters only note what is to be typed; the walk runs stage by stage, so a test can look at
// the design between "Dalej >" of the last flow step, "Dobierz" and "Dalsze obliczenia".

#include "calc/main_form.h"

#include <optional>
#include <utility>
#include <vector>

namespace tv::testing {

// A UTF-8 text as a QString.
inline QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The row of "Domy i budynki mieszkalne" in the category list.
inline constexpr int kHouses = 5;

// A text as the designer types it: a UTF-8 literal or a QString.
struct Typed {
    Typed(const char* utf8) : text(QString::fromUtf8(utf8)) {}
    Typed(QString s) : text(std::move(s)) {}
    QString text;
};

class DesignBuilder {
public:
    explicit DesignBuilder(TMainForm& form) : form_(form) {}

    // --- What is typed ---------------------------------------------------------------------------

    // Category `row` of the list ticked, with its unit amount qjui (dm3/d) and its users LUi.
    DesignBuilder& category(int row, Typed qjui, Typed lui) {
        sources_.push_back({row, {}, std::move(qjui.text), std::move(lui.text)});
        return *this;
    }
    // A category added by "Dodaj" under `name`, left without values.
    DesignBuilder& addedCategory(Typed name) {
        sources_.push_back({std::nullopt, std::move(name.text), {}, {}});
        return *this;
    }
    // A category added by "Dodaj" under `name`, then given its qjui and LUi.
    DesignBuilder& addedCategory(Typed name, Typed qjui, Typed lui) {
        sources_.push_back(
            {std::nullopt, std::move(name.text), std::move(qjui.text), std::move(lui.text)});
        return *this;
    }
    // Nd of the maximum daily flow (1.3 unless given).
    DesignBuilder& nd(Typed v) {
        nd_ = std::move(v.text);
        return *this;
    }
    // An Nd of the maximum hourly inflow of its own; not given, the step keeps the daily one.
    DesignBuilder& ndHourly(Typed v) {
        ndHourly_ = std::move(v.text);
        return *this;
    }
    // The inflow time T in hours (16 unless given).
    DesignBuilder& t(Typed v) {
        t_ = std::move(v.text);
        return *this;
    }
    // Nh of the maximum hourly inflow (2 unless given).
    DesignBuilder& nh(Typed v) {
        nh_ = std::move(v.text);
        return *this;
    }
    // The answer "Tak" (true) or "Nie" where the selection asks about the denitrification chamber;
    // not given, the question is left for the test.
    DesignBuilder& chamber(bool withDN) {
        chamber_ = withDN;
        return *this;
    }

    // Readings typed on the later pages by typeReadings(), each only when given.
    DesignBuilder& deltaM(Typed v) { // Δm of the excess sludge
        deltaM_ = std::move(v.text);
        return *this;
    }
    DesignBuilder& seBZT5(Typed v) { // SeBZT5 of the reactor's nitrogen group
        seBZT5_ = std::move(v.text);
        return *this;
    }
    DesignBuilder& deltaXi(Typed v) { // ΔXi of the excess sludge production
        deltaXi_ = std::move(v.text);
        return *this;
    }
    DesignBuilder& sludgeAge(Typed v) { // WOprzyjęty of the total volume
        sludgeAge_ = std::move(v.text);
        return *this;
    }
    DesignBuilder& anoxicShare(Typed v) { // VD/VBB of the anoxic volume
        anoxicShare_ = std::move(v.text);
        return *this;
    }
    // ΔXi 0.8, WOprzyjęty 12 and VD/VBB 0.3: the reactor's readings of the guideline's tables, as
    // the compressor sheets of the DN models assume them.
    DesignBuilder& guidelineReadings() { return deltaXi("0.8").sludgeAge("12").anoxicShare("0.3"); }

    // --- The walk --------------------------------------------------------------------------------

    // "Obliczenia", the categories, then Nd, T and Nh each with "Dalej >": the selection is shown.
    DesignBuilder& typeFlows() {
        FlowsPage& flows = form_.flows;
        form_.goToCalculations();
        for (const Source& s : sources_) {
            int row = 0;
            if (s.row) {
                row = *s.row;
                flows.clickCategoryBox(row);
            } else {
                row = flows.categories.count();
                flows.newObjectName.setText(s.name);
                flows.addCategory();
                if (!s.qjui)
                    continue;
            }
            flows.categories.selectAndPerform(row);
            flows.qjui.typeText(*s.qjui);
            flows.LUi.typeText(*s.lui);
        }
        flows.next(kMeanDaily);
        flows.ndDaily.typeText(nd_);
        flows.next(kMaxDaily);
        flows.T.typeText(t_);
        flows.next(kMeanHourly);
        if (ndHourly_)
            flows.ndHourly.typeText(*ndHourly_);
        flows.nhHourly.typeText(nh_);
        flows.next(kMaxHourly);
        return *this;
    }
    // "Dobierz", and the answer given by chamber() where the question is asked.
    DesignBuilder& select() {
        FlowsPage& flows = form_.flows;
        flows.accept(kPlantSelection);
        if (chamber_ && flows.questionPanel.visible())
            flows.chooseDenitrification(*chamber_);
        return *this;
    }
    // "Dalsze obliczenia": on to the pollutants page.
    DesignBuilder& proceed() {
        form_.flows.next(kPlantSelection);
        return *this;
    }
    // The readings given for the later pages, typed into their fields.
    DesignBuilder& typeReadings() {
        BiologicalReactor& b = form_.technology.reactor;
        const struct {
            const std::optional<QString>& text;
            Field& field;
        } readings[] = {
            {deltaM_, form_.sludge.deltaM()}, {seBZT5_, b.nsSeBZT5.field},
            {deltaXi_, b.esDeltaXi.field},    {sludgeAge_, b.tvSludgeAge.field},
            {anoxicShare_, b.avShare.field},
        };
        for (const auto& r : readings)
            if (r.text)
                r.field.typeText(*r.text);
        return *this;
    }
    // "Przelicz wszystko".
    DesignBuilder& recalculate() {
        form_.recalculateAll();
        return *this;
    }

    // The flows, "Dobierz" with the answer, "Dalsze obliczenia".
    DesignBuilder& toPollutants() { return typeFlows().select().proceed(); }
    // The whole design: to the pollutants, the readings, "Przelicz wszystko".
    DesignBuilder& computeAll() { return toPollutants().typeReadings().recalculate(); }

private:
    struct Source {
        std::optional<int> row; // ticked in the list; none: added by "Dodaj" under `name`
        QString name;
        std::optional<QString> qjui; // none: added and left without values
        std::optional<QString> lui;
    };

    TMainForm& form_;
    std::vector<Source> sources_;
    QString nd_ = QStringLiteral("1.3");
    std::optional<QString> ndHourly_;
    QString t_ = QStringLiteral("16");
    QString nh_ = QStringLiteral("2");
    std::optional<bool> chamber_;
    std::optional<QString> deltaM_, seBZT5_, deltaXi_, sludgeAge_, anoxicShare_;
};

} // namespace tv::testing
