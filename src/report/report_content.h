#pragma once
// The content of the calculation report: the project's identification, the chosen plant, the
// flows, the pollutants and every computed calculation step, as blocks in the order of the
// design. The blocks hold texts and formula trees only; calculation_report.h lays them out on
// pages.

#include "calc/formula.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace tv {
class TMainForm;
}

namespace tv::report {

struct Block {
    enum class Kind {
        Title,   // the title of the report
        Section, // a numbered section, e.g. "2. Dobór oczyszczalni"
        Group,   // the heading of a group of numbered steps
        Heading, // the heading of a calculation step
        Text,    // a paragraph
        Inputs,  // the input values of a step: `text` ("Dane:") and then `items`
        Legend,  // a caption line of a step, explaining its symbols
        Table,   // rows of cells; the first row is the header
        Formula, // a formula line with texts in its slots
        Result,  // a result of a step
        Warning, // a warning a step shows
    };

    Kind kind = Kind::Text;
    QString text;                  // all kinds but Table and Formula
    QStringList items;             // Inputs: "symbol = value unit"
    std::vector<QStringList> rows; // Table
    tv::Formula formula;           // Formula
    QStringList inputSlots;        // Formula: the text in the slot of input k
    QStringList resultSlots;       // Formula: the text in the slot of result k
    QString tail;                  // Formula: text after the formula, e.g. " = 1.231 h"
};

// Blocks that a page break keeps together: a section heading with what follows it, a table with
// its caption, a calculation step. Only a part longer than a page is cut, between its blocks.
struct Part {
    std::vector<Block> blocks;
};

struct Report {
    QString topic; // the project's topic, repeated at the top of the later pages
    QDate date;    // the date in the footer
    std::vector<Part> parts;
};

inline const QString kReportTitle = QStringLiteral("Raport obliczeń");
// The heading of the first page's list of the design's steps that have no result.
inline const QString kNotComputed = QStringLiteral("Nie obliczono");

// The report of the design as it stands: every step of the design with a result, computed now or
// read from the project file, in the order of the design (those of the variant not chosen are
// left out). The steps without a result are listed on the first page under "Nie obliczono", and
// results not recomputed since the project was opened or its data changed are marked there.
// `date` is the date of the report.
Report makeReport(const TMainForm& form, QDate date = QDate::currentDate());

// A block as plain text: a formula with its slot texts, table rows as lines of cells separated by
// " | ".
QString plainText(const Block& block);

} // namespace tv::report
