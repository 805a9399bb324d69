// Saving the window's project: atomic, with a Polish error that leaves everything as it was.
#include "calc/main_form.h"
#include "core/errors.h"
#include "project/project_file.h"
#include "project/project_writer.h"
#include "small_file_system.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

using namespace tv;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writable(const QString& folder) {
    QFile probe(QDir(folder).filePath(QStringLiteral(".probe")));
    const bool ok = probe.open(QIODevice::WriteOnly);
    if (ok)
        probe.remove();
    return ok;
}

// A folder nobody may write into: without write permission, or, for root, immutable.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder) {
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (writable(folder_))
            immutable_ =
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_}) == 0;
    }
    ~ReadOnlyFolder() {
        if (immutable_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
    }
    bool holds() const { return !writable(folder_); }

private:
    QString folder_;
    bool immutable_ = false;
};

} // namespace

TEST(SavingAProject, SaveWritesTheFileAndMarksTheProjectSaved) {
    TMainForm form{QDate(2026, 12, 14)};
    project::ProjectFiles files(form);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("projekt.xml"));
    form.start.projectTabs.show(kZapiszTab);
    files.save(path);
    EXPECT_EQ(readAll(path), project::projectFileBytes(form, path));
    EXPECT_TRUE(form.projekt.projektZapisany);
    EXPECT_EQ(form.start.savePath.text(), path);
    EXPECT_EQ(form.start.projectTabs.current(), int(kZapiszTab)); // the page stays in front
    EXPECT_EQ(files.lastSaved(), path);

    // A change of the design after the save counts as unsaved again; changing it back does not.
    files.noteChanges();
    EXPECT_TRUE(form.projekt.projektZapisany);
    Field& topic = form.start.infoField(&InformacjeOgolne::Temat_projektu);
    topic.typeText(QStringLiteral("Oczyszczalnia dla szkoły"));
    files.noteChanges();
    EXPECT_FALSE(form.projekt.projektZapisany);
}

TEST(SavingAProject, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    TMainForm form{QDate(2026, 12, 14)};
    project::ProjectFiles files(form);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("projekt.xml"));
    files.save(path);
    const QByteArray before = readAll(path);
    form.projekt.projektZapisany = false;

    form.start.infoField(&InformacjeOgolne::Tom).typeText(QStringLiteral("II"));
    QString message;
    {
        ReadOnlyFolder readOnly(dir.path());
        if (!readOnly.holds())
            GTEST_SKIP() << "no way to make a folder read-only here";
        try {
            files.save(path);
        } catch (const DesignError& e) {
            message = e.message();
        }
    }
    EXPECT_TRUE(message.startsWith(QStringLiteral("Nie można zapisać projektu do pliku")));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("projekt.xml")});
    EXPECT_FALSE(form.projekt.projektZapisany);
}

// How a save over a project saved before can fail.
enum class Fault { FullDisk, AlmostFullDisk, ReadOnlyFileSystem, TargetIsAFolder };

struct FaultCase {
    const char* name;
    Fault fault;
    const char* reason; // the Polish reason the message gives
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

class SaveUnderFault : public ::testing::TestWithParam<FaultCase> {};

// The old file stays byte for byte, no temporary file is left beside it, the error names the path
// and the reason in Polish, and the design is neither marked saved nor tied to the new path.
TEST_P(SaveUnderFault, OldFileStaysAndNothingCountsSaved) {
    const FaultCase& c = GetParam();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("projekty"));
    std::optional<tv::testing::SmallFileSystem> disk;
    if (c.fault != Fault::TargetIsAFolder) {
        disk.emplace(folder, 64 * 1024);
        if (!disk->mounted())
            GTEST_SKIP() << disk->why().toStdString();
    } else {
        QDir().mkpath(folder);
    }
    TMainForm form{QDate(2026, 12, 14)};
    project::ProjectFiles files(form);
    const QString oldPath = folder + QStringLiteral("/szkoła.xml");
    form.start.infoField(&InformacjeOgolne::Temat_projektu).typeText(QStringLiteral("Szkoła"));
    files.save(oldPath);
    const QByteArray before = readAll(oldPath);
    ASSERT_FALSE(before.isEmpty());

    // A change after the save: the design is unsaved again, and its file a little longer.
    form.start.infoField(&InformacjeOgolne::Uwagi).typeText(QString(200, QLatin1Char('u')));
    files.noteChanges();
    ASSERT_FALSE(form.projekt.projektZapisany);

    QString path = oldPath;
    switch (c.fault) {
    case Fault::FullDisk:
        ASSERT_TRUE(disk->fill(0));
        break;
    case Fault::AlmostFullDisk:
        ASSERT_GT(before.size(), 4096);
        ASSERT_TRUE(disk->fill(4096));
        break;
    case Fault::ReadOnlyFileSystem:
        ASSERT_TRUE(disk->makeReadOnly());
        break;
    case Fault::TargetIsAFolder:
        path = folder + QStringLiteral("/folder.xml");
        ASSERT_TRUE(QDir().mkdir(path));
        break;
    }
    const QStringList listing = entries(folder);

    QString message;
    try {
        files.save(path);
        ADD_FAILURE() << "the save went through";
    } catch (const DesignError& e) {
        message = e.message();
    }
    EXPECT_EQ(message.toStdString(),
              QStringLiteral("Nie można zapisać projektu do pliku \"%1\": %2.")
                  .arg(path, QString::fromUtf8(c.reason))
                  .toStdString());
    EXPECT_EQ(readAll(oldPath), before);
    EXPECT_EQ(entries(folder), listing);
    EXPECT_FALSE(form.projekt.projektZapisany);
    EXPECT_TRUE(files.modified());
    EXPECT_EQ(files.lastSaved(), oldPath);
    EXPECT_EQ(form.start.savePath.text(), oldPath);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveUnderFault,
    ::testing::Values(FaultCase{"FullDisk", Fault::FullDisk, "brak miejsca na dysku"},
                      FaultCase{"FourKiBLeft", Fault::AlmostFullDisk, "brak miejsca na dysku"},
                      FaultCase{"ReadOnlyFileSystem", Fault::ReadOnlyFileSystem,
                                "system plików jest tylko do odczytu"},
                      FaultCase{"TargetIsAFolder", Fault::TargetIsAFolder,
                                "ścieżka wskazuje folder, a nie plik"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavingAProject, SaveIntoAMissingFolderNamesThePath) {
    TMainForm form{QDate(2026, 12, 14)};
    project::ProjectFiles files(form);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("brak/projekt.xml"));
    try {
        files.save(path);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const DesignError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Nie można zapisać projektu do pliku \"%1\": folder \"%2\" nie "
                                 "istnieje.")
                      .arg(path, dir.filePath(QStringLiteral("brak"))));
    }
    EXPECT_FALSE(form.projekt.projektZapisany);
    EXPECT_TRUE(files.lastSaved().isEmpty());
}

// `Plik` names the file by its absolute path, also when the path given was relative.
TEST(SavingAProject, FileElementHoldsTheAbsolutePath) {
    TMainForm form{QDate(2026, 12, 14)};
    project::ProjectFiles files(form);
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    files.save(QStringLiteral("względny.xml"));
    QDir::setCurrent(before);
    const QString absolute = QDir(dir.path()).filePath(QStringLiteral("względny.xml"));
    EXPECT_TRUE(readAll(absolute).contains(
        "<Plik>" + absolute.toUtf8().replace("\xc4\x99", "\xea") + "</Plik>"));
    EXPECT_EQ(files.lastSaved(), absolute);
}

// After an open the design is the file's: unmodified and saved, tied to the file's path; a change
// makes it modified and unsaved, a change back makes it unmodified again.
TEST(SavingAProject, OpenedDesignCountsAsSavedUntilChanged) {
    TMainForm designed{QDate(2026, 12, 14)};
    project::ProjectFiles first(designed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("szkoła.xml"));
    designed.start.infoField(&InformacjeOgolne::Temat_projektu).typeText(QStringLiteral("Szkoła"));
    first.save(path);

    TMainForm form{QDate(2026, 12, 14)};
    project::ProjectFiles files(form);
    form.start.infoField(&InformacjeOgolne::Tom).typeText(QStringLiteral("I"));
    files.noteChanges();
    ASSERT_TRUE(files.modified());
    files.open(path, QDate(2026, 12, 14));
    EXPECT_TRUE(form.projekt.projektZapisany);
    EXPECT_FALSE(files.modified());
    EXPECT_EQ(files.lastSaved(), path);
    files.noteChanges();
    EXPECT_FALSE(files.modified());
    EXPECT_TRUE(form.projekt.projektZapisany);

    Field& topic = form.start.infoField(&InformacjeOgolne::Temat_projektu);
    topic.typeText(QStringLiteral("Szkoła nr 2"));
    files.noteChanges();
    EXPECT_TRUE(files.modified());
    EXPECT_FALSE(form.projekt.projektZapisany);
    topic.setText(QStringLiteral("Szkoła"));
    files.noteChanges();
    EXPECT_FALSE(files.modified());
}

// Texts with CR LF line breaks and tabs survive a save and an open as they were.
TEST(SavingAProject, LineBreaksAndTabsComeBackAsTheyWere) {
    TMainForm form{QDate(2026, 12, 14)};
    project::ProjectFiles files(form);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("projekt.xml"));
    const QString investor = QStringLiteral("Gmina Zielona\r\nul. Leśna 1\tlokal 2");
    form.start.infoField(&InformacjeOgolne::Inwestor).setText(investor);
    files.save(path);
    form.start.infoField(&InformacjeOgolne::Inwestor).setText(QStringLiteral("inny"));
    files.open(path, QDate(2026, 12, 14));
    EXPECT_EQ(form.projekt.Informacje_ogolne.Inwestor, investor);
}
