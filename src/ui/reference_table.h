#pragma once
// The reference tables of a page (HTML pages of the resource folder, each with its caption),
// shown while the fields they serve are being typed. They open in the page's left column, in the
// place of its side lists: the column keeps its width whether a table is open or not, so the step
// beside it never moves and the page never grows wider than the window.

#include "ui/resources.h"
#include "ui/scaling.h"

#include <vector>

class QWidget;

namespace tv {
struct HelpTable;
}

namespace tv::ui {

// Design width of a page's left column: the side lists, or an open reference table.
inline constexpr int kSideColumnWidth = 300;

// The left column of a page: `lists` (may be null), covered by each of `tables` while it is open.
// A table's panel is named "table_" + its page's base name; its page is loaded when it is first
// shown, and its fonts are made smaller, down to a floor, until its columns fit the column's
// width with words kept whole.
QWidget* sideColumn(QWidget* lists, const std::vector<HelpTable*>& tables,
                    const Resources& resources, const Scale& scale, QWidget* parent);

} // namespace tv::ui
