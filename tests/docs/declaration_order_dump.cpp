// Writes what the designer takes away from three designs — the project file, the texts of the
// documentation run and the calculation report — into one text file. Built twice, once with the
// steps' inputs in the order of their declaration and once in the reverse order; a test compares
// the two files, so a file attribute, a bookmark or a report line reached by an input's place
// shows up as a difference.
#include "calc/step.h"
#include "doc_designs.h"
#include "docs/documentation.h"
#include "project/project_writer.h"
#include "report/report_content.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>

using namespace tv;
using namespace tv::docs;
using namespace tv::report;
using tv::testing::DocDesign;

namespace {

void dumpReport(const Report& report, QTextStream& out) {
    for (const Part& part : report.parts)
        for (const Block& block : part.blocks) {
            if (block.kind == Block::Kind::Inputs) {
                // The data list follows the step's declaration, which a move changes on purpose:
                // its lines are compared as a set.
                QStringList items = block.items;
                items.sort();
                out << block.text << ' ' << items.join(QStringLiteral(";  ")) << '\n';
                continue;
            }
            out << plainText(block) << '\n';
        }
}

TEST(DeclarationOrder, DumpWhatTheDesignerTakesAway) {
    QFile file(QStringLiteral(TV_DUMP_FILE));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << TV_DUMP_FILE;
    QTextStream out(&file);
    for (DocDesign design :
         {DocDesign::Kv1WithoutPix, DocDesign::Kv100WithPix, DocDesign::Kv160DnWithPix}) {
        TMainForm form(QDate(2026, 12, 14));
        tv::testing::makeDesign(form, design);
        // The reversed build really reverses: the first input of G1 = Qdśr · Sz · hz is hz.
        EXPECT_EQ(form.sludge.rawSludge.inputs.front().key,
                  QString::fromLatin1(TV_REVERSED ? "hz" : "Qdsr"));

        out << "== " << static_cast<int>(design) << " file\n";
        out << project::projectFileBytes(form, QStringLiteral("/projekty/p.xml"),
                                         QLocale(QLocale::Polish, QLocale::Poland));
        out << "== documentation\n";
        DocumentationInput input;
        input.today = QDate(2026, 12, 14);
        input.locale = QLocale(QLocale::Polish, QLocale::Poland);
        for (const Visit& v : documentationRun(form, input))
            out << v.bookmark << " | " << v.texts.join(QStringLiteral(" / ")) << " | " << v.insert
                << " | " << v.warning << '\n';
        out << "== report\n";
        dumpReport(makeReport(form, QDate(2026, 12, 14)), out);
    }
}

} // namespace
