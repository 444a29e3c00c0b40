// Times the turn-change pause: wall-clock time and the processor time the process spends
// while the player-change window is up and Pause(3) runs.
//
// Usage: pause_cpu [N] [Qt options such as -platform offscreen]
// N (default 3) is how many pauses to time; each is printed, then the mean.

#include "app/Program.h"
#include "windows/QtWindowOperations.h"

#include <QApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr long PauseSeconds = 3;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Sample {
    double wall = 0;
    double cpu = 0;
};

void Print(const char* label, const Sample& sample)
{
    const double share = sample.wall > 0 ? 100.0 * sample.cpu / sample.wall : 0.0;
    std::printf("%s: wall %.2f s, cpu %.3f s (%.1f%% of a core)\n", label, sample.wall, sample.cpu, share);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);  // takes out the Qt options such as -platform

    int repeats = 3;
    if (argc > 1) {
        repeats = std::atoi(argv[1]);
        if (repeats < 1) {
            std::fprintf(stderr, "usage: %s [N >= 1] [-platform offscreen]\n", argv[0]);
            return 2;
        }
    }

    // The program as it runs, with the pause's own whole-second length.
    app::Program program;
    windows::QtWindowOperations& windows = program.Screen();
    windows.ShowPlayerChange(2);
    QApplication::processEvents();

    std::vector<Sample> samples;
    for (int i = 0; i < repeats; ++i) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        windows.Pause(PauseSeconds);
        const double cpuEnd = CpuSeconds();
        const auto wallEnd = std::chrono::steady_clock::now();
        Sample sample;
        sample.wall = std::chrono::duration<double>(wallEnd - wallStart).count();
        sample.cpu = cpuEnd - cpuStart;
        samples.push_back(sample);
        if (repeats > 1) {
            const std::string label = "pause " + std::to_string(i + 1);
            Print(label.c_str(), sample);
        }
    }

    Sample mean;
    for (const Sample& sample : samples) {
        mean.wall += sample.wall;
        mean.cpu += sample.cpu;
    }
    mean.wall /= static_cast<double>(samples.size());
    mean.cpu /= static_cast<double>(samples.size());
    Print(repeats > 1 ? "pause mean" : "pause", mean);

    windows.HidePlayerChange();
    return 0;
}
