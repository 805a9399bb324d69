#pragma once
// Whole files written so that a failure never touches the old file, and the system's reasons for
// a failure in Polish words.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

namespace tv {

// The reason behind the system error number `error` (an errno value), in Polish: "brak miejsca na
// dysku", "system plików jest tylko do odczytu", ...; an error without words of its own is named
// by its number, with the system's text in brackets.
QString systemErrorText(int error);

// An exception that is not one of the program's own errors, in Polish words.
QString unexpectedErrorText(const std::exception& e);

// The file a save to `path` writes: `path` itself (made absolute), or, where `path` is a symbolic
// link, the existing regular file its links lead to, so that the link stays a link. Returns an
// empty text and sets `target` when the save may go ahead; else the reason in Polish: a link to
// no file (nothing is made where it points), links that lead round in a loop, a folder or
// anything but a regular file in the way.
[[nodiscard]] QString saveTarget(const QString& path, QString& target);

// Writes `bytes` as the whole content of `path`: into a new file beside it, every write and the
// sync to the disk checked, which then replaces the old file in one step. A symbolic link is
// followed as saveTarget() says. The new file takes the old file's permissions, and its owner
// and group where the process may set them. Returns an empty text when the file is written, else
// the reason in Polish; the old file then stays byte for byte as it was and no temporary file is
// left behind.
[[nodiscard]] QString writeFileAtomically(const QString& path, const QByteArray& bytes);

// Syncs the entries of `folder` to the disk, so that a file renamed into it stays there; a folder
// that cannot be synced is left as it is.
void syncFolder(const QString& folder);

// Gives the open file `fd` the permissions of the existing file `like`, and its owner and group
// as far as the process may set them (a user may give a file only his own groups). Returns the
// errno of a failed change of permissions, else 0.
int takeModeAndOwner(int fd, const QString& like);

// The complete or partly written copies that saves into `folder` killed before they put their
// new file in place left there: "NAME.XXXXXX" (six letters or digits, as writeFileAtomically
// names its temporary files) beside an existing file NAME, a regular file of this user with no
// other name, last written over a minute ago (a save that runs now is left alone), and one that
// `ours` recognises from its name and its first bytes. Removes them and returns their names.
QStringList
removeStrayCopies(const QString& folder,
                  const std::function<bool(const QString& name, const QByteArray& head)>& ours);

} // namespace tv
