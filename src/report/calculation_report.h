#pragma once
// The calculation report on paper: the blocks of report_content.h laid out on the pages of a PDF
// file or a printer, with the formulas typeset and the values in place, the page number
// "Strona N z M" and the date in the footer. A page break never cuts a part (a step, a table
// with its caption) unless the part is longer than a whole page.

#include "report/report_content.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

class QPagedPaintDevice;
class QPrinter;

namespace tv {
class TMainForm;
}

namespace tv::report {

// Where the parts of a report came to lie.
struct Pagination {
    int pages = 0;
    std::vector<std::pair<int, int>> partPages; // first and last page of each part, from 1
};

// Lays the report out on the pages of `device`, with its page size and margins as they are, and
// paints it. A device that cannot be painted on raises a DesignError.
Pagination paintReport(const Report& report, QPagedPaintDevice& device);

// The report as a PDF file of A4 pages with vector text and lines. The file is replaced only once
// it is complete; a path that cannot be written raises a DesignError with a Polish message that
// names it.
Pagination writeReportPdf(const Report& report, const QString& path);
void writeReportPdf(const TMainForm& form, const QString& path, QDate date = QDate::currentDate());

// The report on a printer set up by the print dialog.
void printReport(const TMainForm& form, QPrinter& printer, QDate date = QDate::currentDate());

} // namespace tv::report
