// One whole design of a plant without denitrification, clicked through the window as a designer
// would, from the sewage sources to the sludge page. With TV_SCREENSHOTS set to a folder, the
// pages are also saved as pictures at 1280×1024 and 1920×1080.
#include "../project/designs.h"
#include "calc/main_form.h"
#include "core/numbers.h"
#include "ui/rtf_view.h"
#include "ui/technology_page_view.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QRadioButton>

using namespace tv;
using tv::testing::WindowFixture;

namespace {

class DesignClickThrough : public WindowFixture {
protected:
    void clickNamed(const QString& name) {
        auto* b = find<QAbstractButton>(name);
        ASSERT_TRUE(b->isVisible()) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString labelText(const QString& text) {
        for (QLabel* l : window.findChildren<QLabel*>())
            if (l->isVisible() && l->text().startsWith(text))
                return l->text();
        return {};
    }
    // The flows for 6 inhabitants at 150 dm3/d: Qd,śr 0.900 m3/d, Qd,max 1.170 m3/d,
    // Qh,śr 0.050 m3/h (T 18 h), Qh,max 0.130 m3/h (Nd 1.3, Nh 2).
    void enterFlows() {
        QTest::mouseClick(find<QPushButton>(QStringLiteral("goToCalculations")), Qt::LeftButton);
        clickEntry(QStringLiteral("categories"), 5, true);
        clickEntry(QStringLiteral("categories"), 5, false);
        type(QStringLiteral("qjui"), "150");
        type(QStringLiteral("LUi"), "6");
        clickNamed(QStringLiteral("next0"));
        type(QStringLiteral("ndDaily"), "1.3");
        clickNamed(QStringLiteral("next1"));
        type(QStringLiteral("T"), "18");
        clickNamed(QStringLiteral("next2"));
        type(QStringLiteral("nhHourly"), "2");
        clickNamed(QStringLiteral("next3"));
        click(QStringLiteral("Dobierz"));
    }
};

} // namespace

TEST_F(DesignClickThrough, WholeDesignWithoutDenitrification) {
    enterFlows();
    EXPECT_EQ(form.projekt.Dobor_oczyszczalni.NrZbiornika, 1);
    // Each flow step's panel shows its result with its unit.
    for (const auto& [name, shown] : {std::pair{"maxDailyResult", "Wynik: 1.170 m3/d"},
                                      std::pair{"meanHourlyResult", "Wynik: 0.050 m3/h"},
                                      std::pair{"maxHourlyResult", "Wynik: 0.130 m3/h"}})
        EXPECT_EQ(find<QLabel>(QString::fromLatin1(name))->text(), QString::fromLatin1(shown));
    clickNamed(QStringLiteral("continue"));
    EXPECT_TRUE(window.pageTab(kPollutantsPage)->isChecked());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("in57_0"))->isVisible(), false);

    // Loads, then the required efficiency of the five pollutants; phosphorus asks for PIX.
    // Q.max.d.: 1.17 · 0.4; a radio button takes a click on its mark or its text.
    auto* maxDaily = find<QRadioButton>(QStringLiteral("flowChoice1"));
    QTest::mouseClick(maxDaily, Qt::LeftButton, {}, QPoint(5, maxDaily->height() / 2));
    EXPECT_EQ(find<QLabel>(QStringLiteral("loadResult"))->text(),
              QStringLiteral("Wynik: 0.468 kg/d"));
    clickNamed(QStringLiteral("next59"));
    for (int k = 0; k < 5; ++k)
        clickNamed(QStringLiteral("compute57"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("adviceText"))
                    ->text()
                    .contains(QStringLiteral("P.og. 75.00 % (dopuszczalne 30 %)")));
    auto* apply = find<QPushButton>(QStringLiteral("applyAdvice"));
    EXPECT_EQ(apply->text(), QStringLiteral("Proszę zastosowac PIX"));
    clickNamed(QStringLiteral("applyAdvice"));
    EXPECT_TRUE(window.pageTab(kPhosphorusPage)->isVisible());
    clickNamed(QStringLiteral("next57"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("balanceColumn0"))->text(),
              QStringLiteral(" Łśr.d [kg /d]\n\n 1. 0.360\n 2. 0.900\n 3. 0.333\n 4. 0.090\n"
                             " 5. 0.018"));

    // Primary settler: tp = 0.85 / 0.05 and 0.85 / 0.13; qF = 0.05 / 1.038 and 0.13 / 1.038.
    clickNamed(QStringLiteral("next58"));
    EXPECT_TRUE(window.pageTab(kTechnologyPage)->isChecked());
    // The maximum row starts with an empty "Wynik: ", not the mean row's result.
    for (const char* expected : {"Wynik: 17.000", "Wynik: 6.538"}) {
        EXPECT_EQ(labelText(QStringLiteral("Wynik:")), QStringLiteral("Wynik: "));
        clickNamed(QStringLiteral("compute4"));
        EXPECT_EQ(labelText(QStringLiteral("Wynik:")), QString::fromUtf8(expected));
        clickNamed(QStringLiteral("next4"));
    }
    for (const char* expected : {"Wynik: 0.048", "Wynik: 0.125"}) {
        EXPECT_EQ(labelText(QStringLiteral("Wynik:")), QStringLiteral("Wynik: "));
        clickNamed(QStringLiteral("compute5"));
        EXPECT_EQ(labelText(QStringLiteral("Wynik:")), QString::fromUtf8(expected));
        clickNamed(QStringLiteral("next5"));
    }

    // Aeration chamber: A' = 0.36 / (1.1 · 3.5) and 0.468 / 3.85, then on to the compressor.
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("step6"))->isVisible());
    for (int panel : {6, 99, 98, 94, 97})
        clickNamed(QStringLiteral("next%1").arg(panel));
    const auto& kt = form.projekt.Obliczenia_technologiczne.komoraTlenowa;
    EXPECT_NEAR(kt.A_sr, 0.36 / 3.85, 1e-12);
    // OCśr,h = 2.2 · 0.094 · 3.5 · 1.3 / 24 = 0.039; OC' = 0.039 · 1.1 = 0.043.
    EXPECT_NEAR(kt.Qp, 1000 * 0.043 / (3.5 * 1.18), 1e-9);
    EXPECT_TRUE(window.technologyView()->compressorView()->isVisible());
    EXPECT_TRUE(
        window.technologyView()->compressorView()->toPlainText().contains(QStringLiteral("KV-1")));

    // Secondary settler, then the sludge page.
    clickNamed(QStringLiteral("next53"));
    for (int panel : {95, 96, 100})
        clickNamed(QStringLiteral("next%1").arg(panel));
    const auto& t = form.projekt.Obliczenia_technologiczne;
    EXPECT_EQ(RtoStr(t.q), QStringLiteral("0.100"));
    EXPECT_EQ(RtoStr(t.To), QStringLiteral("12.000"));
    EXPECT_EQ(RtoStr(t.Zd), QStringLiteral("0.349"));
    EXPECT_EQ(form.projekt.Krok_obliczen, CalcStage::SettlingTime);
    EXPECT_TRUE(window.pageTab(kSludgePage)->isChecked());
    EXPECT_TRUE(find<QLabel>(QStringLiteral("status"))->text().contains(QStringLiteral("KV-1")));
}

TEST_F(DesignClickThrough, DalejPutsTheFocusOnTheNextStepAndEnterComputes) {
    enterFlows();
    clickNamed(QStringLiteral("continue"));
    clickNamed(QStringLiteral("next59"));
    for (int k = 0; k < 5; ++k)
        clickNamed(QStringLiteral("compute57"));
    clickNamed(QStringLiteral("applyAdvice"));
    clickNamed(QStringLiteral("next57"));
    clickNamed(QStringLiteral("next58"));
    for (int k = 0; k < 4; ++k)
        clickNamed(k < 2 ? QStringLiteral("next4") : QStringLiteral("next5"));
    // The sludge-load step has no field to type into: the focus goes to its "Oblicz".
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), QStringLiteral("compute6"));
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_EQ(form.technology.aerationList.entry(1),
              QStringLiteral("  - Obciążenie osadu czynnego ładunkiem BZT5 = 0.094"));
}

TEST_F(DesignClickThrough, TabsAndTheTableBesideTheUnitAmount) {
    enterFlows();
    clickNamed(QStringLiteral("continue"));
    form.pollutants.leaveLoadBalance();
    form.technology.primarySettlerList.selectAndPerform(3);
    ASSERT_TRUE(form.technology.steps.isShown(kHydraulicLoadPanel));
    // A click on the tab of the page already shown leaves its step as it is.
    QTest::mouseClick(window.pageTab(kTechnologyPage), Qt::LeftButton);
    EXPECT_TRUE(form.technology.steps.isShown(kHydraulicLoadPanel));
    EXPECT_EQ(window.pageTab(kTechnologyPage)->focusPolicy(), Qt::NoFocus);

    // The unit-amount table stays open while the designer goes from qjui to LUi.
    QTest::mouseClick(window.pageTab(kFlowsPage), Qt::LeftButton);
    form.flows.sideList.selectAndPerform(kMeanDaily);
    clickEntry(QStringLiteral("categories"), 5, false);
    auto* qjui = find<QLineEdit>(QStringLiteral("qjui"));
    QTest::mouseClick(qjui, Qt::LeftButton);
    auto* table = find<QWidget>(QStringLiteral("table_zuzycie"));
    EXPECT_TRUE(table->isVisible());
    find<QLineEdit>(QStringLiteral("LUi"))->setFocus();
    EXPECT_TRUE(table->isVisible());
    find<QListWidget>(QStringLiteral("categories"))->setFocus();
    EXPECT_FALSE(table->isVisible());
    // The table sits beside the step and covers none of its fields.
    QTest::mouseClick(qjui, Qt::LeftButton);
    ASSERT_TRUE(table->isVisible());
    EXPECT_FALSE(QRect(table->mapTo(&window, QPoint(0, 0)), table->size())
                     .intersects(QRect(qjui->mapTo(&window, QPoint(0, 0)), qjui->size())));
}

// The reactor page of a plant with a denitrification chamber, clicked through: the nitrogen group
// entered from the primary settler, the guideline's tables beside the coefficient fields in the
// side lists' room, the group's "Dalej >" once its last step has run.
TEST_F(DesignClickThrough, BiologicalReactorGroups) {
    tv::testing::denitrificationPlantPastThePollutants(form);
    for (const char* name : {"next4", "next4", "next5", "next5"})
        clickNamed(QString::fromLatin1(name));
    auto* group = window.findChild<QWidget*>(QStringLiteral("group202"));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isVisible());
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("next202"))->isVisible());

    BiologicalReactor& r = form.technology.reactor;
    // ΔXi: the one field of the group that opens the tables and is still empty.
    QLineEdit* deltaXi = nullptr;
    for (QLineEdit* e : group->findChildren<QLineEdit*>())
        if (e->property("referenceTable").isValid() && e->text().isEmpty())
            deltaXi = e;
    ASSERT_NE(deltaXi, nullptr);
    deltaXi->setFocus();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("table_ATV"))->isVisible());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("reactorList"))->isVisible());
    QTest::keyClicks(deltaXi, "0.8");
    find<QWidget>(QStringLiteral("reactorList"))->setFocus();
    EXPECT_FALSE(find<QWidget>(QStringLiteral("table_ATV"))->isVisible());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("reactorList"))->isVisible());

    // Each step's "Oblicz" in the order of the data; the group may then go on.
    for (QPushButton* b : group->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Oblicz") && b->isVisible())
            QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(r.nitrogenInSludge.lastText(r.nsSNzw), QStringLiteral("11.600"));
    EXPECT_EQ(form.projekt.Obliczenia_technologiczne.komoraTlenowaDN.DeltaX.result,
              QStringLiteral("4.640")); // 0.8 · (0.32 − 0.03) · 20
    clickNamed(QStringLiteral("next202"));
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("group203"))->isVisible());
    clickNamed(QStringLiteral("back203"));
    EXPECT_TRUE(group->isVisible());
}

// "Przelicz wszystko" from the menu reruns the chain after an input changed; the status bar marks
// results out of date between the change and the run.
TEST_F(DesignClickThrough, RecalculateAllFromTheMenu) {
    enterFlows();
    clickNamed(QStringLiteral("continue"));
    form.sludge.deltaM().setText(QStringLiteral("0.6")); // read from the growth table
    form.recalculateAll();
    const double before = form.projekt.Obliczenia_technologiczne.q;
    ASSERT_GT(before, 0);

    // The secondary settler's Z typed anew: its step is out of date until the run.
    form.pages.show(kTechnologyPage);
    form.technology.secondarySettlerList.selectAndPerform(3);
    auto* z = find<QLineEdit>(QStringLiteral("in100_1"));
    z->clear();
    QTest::keyClicks(z, "3");
    form.refreshStatus();
    EXPECT_TRUE(find<QLabel>(QStringLiteral("status"))->text().contains(kOutOfDate));

    QAction* recalc = nullptr;
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == QStringLiteral("&Przelicz wszystko"))
            recalc = a;
    ASSERT_NE(recalc, nullptr);
    recalc->trigger();
    EXPECT_FALSE(find<QLabel>(QStringLiteral("status"))->text().contains(kOutOfDate));
    EXPECT_EQ(form.projekt.Obliczenia_technologiczne.Z_wt, 3.0);
    EXPECT_TRUE(window.pageTab(kPhosphorusPage)->isChecked());
    EXPECT_TRUE(form.phosphorus.closingPanel.visible());
}
