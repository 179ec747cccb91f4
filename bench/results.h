#pragma once

#include <map>
#include <string>

namespace Bench {

/// Seconds per iteration of every benchmark that ran, by its name, and its counters.
struct Results {
    std::map<std::string, double> seconds;
    std::map<std::string, std::map<std::string, double>> counters;
};

/// Prints each figure against its baseline and its target.
void PrintRatios(const Results& results);

}  // namespace Bench
