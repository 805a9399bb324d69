// The project commands of the window: "&Zapisz" through the start page's "Zapisz" page and the
// save dialog, and a change after the save that counts as unsaved again.
#include "window_fixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

using namespace tv;
using tv::testing::WindowFixture;

TEST_F(WindowFixture, SaveCommandWritesTheFileAndLaterChangesCountAsUnsaved) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("projekt.xml"));
    int asked = 0;
    window.setFileDialogs([] { return QString(); },
                          [&] {
                              ++asked;
                              return path;
                          });
    QAction* save = nullptr;
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == QStringLiteral("&Zapisz"))
            save = a;
    ASSERT_NE(save, nullptr);
    save->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(form.projekt.projektZapisany);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("savePath"))->text(), path);

    // Typing the topic changes the design: leaving the program asks about unsaved data again.
    auto* topic = find<QLineEdit>(QStringLiteral("Temat projektu"));
    topic->setFocus();
    QTest::keyClicks(topic, "Szkola");
    EXPECT_EQ(form.projekt.Informacje_ogolne.Temat_projektu, QStringLiteral("Szkola"));
    EXPECT_FALSE(form.projekt.projektZapisany);
}

// "&Otwórz" reads the file back into the fields and shows its summary on the page "Otwórz".
TEST_F(WindowFixture, OpenCommandRestoresTheProjectAndShowsItsSummary) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("szkola.xml"));
    window.setFileDialogs([&] { return path; }, [&] { return path; });
    form.start.infoField(&InformacjeOgolne::Temat_projektu).setText(QStringLiteral("Szkoła"));
    form.start.infoField(&InformacjeOgolne::Obiekt).setText(QStringLiteral("Budynek A"));
    window.saveCommand();
    form.start.infoField(&InformacjeOgolne::Temat_projektu).setText(QStringLiteral("Inny"));

    // The changed design is let go ("Nie") before the file is opened.
    QStringList asked;
    window.setQuestion([&asked](const QString& text, QMessageBox::StandardButtons) {
        asked << text;
        return QMessageBox::No;
    });
    window.openCommand();
    EXPECT_EQ(asked, QStringList{starttexts::kUnsavedQuestion});
    EXPECT_EQ(form.projekt.Informacje_ogolne.Temat_projektu, QStringLiteral("Szkoła"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("openPath"))->text(), path);
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("openOk"))->isVisible());
    EXPECT_EQ(find<QLabel>(QStringLiteral("openSummary"))->text(),
              QStringLiteral("Tamat projektu: Szkoła\nObiekt: Budynek A"));
    EXPECT_EQ(form.start.projectTabs.current(), int(kOtworzTab));

    // A cancelled dialog empties the path and opens nothing.
    window.setFileDialogs([] { return QString(); }, [] { return QString(); });
    window.browseForProject();
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("openPath"))->text().isEmpty());
    EXPECT_EQ(form.projekt.Informacje_ogolne.Temat_projektu, QStringLiteral("Szkoła"));
}
