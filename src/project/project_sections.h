#pragma once
// The sections of the project file as tables: each element with its attributes, the record
// member or field each is written from and read back into, and the step that shows it. The
// writer builds the file from these tables and the reader restores the window model from them,
// so an element or an attribute is named in one place only.

#include "core/projekt.h"
#include "selection/flows_page.h"

#include <array>
#include <vector>

namespace tv {
class TMainForm;
class CalcStep;
class Field;
struct StepResult;
} // namespace tv

namespace tv::project {

// The sections of the document element Projekt, in write order (Dokumenty follows).
inline const QString kInformationSection = QStringLiteral("Informacje_ogolne");
inline const QString kSelectionSection = QStringLiteral("Dobor_oczyszczalni");
inline const QString kPollutantsSection = QStringLiteral("Zanieczyszczenia");
inline const QString kTechnologySection = QStringLiteral("Obliczenia_technologiczne");
inline const QString kSludgeSection = QStringLiteral("Gospodarka_osadowa");
inline const QString kPhosphorusSection = QStringLiteral("Usuwanie_fosforu");

// --- Informacje_ogolne ---------------------------------------------------------------------------

// One element of Informacje_ogolne: a text of the project information, or one of the elements
// with rules of their own.
struct InfoElement {
    enum Kind {
        Info,         // the project-information field that shows `member`
        Placeholder,  // written "...", not read
        Date,         // the date of the project, dd.MM.yyyy; opening sets today's date
        Modification, // the text of the modification line; an empty one leaves the line
        Nothing,      // written empty, not read
        Path,         // the path the file is saved to, not read
    };
    QString name;
    Kind kind;
    QString InformacjeOgolne::*member = nullptr;
    // The caption of its line in the summary box of the page "Otwórz" (the topic's spelt as
    // ever), or none.
    QString summary = {};
};
extern const std::array<InfoElement, 20> kInfoElements;

// --- Numbers of a section ------------------------------------------------------------------------

// An attribute that holds a number: its name, the record member it is written from (its text,
// when `value` is null: the text of `field`), whether opening puts it back into that member, and
// the field of the step that takes its text back.
struct NumberAttribute {
    QString name;
    double* value;
    bool restored = true;
    Field* field = nullptr;
};

// An element whose text is the number `text` (read back when `textRestored`), with its
// attributes in write order, and the step result that shows the stored text.
struct NumberElement {
    QString name;
    double* text;
    bool textRestored = true;
    std::vector<NumberAttribute> attributes;
    CalcStep* step = nullptr;
    const StepResult* result = nullptr;
};

// --- Dobor_oczyszczalni --------------------------------------------------------------------------

// The element of the objects, their element names Q_d_sr1 ... Q_d_sr30 and their attributes.
inline const QString kObjectsElement = QStringLiteral("DO_Qdsr");
inline const QString kObjectElement =
    QStringLiteral("Q_d_sr"); // followed by the number of the object
inline const QString kObjectCountAttribute = QStringLiteral("Ilosc_obiektow");
struct ObjectAttribute {
    QString name;
    double TObiekt::*value;
};
inline const std::array<ObjectAttribute, 2> kObjectNumbers{{
    {QStringLiteral("qjui"), &TObiekt::qjui},
    {QStringLiteral("LUi"), &TObiekt::LUi},
}};
inline const QString kObjectName = QStringLiteral("nazwa");

// A flow step: its element, and the side-list entry of its result (shown cut to ten
// characters when `cut`).
struct FlowElement {
    NumberElement element;
    FlowStep step;
    bool cut;
};
std::vector<FlowElement> flowElements(TMainForm& form);

// The element of the chosen model.
inline const QString kModelElement = QStringLiteral("Dobrany_zbiornik");
inline const QString kModelNumber = QStringLiteral("NrZbiornika");
inline const QString kModelName = QStringLiteral("NazwaZbiornika");
inline const QString kModelDescription = QStringLiteral("OpisZbiornika");
inline const QString kChamber = QStringLiteral("KomoraDN");

// --- Zanieczyszczenia ----------------------------------------------------------------------------

// The element of each pollutant, in the order of Pollutant.
inline const std::array<QString, kPollutantCount> kPollutantElements{
    QStringLiteral("BZT5"), QStringLiteral("CHZT"), QStringLiteral("Zawiesina"),
    QStringLiteral("Azot"), QStringLiteral("Fosfor")};
// The attributes of a pollutant's record (its text is the efficiency h).
struct PollutantAttribute {
    QString name;
    double Zanieczyszczenie::*value;
};
inline const std::array<PollutantAttribute, 3> kPollutantNumbers{{
    {QStringLiteral("Sj"), &Zanieczyszczenie::Sj},
    {QStringLiteral("Sp"), &Zanieczyszczenie::Sp},
    {QStringLiteral("Sk"), &Zanieczyszczenie::Sk},
}};
// The loads, written only: the flow times Sj.
struct LoadAttribute {
    QString name;
    double DoborOczyszczalni::*flow;
};
inline const std::array<LoadAttribute, 3> kPollutantLoads{{
    {QStringLiteral("L_d_sr"), &DoborOczyszczalni::Q_d_sr},
    {QStringLiteral("L_d_max"), &DoborOczyszczalni::Q_d_max},
    {QStringLiteral("L_h_max"), &DoborOczyszczalni::Q_h_max},
}};

// --- Obliczenia_technologiczne -------------------------------------------------------------------

inline const QString kAerationChamber = QStringLiteral("KomoraTlenowa");
inline const QString kReactor = QStringLiteral("KomoraTlenowaDN");
// The primary settler's four elements (before the two chambers); the side list shows them all
// at once.
std::vector<NumberElement> primarySettlerElements(TMainForm& form);
// The seven elements of KomoraTlenowa; the fields take a number that is not 0.
std::vector<NumberElement> aerationChamberElements(TMainForm& form);
// The secondary settler's three elements (after the two chambers); the fields take their text.
std::vector<NumberElement> secondarySettlerElements(TMainForm& form);

// --- Gospodarka_osadowa --------------------------------------------------------------------------

// The nine elements, one for each sludge step; the fields take a number that is not 0.
std::vector<NumberElement> sludgeElements(TMainForm& form);

// --- Usuwanie_fosforu ----------------------------------------------------------------------------

// The dose and the amount of PIX; their field texts (the attributes without a record member) go
// back into the fields as they stand.
std::vector<NumberElement> phosphorusElements(TMainForm& form);

} // namespace tv::project
