#pragma once
// Whole files written so that a failure never touches the old file, and the system's reasons for
// a failure in Polish words.

#include <QByteArray>
#include <QString>
#include <exception>

namespace tv {

// The reason behind the system error number `error` (an errno value), in Polish: "brak miejsca na
// dysku", "system plików jest tylko do odczytu", ...; an error without words of its own is named
// by its number, with the system's text in brackets.
QString systemErrorText(int error);

// An exception that is not one of the program's own errors, in Polish words.
QString unexpectedErrorText(const std::exception& e);

// Writes `bytes` as the whole content of `path`: into a new file beside it, every write and the
// sync to the disk checked, which then replaces the old file in one step. Returns an empty text
// when the file is written, else the reason in Polish; the old file then stays byte for byte as it
// was and no temporary file is left behind.
[[nodiscard]] QString writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace tv
