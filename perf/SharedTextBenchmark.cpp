// The block read (bounded copy, then the scan of 34 integers) against
// std::from_chars over the same text, for the zero copy and a text of
// full-width values.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>

#include "adi/SharedConstantsText.h"
#include "frame/SharedBlock.h"

namespace {

// Zero stays zero in each place, while any other start counts down by one per value. From
// -2147483000 there are 648 steps left to the lowest int32_t, so the subtraction holds for up to
// 649 values.
std::string BlockText(int32_t first) {
    frame::SharedValues values = {};
    frame::SharedTexts texts = {};
    for (size_t i = 0; i < frame::kSharedValueCount; ++i) values[i] = first == 0 ? 0 : first - static_cast<int32_t>(i);
    char text[frame::kSharedBlockBytes];
    const size_t length = frame::FormatSharedText(values, texts, text, sizeof text);
    // The byte after the reported length goes into the string too, so size() counts it; FromChars
    // takes it off again with its size() - 1.
    return std::string(text, length + 1);
}

const std::string& Text(int64_t which) {
    static const std::string zero = BlockText(0);
    static const std::string wide = BlockText(-2147483000);
    return which == 0 ? zero : wide;
}

// Text is called ahead of the loop, so building the strings is not timed.
void ReadSharedValues(benchmark::State& state) {
    const std::string& text = Text(state.range(0));
    frame::SharedValues values = {};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            adi::ReadSharedValues(reinterpret_cast<const uint8_t*>(text.data()), text.size(), values));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ReadSharedValues)->Arg(0)->Arg(1);

void FromChars(benchmark::State& state) {
    const std::string& text = Text(state.range(0));
    frame::SharedValues values = {};
    for (auto _ : state) {
        const char* cursor = text.data();
        const char* const end = text.data() + text.size() - 1;
        for (size_t i = 0; i < adi::kSharedValuesRead; ++i) {
            while (cursor < end && *cursor == ' ') ++cursor;
            // from_chars does not skip leading spaces itself, hence the loop above; a failed parse
            // ends the pass early and leaves the remaining values as they were.
            const std::from_chars_result result = std::from_chars(cursor, end, values[i]);
            if (result.ec != std::errc()) break;
            cursor = result.ptr;
        }
        benchmark::DoNotOptimize(values);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FromChars)->Arg(0)->Arg(1);

}  // namespace
