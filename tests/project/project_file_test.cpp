// Saving the window's project: atomic, with a Polish error that leaves everything as it was.
#include "calc/main_form.h"
#include "core/errors.h"
#include "project/project_file.h"
#include "project/project_writer.h"
#include "small_file_system.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// What a folder holds, entry by entry: a link by where it points, a file by its mode, owner and
// content, a folder by its name.
QStringList snapshot(const QString& folder) {
    QStringList out;
    for (const QString& name : entries(folder)) {
        const QString path = QDir(folder).filePath(name);
        const QByteArray native = QFile::encodeName(path);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0) {
            out << name + QStringLiteral(" ?");
        } else if (S_ISLNK(st.st_mode)) {
            QByteArray link(4096, '\0');
            link.truncate(std::max<ssize_t>(0, ::readlink(native.constData(), link.data(), 4096)));
            out << name + QStringLiteral(" -> ") + QFile::decodeName(link);
        } else if (S_ISREG(st.st_mode)) {
            out << QStringLiteral("%1 %2 %3:%4 %5")
                       .arg(name)
                       .arg(st.st_mode & 07777, 0, 8)
                       .arg(st.st_uid)
                       .arg(st.st_gid)
                       .arg(QString::fromLatin1(readAll(path).toBase64()));
        } else {
            out << name + QStringLiteral(" (") + QString::number(st.st_mode >> 12, 8) +
                       QLatin1Char(')');
        }
    }
    return out;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void link(const QString& target, const QString& path) {
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
              0)
        << path.toStdString();
}

// Where a save may be pointed: each scene is made in an empty folder (with a subfolder
// "inne"), and the save goes to `save` in it.
struct TargetCase {
    const char* name;
    void (*make)(const QString& folder);
    const char* save;
    // The reason of the refusal, "%1" standing for the folder; none: the save goes through.
    const char* reason;
    // For a save that goes through: the regular file that then holds the project, its mode and
    // its owner and group afterwards.
    const char* written = nullptr;
    unsigned mode = 0;
    unsigned owner = 0;
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

const QByteArray kOld = "<?xml version=\"1.0\"?>\n<Projekt>stary</Projekt>\n";

class SaveTarget : public ::testing::TestWithParam<TargetCase> {};

// A link to no file or a loop of links is refused with its reason and nothing in the folder
// changes (no file appears where a link points); a link to a file saves into that file and stays
// a link; a replaced file keeps its permissions and owner.
TEST_P(SaveTarget, FollowsLinksOnlyToAFileAndKeepsItsMode) {
    const TargetCase& c = GetParam();
    if ((c.owner != 0 || c.mode == 0444) && ::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file away or write over a read-only one";
    QTemporaryDir dir;
    const QString folder = dir.path();
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("inne")));
    c.make(folder);
    const QString save = QDir(folder).filePath(QString::fromUtf8(c.save));
    const QStringList before = snapshot(folder);
    const QStringList otherBefore = snapshot(folder + QStringLiteral("/inne"));

    TMainForm form{QDate(2026, 12, 14)};
    project::ProjectFiles files(form);
    form.start.infoField(&InformacjeOgolne::Temat_projektu).typeText(QStringLiteral("Nowy"));
    QString message;
    try {
        files.save(save);
    } catch (const DesignError& e) {
        message = e.message();
    }
    if (c.reason != nullptr) {
        EXPECT_EQ(message.toStdString(),
                  QStringLiteral("Nie można zapisać projektu do pliku \"%1\": %2.")
                      .arg(save, QString::fromUtf8(c.reason).replace(QStringLiteral("%1"), folder))
                      .toStdString());
        EXPECT_EQ(snapshot(folder), before);
        EXPECT_EQ(snapshot(folder + QStringLiteral("/inne")), otherBefore);
        EXPECT_FALSE(form.projekt.projektZapisany);
        EXPECT_TRUE(files.lastSaved().isEmpty());
        return;
    }
    ASSERT_EQ(message.toStdString(), "");
    const QString written = QDir(folder).filePath(QString::fromUtf8(c.written));
    EXPECT_EQ(readAll(written), project::projectFileBytes(form, save));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(written).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << (st.st_mode & 07777);
    if (c.owner != 0) {
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.owner);
    }
    // The links stay links, pointing where they pointed, and no other file is left.
    const auto linksAndNames = [](const QStringList& listing) {
        QStringList out;
        for (const QString& entry : listing)
            out << (entry.contains(QStringLiteral(" -> ")) ? entry : entry.section(u' ', 0, 0));
        return out;
    };
    QStringList expected = linksAndNames(before + otherBefore);
    if (!expected.contains(QFileInfo(written).fileName()))
        expected << QFileInfo(written).fileName();
    QStringList after =
        linksAndNames(snapshot(folder) + snapshot(folder + QStringLiteral("/inne")));
    expected.sort();
    after.sort();
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveTarget,
    ::testing::Values(
        TargetCase{"DanglingLink",
                   [](const QString& f) { link(QStringLiteral("inne/brak.xml"), f + "/p.xml"); },
                   "p.xml",
                   "dowiązanie symboliczne wskazuje nieistniejący plik \"%1/inne/brak.xml\""},
        TargetCase{"LinkIntoAMissingFolder",
                   [](const QString& f) { link(f + "/brak/p.xml", f + "/p.xml"); }, "p.xml",
                   "dowiązanie symboliczne wskazuje nieistniejący plik \"%1/brak/p.xml\""},
        TargetCase{"LinkToItself",
                   [](const QString& f) { link(QStringLiteral("p.xml"), f + "/p.xml"); }, "p.xml",
                   "dowiązania symboliczne tworzą pętlę"},
        TargetCase{"LoopOfTwo",
                   [](const QString& f) {
                       link(QStringLiteral("inne/q.xml"), f + "/p.xml");
                       link(QStringLiteral("../p.xml"), f + "/inne/q.xml");
                   },
                   "p.xml", "dowiązania symboliczne tworzą pętlę"},
        TargetCase{"FolderInTheWay", [](const QString& f) { QDir(f).mkdir("p.xml"); }, "p.xml",
                   "ścieżka wskazuje folder, a nie plik"},
        TargetCase{"LinkToAFolder",
                   [](const QString& f) { link(QStringLiteral("inne"), f + "/p.xml"); }, "p.xml",
                   "ścieżka wskazuje folder, a nie plik"},
        TargetCase{"LinkToAPipe",
                   [](const QString& f) {
                       ASSERT_EQ(::mkfifo(QFile::encodeName(f + "/inne/fifo").constData(), 0644),
                                 0);
                       link(QStringLiteral("inne/fifo"), f + "/p.xml");
                   },
                   "p.xml", "ścieżka nie wskazuje zwykłego pliku"},
        TargetCase{"LinkToAFile",
                   [](const QString& f) {
                       writeBytes(f + "/inne/p.xml", kOld);
                       ::chmod(QFile::encodeName(f + "/inne/p.xml").constData(), 0640);
                       link(QStringLiteral("inne/p.xml"), f + "/p.xml");
                   },
                   "p.xml", nullptr, "inne/p.xml", 0640},
        TargetCase{"ChainOfLinksToAFile",
                   [](const QString& f) {
                       writeBytes(f + "/inne/p.xml", kOld);
                       link(f + "/inne/p.xml", f + "/inne/q.xml");
                       link(QStringLiteral("inne/q.xml"), f + "/p.xml");
                   },
                   "p.xml", nullptr, "inne/p.xml", 0644},
        TargetCase{"ReadOnlyFile",
                   [](const QString& f) {
                       writeBytes(f + "/p.xml", kOld);
                       ::chmod(QFile::encodeName(f + "/p.xml").constData(), 0444);
                   },
                   "p.xml", nullptr, "p.xml", 0444},
        TargetCase{"AnotherUsersFile",
                   [](const QString& f) {
                       writeBytes(f + "/p.xml", kOld);
                       ::chmod(QFile::encodeName(f + "/p.xml").constData(), 0664);
                       ASSERT_EQ(::chown(QFile::encodeName(f + "/p.xml").constData(), 4321, 4321),
                                 0);
                   },
                   "p.xml", nullptr, "p.xml", 0664, 4321},
        TargetCase{"NewFile", [](const QString&) {}, "p.xml", nullptr, "p.xml", 0644}),
    [](const auto& info) { return std::string(info.param.name); });

// A save killed between writing its copy and putting it in place leaves "NAME.XXXXXX" beside the
// file; the next save into the folder removes such copies of our projects, and nothing that only
// looks like one.
TEST(SavingAProject, StrayCopiesOfKilledSavesGoAtTheNextSave) {
    TMainForm form{QDate(2026, 12, 14)};
    project::ProjectFiles files(form);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("projekt.xml"));
    files.save(path);
    const QByteArray project = readAll(path);
    writeBytes(dir.filePath(QStringLiteral("inny.xml")), project);
    writeBytes(dir.filePath(QStringLiteral("notatki.txt")), "notatki");

    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    struct Stray {
        const char* name;
        QByteArray bytes;
        bool old;
        bool removed;
    };
    const Stray strays[] = {
        {"projekt.xml.Ab12Cd", project, true, true},
        {"inny.xml.zZ09yY", project.left(100), true, true}, // cut short by the kill
        {"projekt.xml.Xy34Zw", project, false, false},      // a save that runs now
        {"projekt.xml.kopia", project, true, false},        // five characters
        {"projekt.xml.kopia-1", project, true, false},
        {"projekt.xml.ab12cd.bak", project, true, false},
        {"notatki.txt.Ab12Cd", project, true, false}, // not a project's name
        {"inny.xml.Qw12Er", "notatki do projektu", true, false},
        {"brak.xml.Zx98Cv", project, true, false}, // no such project beside it
    };
    for (const Stray& s : strays) {
        const QString p = dir.filePath(QString::fromLatin1(s.name));
        writeBytes(p, s.bytes);
        if (s.old) {
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
    }
    // A link named like a copy, and a copy with a second name, are not copies of a save.
    writeBytes(dir.filePath(QStringLiteral("zachowaj.xml")), project);
    link(QStringLiteral("zachowaj.xml"), dir.filePath(QStringLiteral("projekt.xml.Lk12Mn")));
    ASSERT_EQ(
        ::link(QFile::encodeName(dir.filePath(QStringLiteral("zachowaj.xml"))).constData(),
               QFile::encodeName(dir.filePath(QStringLiteral("projekt.xml.Hd12Ln"))).constData()),
        0);
    QStringList expected = entries(dir.path());
    for (const Stray& s : strays)
        if (s.removed)
            expected.removeAll(QString::fromLatin1(s.name));

    form.start.infoField(&InformacjeOgolne::Tom).typeText(QStringLiteral("II"));
    files.save(path);
    EXPECT_EQ(entries(dir.path()), expected);
    EXPECT_EQ(readAll(path), project::projectFileBytes(form, path));
}

} // namespace
