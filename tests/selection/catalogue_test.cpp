#include "selection/catalogue.h"

#include <gtest/gtest.h>

using namespace tv;

TEST(ModelDataSheet, ShowsModelOneAndThePrefixes) {
    const Catalogue c = makeCatalogue();
    ModelDataSheet sheet;
    showModelData(sheet, c, 1);
    EXPECT_EQ(sheet.lines[0].text(), QStringLiteral("Liczba mieszkańców:  3-7"));
    EXPECT_EQ(sheet.lines[1].text(), QStringLiteral("Przepustowość:  0.400-1.000"));
    EXPECT_EQ(sheet.lines[2].text(), QStringLiteral("Moc zainstalowania:  0.060"));
    EXPECT_EQ(sheet.lines[4].text(),
              QStringLiteral("Ilość zbiorników jednoprzestrzennych:  1.000"));
    EXPECT_EQ(sheet.lines[7].text(), QStringLiteral("Ilość pomp mamutowych:  2/0.02"));
    EXPECT_EQ(sheet.lines[8].text(), QStringLiteral("Ilość pomp elektrycznych:  -"));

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
    for (int n = 1; n <= kModelCount; ++n) {
        EXPECT_EQ(c.model(n).numer, n);
        EXPECT_LE(c.model(n).nazwa.size(), 23);
    }
    EXPECT_EQ(modelDrawingPath(11),
              QStringLiteral("Zasoby/7 Dokumenty/Rysunki/WMF/KLAROVITKV-160DN.wmf"));
}
