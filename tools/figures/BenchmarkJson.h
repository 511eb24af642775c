#pragma once
// The results in a Google Benchmark result file (--benchmark_format=json):
// for each entry of its "benchmarks" array, the processor time and the user
// counters. Only as much JSON as that output uses is read: objects, arrays,
// strings, numbers, true, false and null.
#include <map>
#include <string>

#include "base/Result.h"

namespace figures {

// Processor time per iteration in nanoseconds, by benchmark name, and each
// user counter's value as `<name>@<counter>`. The times are per core,
// whatever else the machine does.
//
// Of a benchmark run in repetitions only the median stands for it (kept
// under the run's name); means, deviations and the single repetitions are
// passed over, since one slow repetition on a loaded machine would move a
// mean but not the median.
using BenchmarkResults = std::map<std::string, double>;

// Reads one result file's text; `source` names it in the messages, which
// give the line of the first fault.
Result<BenchmarkResults> ParseBenchmarkJson(const std::string& text, const std::string& source);

}  // namespace figures
