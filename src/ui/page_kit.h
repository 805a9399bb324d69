#pragma once
// Building blocks shared by the pages: headings, side lists, formula lines, buttons.

#include "ui/scaling.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QLayout;
class QListWidget;
class QPushButton;
class QWidget;

namespace tv::ui {

inline const QString kNextHint = QStringLiteral("Przejscie do kolejnych obliczen");

// `base` in bold at the given size.
QFont boldFont(const QFont& base, double pointSize);
QLabel* heading(const QString& text, const Scale& scale, QWidget* parent = nullptr);
// A side list with rows of a fixed design height and navy text.
QListWidget* sideList(int rowHeight, const Scale& scale, QWidget* parent = nullptr);
QPushButton* button(const QString& text, const QString& hint = {}, QWidget* parent = nullptr);
// Legend lines beside a formula; an empty line leaves a gap.
QWidget* legend(const QStringList& lines, QWidget* parent = nullptr);
// A formula written as its caption with the entry fields in the gaps: each run of three or more
// blanks of the caption holds the next field; fields left over follow the caption's end.
QWidget* formulaLine(const QString& caption, const std::vector<QWidget*>& fields,
                     const Scale& scale, QWidget* parent = nullptr);
// Width of an entry field of a formula.
int fieldWidth(const Scale& scale);

} // namespace tv::ui
