// What the designer typed into an input stays: "Przelicz wszystko", a page shown again and a save
// and open followed by "Przelicz wszystko" keep the value and the results that follow from it.
#include "designs.h"

#include "calc/main_form.h"
#include "core/numbers.h"
#include "project/project_reader.h"
#include "project/project_writer.h"

#include <functional>
#include <gtest/gtest.h>

namespace tv {
namespace {

using testing::designWithDenitrification;
using testing::inputOf;
using testing::recalculate;
using testing::smallPlant;
using testing::u;

// Every form and every open uses this same day.
const QDate kDay(2026, 12, 14);

// The path is passed to projectFileBytes and openProjectBytes, while reopening works from bytes.
const QString kPath = u("projekt.xml");

// An input under test: the design that builds the form, how to find the field on any given form,
// and the text typed into it.
struct TypedInput {
    const char* name;
    void (*design)(TMainForm&);
    // This is a function rather than a stored reference, because the test looks up the same field
    // on both the designed form and the reopened one.
    std::function<Field&(TMainForm&)> field;
    const char* typed;
};

void PrintTo(const TypedInput& c, std::ostream* os) {
    *os << c.name;
}

// There are sixteen cases: ten on the plant without the chamber and six on the plant with it.
const TypedInput kTypedInputs[] = {
    // A plant without the chamber (KV-1 with PIX).
    {"Z of A'", smallPlant, [](TMainForm& f) -> Field& { return f.technology.slZSr.field; }, "3.8"},
    {"K of the air demand", smallPlant,
     [](TMainForm& f) -> Field& { return f.technology.adK.field; }, "12.6"},
    {"H of the air demand", smallPlant,
     [](TMainForm& f) -> Field& { return f.technology.adH.field; }, "1.6"},
    {"k of the aeration capacity", smallPlant,
     [](TMainForm& f) -> Field& { return f.technology.ucK.field; }, "2.4"},
    {"W1", smallPlant,
     [](TMainForm& f) -> Field& { return inputOf(f.sludge.rawSludgeVolume, "W1"); }, "94.5"},
    {"W2", smallPlant,
     [](TMainForm& f) -> Field& { return inputOf(f.sludge.excessSludgeVolume, "W2"); }, "99.2"},
    {"W3", smallPlant,
     [](TMainForm& f) -> Field& { return inputOf(f.sludge.mixedSludgeVolume, "W3"); }, "96"},
    {"Δm", smallPlant, [](TMainForm& f) -> Field& { return f.sludge.deltaM(); }, "0.65"},
    {"Spo", smallPlant, [](TMainForm& f) -> Field& { return inputOf(f.phosphorus.dose, "Spo"); },
     "4"},
    {"kn", smallPlant, [](TMainForm& f) -> Field& { return inputOf(f.phosphorus.dose, "kn"); },
     "1.5"},
    // A plant with the chamber (KV-160 DN).
    {"SeBZT5", designWithDenitrification,
     [](TMainForm& f) -> Field& {
         return inputOf(f.technology.reactor.nitrogenInSludge, "SeBZT5");
     },
     "20"},
    {"ΔXi", designWithDenitrification,
     [](TMainForm& f) -> Field& {
         return inputOf(f.technology.reactor.excessSludgeProduction, "ΔXi");
     },
     "0.9"},
    {"WOprzyjęty", designWithDenitrification,
     [](TMainForm& f) -> Field& { return inputOf(f.technology.reactor.totalVolume, "WOprzyjęty"); },
     "15"},
    {"VD/VBB", designWithDenitrification,
     [](TMainForm& f) -> Field& { return inputOf(f.technology.reactor.anoxicVolume, "VD/VBB"); },
     "0.4"},
    {"X of the reactor", designWithDenitrification,
     [](TMainForm& f) -> Field& { return inputOf(f.technology.reactor.sludgeStock, "X"); }, "3.5"},
    {"K of the reactor's air", designWithDenitrification,
     [](TMainForm& f) -> Field& { return inputOf(f.technology.reactor.airFlow, "K"); }, "10"},
};

class TypedValue : public ::testing::TestWithParam<TypedInput> {};

TEST_P(TypedValue, StaysThroughRecalculationPagesAndReopening) {
    const TypedInput& c = GetParam();
    TMainForm form(kDay);
    c.design(form);
    // The bytes before typing let the test check that the typed value actually changes the saved
    // result.
    const QByteArray asDesigned = project::projectFileBytes(form, kPath);

    Field& field = c.field(form);
    field.typeText(u(c.typed));
    field.settle();
    recalculate(form);
    const QByteArray withTyped = project::projectFileBytes(form, kPath);
    EXPECT_EQ(field.text(), u(c.typed));
    // If the bytes were equal, the typed value would affect nothing and this case would prove
    // nothing.
    EXPECT_NE(withTyped, asDesigned) << "the typed value changes no result";

    // A second recalculation must keep both the text and every result byte for byte.
    recalculate(form);
    EXPECT_EQ(field.text(), u(c.typed)) << "after a second recalculation";
    EXPECT_EQ(project::projectFileBytes(form, kPath).toStdString(), withTyped.toStdString());

    // Each page is changed to and shown in turn, and the sludge page comes last again, so the page
    // shown first is also shown after the others.
    for (int page : {kSludgePage, kTechnologyPage, kPhosphorusPage, kSludgePage}) {
        form.changePage(page);
        form.showPage(page);
    }
    EXPECT_EQ(field.text(), u(c.typed)) << "after showing the pages again";
    recalculate(form);
    EXPECT_EQ(project::projectFileBytes(form, kPath).toStdString(), withTyped.toStdString());

    TMainForm reopened(kDay);
    project::openProjectBytes(reopened, withTyped, kPath, kDay);
    recalculate(reopened);
    // Comparing numbers rather than texts lets a different formatting of the same value after
    // opening pass.
    EXPECT_EQ(readReal(c.field(reopened).text()), readReal(u(c.typed)))
        << "after opening and recalculating";
    EXPECT_EQ(project::projectFileBytes(reopened, kPath).toStdString(), withTyped.toStdString());
}

// Without a name generator the tests are numbered 0 to 15, and PrintTo shows each case's name.
INSTANTIATE_TEST_SUITE_P(Inputs, TypedValue, ::testing::ValuesIn(kTypedInputs));

// A new model brings its catalogue constants; the designer's coefficients go with the design.
TEST(TypedValue, ANewModelTakesItsConstantsAndKeepsTheDesignersCoefficients) {
    TMainForm form(kDay);
    smallPlant(form);
    TechnologyPage& t = form.technology;
    // K and H are the designer's coefficients, typed before the model changes.
    t.adK.field.typeText(u("12.6"));
    t.adH.field.typeText(u("1.65"));
    recalculate(form);
    ASSERT_EQ(t.adH.field.text(), u("1.65"));

    // Seven times the users: the flows computed again and another model chosen.
    const int model = form.projekt.Dobor_oczyszczalni.NrZbiornika;
    FlowsPage& flows = form.flows;
    form.changePage(kFlowsPage);
    flows.categories.selectAndPerform(5);
    flows.LUi.typeText(u("42"));
    // The four flow steps are run in order so the flows are computed again from the new LUi.
    for (FlowStep step : {kMeanDaily, kMaxDaily, kMeanHourly, kMaxHourly})
        flows.next(step);
    flows.accept(kPlantSelection);
    flows.chooseDenitrification(false);
    flows.next(kPlantSelection);
    recalculate(form);
    const int bigger = form.projekt.Dobor_oczyszczalni.NrZbiornika;
    // If the model stayed the same, the catalogue H could not be told apart from a kept one.
    ASSERT_NE(bigger, model);
    EXPECT_EQ(t.adK.field.text(), u("12.6"));
    // H now shows the new model's catalogue value, formatted by RtoStr, while K above keeps the
    // typed 12.6.
    EXPECT_EQ(t.adH.field.text(), RtoStr(form.catalogue.params(bigger).H));
}

} // namespace
} // namespace tv
