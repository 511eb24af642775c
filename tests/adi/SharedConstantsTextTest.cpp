// The shared block's text: what every gauge, the ADI among them, writes,
// and what the ADI reads back from texts of every shape another gauge may
// leave.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "adi/SharedConstantsText.h"
#include "frame/SharedBlock.h"
#include "tests/adi/RowName.h"

namespace {

using adi::kSharedValuesRead;
using frame::kSharedBlockBytes;
using frame::kSharedValueCount;

// Both arrays start zeroed, so a test sets just the entries it is about; the other values print as
// 0 and the other texts as nothing.
struct Copy {
    frame::SharedValues values = {};
    frame::SharedTexts texts = {};
};

std::string Format(const Copy& copy, size_t capacity = kSharedBlockBytes) {
    // The '#' fill leaves no NUL in the buffer beforehand, so the one strlen finds was written by
    // FormatSharedText, and its place confirms the returned length. The capacity must be at least
    // 1: with 0 no NUL is written and strlen would run off the buffer.
    std::vector<char> out(capacity + 1, '#');
    const size_t length = frame::FormatSharedText(copy.values, copy.texts, out.data(), capacity);
    EXPECT_EQ(std::strlen(out.data()), length) << "the returned length is the text's";
    return std::string(out.data(), length);
}

TEST(SharedConstantsText, ZeroCopyIs219CharactersEndingInTwentyBlanks) {
    const std::string text = Format(Copy{});
    // 100 zeros with 99 blanks between them make 199 characters; each of the 20 empty texts still
    // gets the blank before it, which makes 219.
    std::string expected = "0";
    for (int i = 1; i < 100; ++i) expected += " 0";
    expected += std::string(20, ' ');
    EXPECT_EQ(text.size(), 219u);
    EXPECT_EQ(text, expected);
}

TEST(SharedConstantsText, ValuesAndTextsAreWrittenInOrderWithSingleBlanks) {
    Copy copy;
    copy.values[0] = 200;
    copy.values[1] = -7;
    copy.values[99] = INT32_MIN;
    std::strcpy(copy.texts[0], "ILS 27");
    std::memset(copy.texts[19], 'x', sizeof copy.texts[19]);  // no NUL: the field's 49 characters count
    const std::string text = Format(copy);
    EXPECT_EQ(text.substr(0, 10), "200 -7 0 0");
    // The match spans the seam between the two arrays: values[98] as 0, values[99], texts[0], then
    // the blank before the empty texts[1].
    EXPECT_NE(text.find(" 0 -2147483648 ILS 27 "), std::string::npos) << text;
    // The last 50 characters are the separating blank and the 49 of the last text, so nothing may
    // follow them.
    EXPECT_EQ(text.substr(text.size() - 50), " " + std::string(49, 'x'));
}

TEST(SharedConstantsText, LongestTextFillsItsKnownLength) {
    Copy copy;
    // INT32_MIN has the longest decimal form of an int32_t, 11 characters with its sign. The whole
    // text is then 100 * 11 digits and signs, 99 blanks and 20 * (1 + 49) for the texts, 2199
    // characters.
    for (int32_t& value : copy.values) value = INT32_MIN;
    for (auto& field : copy.texts) std::memset(field, 'a', sizeof field);
    EXPECT_EQ(Format(copy).size(), frame::kLongestSharedText);
}

TEST(SharedConstantsText, SmallBlockGetsWholeItemsOnly) {
    Copy copy;
    for (int32_t i = 0; i < 100; ++i) copy.values[i] = 1000 + i;  // "1000 1001 ..." five characters an item
    // 12 bytes hold "1000 1001" and its NUL but not the next item.
    EXPECT_EQ(Format(copy, 12), "1000 1001");
    // The exact fit: three items and two blanks are 14 characters, and the NUL takes the fifteenth
    // byte.
    EXPECT_EQ(Format(copy, 15), "1000 1001 1002");
    // Four bytes would hold the digits of "1000" but not its NUL, so the item is left out whole
    // rather than cut to "100".
    EXPECT_EQ(Format(copy, 4), "");
    EXPECT_EQ(Format(copy, 1), "");
}

TEST(SharedConstantsText, NoCapacityWritesNothing) {
    char untouched = '#';
    // Called directly because Format needs a NUL to measure. The two temporary copies live until
    // the end of the full expression, so the references stay valid during the call.
    EXPECT_EQ(frame::FormatSharedText(Copy{}.values, Copy{}.texts, &untouched, 0), 0u);
    EXPECT_EQ(untouched, '#');
}

// Values a scan starts from, so that untouched values show.
std::vector<int32_t> Scan(const std::string& text, size_t* converted = nullptr) {
    std::vector<int32_t> values(kSharedValuesRead);
    for (size_t i = 0; i < values.size(); ++i) values[i] = 9000 + static_cast<int32_t>(i);
    // The scan is told how many values it may set but not how long the text is, so it relies on
    // the NUL that c_str() supplies.
    const size_t count = adi::ScanSharedValues(text.c_str(), values.data(), values.size());
    if (converted != nullptr) *converted = count;
    return values;
}

struct ScanCase {
    const char* name;
    const char* text;
    std::vector<int32_t> leading;  // expected values[0...]; the rest keep 9000 + i
};

class SharedTextScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(SharedTextScan, SetsWhatItReachesAndKeepsTheRest) {
    const ScanCase& row = GetParam();
    size_t converted = 0;
    const std::vector<int32_t> values = Scan(row.text, &converted);
    // The length of leading is also the count expected, so a saturated number counts as converted
    // like any other.
    EXPECT_EQ(converted, row.leading.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // For "250 7" the count is 2 and values[2] must still be 9002, which tells an untouched
        // value from one set to 0.
        const int32_t expected = i < row.leading.size() ? row.leading[i] : 9000 + static_cast<int32_t>(i);
        EXPECT_EQ(values[i], expected) << "values[" << i << "]";
    }
}

const int32_t kMax = INT32_MAX;
const int32_t kMin = INT32_MIN;

// A number out of range is clamped and the scan goes on, while a character that cannot begin a
// number ends it: "2147483648 -2147483649 5" gives three values, but "5 - 6" gives one, because
// the sign has no digit right after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, SharedTextScan,
    ::testing::Values(ScanCase{"another_gauge_writes_250_7", "250 7", {250, 7}},
                      ScanCase{"three_integers", "1 2 3", {1, 2, 3}},
                      ScanCase{"empty", "", {}},
                      ScanCase{"blank", " \t\n ", {}},
                      ScanCase{"starts_with_a_letter", "x 250 7", {}},
                      ScanCase{"garbage_after_two", "250 7 abc 9", {250, 7}},
                      ScanCase{"tabs_breaks_and_runs_of_blanks", "\t\n  250\r\n\v\f  7   8", {250, 7, 8}},
                      ScanCase{"signs", "-250 +7 -0", {-250, 7, 0}},
                      ScanCase{"lone_sign_stops", "5 - 6", {5}},
                      ScanCase{"sign_starts_the_next_number", "12-3", {12, -3}},
                      ScanCase{"digits_end_at_a_letter", "250abc", {250}},
                      ScanCase{"int32_limits", "2147483647 -2147483648", {kMax, kMin}},
                      ScanCase{"beyond_int32_saturates_and_goes_on", "2147483648 -2147483649 5", {kMax, kMin, 5}},
                      ScanCase{"far_beyond_int64", "99999999999999999999999 -99999999999999999999999 6",
                               {kMax, kMin, 6}},
                      ScanCase{"leading_zeros", "000000000000000000042", {42}}),
    aditest::RowName());

TEST(SharedConstantsText, ScanTakesNoMoreThanItIsAskedFor) {
    std::string text;
    // The text offers 100 numbers, but the vector in Scan has exactly kSharedValuesRead elements,
    // so the count must bound the writes, not the end of the text.
    for (int i = 0; i < 100; ++i) text += std::to_string(i) + " ";
    const std::vector<int32_t> values = Scan(text);
    for (size_t i = 0; i < kSharedValuesRead; ++i) EXPECT_EQ(values[i], static_cast<int32_t>(i));
}

TEST(SharedConstantsText, ReadRoundTripsWhatTheModuleWrites) {
    Copy copy;
    // Signs alternate and the factor 65537 puts bits into both halves of the integer: 2 gives
    // -131074 and 3 gives 196611. The largest, 99 * 65537 = 6488163, is far from overflowing.
    for (int32_t i = 0; i < 100; ++i) copy.values[i] = (i % 2 == 0 ? -1 : 1) * i * 65537;
    const std::string text = Format(copy);
    frame::SharedValues read = {};
    // The size takes in the NUL, as the text would lie in the block.
    EXPECT_EQ(adi::ReadSharedValues(reinterpret_cast<const uint8_t*>(text.c_str()), text.size() + 1, read),
              kSharedValuesRead);
    for (size_t i = 0; i < kSharedValuesRead; ++i) EXPECT_EQ(read[i], copy.values[i]) << i;
    for (size_t i = kSharedValuesRead; i < kSharedValueCount; ++i) EXPECT_EQ(read[i], 0) << "never read: " << i;
}

// The bytes live in a heap block of exactly their size, so a sanitizer build
// catches any read past them.
size_t ReadExact(const std::string& bytes, frame::SharedValues& values) {
    std::vector<uint8_t> block(bytes.begin(), bytes.end());
    return adi::ReadSharedValues(block.data(), block.size(), values);
}

TEST(SharedConstantsText, ReadStopsAtTheEndOfABlockWithoutTerminator) {
    frame::SharedValues values = {};
    EXPECT_EQ(ReadExact("250 7", values), 2u) << "a five-byte block without NUL";
    EXPECT_EQ(values[0], 250);
    EXPECT_EQ(values[1], 7);
    EXPECT_EQ(ReadExact("31", values), 1u);
    EXPECT_EQ(values[0], 31);
    // An empty vector may return null from data(), and its size is 0; nothing is converted and the
    // 31 read before stays.
    EXPECT_EQ(ReadExact("", values), 0u);
    EXPECT_EQ(values[0], 31);
}

TEST(SharedConstantsText, ReadStopsAtTheFirstNul) {
    frame::SharedValues values = {};
    // The explicit length keeps the bytes after the NUL in the string. The blank after \0 is
    // needed too: without it the 3 and the 4 would join the octal escape.
    EXPECT_EQ(ReadExact(std::string("12\0 34", 6), values), 1u);
    EXPECT_EQ(values[0], 12);
    EXPECT_EQ(values[1], 0);
}

TEST(SharedConstantsText, ReadTakesNoMoreThanTheBlockFromALargerView) {
    // A view larger than the block: digits run on past byte 4096. Only the
    // block's 4096 digits are read, which saturate.
    std::string bytes(kSharedBlockBytes - 2, ' ');
    // After 4094 blanks the digits 1 and 2 fill the block's last two bytes, offsets 4094 and 4095,
    // and 345 lies beyond, so the result is 12 and not 12345.
    bytes += "12345";
    frame::SharedValues values = {};
    EXPECT_EQ(ReadExact(bytes, values), 1u);
    EXPECT_EQ(values[0], 12) << "the digits after byte 4096 lie outside the block";
}

TEST(SharedConstantsText, ReadOfNoBlockChangesNothing) {
    frame::SharedValues values = {};
    values[0] = 500;
    // The size is that of a real block, so the null pointer alone has to stop the read.
    EXPECT_EQ(adi::ReadSharedValues(nullptr, kSharedBlockBytes, values), 0u);
    EXPECT_EQ(values[0], 500);
}

}  // namespace
