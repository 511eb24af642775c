// The reader of Google Benchmark's JSON results: the processor time of every
// entry in nanoseconds, the rest of the file passed over, and faults named
// with their file and line.
#include <gtest/gtest.h>

#include <string>

#include "tools/figures/BenchmarkJson.h"

using namespace figures;

namespace {

// The shape of Google Benchmark's output, context and aggregates included.
const char* const kResults = R"({
  "context": {
    "date": "2026-12-15T10:00:00+00:00",
    "num_cpus": 2,
    "cpu_scaling_enabled": false,
    "caches": [
      {"type": "Data", "level": 1, "size": 32768, "num_sharing": 1}
    ],
    "load_avg": [1.5, 0.75e0, -2E-1],
    "library_build_type": "release",
    "json_schema_version": 1,
    "note": null
  },
  "benchmarks": [
    {
      "name": "BM_AdiFrame",
      "family_index": 0,
      "run_type": "iteration",
      "repetitions": 1,
      "iterations": 4511111,
      "real_time": 1.5600000000000001e+02,
      "cpu_time": 1.5540000000000001e+02,
      "time_unit": "ns"
    },
    {"name": "WavLoad", "run_name": "WavLoad", "run_type": "iteration", "repetitions": 3,
     "repetition_index": 0, "cpu_time": 9.0, "time_unit": "ms"},
    {"name": "WavLoad", "run_name": "WavLoad", "run_type": "iteration", "repetitions": 3,
     "repetition_index": 1, "cpu_time": 2.5, "time_unit": "ms"},
    {
      "name": "WavLoad_mean",
      "run_name": "WavLoad",
      "run_type": "aggregate",
      "repetitions": 3,
      "aggregate_name": "mean",
      "cpu_time": 4.5,
      "time_unit": "ms",
      "label": "a \"quoted\" \\ label\twith escapes"
    },
    {"name": "WavLoad_median", "run_name": "WavLoad", "run_type": "aggregate", "repetitions": 3,
     "aggregate_name": "median", "cpu_time": 2.5, "time_unit": "ms", "bytes_per_second": 4e9},
    {"name": "WavLoad_stddev", "run_name": "WavLoad", "run_type": "aggregate", "repetitions": 3,
     "aggregate_name": "stddev", "cpu_time": 3.5, "time_unit": "ms"},
    {"name": "WavLoad_cv", "run_name": "WavLoad", "run_type": "aggregate", "repetitions": 3,
     "aggregate_name": "cv", "aggregate_unit": "percentage", "cpu_time": 0.7, "time_unit": "ms"},
    {"name": "Run", "run_type": "iteration", "repetitions": 1, "iterations": 1, "cpu_time": 2.1,
     "time_unit": "s", "frames/cpu-s": 1045.5, "peak_mib": 12},
    {"name": "Micro", "cpu_time": 1.25, "time_unit": "us", "error_occurred": false},
    {"name": "Long", "cpu_time": 2, "time_unit": "s"}
  ]
}
)";

// A repeated benchmark stands as its median alone; every counter of an entry
// comes along as <name>@<counter>, the library's bookkeeping does not.
TEST(BenchmarkJson, ReadsEachBenchmarksProcessorTimeInNanosecondsAndItsCounters) {
    // Of the five WavLoad entries that carry a run_name, only the median survives, as plain
    // WavLoad: both listed repetitions and the mean, stddev and cv leave no key of their own. The
    // second argument is only the name that messages show.
    Result<BenchmarkResults> times = ParseBenchmarkJson(kResults, "r.json");
    ASSERT_TRUE(times.ok()) << times.message();
    // Times are scaled to nanoseconds by their unit: 2.5 ms becomes 2.5e6, 1.25 us becomes 1250
    // and 2.1 s becomes 2.1e9. Counters keep their raw number, so peak_mib stays 12 although its
    // entry is timed in seconds. Fields such as iterations, repetitions and real_time must not
    // turn up as counters.
    const BenchmarkResults expected = {{"BM_AdiFrame", 155.4},     {"WavLoad", 2.5e6},           {"WavLoad@bytes_per_second", 4e9},
                                       {"Run", 2.1e9},             {"Run@frames/cpu-s", 1045.5}, {"Run@peak_mib", 12},
                                       {"Micro", 1250},            {"Long", 2e9}};
    // Equal sizes, together with the lookup of each expected name below, prove that the two sets
    // of names are the same; a stray WavLoad_mean or Run@iterations would fail here.
    ASSERT_EQ(times->size(), expected.size());
    for (const auto& [name, nanoseconds] : expected) {
        // Looked up first, so that a missing name ends the test with that name shown and never
        // reaches at().
        ASSERT_EQ(times->count(name), 1u) << name;
        // Compared within a few units in the last place, since scaling by the time unit may round.
        EXPECT_DOUBLE_EQ(times->at(name), nanoseconds) << name;
    }
}

TEST(BenchmarkJson, RefusesAFaultNamingItsFileAndLine) {
    const struct {
        const char* name;
        const char* text;
        // The whole message, compared exactly, so rewording the parser's text means changing it
        // here too. The missing array has no place in the text to point at, so that message
        // carries the file name without a line.
        const char* message;
    } rows[] = {
        {"no benchmarks array", "{\"context\": {}}", "r.json: no \"benchmarks\" array"},
        {"an entry without its time", "{\"benchmarks\": [\n{\"name\": \"A\", \"time_unit\": \"ns\"}]}",
         "r.json:2: an entry without its name, cpu_time or time_unit"},
        {"an unknown time unit", "{\"benchmarks\": [\n\n{\"name\": \"A\", \"cpu_time\": 1, \"time_unit\": \"h\"}]}",
         "r.json:3: unknown time unit 'h'"},
        {"a missing comma", "{\"benchmarks\": [\n{\"name\": \"A\"\n \"cpu_time\": 1}]}", "r.json:3: expected ',' or '}'"},
        {"a string without its end", "{\"benchmarks\": [{\"name\": \"A}]}", "r.json:1: a string without its end"},
        {"a value that is no value", "{\"context\": {\"a\":\n nope}}", "r.json:2: expected a value"},
        {"a number that is no number", "{\"benchmarks\": [{\"cpu_time\": 1.2.3}]}", "r.json:1: expected a value"},
        {"text after the result", "{\"benchmarks\": []}\n}", "r.json:2: text after the result"},
        {"no object at all", "[]", "r.json:1: expected '{'"},
        {"a median without its run", "{\"benchmarks\": [\n{\"name\": \"A_median\", \"run_type\": \"aggregate\",\n"
         "\"aggregate_name\": \"median\", \"cpu_time\": 1, \"time_unit\": \"ns\"}]}",
         "r.json:2: a median without its run_name"},
    };
    for (const auto& row : rows) {
        Result<BenchmarkResults> times = ParseBenchmarkJson(row.text, "r.json");
        // A text wrongly accepted ends the test at that row, before its message is asked for; a
        // wrong message below is only recorded, and the remaining rows still run.
        ASSERT_FALSE(times.ok()) << row.name;
        EXPECT_EQ(times.message(), row.message) << row.name;
    }
}

}  // namespace
