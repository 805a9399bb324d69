#pragma once
// The design record of the open project.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace tv {

// One sewage-source category and its users.
struct TObiekt {
    double qjui = 0;     // unit sewage amount, dm3/d per user
    double LUi = 0;      // number of users
    double Q_d_sr_i = 0; // daily amount qjui * LUi, dm3/d
    QString nazwa;       // entry text of the category, at most 150 characters
    bool wybrany = false;

    bool operator==(const TObiekt&) const = default;
};

inline constexpr int kObjectCount = 30;
inline constexpr int kNazwaObiektuMax = 150;

// Section Informacje_ogolne: project identification texts of the project panel.
struct InformacjeOgolne {
    QString Temat_projektu;
    QString ProjektDla;
    QString ProjektGmina;
    QString ProjektWoj;
    QString NrProjektu;
    QString Egzemplarz;
    QString NrArchiwalny;
    QString Inwestor; // several lines
    QString Etap;
    QString Obiekt;
    QString Czesc;
    QString Tom;
    QString Projektant;
    QString Asystent;
    QDate Data;
    QString Uwagi; // several lines
    QString Skala; // shown only: neither stored nor documented
    QString Modyfikacja;

    bool operator==(const InformacjeOgolne&) const = default;
};

// Section Dobor_oczyszczalni: sewage sources, design flows, chosen plant model.
struct DoborOczyszczalni {
    std::array<TObiekt, kObjectCount> obiekty;
    int Ilosc_obiektow = 0;
    double sumaQjuiLUi = 0; // dm3/d
    QStringList opisUzytkownikow;
    double Q_d_sr = 0;  // m3/d
    double Nd = 0;      // Nd of the maximum-daily-flow step
    double Q_d_max = 0; // m3/d
    double T = 0;       // h
    double Q_h_sr = 0;  // m3/h
    double Nh = 0;
    double Nd_Qhmax = 0;   // Nd of the maximum-hourly-inflow step (typed once, then its own)
    double Q_h_max = 0;    // m3/h
    int NrZbiornika = -1;  // chosen model 1..13, -1 = none
    bool KomoraDN = false; // denitrification chamber
    bool ZbiornikOsaduZO = false;

    bool operator==(const DoborOczyszczalni&) const = default;
};

// The five pollutants, always in this order.
enum Pollutant { BZT5 = 0, CHZT, Zawiesina, Azot, Fosfor, kPollutantCount };

struct Zanieczyszczenie {
    double Sj = 0;             // raw-sewage concentration, kg/m3
    double Sp = 0;             // g/m3
    double Sk = 0;             // g/m3
    double h = 0;              // required efficiency, %
    double dopuszczalneSk = 0; // allowed final concentration, g/m3

    bool operator==(const Zanieczyszczenie&) const = default;
};

// Section Zanieczyszczenia.
struct SekcjaZanieczyszczenia {
    std::array<Zanieczyszczenie, kPollutantCount> pollutants;
    bool zastosowanoPIX = false; // phosphorus removed by dosing PIX

    bool operator==(const SekcjaZanieczyszczenia&) const = default;
};

// Group KomoraTlenowa: the aeration chamber of a plant without denitrification. Each result
// with the inputs its step kept (attributes of its element in the project file).
struct KomoraTlenowa {
    double A_sr = 0;      // kg O2/(kg sm·d)
    double LBZT5_sr = 0;  // kg O2/d, mean daily BOD5 load read by the A_sr line
    double Vktcz = 0;     // m3, read by the sludge-load step (also kept under A_max and Tmin)
    double Z = 0;         // kg sm/m3, read by the sludge-load step
    double A_max = 0;     // kg O2/(kg sm·d)
    double LBZT5_max = 0; // kg O2/d, maximum daily BOD5 load read by the A_max line
    double Tsr = 0;       // h
    double Vktcz_Tsr = 0; // m3, read by the aeration-time step
    double Tmin = 0;      // h
    double OCsr_h = 0;    // kg O2/(m3·h)
    double k = 0;         // coefficient of the unit oxygenation capacity
    double Z_OCsr_h = 0;  // kg sm/m3, read by the unit-capacity step
    double Nh = 0;        // oxygen peak coefficient read by the unit-capacity step
    double OCsr_h_pr = 0; // kg O2/h
    double OCsh = 0;      // kg O2/(m3·h), read by the total-capacity step
    double V = 0;         // m3, read by the total-capacity step
    double Qp = 0;        // m3/h
    double K = 0;         // g O2/(m3·m)
    double H = 0;         // m

    bool operator==(const KomoraTlenowa&) const = default;
};

// A step of the biological reactor as the project file keeps it: its result text (at most 10
// characters) and the texts of its input fields, in the order of the element's attributes.
struct StepTexts {
    QString result;
    QStringList attributes;

    bool operator==(const StepTexts&) const = default;
};

// Group KomoraTlenowaDN: the biological reactor of a plant with a denitrification chamber.
struct KomoraTlenowaDN {
    // Nitrogen balance and denitrification potential.
    StepTexts SNzw, SNDEN, SNNITR, Lus, Potencjal_denitryfikacji, Iloraz, DeltaX;
    // Reactor volumes and sludge age.
    StepTexts Vkd_kn, VKD, VKN, EX, LbBZT5, A, WO;
    // Oxygen and air demand; the oxic chamber.
    StepTexts O2, ZapTlenu, Qp, IlocsOsadu, Tsr, Tmin;

    // For the documentation: the first 15 characters of the full texts of SNzw and SNNITR, and the
    // denitrification potential in scientific notation cut to 15 characters.
    QString SNzw15, SNNITR15, potencjalNaukowy;
    // The two numbers the oxygen demand starts from.
    double LusValue = 0;    // kg BZT5/d
    double SNNITRValue = 0; // g N/m3

    bool operator==(const KomoraTlenowaDN&) const = default;
};

// Section Obliczenia_technologiczne: primary settler, aeration chamber or biological reactor,
// secondary settler.
struct ObliczeniaTechnologiczne {
    // Primary settler.
    double tp_sr = 0;   // h
    double tp_max = 0;  // h
    double qF_sr = 0;   // m/h
    double qF_max = 0;  // m/h
    double Vp = 0;      // m3, volume read by the flow-time step
    double Q_h_sr = 0;  // m3/h, the primary settler's copy of the mean hourly inflow
    double Q_h_max = 0; // m3/h, its copy of the maximum hourly inflow (Qhmax of qF_max)
    double F = 0;       // m2, plan area read by the hydraulic-load step

    KomoraTlenowa komoraTlenowa;
    KomoraTlenowaDN komoraTlenowaDN;

    // Secondary settler.
    double q = 0;         // m3/(m2·h)
    double To = 0;        // h
    double Zd = 0;        // kg sm/(m2·h)
    double Q_h_sr_wt = 0; // m3/h, the secondary settler's copy (attribute Q_h_sr of q, To, Zd)
    double Ap = 0;        // m2
    double Vowtcz = 0;    // m3
    double Z_wt = 0;      // kg sm/m3, activated-sludge concentration of the solids load

    bool operator==(const ObliczeniaTechnologiczne&) const = default;
};

// Section Gospodarka_osadowa: sludge quantities and volumes. Each step writes the values it read
// from its fields into the quantities of the same name, then its result.
struct GospodarkaOsadowa {
    double Qdsr = 0;    // m3/d
    double Sz = 0;      // kg/m3, suspended solids of the inflow
    double hz = 0;      // share of suspended solids held back in the primary settler
    double G1 = 0;      // kg s.m./d, raw sludge
    double W1 = 0;      // %, water content of raw sludge
    double V1 = 0;      // m3/d
    double Sbzt5 = 0;   // kg/m3
    double hm = 0;      // BOD5 removal in the primary settler
    double hb = 0;      // BOD5 removal in the biological stage
    double Delta_m = 0; // kg s.m./kg BZT5, growth of activated sludge
    double G2 = 0;      // kg s.m./d, excess sludge
    double W2 = 0;      // %, water content of excess sludge
    double V2 = 0;      // m3/d
    double G3 = 0;      // kg s.m./d, mixed sludge
    double W3 = 0;      // %
    double V3 = 0;      // m3/d
    double W22 = 0;     // %, water content of thickened excess sludge
    double V22 = 0;     // m3/d
    double V0ows = 0;   // m3, sludge part of the primary settler
    double V0zo = 0;    // m3, sludge tank ZO
    double tmax = 0;    // d, fill time (one value for both fill-time steps)

    bool operator==(const GospodarkaOsadowa&) const = default;
};

// Section Usuwanie_fosforu: the coagulant dose.
struct UsuwanieFosforu {
    QString Sps = QStringLiteral("20"); // field texts of the dose step
    QString Spo = QStringLiteral("5");
    QString kn = QStringLiteral("1.3");
    double DPIX = 0; // g PIX/m3
    double QPIX = 0; // g PIX/d (DPIX g/m3 · Q_d_sr m3/d)

    bool operator==(const UsuwanieFosforu&) const = default;
};

// Start constants of the nitrogen balance, g N/m3 (SNorg uses SN_Norg).
struct NitrogenConstants {
    double SNog = 100.0;
    double SN_Norg = 3.5;
    double SN_NH4 = 6.0;
    double SN_NO3 = 20.5;

    bool operator==(const NitrogenConstants&) const = default;
};

// The number of plant models in the maker's line; models are numbered 1..kModelCount.
inline constexpr int kModelCount = 13;

// How far the design has come, as the pages mark it; the order of the values is the order of the
// work, so "before the model is chosen" is `< CalcStage::ModelChosen`.
enum class CalcStage {
    Start = 0,          // nothing computed, or a new selection cleared
    MeanDailyFlow = 1,  // Qd,śr computed
    MaxDailyFlow = 2,   // Qd,max accepted
    MeanHourlyFlow = 3, // Qh,śr accepted
    MaxHourlyFlow = 4,  // Qh,max accepted
    Selecting = 5,      // "Dobierz" pressed: a model is being chosen
    ModelChosen = 6,    // the model and its variant chosen; the later pages are open
    PollutantsLeft = 7, // the loads or the efficiency step left
    BalanceLeft = 8,    // the load balance left for the technological page
    SettlingTime = 33,  // the secondary settler's flow time passed
};

struct TProjekt {
    InformacjeOgolne Informacje_ogolne;
    DoborOczyszczalni Dobor_oczyszczalni;
    SekcjaZanieczyszczenia Zanieczyszczenia;
    ObliczeniaTechnologiczne Obliczenia_technologiczne;
    GospodarkaOsadowa Gospodarka_osadowa;
    UsuwanieFosforu Usuwanie_fosforu;
    NitrogenConstants azot;

    // Control state, not stored in the project file.
    CalcStage Krok_obliczen = CalcStage::Start;
    bool przeliczanie = false;
    bool projektZapisany = false;

    // Start values: everything zero or empty, no model chosen, today's date, and the start
    // values of the pollutant concentrations and discharge limits.
    explicit TProjekt(QDate today = QDate::currentDate());

    // The chosen model's number, 1..kModelCount, or 0 while none is chosen.
    int chosenModel() const {
        const int n = Dobor_oczyszczalni.NrZbiornika;
        return n >= 1 && n <= kModelCount ? n : 0;
    }
};

inline constexpr std::array<double, kPollutantCount> kStartSj{0.4, 1.0, 0.37, 0.1, 0.02};
inline constexpr std::array<double, kPollutantCount> kStartDopuszczalneSk{40, 150, 50, 30, 5};

} // namespace tv
