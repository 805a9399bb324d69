#pragma once
// Reads documents the office stored back through the office itself, on a connection of its own
// to the office listening on a pipe: what a document holds as the office opens it again, apart
// from the writer that made it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace tv::testing {

class OfficeProbe {
public:
    // The office listening on `pipe`; it is reached at the first call.
    explicit OfficeProbe(QString pipe);
    ~OfficeProbe();
    OfficeProbe(const OfficeProbe&) = delete;
    OfficeProbe& operator=(const OfficeProbe&) = delete;

    // The text of the document `path` that follows each bookmark, up to the end of its
    // paragraph (empty for a bookmark the document does not have).
    QStringList textAfterBookmarks(const QString& path, const QStringList& names);
    // The document `path` as flat OpenDocument XML (its content, styles and meta in one file),
    // as the office stores it.
    QByteArray flatXml(const QString& path);
    // The user-defined property `name` of the document `path` (empty when it has none).
    QString userProperty(const QString& path, const QString& name);

private:
    struct Uno;
    std::unique_ptr<Uno> uno_;
};

} // namespace tv::testing
