#pragma once
// The word processor the documentation is typed into: a document made from a template, a
// selection moved to named bookmarks, text typed at the selection. The office behind it is
// LibreOffice Writer (libreoffice_writer.h); tests put a recording fake in its place.

#include <QString>
#include <QStringList>

namespace tv::docs {

// Formats a document of the word processor can be stored in without showing it.
enum class StoreFormat { Odt, Docx, Pdf };

// The format a file name asks for by its extension (.odt, .docx, .pdf); false for any other.
bool storeFormatFor(const QString& path, StoreFormat& format);

class WordProcessor {
public:
    virtual ~WordProcessor() = default;

    // Reaches the office: a running one, or one started for the program. Raises a DesignError
    // when no office can be reached.
    virtual void connect() = 0;
    // A new document from the template file `path` (an existing file), kept as the current
    // document; `visible` shows its window at once.
    virtual void createDocumentFromTemplate(const QString& path, bool visible) = 0;
    // The names of the bookmarks of the current document.
    virtual QStringList bookmarkNames() = 0;
    // Puts the selection at the bookmark `name` (spelled as the document spells it).
    virtual void goToBookmark(const QString& name) = 0;
    // Types `text` at the selection, which ends after it. "\r" starts a new paragraph and "\n"
    // a new line. An empty text types nothing.
    virtual void typeAtSelection(const QString& text) = 0;
    // Types `text` as typeAtSelection does, as a warning: bold, in red.
    virtual void typeWarningAtSelection(const QString& text) = 0;
    // Inserts the document file `path` (RTF) at the selection as formatted text: its paragraphs,
    // character formats and tables.
    virtual void insertDocument(const QString& path) = 0;
    // Deletes the text that the bookmark `name` spans, with the whole paragraphs it begins and
    // ends in, and the bookmark itself.
    virtual void removeSection(const QString& name) = 0;
    // Updates the tables of contents (entries and page numbers) after the text has changed.
    virtual void updateIndexes() = 0;
    // Shows the current document's window, maximised and in front.
    virtual void showMaximized() = 0;
    // Shows the current document in its print preview, from where the designer prints.
    virtual void showPrintPreview() = 0;
    // Names the program that makes the current document, with its version, among the
    // document's properties (a property "Program" = "Torvaneski 0.1.0" and a keyword), so a
    // stored document tells what made it.
    virtual void setGenerator(const QString& program) = 0;
    // Stores the current document as `path` in `format`, whole or not at all: a failure leaves
    // the old file, if any, as it was and nothing else beside it, and raises a DesignError with
    // the reason in Polish. A symbolic link is followed only to an existing file; a replaced file
    // keeps its permissions.
    virtual void store(const QString& path, StoreFormat format) = 0;
    // Closes the current document without saving it.
    virtual void closeDocument() = 0;
};

} // namespace tv::docs
