#pragma once
// The times in a Google Benchmark result file (--benchmark_format=json): for
// each entry of its "benchmarks" array, the name and the processor time. Only
// as much JSON as that output uses is read: objects, arrays, strings,
// numbers, true, false and null.
#include <map>
#include <string>

#include "host/Result.h"

// Processor time per iteration in nanoseconds, by benchmark name. The
// figures are per core, whatever else the machine does.
using BenchmarkTimes = std::map<std::string, double>;

// Reads one result file's text; `source` names it in the messages, which
// give the line of the first fault.
Result<BenchmarkTimes> ParseBenchmarkJson(const std::string& text, const std::string& source);
