/*
 * Checks the model catalogue built by makeCatalogue and the ten-line data sheet that showModelData
 * fills. The sheet test compares every line for models 1 and 6 exactly, including units, the
 * "szt." counts and "-" for an absent pump type. It then shows model 0 and expects only the
 * captions. The table test pins chosen names and parameters, the split of model numbers into those
 * with and without a DN chamber, the numbering, and one drawing path.
 */
#include "selection/catalogue.h"

#include <gtest/gtest.h>

using namespace tv;

TEST(ModelDataSheet, ShowsEachValueWithItsUnitAndThePrefixesAlone) {
    const Catalogue c = makeCatalogue();
    ModelDataSheet sheet;
    struct Case {
        int model;
        const char* lines[10];
    };
    const Case cases[] = {
        {1,
         {"Liczba mieszkańców:  3-7", "Przepustowość:  0.400-1.000 m³/d",
          "Moc zainstalowania:  0.060 kW", "Zapotrzebowanie energii:  1.400 kWh/d",
          "Ilość zbiorników jednoprzestrzennych:  1 szt.",
          "Ilość zbiorników dwuprzestrzennych:  1 szt.",
          "Sumaryczna kubatura zbiorników:  3.000 m³", "Ilość pomp mamutowych:  2 szt. / 0.02 kW",
          "Ilość pomp elektrycznych:  -", "Ilość dmuchaw:  1 szt. / 0.04 kW"}},
        {6,
         {"Liczba mieszkańców:  40-60", "Przepustowość:  6.000-9.000 m³/d",
          "Moc zainstalowania:  1.510 kW", "Zapotrzebowanie energii:  10.000 kWh/d",
          "Ilość zbiorników jednoprzestrzennych:  4 szt.",
          "Ilość zbiorników dwuprzestrzennych:  0 szt.",
          "Sumaryczna kubatura zbiorników:  16.000 m³", "Ilość pomp mamutowych:  -",
          "Ilość pomp elektrycznych:  6 szt. / 2.40 kW", "Ilość dmuchaw:  1 szt. / 0.75 kW"}},
    };
    // One sheet is reused for all cases, so each showModelData call must rewrite all ten lines; a
    // stale value from model 1 would fail model 6.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.model);
        showModelData(sheet, c, k.model);
        for (int line = 0; line < 10; ++line)
            EXPECT_EQ(sheet.lines[static_cast<size_t>(line)].text(),
                      QString::fromUtf8(k.lines[line]));
    }

    // Model 0 leaves the lines as bare captions ending in two spaces with no value; the first and
    // last lines are checked.
    showModelData(sheet, c, 0);
    EXPECT_EQ(sheet.lines[0].text(), QStringLiteral("Liczba mieszkańców:  "));
    EXPECT_EQ(sheet.lines[9].text(), QStringLiteral("Ilość dmuchaw:  "));
}

TEST(Catalogue, TablesAsBuiltAtStartUp) {
    const Catalogue c = makeCatalogue();
    EXPECT_EQ(c.model(10).nazwa, QStringLiteral("KLAROVIT KV-110 DN"));
    EXPECT_EQ(c.model(12).nazwa, QStringLiteral("KLAROVIT KV-150"));
    EXPECT_DOUBLE_EQ(c.model(13).przepustowoscDo, 32.0);
    EXPECT_DOUBLE_EQ(c.params(8).Vktcz, 7.0);
    EXPECT_DOUBLE_EQ(c.params(1).F, 1.038);
    EXPECT_EQ(c.modeleDN, (std::vector<int>{6, 8, 10, 11, 13}));
    EXPECT_EQ(c.modeleBezDN, (std::vector<int>{5, 7, 9, 12}));
    // Every model from 1 to kModelCount must carry its own number and a name of at most 23
    // characters.
    for (int n = 1; n <= kModelCount; ++n) {
        EXPECT_EQ(c.model(n).numer, n);
        EXPECT_LE(c.model(n).nazwa.size(), 23);
    }
    // The drawing path is the model name with its spaces removed: "KLAROVIT KV-160 DN" for model
    // 11 gives "KLAROVITKV-160DN.wmf".
    EXPECT_EQ(modelDrawingPath(11),
              QStringLiteral("Zasoby/7 Dokumenty/Rysunki/WMF/KLAROVITKV-160DN.wmf"));
}
