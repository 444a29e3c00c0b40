// A program killed at any moment loses no step that WaitWritten said was committed: a child
// records steps one at a time, printing each once it is committed, and is killed with SIGKILL
// at random moments, again and again, into one record.

#include "TestPlace.h"

#include "record/Archive.h"
#include "record/Writer.h"

#include <QRandomGenerator>
#include <QtTest>

#include <chrono>
#include <csignal>

using namespace std::chrono_literals;

class RecordKillTest : public QObject {
    Q_OBJECT

private slots:
    void losesNothingItSaidWasWritten();
};

void RecordKillTest::losesNothingItSaidWasWritten()
{
    QTemporaryDir folder;
    const QString location = folder.filePath(QStringLiteral("record.sqlite"));
    {
        record::Writer writer;
        QString error;
        QVERIFY2(writer.Open(location, &error), qPrintable(error));
        writer.Finish(5s);
    }
    const quint32 seed = qEnvironmentVariableIsSet("TARVIK_KILL_SEED") ? qEnvironmentVariableIntValue("TARVIK_KILL_SEED")
                                                                        : QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const QString replay = QStringLiteral("seed %1 (TARVIK_KILL_SEED=%1 repeats it)").arg(seed);

    record::Archive reader;
    QString error;
    QVERIFY2(reader.Open(location, &error), qPrintable(error));
    constexpr int Kills = 30;
    int confirmed = 0;
    for (int run = 1; run <= Kills; ++run) {
        const QString name = QStringLiteral("run %1").arg(run);
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QStringLiteral(KILL_CHILD), {location, name});
        QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
        // Starting takes some tens of milliseconds; a kill may come before the first step,
        // during one, or between two.
        QThread::msleep(random.bounded(20, 400));
        QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
        QVERIFY(child.waitForFinished(10000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("%1: the child ended by itself: %2")
                                .arg(replay, QString::fromLocal8Bit(child.readAllStandardError()))));

        // Only whole lines were printed in full.
        QByteArray output = child.readAllStandardOutput();
        output.truncate(output.lastIndexOf('\n') + 1);
        const QList<QByteArray> lines = output.split('\n');
        QList<int> printed;
        for (const QByteArray& line : lines) {
            if (!line.isEmpty())
                printed.append(line.toInt());
        }
        if (printed.isEmpty())
            continue;
        confirmed += int(printed.size());

        const QList<record::NameGame> games = reader.Games(name);
        QVERIFY2(games.size() == 1, qPrintable(QStringLiteral("%1, run %2: %3 games").arg(replay).arg(run).arg(games.size())));
        const std::optional<record::StoredGame> game = reader.Load(games[0].id);
        QVERIFY(game);
        QVERIFY2(game->steps.size() >= printed.size(),
                 qPrintable(QStringLiteral("%1, run %2: %3 steps printed as written, %4 in the record")
                                .arg(replay)
                                .arg(run)
                                .arg(printed.size())
                                .arg(game->steps.size())));
        for (int seq = 1; seq <= game->steps.size(); ++seq) {
            QVERIFY2(game->steps[seq - 1].x == seq && game->steps[seq - 1].y == -seq,
                     qPrintable(QStringLiteral("%1, run %2: step %3 out of place").arg(replay).arg(run).arg(seq)));
            if (seq <= printed.size())
                QCOMPARE(printed[seq - 1], seq);
        }
    }
    QVERIFY2(confirmed > 0, qPrintable(replay + QStringLiteral(": no child lived to write a step")));
    recordtest::Direct direct(location);
    QCOMPARE(direct.Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    qInfo("%d kills, %d steps confirmed, %s", Kills, confirmed, qPrintable(replay));
}

QTEST_GUILESS_MAIN(RecordKillTest)
#include "RecordKillTest.moc"
