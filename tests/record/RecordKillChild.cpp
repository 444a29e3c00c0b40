// For RecordKillTest: records one game of numbered steps, one after the other, and prints each
// step's number once WaitWritten says it is committed, until it is killed.
// Usage: RecordKillChild LOCATION NAME

#include "record/Writer.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>

using namespace std::chrono_literals;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: RecordKillChild LOCATION NAME\n");
        return 2;
    }
    record::Writer writer;
    QString error;
    if (!writer.Open(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    record::GameStart start;
    start.kind = QStringLiteral("501");
    start.teams = 1;
    start.inRule = QStringLiteral("straight");
    start.outRule = QStringLiteral("double");
    start.names = {QString::fromLocal8Bit(argv[2])};
    const record::Writer::Handle game = writer.StartGame(start);
    for (int seq = 1;; ++seq) {
        record::Step step;
        step.input = QStringLiteral("click");
        step.x = seq;
        step.y = -seq;
        step.area = QStringLiteral("S20");
        if (writer.AddStep(game, step) != seq || !writer.WaitWritten(10s)) {
            std::fprintf(stderr, "step %d was not written\n", seq);
            return 1;
        }
        std::printf("%d\n", seq);
        std::fflush(stdout);
    }
}
