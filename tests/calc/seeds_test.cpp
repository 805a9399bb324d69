// The concentrations typed on the efficiency step reach the reactor at once, each into the field
// of its own quantity; entering the nitrogen group writes the same figures again.
#include "fixture.h"

using namespace tv;
using tv::testing::DesignFixture;

namespace {

TEST_F(DesignFixture, TypedConcentrationsSeedTheReactorFieldsOfTheirQuantity) {
    useModel(11, {20, 26, 1.25, 3.25});
    d.KomoraDN = true;
    BiologicalReactor& b = tech.reactor;
    // The other fields of the seeded steps keep what they hold.
    const QString seBZT5 = b.nsSeBZT5.field.text();
    const QString qdsr = b.rlQdsr.field.text();
    const QString ratioBZT5 = b.srSbBZT5.field.text();

    pollutants.leaveLoadsStep();
    pollutants.efficiencyRows.selectAndPerform(BZT5);
    pollutants.Spi.field.typeText(QStringLiteral("450"));
    pollutants.efficiencyRows.selectAndPerform(Zawiesina);
    pollutants.Spi.field.typeText(QStringLiteral("300"));

    // SbBZT5 = 0.8 · BZT5 after the primary settler, in g/m3 and in kg/m3; sbZO = 0.7 · solids.
    EXPECT_EQ(b.nsSbBZT5.field.text(), QStringLiteral("360.000"));
    EXPECT_EQ(b.rlSbBZT5.field.text(), QStringLiteral("0.360"));
    EXPECT_EQ(b.srSbZO.field.text(), QStringLiteral("210.000"));
    EXPECT_EQ(b.nsSeBZT5.field.text(), seBZT5);
    EXPECT_EQ(b.rlQdsr.field.text(), qdsr);
    EXPECT_EQ(b.srSbBZT5.field.text(), ratioBZT5);

    // The nitrogen group's presets agree with the seeds.
    tech.showDeviceLists(true);
    tech.reactorList.selectAndPerform(1);
    ASSERT_TRUE(tech.steps.isShown(kNitrogenGroup));
    EXPECT_EQ(b.nsSbBZT5.field.text(), QStringLiteral("360.000"));
    EXPECT_EQ(b.srSbZO.field.text(), QStringLiteral("210.000"));
    EXPECT_EQ(b.nsSeBZT5.field.text(), seBZT5);
}

} // namespace
