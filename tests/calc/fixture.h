/*
 * Gives the calculation-page tests a shared base: a main form built for each test, references into
 * its project sections and pages, and helpers that write the four design flows, pick or force a
 * plant model and catch a DesignError message. recordDifferences walks the calculation sections of
 * two TProjekt records through RecordComparison, which uses the sameValue overloads to decide
 * equality and the shownValue overloads to print both sides. A whole-section equality check then
 * catches differences in fields the list does not name. The helpers expect the flows to be written
 * before the flows page selects or seeds a model, and setFlows, selectPlant and useModel keep that
 * order.
 */
#pragma once
// A started main model with the design flows and the plant model set, for the calculation pages.

#include "../support/design_builder.h"
#include "../support/step_inputs.h"
#include "calc/main_form.h"
#include "core/errors.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QStringList>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace tv::testing {

// --- Comparing two design records field by field --------------------------------------------

inline QString shownValue(double v) {
    // Seventeen significant digits in 'g' form are enough for two doubles that compare unequal to
    // print differently, so a difference line never shows the same text on both sides of the
    // arrow.
    return QString::number(v, 'g', 17);
}
inline QString shownValue(int v) {
    return QString::number(v);
}
inline QString shownValue(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString shownValue(const QString& v) {
    // The quotes make an empty or blank text visible in a difference line.
    return QLatin1Char('"') + v + QLatin1Char('"');
}
inline QString shownValue(const QStringList& v) {
    // The list prints as its items joined by "|" inside brackets, so every item stays on the one
    // difference line.
    return QLatin1Char('[') + v.join(QStringLiteral("|")) + QLatin1Char(']');
}
// Printed as the result, one space, then the attributes list in its bracket form.
inline QString shownValue(const StepTexts& v) {
    return shownValue(v.result) + QLatin1Char(' ') + shownValue(v.attributes);
}
// The non-template overload is preferred over the template for two StepTexts, so they compare on
// result and attributes only.
inline bool sameValue(const StepTexts& a, const StepTexts& b) {
    return a.result == b.result && a.attributes == b.attributes;
}
// Every other type uses its own operator==, so doubles compare exactly, with no tolerance.
template <class T> bool sameValue(const T& a, const T& b) {
    return a == b;
}

// Collects the names of the fields that differ between two records, with both values.
class RecordComparison {
public:
    // Appends one "name: a -> b" line only when the values differ. Both values must deduce the
    // same T. The lines keep the order of the calls.
    template <class T> void field(const QString& name, const T& a, const T& b) {
        if (!sameValue(a, b))
            differences << name + QStringLiteral(": ") + shownValue(a) + QStringLiteral(" -> ") +
                               shownValue(b);
    }
    // Read directly by callers; empty while every compared field agrees.
    QStringList differences;
};

// The fields of the calculation sections (the design flows and sources, pollutants, the three
// devices, the sludge and the phosphorus) that differ between `a` and `b`, by name.
inline QStringList recordDifferences(const TProjekt& a, const TProjekt& b) {
    RecordComparison c;
// #path stringizes the member path, so a difference is named exactly as written, for example
// "Dobor_oczyszczalni.Q_d_sr". The macro is undefined after the last use.
#define TV_COMPARE(path) c.field(QStringLiteral(#path), a.path, b.path)
    // Each object gets an indexed prefix, so index 2 reports as
    // "Dobor_oczyszczalni.obiekty[2].qjui".
    for (size_t i = 0; i < kObjectCount; ++i) {
        const TObiekt& x = a.Dobor_oczyszczalni.obiekty[i];
        const TObiekt& y = b.Dobor_oczyszczalni.obiekty[i];
        const QString n = QStringLiteral("Dobor_oczyszczalni.obiekty[%1].").arg(i);
        c.field(n + QStringLiteral("qjui"), x.qjui, y.qjui);
        c.field(n + QStringLiteral("LUi"), x.LUi, y.LUi);
        c.field(n + QStringLiteral("Q_d_sr_i"), x.Q_d_sr_i, y.Q_d_sr_i);
        c.field(n + QStringLiteral("nazwa"), x.nazwa, y.nazwa);
        c.field(n + QStringLiteral("wybrany"), x.wybrany, y.wybrany);
    }
    TV_COMPARE(Dobor_oczyszczalni.Ilosc_obiektow);
    TV_COMPARE(Dobor_oczyszczalni.sumaQjuiLUi);
    TV_COMPARE(Dobor_oczyszczalni.opisUzytkownikow);
    TV_COMPARE(Dobor_oczyszczalni.Q_d_sr);
    TV_COMPARE(Dobor_oczyszczalni.Nd);
    TV_COMPARE(Dobor_oczyszczalni.Q_d_max);
    TV_COMPARE(Dobor_oczyszczalni.T);
    TV_COMPARE(Dobor_oczyszczalni.Q_h_sr);
    TV_COMPARE(Dobor_oczyszczalni.Nh);
    TV_COMPARE(Dobor_oczyszczalni.Q_h_max);
    TV_COMPARE(Dobor_oczyszczalni.NrZbiornika);
    TV_COMPARE(Dobor_oczyszczalni.KomoraDN);
    TV_COMPARE(Dobor_oczyszczalni.ZbiornikOsaduZO);

    // Pollutants are named the same way: index 0 reports its Sj as
    // "Zanieczyszczenia.pollutants[0].Sj".
    for (size_t i = 0; i < kPollutantCount; ++i) {
        const Zanieczyszczenie& x = a.Zanieczyszczenia.pollutants[i];
        const Zanieczyszczenie& y = b.Zanieczyszczenia.pollutants[i];
        const QString n = QStringLiteral("Zanieczyszczenia.pollutants[%1].").arg(i);
        c.field(n + QStringLiteral("Sj"), x.Sj, y.Sj);
        c.field(n + QStringLiteral("Sp"), x.Sp, y.Sp);
        c.field(n + QStringLiteral("Sk"), x.Sk, y.Sk);
        c.field(n + QStringLiteral("h"), x.h, y.h);
        c.field(n + QStringLiteral("dopuszczalneSk"), x.dopuszczalneSk, y.dopuszczalneSk);
    }
    TV_COMPARE(Zanieczyszczenia.zastosowanoPIX);

    TV_COMPARE(Obliczenia_technologiczne.tp_sr);
    TV_COMPARE(Obliczenia_technologiczne.tp_max);
    TV_COMPARE(Obliczenia_technologiczne.qF_sr);
    TV_COMPARE(Obliczenia_technologiczne.qF_max);
    TV_COMPARE(Obliczenia_technologiczne.Vp);
    TV_COMPARE(Obliczenia_technologiczne.Q_h_sr);
    TV_COMPARE(Obliczenia_technologiczne.Q_h_max);
    TV_COMPARE(Obliczenia_technologiczne.F);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.A_sr);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.LBZT5_sr);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.Vktcz);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.Z);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.A_max);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.LBZT5_max);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.Tsr);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.Vktcz_Tsr);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.Tmin);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.OCsr_h);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.k);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.Z_OCsr_h);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.Nh);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.OCsr_h_pr);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.OCsh);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.V);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.Qp);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.K);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowa.H);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.SNzw);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.SNDEN);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.SNNITR);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.Lus);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.Potencjal_denitryfikacji);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.Iloraz);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.DeltaX);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.Vkd_kn);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.VKD);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.VKN);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.EX);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.LbBZT5);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.A);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.WO);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.O2);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.ZapTlenu);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.Qp);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.IlocsOsadu);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.Tsr);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.Tmin);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.SNzw15);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.SNNITR15);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.potencjalNaukowy);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.LusValue);
    TV_COMPARE(Obliczenia_technologiczne.komoraTlenowaDN.SNNITRValue);
    TV_COMPARE(Obliczenia_technologiczne.q);
    TV_COMPARE(Obliczenia_technologiczne.To);
    TV_COMPARE(Obliczenia_technologiczne.Zd);
    TV_COMPARE(Obliczenia_technologiczne.Q_h_sr_wt);
    TV_COMPARE(Obliczenia_technologiczne.Ap);
    TV_COMPARE(Obliczenia_technologiczne.Vowtcz);
    TV_COMPARE(Obliczenia_technologiczne.Z_wt);

    TV_COMPARE(Gospodarka_osadowa.Qdsr);
    TV_COMPARE(Gospodarka_osadowa.Sz);
    TV_COMPARE(Gospodarka_osadowa.hz);
    TV_COMPARE(Gospodarka_osadowa.G1);
    TV_COMPARE(Gospodarka_osadowa.W1);
    TV_COMPARE(Gospodarka_osadowa.V1);
    TV_COMPARE(Gospodarka_osadowa.Sbzt5);
    TV_COMPARE(Gospodarka_osadowa.hm);
    TV_COMPARE(Gospodarka_osadowa.hb);
    TV_COMPARE(Gospodarka_osadowa.Delta_m);
    TV_COMPARE(Gospodarka_osadowa.G2);
    TV_COMPARE(Gospodarka_osadowa.W2);
    TV_COMPARE(Gospodarka_osadowa.V2);
    TV_COMPARE(Gospodarka_osadowa.G3);
    TV_COMPARE(Gospodarka_osadowa.W3);
    TV_COMPARE(Gospodarka_osadowa.V3);
    TV_COMPARE(Gospodarka_osadowa.W22);
    TV_COMPARE(Gospodarka_osadowa.V22);
    TV_COMPARE(Gospodarka_osadowa.V0ows);
    TV_COMPARE(Gospodarka_osadowa.V0zo);
    TV_COMPARE(Gospodarka_osadowa.tmax);

    TV_COMPARE(Usuwanie_fosforu.Sps);
    TV_COMPARE(Usuwanie_fosforu.Spo);
    TV_COMPARE(Usuwanie_fosforu.kn);
    TV_COMPARE(Usuwanie_fosforu.DPIX);
    TV_COMPARE(Usuwanie_fosforu.QPIX);

    TV_COMPARE(azot.SNog);
    TV_COMPARE(azot.SN_Norg);
    TV_COMPARE(azot.SN_NH4);
    TV_COMPARE(azot.SN_NO3);
#undef TV_COMPARE
    // The sections compared whole: a field the list above does not name still shows as a
    // difference of its section.
    const auto whole = [&c](const char* section, bool same) {
        const QString name = QString::fromLatin1(section);
        // The prefix test works because every named field starts with its section name. A section
        // that already has a named difference gets no extra line, and one that compares equal gets
        // none at all.
        if (!same && !std::any_of(c.differences.begin(), c.differences.end(),
                                  [&name](const QString& d) { return d.startsWith(name); }))
            c.differences << name + QStringLiteral(": a field not listed by name differs");
    };
    whole("Dobor_oczyszczalni", a.Dobor_oczyszczalni == b.Dobor_oczyszczalni);
    whole("Zanieczyszczenia", a.Zanieczyszczenia == b.Zanieczyszczenia);
    whole("Obliczenia_technologiczne", a.Obliczenia_technologiczne == b.Obliczenia_technologiczne);
    whole("Gospodarka_osadowa", a.Gospodarka_osadowa == b.Gospodarka_osadowa);
    whole("Usuwanie_fosforu", a.Usuwanie_fosforu == b.Usuwanie_fosforu);
    // Empty when every named field and every whole section agree.
    return c.differences;
}

// The four design flows with units. Members left out of a braced initialiser stay zero, so {0.9}
// sets only the mean daily flow.
struct DesignFlows {
    double qdsr = 0;  // m3/d
    double qdmax = 0; // m3/d
    double qhsr = 0;  // m3/h
    double qhmax = 0; // m3/h
};

// gtest builds a new fixture object for each test, so each test starts with its own form and
// project.
class DesignFixture : public ::testing::Test {
protected:
    // The form is declared first so that it exists before the references below bind to its
    // members. The references stay valid for the fixture's life.
    TMainForm form{QDate(2026, 12, 14)};
    TProjekt& projekt = form.projekt;
    DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
    SekcjaZanieczyszczenia& z = form.projekt.Zanieczyszczenia;
    ObliczeniaTechnologiczne& t = form.projekt.Obliczenia_technologiczne;
    PollutantsPage& pollutants = form.pollutants;
    TechnologyPage& tech = form.technology;

    // Writes only the four flow fields of the selection section and runs no page logic.
    void setFlows(const DesignFlows& f) {
        d.Q_d_sr = f.qdsr;
        d.Q_d_max = f.qdmax;
        d.Q_h_sr = f.qhsr;
        d.Q_h_max = f.qhmax;
    }

    // "Dobierz" for the flows, with the answer "Nie" where the model asks for one.
    void selectPlant(const DesignFlows& f) {
        setFlows(f);
        // Lets the flows page choose the model number NrZbiornika from the flows just written.
        form.flows.selectPlant();
        // Only model numbers above 4 get the denitrification answer here. The tests run models 1
        // to 4 through selectPlant without it.
        if (d.NrZbiornika > 4)
            form.flows.chooseDenitrification(false);
    }

    // Model n for any flows, its constants seeded into the later steps as "Dobierz" seeds them.
    void useModel(int n, const DesignFlows& f) {
        setFlows(f);
        // The model number is written directly, bypassing the selection, so any flows can be
        // paired with any model.
        d.NrZbiornika = n;
        // Seeds the later steps from model n the way they are seeded after a selection.
        form.flows.seedLaterSteps(FlowsPage::SeedVariant::AfterSelect);
    }

    // A division error as the steps report it: in Polish, naming the step (and its empty or zero
    // fields), never the bare "Floating point division by zero".
    static bool reportsDivision(const QString& message) {
        // Both tests must hold: the step prefix at the start and the division phrase anywhere in
        // the message.
        return message.startsWith(QStringLiteral("Krok „")) &&
               message.contains(QStringLiteral("dzielenie przez zero"));
    }

    // The error message of a DesignError raised by `action`, empty when none is raised.
    template <class Action> static QString errorOf(Action action) {
        // Only DesignError is caught. Any other exception leaves the action and fails the test.
        // The empty QString is returned only when the action completes.
        try {
            action();
        } catch (const DesignError& e) {
            return e.message();
        }
        return {};
    }
};

} // namespace tv::testing
