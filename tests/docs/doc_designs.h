#pragma once
// The designs the documentation is made for: a KV-1 without the coagulant, a KV-100 with it and a
// KV-160 DN with the chamber and the coagulant.

#include "../project/designs.h"

#include <ostream>

namespace tv::testing {

// A plant for `users` inhabitants at 150 dm3/d, with the answer `withDN` where the question is
// asked, then "Przelicz wszystko".
inline void plantFor(TMainForm& form, const char* users, bool withDN) {
    setInfo(form, &InformacjeOgolne::ProjektDla, "Osiedle Łąkowe");
    setInfo(form, &InformacjeOgolne::Inwestor, "Gmina Żółkiewka\nul. Świętej Jadwigi 5");
    setInfo(form, &InformacjeOgolne::Obiekt, "Budynki 1–4");
    DesignBuilder(form)
        .category(kHouses, "150", users)
        .chamber(withDN)
        .deltaM("0.7")
        .guidelineReadings()
        .computeAll();
}

enum class DocDesign { Kv1WithoutPix, Kv100WithPix, Kv160DnWithPix };

inline void PrintTo(DocDesign d, std::ostream* os) {
    const char* const names[] = {"Kv1WithoutPix", "Kv100WithPix", "Kv160DnWithPix"};
    *os << names[static_cast<int>(d)];
}

inline void makeDesign(TMainForm& form, DocDesign design) {
    switch (design) {
    case DocDesign::Kv1WithoutPix:
        plantFor(form, "6", false);
        form.projekt.Zanieczyszczenia.zastosowanoPIX = false;
        break;
    case DocDesign::Kv100WithPix:
        plantFor(form, "100", false);
        break;
    case DocDesign::Kv160DnWithPix:
        designWithDenitrification(form);
        break;
    }
}

// A design of `model` with (`dn`) or without the denitrification chamber and with or without the
// coagulant, made through the flows page as a designer would; false when the pages cannot reach
// it. Models 1 to 4 are never designed with the chamber; the DN models 11 and 13 are kept without
// it when the flow is above every model without the chamber; models 6, 8 and 10 are only chosen
// with it, and models 5, 7, 9 and 12 only without.
inline bool designFor(TMainForm& form, int model, bool dn, bool pix) {
    struct Recipe {
        int model;
        bool dn;
        const char* users; // at 150 dm3/d each
    };
    static const Recipe recipes[] = {
        {1, false, "6"},    {2, false, "10"},  {3, false, "16"},   {4, false, "27"},
        {5, false, "50"},   {6, true, "50"},   {7, false, "70"},   {8, true, "70"},
        {9, false, "100"},  {10, true, "100"}, {11, true, "140"},  {12, false, "140"},
        {11, false, "165"}, {13, true, "190"}, {13, false, "190"},
    };
    for (const Recipe& r : recipes)
        if (r.model == model && r.dn == dn) {
            plantFor(form, r.users, dn);
            form.projekt.Zanieczyszczenia.zastosowanoPIX = pix;
            return true;
        }
    return false;
}

} // namespace tv::testing
