// bot_average [LEGS]: the computer's three-dart average over LEGS legs of 501 (default 1000)
// at levels 20 to 120, under straight and double out, each level from its own fixed seed; the
// table says how far each average is from its level, and whether within 5 %.
//
// bot_average --calibrate [LEGS]: finds again the spread at which the computer averages each
// level under each out rule (bisection on the spread's logarithm, LEGS legs a step, default
// 2000), the table that engine/Computer.cpp keeps.

#include "engine/Computer.h"
#include "engine/RandomDraw.h"
#include "engine/TypedThrow.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double Average(const engine::Computer& computer, int legs, engine::OutRule out, std::uint64_t seed)
{
    engine::FixedSeedRandom random(seed);
    return engine::PlaySoloLegs(computer, legs, out, random).Average();
}

void Calibrate(int legs)
{
    for (engine::OutRule out : {engine::OutRule::Straight, engine::OutRule::Double, engine::OutRule::Master}) {
        for (int level = 20; level <= 120; level += 10) {
            // The average falls as the spread widens.
            double low = std::log(2.0);
            double high = std::log(150.0);
            for (int step = 0; step < 14; ++step) {
                const double middle = (low + high) / 2;
                (Average(engine::Computer(std::exp(middle)), legs, out, 7) > level ? low : high) = middle;
            }
            const double sigma = std::exp((low + high) / 2);
            std::printf("%s out: level %d at sigma %.2f mm (average %.2f)\n", engine::OutRuleCode(out).c_str(), level, sigma,
                        Average(engine::Computer(sigma), legs, out, 7));
            std::fflush(stdout);
        }
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--calibrate") == 0) {
        Calibrate(argc > 2 ? std::atoi(argv[2]) : 2000);
        return 0;
    }
    const int legs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    std::printf("| level | out | sigma mm | average | off | darts a leg |\n| --- | --- | --- | --- | --- | --- |\n");
    bool within = true;
    for (engine::OutRule out : {engine::OutRule::Straight, engine::OutRule::Double}) {
        for (int level = 20; level <= 120; level += 20) {
            const engine::Computer computer(level, out);
            engine::FixedSeedRandom random(static_cast<std::uint64_t>(1000 + level));
            const engine::SoloLegs played = engine::PlaySoloLegs(computer, legs, out, random);
            const double off = (played.Average() - level) / level * 100;
            within = within && std::fabs(off) <= 5;
            std::printf("| %d | %s | %.2f | %.2f | %+.1f %% | %.1f |\n", level, engine::OutRuleCode(out).c_str(), computer.Sigma(),
                        played.Average(), off, played.DartsPerLeg());
        }
    }
    std::printf("%s\n", within ? "every average within 5 % of its level" : "SOME AVERAGE IS MORE THAN 5 % OFF ITS LEVEL");
    return within ? 0 : 1;
}
