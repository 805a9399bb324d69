// A design saved, opened again and recomputed: nothing of it is lost or changed on the way, and
// nothing of the project shown before the open stays.
#include "project/project_reader.h"

#include "designs.h"

#include "calc/main_form.h"
#include "core/errors.h"
#include "project/project_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace tv {
namespace {

using testing::DesignBuilder;
using testing::designWithDenitrification;
using testing::recalculate;
using testing::smallPlant;
using testing::u;

const QDate kDay(2026, 12, 14);

// Two ticked categories, 6.6 m3/d; Nd, T and Nh as the builder types them unless told.
DesignBuilder village(TMainForm& form) {
    return DesignBuilder(form).category(5, "150", "40").category(11, "30", "20");
}

void afterSelection(TMainForm& form) {
    village(form).chamber(false).typeFlows().select();
}

void afterPollutants(TMainForm& form) {
    afterSelection(form);
    form.flows.next(kPlantSelection);
    PollutantsPage& p = form.pollutants;
    p.leaveLoadsStep();
    for (int i = 0; i < kPollutantCount; ++i) {
        p.efficiencyRows.selectAndPerform(i);
        p.computeRequiredEfficiency();
    }
    p.applyPixAdvice();
    p.leaveEfficiencyStep();
}

// Added categories with Polish names and characters outside ISO-8859-2, one left without values
// before one with, and the hourly step with an Nd of its own.
void addedCategories(TMainForm& form) {
    testing::setInfo(form, &InformacjeOgolne::Temat_projektu, "Camping „Nad Wisłą” – 2 € / noc");
    village(form)
        .addedCategory("Pole namiotowe „Łąka”")
        .addedCategory("Świetlica – sala €", "100", "30")
        .nd("1.4")
        .ndHourly("1.6")
        .typeFlows();
    form.sludge.deltaM().typeText(u("0.7"));
    recalculate(form);
}

struct Stage {
    const char* name;
    void (*enter)(TMainForm&);
};

class Reopening : public ::testing::TestWithParam<Stage> {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(u("projekt ąę.xml"));

    static QByteArray save(const TMainForm& form, const QString& path) {
        return project::projectFileBytes(form, path);
    }
    void write(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The design recomputed and saved, or the error the recalculation gave.
    static std::string recomputed(TMainForm& form, const QString& path) {
        try {
            recalculate(form);
        } catch (const DesignError& e) {
            return "error: " + e.message().toStdString();
        }
        return save(form, path).toStdString();
    }
};

TEST_P(Reopening, SavedOpenedAndSavedGivesTheSameBytes) {
    TMainForm designed(kDay);
    GetParam().enter(designed);
    const QByteArray bytes = save(designed, path);
    write(bytes);

    TMainForm fresh(kDay);
    project::openProject(fresh, path, kDay);
    EXPECT_EQ(save(fresh, path).toStdString(), bytes.toStdString());
}

TEST_P(Reopening, RecomputedAfterOpeningAsInAFreshWindowAndAsNeverSaved) {
    TMainForm designed(kDay);
    GetParam().enter(designed);
    write(save(designed, path));

    TMainForm fresh(kDay);
    project::openProject(fresh, path, kDay);
    const std::string inFreshWindow = recomputed(fresh, path);

    // A window that held another, different design before.
    TMainForm used(kDay);
    designWithDenitrification(used);
    used.flows.T.typeText(u("11"));
    project::openProject(used, path, kDay);
    EXPECT_EQ(recomputed(used, path), inFreshWindow);

    EXPECT_EQ(recomputed(designed, path), inFreshWindow);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, Reopening,
    ::testing::Values(Stage{"Fresh", [](TMainForm&) {}}, Stage{"AfterSelection", &afterSelection},
                      Stage{"AfterPollutants", &afterPollutants},
                      Stage{"WholeWithoutChamber", &smallPlant},
                      Stage{"WholeWithChamberAndPix", &designWithDenitrification},
                      Stage{"AddedCategories", &addedCategories}),
    [](const auto& info) { return std::string(info.param.name); });

// Varied designs: recomputed, saved, opened, recomputed and saved again, the file is the same.
TEST(ReopeningVaried, RecomputedTwiceGivesTheSameFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u("wariant.xml"));
    std::mt19937 random(20261214);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto number = [](int tenths) { return QString::number(tenths / 10.0, 'f', 1); };
    constexpr int kDesigns = 150;
    int compared = 0;
    for (int n = 0; n < kDesigns; ++n) {
        TMainForm form(kDay);
        DesignBuilder design(form);
        std::vector<int> rows{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        std::shuffle(rows.begin(), rows.end(), random);
        const int objects = pick(1, 3);
        for (int k = 0; k < objects; ++k) {
            const QString qjui = QString::number(pick(50, 200));
            design.category(rows[static_cast<size_t>(k)], qjui, QString::number(pick(1, 60)));
        }
        if (pick(0, 2) == 0) {
            const QString qjui = QString::number(pick(50, 150));
            design.addedCategory(u("Obiekt %1 „Żółw” – €").arg(n), qjui,
                                 QString::number(pick(1, 60)));
        }
        design.nd(number(pick(11, 16)));
        if (pick(0, 1) == 0)
            design.ndHourly(number(pick(11, 16)));
        design.t(QString::number(pick(10, 24)));
        design.nh(number(pick(15, 30)));
        design.typeFlows().select();
        const bool chamber = form.flows.questionPanel.visible() && pick(0, 1) == 1;
        if (form.flows.questionPanel.visible())
            form.flows.chooseDenitrification(chamber);
        if (chamber) {
            // The reactor's coefficients the designer types, as the guideline's tables give them.
            BiologicalReactor& b = form.technology.reactor;
            b.nsSeBZT5.field.typeText(number(pick(200, 300)));
            b.esDeltaXi.field.typeText(number(pick(6, 10)));
            b.tvSludgeAge.field.typeText(QString::number(pick(10, 25)));
            b.avShare.field.typeText(number(pick(2, 5)));
        }
        // Half the designs with phosphorus low enough to need no PIX.
        if (pick(0, 1) == 0)
            form.projekt.Zanieczyszczenia.pollutants[Fosfor].Sj = 0.006;
        form.sludge.deltaM().typeText(number(pick(4, 9)));
        try {
            recalculate(form);
        } catch (const DesignError& e) {
            ADD_FAILURE() << "design " << n << ": " << e.message().toStdString();
            continue;
        }
        const QByteArray first = project::projectFileBytes(form, path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(first);
        file.close();

        TMainForm reopened(kDay);
        project::openProject(reopened, path, kDay);
        EXPECT_EQ(project::projectFileBytes(reopened, path).toStdString(), first.toStdString())
            << "design " << n;
        recalculate(reopened);
        EXPECT_EQ(project::projectFileBytes(reopened, path).toStdString(), first.toStdString())
            << "design " << n;
        ++compared;
    }
    EXPECT_EQ(compared, kDesigns);
}

// --- What opening keeps of each value
// -------------------------------------------------------------

class Reopened : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(u("p.xml"));

    void roundTrip(TMainForm& from, TMainForm& into) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(project::projectFileBytes(from, path));
        file.close();
        project::openProject(into, path, kDay);
    }
};

// A design saved before its efficiencies were computed (Sk 0 in the file) keeps the allowed
// final concentrations' start values.
TEST_F(Reopened, AllowedConcentrationsOfADesignBeforeTheEfficiencies) {
    TMainForm designed(kDay);
    afterSelection(designed);
    TMainForm opened(kDay);
    roundTrip(designed, opened);
    for (int i = 0; i < kPollutantCount; ++i)
        EXPECT_EQ(opened.projekt.Zanieczyszczenia.pollutants[static_cast<size_t>(i)].dopuszczalneSk,
                  kStartDopuszczalneSk[static_cast<size_t>(i)])
            << i;
}

// A design that needs no PIX gets no dose from "Przelicz wszystko" and reopens without PIX; one
// that doses PIX reopens with it and its phosphorus tab.
TEST_F(Reopened, PixDosingAsItWas) {
    for (const bool lowPhosphorus : {true, false}) {
        TMainForm designed(kDay);
        village(designed).typeFlows().select();
        if (lowPhosphorus)
            designed.projekt.Zanieczyszczenia.pollutants[Fosfor].Sj = 0.006;
        designed.sludge.deltaM().typeText(u("0.7"));
        recalculate(designed);
        EXPECT_EQ(designed.projekt.Usuwanie_fosforu.DPIX > 0, !lowPhosphorus);
        TMainForm opened(kDay);
        roundTrip(designed, opened);
        EXPECT_EQ(opened.projekt.Zanieczyszczenia.zastosowanoPIX, !lowPhosphorus);
        EXPECT_EQ(opened.phosphorusTab.visible(), !lowPhosphorus);
    }
}

// PIX follows the design: a design that dosed PIX and whose phosphorus no longer needs it gets
// no dose from "Przelicz wszystko" (DPIX and QPIX 0 in the record and the file, no phosphorus
// tab) and reopens without PIX, and its next run doses none; one that still needs it keeps it.
TEST_F(Reopened, PixDroppedWhenThePhosphorusNoLongerNeedsIt) {
    const struct {
        const char* limit; // the phosphorus limit typed after the first run
        bool pix;
    } cases[] = {{"15", false}, {"4", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        TMainForm designed(kDay);
        village(designed).typeFlows().select();
        designed.sludge.deltaM().typeText(u("0.7"));
        recalculate(designed);
        ASSERT_TRUE(designed.projekt.Zanieczyszczenia.zastosowanoPIX);
        ASSERT_GT(designed.projekt.Usuwanie_fosforu.DPIX, 0);

        PollutantsPage& p = designed.pollutants;
        p.efficiencyRows.selectAndPerform(Fosfor);
        p.Ski.field.typeText(u(c.limit)); // (20 - 15) / 20 = 25 %: below the 30 % that asks for PIX
        recalculate(designed);
        const UsuwanieFosforu& uf = designed.projekt.Usuwanie_fosforu;
        EXPECT_EQ(designed.projekt.Zanieczyszczenia.zastosowanoPIX, c.pix);
        EXPECT_EQ(designed.phosphorusTab.visible(), c.pix);
        EXPECT_EQ(uf.DPIX > 0 && uf.QPIX > 0, c.pix);
        if (!c.pix) {
            EXPECT_EQ(uf.DPIX, 0);
            EXPECT_EQ(uf.QPIX, 0);
            const QByteArray file = project::projectFileBytes(designed, path);
            EXPECT_TRUE(file.contains("\">0.000</DPIX>")) << file.toStdString();
            EXPECT_TRUE(file.contains("<QPIX DPIX = \"\"")) << file.toStdString();
            EXPECT_TRUE(file.contains("\">0.000</QPIX>")) << file.toStdString();
            EXPECT_EQ(designed.phosphorus.doseDPIX.line.text(), u("Wynik: "));
            EXPECT_FALSE(designed.phosphorus.summaryRow.visible());
            EXPECT_TRUE(designed.phosphorus.amount.lastResults().empty());
        }

        TMainForm opened(kDay);
        roundTrip(designed, opened);
        EXPECT_EQ(opened.projekt.Zanieczyszczenia.zastosowanoPIX, c.pix);
        EXPECT_EQ(opened.phosphorusTab.visible(), c.pix);
        recalculate(opened);
        EXPECT_EQ(opened.projekt.Zanieczyszczenia.zastosowanoPIX, c.pix);
        EXPECT_EQ(opened.projekt.Usuwanie_fosforu.DPIX, uf.DPIX);
        EXPECT_EQ(project::projectFileBytes(opened, path).toStdString(),
                  project::projectFileBytes(designed, path).toStdString());
    }
}

// The fill time of the primary settler reads V1, whatever name the file gives the value it
// stores there; the daily and the hourly step keep their own Nd; a typed Δm comes back.
TEST_F(Reopened, FieldsTakeTheirOwnValues) {
    TMainForm designed(kDay);
    addedCategories(designed);
    designed.sludge.deltaM().typeText(u("0.65"));
    recalculate(designed);
    TMainForm opened(kDay);
    roundTrip(designed, opened);
    const SludgePage& s = opened.sludge;
    if (!s.tankVariant()) {
        EXPECT_EQ(s.sfV1.field.text(), designed.sludge.sfV1.field.text());
    }
    EXPECT_EQ(opened.flows.ndDaily.text(), u("1.400"));
    EXPECT_EQ(opened.flows.ndHourly.text(), u("1.600"));
    EXPECT_EQ(s.esDeltaM.field.text(), u("0.650"));
    EXPECT_EQ(opened.flows.categories.entry(15), u("Świetlica – sala €"));
    EXPECT_DOUBLE_EQ(opened.projekt.Dobor_oczyszczalni.obiekty[15].Q_d_sr_i, 3000);
    EXPECT_TRUE(opened.resultsOutOfDate());
    EXPECT_EQ(opened.projekt.Krok_obliczen, CalcStage::Start);
}

// Texts typed into the reactor's steps before they are computed are saved and come back.
TEST_F(Reopened, ReactorTextsTypedButNotComputed) {
    TMainForm designed(kDay);
    BiologicalReactor& b = designed.technology.reactor;
    b.nsSeBZT5.field.typeText(u("27"));
    b.tvX.field.typeText(u("3,5"));
    TMainForm opened(kDay);
    roundTrip(designed, opened);
    EXPECT_EQ(opened.technology.reactor.nsSeBZT5.field.text(), u("27"));
    EXPECT_EQ(opened.technology.reactor.tvX.field.text(), u("3,5"));
}

} // namespace
} // namespace tv
