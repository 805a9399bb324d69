#include "calc/main_form.h"
#include "calc/step.h"
#include "core/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace tv;

namespace {

// A step as the pages declare one: x = a · b shown cut to 10 characters, y = b / a shown in
// full; the list entry takes x, the later fields take x and y.
class ProductStep : public ::testing::Test {
protected:
    CalcStep step{1, QStringLiteral("Iloczyn")};
    StepInput& a = step.input(QStringLiteral("a"), QStringLiteral("m3"));
    StepInput& b = step.input(QStringLiteral("b"), QStringLiteral("h"), Read::Whole);
    StepResult& x = step.result(QStringLiteral("x ="), QStringLiteral("m3/h"));
    StepResult& y = step.result(QStringLiteral("y ="), QStringLiteral("h"), Shown::Full);
    StepList list{{QStringLiteral("+ GRUPA"), QStringLiteral("  - Iloczyn")}};
    Field laterX;
    Field laterY;
    std::vector<double> storedIn;
    std::vector<double> storedOut;
    int advanced = 0;

    ProductStep() {
        step.evaluate = [this](const InputValues& in, ResultValues& out) {
            out[x] = in[a] * in[b];
            out[y] = divide(in[b], in[a]);
        };
        step.store = [this](const InputValues& in, const ResultValues& out) {
            storedIn = {in[a], in[b]};
            storedOut = {out[x], out[y]};
        };
        step.entry = {&list, 1, QStringLiteral("  - Iloczyn = ")};
        step.copies = {{x, laterX}, {y, laterY}};
        step.advance = [this] { ++advanced; };
    }

    void enter(const char* aText, const char* bText) {
        a.field.setText(QString::fromLatin1(aText));
        b.field.setText(QString::fromLatin1(bText));
    }
};

TEST_F(ProductStep, InputsAreReadByTheirRule) {
    enter("12345.678901", "12345.678901");
    step.pressCompute();
    ASSERT_EQ(storedIn.size(), 2u);
    EXPECT_DOUBLE_EQ(storedIn[0], 12345.6789); // the first 10 characters
    EXPECT_DOUBLE_EQ(storedIn[1], 12345.678901);
}

TEST_F(ProductStep, ResultsShowInTheEntryAndTheLaterFields) {
    enter("1", "1234567.891");
    step.pressCompute();
    EXPECT_EQ(x.line.text(), QStringLiteral("Wynik: 1234567.89"));
    EXPECT_EQ(y.line.text(), QStringLiteral("Wynik: 1234567.891"));
    EXPECT_EQ(list.entry(1), QStringLiteral("  - Iloczyn = 1234567.89"));
    EXPECT_EQ(laterX.text(), QStringLiteral("1234567.89"));
    EXPECT_EQ(laterY.text(), QStringLiteral("1234567.891"));
    EXPECT_TRUE(step.computedNow());
    EXPECT_EQ(step.lastResults(), storedOut);
}

TEST_F(ProductStep, DivisionByZeroChangesNothing) {
    enter("2", "3");
    step.pressCompute();
    const std::vector<double> before = storedOut;

    const struct {
        const char* a;
        const char* b;
        const char* message;
    } cases[] = {
        {"0", "3", kDivisionByZero},
        {"0", "0", kInvalidOperation},
    };
    for (const auto& c : cases) {
        enter(c.a, c.b);
        try {
            step.pressCompute();
            ADD_FAILURE() << "no error for a = " << c.a;
        } catch (const DesignError& e) {
            // The Polish message names the step and its empty or zero divisor.
            EXPECT_TRUE(e.message().contains(QStringLiteral("dzielenie przez zero")))
                << e.message().toStdString() << " / " << c.message;
        }
        EXPECT_FALSE(step.computedNow());
        EXPECT_EQ(storedOut, before);
        EXPECT_EQ(step.lastResults(), before);
        EXPECT_EQ(x.line.text(), QStringLiteral("Wynik: 6.000"));
        EXPECT_EQ(y.line.text(), QStringLiteral("Wynik: 1.500"));
        EXPECT_EQ(list.entry(1), QStringLiteral("  - Iloczyn = 6.000"));
        EXPECT_EQ(laterX.text(), QStringLiteral("6.000"));
        EXPECT_EQ(laterY.text(), QStringLiteral("1.500"));
    }
}

TEST_F(ProductStep, NextAdvancesOnlyOnResultsAboveZeroComputedByThisPress) {
    const struct {
        const char* a;
        const char* b;
        bool moves;
    } cases[] = {
        {"2", "3", true},
        {"2", "0", false},  // x = 0
        {"-2", "3", false}, // both negative
        {"2", "-3", false},
    };
    for (const auto& c : cases) {
        advanced = 0;
        enter(c.a, c.b);
        step.pressNext();
        EXPECT_EQ(advanced, c.moves ? 1 : 0) << c.a << " " << c.b;
    }

    // Results above zero from an earlier press do not count.
    enter("2", "3");
    step.pressCompute();
    advanced = 0;
    enter("0", "3");
    EXPECT_THROW(step.pressNext(), DesignError);
    EXPECT_EQ(advanced, 0);

    step.compute = [] {}; // a step of its own that computed nothing this time
    step.pressNext();
    EXPECT_FALSE(step.computedNow());
    EXPECT_EQ(advanced, 0);
}

// Inputs and results are reached by name: a key names one input of its step, and a value
// read or set through another step's input or result is a programming error, never a number.
TEST_F(ProductStep, InputsAndResultsAreReachedOnlyThroughTheirOwnStep) {
    EXPECT_EQ(&step.in(QStringLiteral("a")), &a);
    EXPECT_EQ(&step.in(QStringLiteral("b")), &b);
    EXPECT_THROW(step.in(QStringLiteral("c")), std::logic_error);
    EXPECT_THROW(step.input(QStringLiteral(" a "), QString()), std::logic_error);
    StepInput& a2 = step.keyedInput(QStringLiteral("a2"), QStringLiteral("a"), QString());
    EXPECT_EQ(&a2, &step.in(QStringLiteral("a2")));

    CalcStep other{2, QStringLiteral("Inny")};
    StepInput& foreignInput = other.input(QStringLiteral("a"), QString());
    StepResult& foreignResult = other.result(QStringLiteral("z ="), QString());
    enter("2", "3");
    a2.field.setText(QStringLiteral("1"));
    for (const auto& evaluate : std::vector<std::function<void(const InputValues&, ResultValues&)>>{
             [&](const InputValues&in, ResultValues&out) { out[x] = in[foreignInput]; },
             [&](const InputValues&in, ResultValues&out) { out[foreignResult] = in[a]; }}) {
        step.evaluate = evaluate;
        EXPECT_THROW(step.pressCompute(), std::logic_error);
        EXPECT_FALSE(step.computedNow());
    }
    // A result the computation leaves unset stops the step with a message.
    step.evaluate = [this](const InputValues& in, ResultValues& out) { out[x] = in[a]; };
    EXPECT_THROW(step.pressCompute(), DesignError);
    EXPECT_TRUE(storedOut.empty());
}

// The group's "Dalej >" does nothing while its button is hidden; the advice button likewise.
TEST(HiddenButtons, RefuseToAct) {
    StepGroup group(1, QStringLiteral("Grupa"));
    int moves = 0;
    group.next = [&moves] { ++moves; };
    group.pressNext();
    EXPECT_EQ(moves, 0);
    group.nextButton.setVisible(true);
    group.pressNext();
    EXPECT_EQ(moves, 1);

    TMainForm form(QDate(2026, 12, 14));
    ASSERT_FALSE(form.pollutants.adviceButton.visible());
    form.pollutants.efficiencyRows.selectAndPerform(Fosfor);
    form.pollutants.applyAdvice();
    EXPECT_FALSE(form.projekt.Zanieczyszczenia.zastosowanoPIX);
    EXPECT_FALSE(form.phosphorusTab.visible());
}

} // namespace
