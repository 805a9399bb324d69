#pragma once
// The HTML and RTF views scale their documents' fonts with the window.

class QTextDocument;

namespace tv::ui {

// The factor of the window's scale, set once when the main window is built (1 by default).
void setDocumentFontScale(double factor);
// Multiplies every font size of a freshly loaded document by that factor.
void scaleDocumentFonts(QTextDocument& document);
// Multiplies every font size of the document by `factor`.
void scaleDocumentFontsBy(QTextDocument& document, double factor);

} // namespace tv::ui
