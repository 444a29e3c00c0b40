// For outside_readers.py: records one game as the program does, a line of standard input at a
// time, answering on standard output once the line is done.
//   step  the game's next step (a throw), committed: answers its number
//   look  what the program looks up mid-game, on its archive's own connection (Select Game's
//         names, the game left unfinished): answers "looked"
// Usage: RecordingChild LOCATION NAME

#include "record/ArchiveThread.h"
#include "record/Writer.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

using namespace std::chrono_literals;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: RecordingChild LOCATION NAME\n");
        return 2;
    }
    const QString location = QString::fromLocal8Bit(argv[1]);
    record::Writer writer;
    QString error;
    if (!writer.Open(location, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    record::ArchiveThread archive(location);
    record::GameStart start;
    start.kind = QStringLiteral("501");
    start.teams = 1;
    start.inRule = QStringLiteral("straight");
    start.outRule = QStringLiteral("double");
    start.names = {QString::fromLocal8Bit(argv[2])};
    const record::Writer::Handle game = writer.StartGame(start);
    int seq = 0;
    for (std::string line; std::getline(std::cin, line);) {
        if (line == "step") {
            record::Step step;
            step.input = QStringLiteral("throw");
            step.area = QStringLiteral("S20");
            step.team = 1;
            step.round = 1 + seq / 3;
            step.dart = 1 + seq % 3;
            step.step = true;
            step.x = ++seq;
            if (writer.AddStep(game, step) != seq || !writer.WaitWritten(10s)) {
                std::fprintf(stderr, "step %d was not written\n", seq);
                return 1;
            }
            std::printf("%d\n", seq);
        } else if (line == "look") {
            QEventLoop answered;
            const QString board = writer.Board();
            archive.Ask<bool>(
                [board](record::Archive& archive) {
                    archive.RecentNames(50);
                    archive.LastPlaying(board);
                    return archive.LastError().isEmpty();
                },
                [&answered](bool read) { answered.exit(read ? 0 : 1); });
            if (answered.exec() != 0) {
                std::fprintf(stderr, "the record could not be looked up\n");
                return 1;
            }
            std::printf("looked\n");
        } else {
            std::fprintf(stderr, "unknown line: %s\n", line.c_str());
            return 2;
        }
        std::fflush(stdout);
    }
    return 0;
}
