#pragma once
// A word processor that records what it is asked to do, for tests without an office.

#include "docs/documentation.h"
#include "selection/catalogue.h"

#include <QFileInfo>
#include <map>

namespace tv::docs {

// Records the calls; the template's bookmarks are the ones its model and choice need and its
// markers and sections, less any named in `missing`.
class RecordingOffice : public WordProcessor {
public:
    QStringList calls;
    QString templatePath;
    QStringList created; // every template a document was made from
    QStringList missing;
    bool shown = false;
    // The texts typed at each bookmark, and the bookmark the selection was left at.
    std::map<QString, QString> typed;
    QString at;
    QString generator; // the program named in the document's properties
    // The texts typed as warnings at each bookmark (also in `typed`).
    std::map<QString, QString> warnings;
    // The files inserted at each bookmark, and the sections removed in order.
    std::map<QString, QString> inserted;
    QStringList removed;

    void connect() override { calls << QStringLiteral("connect"); }
    void createDocumentFromTemplate(const QString& path, bool) override {
        calls << QStringLiteral("create");
        created << path;
        templatePath = path;
    }
    QStringList bookmarkNames() override {
        const QString name = QFileInfo(templatePath).fileName();
        for (bool pix : {false, true})
            for (int model = 1; model <= kModelCount; ++model)
                if (templateName(model, pix) == name) {
                    QStringList names = templateBookmarks(model, pix) + templateMarkers(model, pix);
                    for (const QString& m : missing)
                        names.removeAll(m);
                    return names;
                }
        return {};
    }
    void goToBookmark(const QString& name) override {
        at = name;
        typed.try_emplace(name);
        calls << QStringLiteral("goto");
    }
    void typeAtSelection(const QString& text) override {
        typed[at] += text;
        calls << QStringLiteral("type");
    }
    void typeWarningAtSelection(const QString& text) override {
        typed[at] += text;
        warnings[at] += text;
        calls << QStringLiteral("warning");
    }
    void insertDocument(const QString& path) override {
        inserted[at] = path;
        calls << QStringLiteral("insert");
    }
    void removeSection(const QString& name) override {
        removed << name;
        calls << QStringLiteral("remove");
    }
    void updateIndexes() override { calls << QStringLiteral("index"); }
    void showMaximized() override { shown = true; }
    void showPrintPreview() override { calls << QStringLiteral("preview"); }
    void setGenerator(const QString& program) override { generator = program; }
    void store(const QString&, StoreFormat) override { calls << QStringLiteral("store"); }
    void closeDocument() override { calls << QStringLiteral("close"); }
};

} // namespace tv::docs
