#pragma once
// What the page "Dobór oczyszczalni" writes into the pages after it: the entry fields it seeds and
// the page-level changes of the denitrification answer and of "Dalsze obliczenia". The root model
// owns those pages and provides both.

#include "core/form.h"

namespace tv {

// Entry fields of later steps that the flows and the selection fill with start texts.
struct SeedTargets {
    // Pollutant page.
    Field* loadsQsrd = nullptr;       // "Q.sr.d" of the loads step
    Label* balanceTypeLine = nullptr; // "Typ oczyszczalni" of the load balance
    // Primary settler.
    Field* flowTimeVp = nullptr;   // Vp of "Czas przeplywu przez osadnik"
    Field* flowTimeQhsr = nullptr; // "Qh_sr" of that step
    Field* hydraulicLoadQhmax =
        nullptr; // "Qh_max" of "Obliczenie obciążenia hydraulicznego osadnika"
    // Aeration chamber.
    Field* sludgeLoadLsrdBZT5 = nullptr; // "Ł.sr.d  BZT5"
    Field* sludgeLoadZ = nullptr;        // Z of A' sr.
    Field* sludgeLoadVknSr = nullptr;    // "VKN,cz" of A' sr.
    Field* sludgeLoadVknMax = nullptr;   // "VKN,cz" of A' max
    Field* aerationTimeQdmax = nullptr;  // "Qd.max." of Tmin
    Field* aerationTimeQdsr = nullptr;   // "Qd.sr." of Tśr
    Field* aerationTimeVknSr = nullptr;  // "VKN,cz" of Tśr
    Field* aerationTimeVknMin = nullptr; // "VKN,cz" of Tmin
    Field* aerationCapacityZ = nullptr;
    Field* aerationCapacityNh = nullptr;
    Field* aerationCapacityK = nullptr; // k
    Field* airDemandK = nullptr;        // K
    Field* airDemandH = nullptr;        // "* H"
    // Secondary settler.
    Field* surfaceSolidsZ = nullptr;
    Field* surfaceSolidsQsrh = nullptr;
    Field* surfaceSolidsAp = nullptr;
    Field* flowTimeCheckQsrh = nullptr;
    Field* flowTimeCheckVowtcz = nullptr; // "VOWt,cz"
    Field* hydraulicSurfaceQsrh = nullptr;
    Field* hydraulicSurfaceAp = nullptr;
    // Sludge page.
    Field* rawSludgeQdsr = nullptr;    // "Q.d.sr." of the raw sludge step
    Field* excessSludgeQsrd = nullptr; // "Qsr.d" of the excess sludge step
    Field* owsRawFillV0ows = nullptr; // "VoOWs" of "Czas wypełnienia osadnika OWs osadem surowym "
    Field* tankZoFillV0zo = nullptr;  // "Vo ZO" of "Czas wypełniania zbiornika osadu ZO"
    // Phosphorus page.
    Field* coagulantQsrd = nullptr; // "Qsr,d" of the coagulant dose step
};

// Page-level changes on the later pages.
class LaterPages {
public:
    virtual ~LaterPages() = default;
    // Technological page: the side list "+ OBLICZENIA KOMORY NAPOWIETRZANIA".
    virtual void setAerationListVisible(bool visible) = 0;
    // Makes the pollutant page active with its first step and first pollutant shown.
    virtual void openPollutantsPage() = 0;
    // Sludge page: shows the list of the chosen model's variant (with the sludge tank "ZO" or with
    // the mixed sludges) and hides the other.
    virtual void showSludgeList() = 0;
    virtual void scrollToTop() = 0;
    // Goes on with a waiting "Przelicz wszystko" run after the denitrification answer.
    virtual void resumeRecalculation() = 0;
    // The designer changed an input of flow step `step` (0: the categories and their values, 1:
    // Nd of the daily maximum, 2: T, 3: Nd and Nh of the hourly maximum).
    virtual void flowInputChanged(int step) = 0;
    // A new model is chosen: the fields that hold the old model's catalogue constants take the
    // new model's, also where the designer typed over them.
    virtual void releaseCatalogueValues() = 0;
};

} // namespace tv
