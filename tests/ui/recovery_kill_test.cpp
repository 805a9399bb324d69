// Nothing is lost to a killed program: the window program, with an autosave interval of a tenth of
// a second and a data folder of its own, types a design and is killed with SIGKILL once the
// recovery file holds it; started again, it offers the design back and restores it, and its
// normal end removes the file.
#include "project/project_reader.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The topic the recovery file holds (empty while there is none or it is being replaced).
QString recoveredTopic(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    try {
        const tv::project::Element root = tv::project::readDocument(file.readAll());
        return root.children.at(0).children.at(0).text;
    } catch (const std::exception&) {
        return {};
    }
}

TEST(RecoveryAfterAKill, TheKilledProgramsDesignIsOfferedAndRestored) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.insert(QStringLiteral("TORVANESKI_AUTOSAVE_MS"), QStringLiteral("100"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString recovery = home.filePath(QStringLiteral("torvaneski/odzysk.xml"));
    const QString topic = QStringLiteral("Oczyszczalnia w Żółkiewce");

    QProcess typing;
    typing.setProcessEnvironment(env);
    typing.start(QStringLiteral(TV_RECOVERY_CHILD), {QStringLiteral("type")});
    ASSERT_TRUE(typing.waitForStarted(30000));
    const QDeadlineTimer deadline(60000);
    while (recoveredTopic(recovery) != topic && !deadline.hasExpired() &&
           typing.state() == QProcess::Running)
        QThread::msleep(50);
    ASSERT_EQ(recoveredTopic(recovery).toStdString(), topic.toStdString())
        << typing.readAllStandardError().toStdString();
    typing.kill(); // SIGKILL: nothing of the program runs any more
    ASSERT_TRUE(typing.waitForFinished(30000));
    EXPECT_EQ(typing.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFile::exists(recovery));
    const QString when =
        QFileInfo(recovery).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));

    QProcess restoring;
    restoring.setProcessEnvironment(env);
    restoring.start(QStringLiteral(TV_RECOVERY_CHILD), {QStringLiteral("restore")});
    ASSERT_TRUE(restoring.waitForFinished(60000));
    EXPECT_EQ(restoring.exitCode(), 0) << restoring.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(restoring.readAllStandardOutput());
    EXPECT_EQ(out.toStdString(),
              (QStringLiteral("question: Przywrócić niezapisany projekt z %1?\n").arg(when) +
               QStringLiteral("topic: ") + topic + QStringLiteral("\nQ_d_sr: 0.900\nsaved: nie\n"))
                  .toStdString());
    EXPECT_FALSE(QFile::exists(recovery));
}

} // namespace
