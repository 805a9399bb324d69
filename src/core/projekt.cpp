/*
 * Builds a new project's start state: the given date, and each pollutant's start concentration and
 * discharge limit.
 */
#include "core/projekt.h"

namespace tv {

TProjekt::TProjekt(QDate today) {
    Informacje_ogolne.Data = today;
    // Index i follows the Pollutant order, so BZT5 takes the first entry of both start tables.
    for (int i = 0; i < kPollutantCount; ++i) {
        Zanieczyszczenia.pollutants[i].Sj = kStartSj[i];
        Zanieczyszczenia.pollutants[i].dopuszczalneSk = kStartDopuszczalneSk[i];
    }
}

} // namespace tv
