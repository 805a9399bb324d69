#include "calc/later_pages.h"

#include "core/numbers.h"

namespace tv {

PollutantsPage::PollutantsPage(const TProjekt& projekt)
    : sideList({QStringLiteral("   Ładunki zanieczyszczeń w ściekach surowych"),
                QStringLiteral("   Wymagany stopień oczyszczenia ścieków"),
                QStringLiteral("   Bilans ładunków zanieczyszczeń")}),
      pollutantList({QStringLiteral("  1.BZT5"), QStringLiteral("  2.ChZT"),
                     QStringLiteral("  3.Zawiesina ogólna"), QStringLiteral("  4.Azot ogólny"),
                     QStringLiteral("  5.Fosfor ogólny")}),
      balanceTypeLine(QStringLiteral("Typ oczyszczalni")), projekt_(projekt) {
    concentration.setReadOnly(true);
    pollutantList.setAction([this](int i) { selectLoadPollutant(i); });
}

void PollutantsPage::openLoadsStep() {
    sideList.select(0);
    steps.show(59);
    pollutantList.selectAndPerform(0);
}

void PollutantsPage::selectLoadPollutant(int i) {
    if (i >= 0 && i < kPollutantCount)
        concentration.setText(
            RtoStr(projekt_.Zanieczyszczenia.pollutants[static_cast<size_t>(i)].Sj));
}

TechnologyPage::TechnologyPage()
    : primarySettlerList({QStringLiteral("+ OBLICZENIA OSADNIKA WSTĘPNEGO"),
                          QStringLiteral("  - Średni czas przepływu przez osadnik"),
                          QStringLiteral("  - Maksymalny czas przepływu przez osadnik"),
                          QStringLiteral("  - Średnie obciążenie hydrauliczne osadnika"),
                          QStringLiteral("  - Maksymalne obciążenie hydrauliczne osadnika")}),
      aerationList({QStringLiteral("+ OBLICZENIA KOMORY NAPOWIETRZANIA"),
                    QStringLiteral("  - Obciążenie osadu czynnego ładunkiem BZT5"),
                    QStringLiteral("  - Średni czas napowietrzania ścieków w komorze tlenowej"),
                    QStringLiteral("  - Godzinowa wydajność urządzeń napowietrzających"),
                    QStringLiteral("  - Całkowita godzinowa wydajność urządzeń napowietrzających"),
                    QStringLiteral("  - Wymagana ilość powietrza doprowadzana do dyfuzora"),
                    QStringLiteral("  - Dobór wielkości sprężarki")}),
      secondarySettlerList(
          {QStringLiteral("+ OBLICZANIE OSADNIKA WTÓRNEGO"),
           QStringLiteral("  - Obciążenie hydrauliczne powierzchni osadnika"),
           QStringLiteral("  - Czas przepływu przez osadniki"),
           QStringLiteral("  - Obciążenie powierzchni osadników ładunkiem zawiesin")}),
      reactorList({QStringLiteral("+ OBLICZENIA KOMORY TLENOWEJ (BIOLOGICZNA)")}) {
    flowTime.Vp.setReadOnly(true);
    flowTime.Qh_sr.setReadOnly(true);
    hydraulicLoad.Qh_max.setReadOnly(true);
}

SludgePage::SludgePage()
    : mixedSludgeList({QStringLiteral("   - Czas wypełnienia komór OWs")}),
      tankZoList({QStringLiteral("   - Czas wypełniania zbiornika osadu ZO")}) {
    tankZoList.setVisible(false);
}

PhosphorusPage::PhosphorusPage()
    : sideList({QStringLiteral(" - Usuwanie fosforu ze ścieków"),
                QStringLiteral(" - Obliczanie wymaganej dawki koagulantu")}) {}

} // namespace tv
