// How many steps a second the record takes, each committed before the next is asked for, as
// the program waits for it before it takes the next input; and the time of one commit.
// Usage: record_steps [STEPS] [FOLDER]   FOLDER: where the SQLite file is made (a temporary one)

#include "Percentile.h"

#include "record/Writer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const int steps = argc > 1 ? std::atoi(argv[1]) : 2000;
    QTemporaryDir folder(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/record-XXXXXX") : QString());
    if (steps < 1 || !folder.isValid()) {
        std::fprintf(stderr, "usage: record_steps [STEPS >= 1] [FOLDER]\n");
        return 2;
    }
    record::Writer writer;
    QString error;
    if (!writer.Open(folder.filePath(QStringLiteral("record.sqlite")), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    record::GameStart start;
    start.kind = QStringLiteral("501");
    start.teams = 2;
    start.inRule = start.outRule = QStringLiteral("straight");
    start.names = {QStringLiteral("Ann"), QStringLiteral("Bo")};
    const record::Writer::Handle game = writer.StartGame(start);
    writer.WaitWritten(std::chrono::seconds(10));

    std::vector<double> commits;
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        record::Step step;
        step.input = QStringLiteral("throw");
        step.area = QStringLiteral("T20");
        step.team = 1 + i % 2;
        step.round = 1 + i / 6;
        step.dart = 1 + i % 3;
        step.leg = 1;
        step.step = true;
        const auto asked = std::chrono::steady_clock::now();
        writer.AddStep(game, step);
        if (!writer.WaitWritten(std::chrono::seconds(10))) {
            std::fprintf(stderr, "step %d was not written\n", i + 1);
            return 1;
        }
        commits.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::sort(commits.begin(), commits.end());
    std::printf("record_steps steps=%d per_second=%.0f commit_p50_ms=%.3f commit_p95_ms=%.3f\n", steps,
                steps / seconds, bench::Percentile(commits, 50), bench::Percentile(commits, 95));
    return writer.Finish(std::chrono::seconds(10)) == 0 ? 0 : 1;
}
