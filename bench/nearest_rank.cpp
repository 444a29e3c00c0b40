// nearest_rank PERCENT VALUE...: prints the PERCENT-th percentile of the values (Percentile.h's
// rule), as it was written, so that run_x.sh takes its medians of runs by the same rule as
// the C++ benchmarks. Exits 2 on a percent outside 0 to 100, no values, or a word that is not
// a number.

#include "Percentile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

struct Value {
    double number;
    std::string_view text;
};

// The whole text as a number.
template <typename Number>
bool Parse(std::string_view text, Number& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv)
{
    int percent = -1;
    if (argc < 3 || !Parse(argv[1], percent) || percent < 0 || percent > 100) {
        std::fprintf(stderr, "usage: nearest_rank PERCENT VALUE...   (PERCENT a whole number from 0 to 100)\n");
        return 2;
    }
    std::vector<Value> values;
    for (int i = 2; i < argc; ++i) {
        Value value{0, argv[i]};
        // NaN has no place in an order.
        if (!Parse(value.text, value.number) || std::isnan(value.number)) {
            std::fprintf(stderr, "nearest_rank: not a number: '%s'\n", argv[i]);
            return 2;
        }
        values.push_back(value);
    }
    std::stable_sort(values.begin(), values.end(), [](const Value& a, const Value& b) { return a.number < b.number; });
    const Value& chosen = values[bench::NearestRankIndex(values.size(), percent)];
    std::printf("%.*s\n", static_cast<int>(chosen.text.size()), chosen.text.data());
    return 0;
}
