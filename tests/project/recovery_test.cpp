// The recovery file's folder: a lock that cannot be made is said once, in Polish, with its reason;
// taking the folder removes the copies killed writes of the recovery file left there.
#include "calc/main_form.h"
#include "project/project_writer.h"
#include "project/recovery.h"
#include "small_file_system.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

using namespace tv;

namespace {

// An ASSERT failing here returns only from this helper, so the calling test carries on after it.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Why the folder of the recovery file cannot be used.
enum class Obstacle { FileInPlaceOfTheFolder, ReadOnlyFileSystem, FullDisk, AnotherProgram };

// The name labels the case in failure output through PrintTo, and it also names the instantiated
// test. It holds only letters so it can serve as a test name.
struct ObstacleCase {
    const char* name;
    Obstacle obstacle;
    // After "Kopia niezapisanego projektu nie będzie zapisywana: "; %1 the lock, %2 the folder.
    const char* reason;
};

// Makes gtest print the case by its name rather than as raw bytes.
void PrintTo(const ObstacleCase& c, std::ostream* os) {
    *os << c.name;
}

class RecoveryLock : public ::testing::TestWithParam<ObstacleCase> {};

// Each obstacle is set up first; a fresh RecoveryFile on the folder must then fail to acquire. Its
// problem text is the fixed prefix plus the case's reason plus a full stop, with %1 replaced by
// the lock path and %2 by the folder. For example, FileInPlaceOfTheFolder expects the prefix
// followed by "\".../dane\" nie jest folderem.".
TEST_P(RecoveryLock, ThatCannotBeMadeIsSaidWithItsReason) {
    const ObstacleCase& c = GetParam();
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("dane"));
    // Both optionals are declared before recovery, so they outlive it. The disk is declared first,
    // so it unmounts only after the other lock has been destroyed.
    std::optional<tv::testing::SmallFileSystem> disk;
    std::optional<project::RecoveryFile> other;
    switch (c.obstacle) {
    case Obstacle::FileInPlaceOfTheFolder:
        // A regular file named "dane" takes the folder's path, so the path exists but is not a
        // folder.
        writeBytes(folder, "plik");
        break;
    case Obstacle::ReadOnlyFileSystem:
    case Obstacle::FullDisk:
        // A 64 KiB tmpfs is mounted at the folder; without root it is not mounted and the case is
        // skipped.
        disk.emplace(folder, 64 * 1024);
        if (!disk->mounted())
            GTEST_SKIP() << disk->why().toStdString();
        // FullDisk fills the tmpfs with the file "zapchaj", while ReadOnlyFileSystem remounts it
        // read-only; if that step fails, the case stops.
        ASSERT_TRUE(c.obstacle == Obstacle::FullDisk ? disk->fill(0) : disk->makeReadOnly());
        break;
    case Obstacle::AnotherProgram:
        // The first RecoveryFile on the same folder takes the lock, so the second acquire below
        // meets a held lock.
        other.emplace(folder);
        ASSERT_TRUE(other->acquire());
        break;
    }
    project::RecoveryFile recovery(folder);
    EXPECT_FALSE(recovery.acquire());
    EXPECT_FALSE(recovery.held());
    EXPECT_EQ(recovery.problem().toStdString(),
              (QStringLiteral("Kopia niezapisanego projektu nie będzie zapisywana: ") +
               QString::fromUtf8(c.reason)
                   .replace(QStringLiteral("%1"), folder + QStringLiteral("/odzysk.lock"))
                   .replace(QStringLiteral("%2"), folder) +
               QStringLiteral("."))
                  .toStdString());
    // Nothing of the attempt is left.
    if (c.obstacle == Obstacle::FullDisk) {
        // Hidden entries are listed too, so a leftover lock or temporary file from the failed
        // attempt would show up next to the filler.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("zapchaj")});
    }
}

// The name lambda gives each instantiation its case name, such as
// Obstacles/RecoveryLock.ThatCannotBeMadeIsSaidWithItsReason/FullDisk.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, RecoveryLock,
    ::testing::Values(
        ObstacleCase{"FileInPlaceOfTheFolder", Obstacle::FileInPlaceOfTheFolder,
                     "\"%2\" nie jest folderem"},
        ObstacleCase{"ReadOnlyFileSystem", Obstacle::ReadOnlyFileSystem,
                     "nie można utworzyć pliku blokady \"%1\": system plików jest tylko do "
                     "odczytu"},
        ObstacleCase{"FullDisk", Obstacle::FullDisk,
                     "nie można utworzyć pliku blokady \"%1\": brak miejsca na dysku"},
        ObstacleCase{"AnotherProgram", Obstacle::AnotherProgram,
                     "zapisuje ją inny uruchomiony egzemplarz programu"}),
    [](const auto& info) { return std::string(info.param.name); });

// A held folder has no problem to tell; taking it removes the copies of the recovery file that
// killed writes left, and only those.
TEST(RecoveryFolder, TakingItRemovesStrayCopiesOfTheRecoveryFile) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    const TMainForm form{QDate(2026, 12, 14)};
    // Real project bytes make every copy in the folder look like a genuine recovery file.
    const QByteArray project = project::projectFileBytes(form, QString());
    writeBytes(QDir(folder).filePath(QStringLiteral("odzysk.xml")), project);
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    // Only odzysk.xml.Ab12Cd is expected to go; the copy with the suffix "kopia" and the copy of
    // the lock must stay.
    for (const char* name : {"odzysk.xml.Ab12Cd", "odzysk.xml.kopia", "odzysk.lock.Ab12Cd"}) {
        QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(project), project.size());
        // Data is flushed before the time is set, so a write still pending at close cannot move
        // the modification time forward again.
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    }
    project::RecoveryFile recovery(folder);
    ASSERT_TRUE(recovery.acquire());
    EXPECT_EQ(recovery.problem(), QString());
    // The expected names are listed in name order. odzysk.lock is the lock that acquire created
    // and still holds.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("odzysk.lock"), QStringLiteral("odzysk.lock.Ab12Cd"),
                           QStringLiteral("odzysk.xml"), QStringLiteral("odzysk.xml.kopia")}));
}

} // namespace
