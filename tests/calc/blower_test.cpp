// The air demand against the blower of the model's compressor sheet: each model at the upper end
// of its flow range, designed with the program's start values as its sheet assumes them.
#include "calc/blower_sheets.h"
#include "core/numbers.h"
#include "fixture.h"

namespace tv::testing {
namespace {

// A plant whose mean daily flow is `users` / 100 m3/d (10 dm3 a person and day), with the
// answer `withDN` where the question is asked, computed to the end by "Przelicz wszystko".
void designFor(TMainForm& form, int users, bool withDN) {
    // The reactor's readings of the guideline's tables, as the DN sheets assume them.
    DesignBuilder(form)
        .category(kHouses, "10", QString::number(users))
        .chamber(withDN)
        .deltaM("0.7")
        .guidelineReadings()
        .computeAll();
}

struct BlowerCase {
    int model;
    int users; // a hundred per m3/d: just below the upper end of the model's flow range
};

const BlowerCase kPlainModels[] = {{1, 99},  {2, 179},  {3, 299},  {4, 499},
                                   {5, 899}, {7, 1299}, {9, 1899}, {12, 2399}};
const BlowerCase kDnModels[] = {{6, 899}, {8, 1299}, {10, 1799}, {11, 2599}, {13, 3199}};

bool warningShown(const StepNote& note) {
    return note.label.visible();
}

TEST(BlowerSheets, EveryModelHasOneWithItsDiffusersAndK) {
    for (int n = 1; n <= kModelCount; ++n) {
        const BlowerSheet* s = blowerSheet(n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_EQ(s->model, n);
        EXPECT_GT(s->airFlow(), 0) << n;
        EXPECT_EQ(s->K, 12.6) << n;
        EXPECT_EQ(s->diffusers, QStringLiteral("membranowe drobnopęcherzykowe")) << n;
    }
    EXPECT_EQ(blowerSheet(0), nullptr);
    EXPECT_EQ(blowerSheet(kModelCount + 1), nullptr);
    EXPECT_TRUE(blowerWarning(-1, QString(), 1e6).isEmpty());
}

TEST(BlowerSheets, WarningNamesBothFigures) {
    // KV-4: one blower of 200 l/min, 12 m3/h; KV-50 DN aerates 12 hours a day.
    EXPECT_TRUE(blowerWarning(4, QStringLiteral("KLAROVIT KV-4"), 12.0).isEmpty());
    EXPECT_EQ(blowerWarning(4, QStringLiteral("KLAROVIT KV-4"), 36.27),
              QStringLiteral("Obliczona ilość powietrza Qp = 36.27 m³/h przekracza wydajność "
                             "dmuchawy oczyszczalni KLAROVIT KV-4 według karty doboru sprężarki: "
                             "12.00 m³/h (dmuchawa membranowa liniowa 200 l/min; dyfuzory "
                             "membranowe drobnopęcherzykowe, K = 12.6 g O2/(m³·m)). Sprawdź "
                             "wskaźnik K przyjęty dla dyfuzorów albo dobierz większą dmuchawę."));
    const QString dn = blowerWarning(6, QStringLiteral("KLAROVIT KV-50 DN"), 20);
    EXPECT_TRUE(dn.startsWith(QStringLiteral(
        "Obliczona ilość powietrza Qp = 20.00 m³/h (przy pracy dmuchawy 12 h/d: 40.00 m³/h) "
        "przekracza wydajność dmuchawy oczyszczalni KLAROVIT KV-50 DN według karty doboru "
        "sprężarki: 39.00 m³/h")))
        << dn.toStdString();
    EXPECT_TRUE(blowerWarning(6, QStringLiteral("KLAROVIT KV-50 DN"), 19.5).isEmpty());
}

// Medium-bubble K (3.5, the chamber's start value) needs more air than any sheet's blower gives;
// the sheets' fine-bubble K (12.6) is covered at the top of every model's range.
TEST(BlowerCheck, AerationChamberAtTheUpperFlow) {
    for (const BlowerCase& c : kPlainModels) {
        TMainForm form{QDate(2026, 12, 14)};
        designFor(form, c.users, false);
        TechnologyPage& tech = form.technology;
        ASSERT_EQ(form.projekt.Dobor_oczyszczalni.NrZbiornika, c.model);
        ASSERT_FALSE(form.projekt.Dobor_oczyszczalni.KomoraDN);
        const double coarse = form.projekt.Obliczenia_technologiczne.komoraTlenowa.Qp;
        EXPECT_EQ(tech.adK.field.text(), QStringLiteral("3.5")) << c.model;
        EXPECT_TRUE(warningShown(tech.adBlowerNote)) << c.model << ": Qp " << coarse;
        tech.aerationList.selectAndPerform(6);
        EXPECT_TRUE(warningShown(tech.compressorNote)) << c.model;
        EXPECT_EQ(tech.compressorNote.label.text(), tech.adBlowerNote.label.text());
        EXPECT_TRUE(tech.compressorNote.label.text().contains(
            formatFixed(blowerSheet(c.model)->airFlow(), 2) + QStringLiteral(" m³/h")));

        tech.adK.field.typeText(QStringLiteral("12.6"));
        tech.aerationList.selectAndPerform(5);
        tech.airDemand.pressCompute();
        const double fine = form.projekt.Obliczenia_technologiczne.komoraTlenowa.Qp;
        EXPECT_NEAR(fine, coarse * 3.5 / 12.6, 1e-9);
        EXPECT_FALSE(warningShown(tech.adBlowerNote))
            << c.model << ": Qp " << fine << " blower " << blowerSheet(c.model)->airFlow();
        tech.aerationList.selectAndPerform(6);
        EXPECT_FALSE(warningShown(tech.compressorNote)) << c.model;
    }
}

TEST(BlowerCheck, ReactorAtTheUpperFlow) {
    for (const BlowerCase& c : kDnModels) {
        TMainForm form{QDate(2026, 12, 14)};
        designFor(form, c.users, true);
        TechnologyPage& tech = form.technology;
        ASSERT_EQ(form.projekt.Dobor_oczyszczalni.NrZbiornika, c.model);
        ASSERT_TRUE(form.projekt.Dobor_oczyszczalni.KomoraDN);
        BiologicalReactor& b = tech.reactor;
        CalcStep& airFlow = b.airFlow;
        EXPECT_EQ(b.afK.field.text(), QStringLiteral("12.6"));
        EXPECT_FALSE(warningShown(b.afBlowerNote))
            << c.model << ": Qp " << airFlow.lastText(b.afQp).toStdString();
        tech.reactorList.selectAndPerform(5);
        EXPECT_FALSE(warningShown(tech.compressorNote)) << c.model;

        b.afK.field.typeText(QStringLiteral("3.5"));
        airFlow.pressCompute();
        EXPECT_TRUE(warningShown(b.afBlowerNote))
            << c.model << ": Qp " << airFlow.lastText(b.afQp).toStdString();
        tech.reactorList.selectAndPerform(5);
        EXPECT_TRUE(warningShown(tech.compressorNote)) << c.model;
    }
}

TEST(BlowerCheck, BothKFieldsCarryTheTypicalRanges) {
    TMainForm form{QDate(2026, 12, 14)};
    for (const StepInput* k : {&form.technology.adK, &form.technology.reactor.afK}) {
        EXPECT_TRUE(k->hint.contains(QStringLiteral("drobnopęcherzykowe (membranowe) ok. 10–14")));
        EXPECT_TRUE(k->hint.contains(QStringLiteral("średnio- i grubopęcherzykowe ok. 3.5–7")));
    }
}

} // namespace
} // namespace tv::testing
