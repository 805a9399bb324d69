#pragma once
// The pages after "Dobór oczyszczalni": the fields the flows and the plant selection seed, and
// the side lists whose state the selection changes. Their steps are built on these models.

#include "core/form.h"
#include "core/projekt.h"

namespace tv {

class PollutantsPage {
public:
    explicit PollutantsPage(const TProjekt& projekt);

    StepList sideList;
    // Step panels: 59 loads, 57 required efficiency, 58 load balance, 64 unit-load correction.
    StepSwitch steps{{57, 58, 59, 64}};

    // Loads in raw sewage.
    StepList pollutantList;
    Field loadsQsrd;     // "Q.sr.d", the mean daily flow passed on by the flow balance
    Field concentration; // Sj of the chosen pollutant, kg/m3
    // Load balance.
    Label balanceTypeLine;

    // Shows the loads step with pollutant 1 chosen.
    void openLoadsStep();
    void selectLoadPollutant(int i);

private:
    const TProjekt& projekt_;
};

class TechnologyPage {
public:
    TechnologyPage();

    StepList primarySettlerList;
    StepList aerationList;
    StepList secondarySettlerList;
    StepList reactorList;
    StepSwitch steps{{4, 5, 6, 53, 94, 95, 96, 97, 98, 99, 100, 202, 203, 204, 205}};

    struct FlowTime { // "Czas przeplywu przez osadnik"
        Field Vp, Qh_sr;
    } flowTime;
    struct HydraulicLoad { // "Obliczenie obciążenia hydraulicznego osadnika"
        Field Qh_max;
    } hydraulicLoad;
    struct SludgeLoad { // "Obliczanie obciążenia osadu czynnego ładunkiem BZT5"
        Field LsrdBZT5, Z, VknSr, VknMax;
    } sludgeLoad;
    struct AerationTime { // "Obliczenie czasu napowietrzania ścieków w komorze tlenowej"
        Field Qdmax, Qdsr, VknSr, VknMin;
    } aerationTime;
    struct AerationCapacity { // "Obliczanie godzinowej wydajności urządzeń napowietrzających"
        Field Z, Nh, k;
    } aerationCapacity;
    struct AirDemand { // "Obliczenie wymaganej ilości powietrza"
        Field K, H;
    } airDemand;
    struct SurfaceSolidsLoad { // "Obciążenie powierzchni osadników ładunkiem zawiesin"
        Field Z, Qsrh, Ap;
    } surfaceSolids;
    struct FlowTimeCheck { // "Sprawdzanie czasu przepływu przez osadniki"
        Field Qsrh, Vowtcz;
    } flowTimeCheck;
    struct HydraulicSurfaceCheck { // "Sprawdzanie obciążenia hydraulicznego powierzchni osadnika"
        Field Qsrh, Ap;
    } hydraulicSurface;
};

class SludgePage {
public:
    SludgePage();

    StepList mixedSludgeList; // ends with "   - Czas wypełnienia komór OWs"
    StepList tankZoList;      // ends with "   - Czas wypełniania zbiornika osadu ZO"
    StepSwitch steps{{13, 14, 15, 16, 17, 23, 24, 25, 27}};

    Field rawSludgeQdsr; // "Q.d.sr." of "Ilość osadu surowego wydzielająca się w osadniku wstępnym"
    Field excessSludgeQsrd;  // "Qsr.d" of "Ilości osadu nadmiernego odprowadzanego z komory
                             // napowietrzania"
    Field owsRawFillV0ows;   // "VoOWs" of "Czas wypełnienia osadnika OWs osadem surowym "
    Field owsThickFillV0ows; // "Vo OWs" of "Czas wypełnienia osadnika OWs osadem zagęszczonym"
    Field tankZoFillV0zo;    // "Vo ZO" of "Czas wypełniania zbiornika osadu ZO"
};

class PhosphorusPage {
public:
    PhosphorusPage();

    StepList sideList;
    Field coagulantQsrd; // "Qsr,d" of the coagulant dose step
};

} // namespace tv
