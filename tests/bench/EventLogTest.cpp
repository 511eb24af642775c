// The run's event log: written as it grows, the same file as written whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/output/EventLog.h"

using namespace bench;

namespace {

// Binary mode keeps line ends as they are on disk, so two files compare byte for byte. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// An existing folder is no error, so each call may create it again.
std::string Folder() {
    const std::filesystem::path folder = std::filesystem::path(RUN_TEST_DIR) / "event-log";
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

// The rows hold what CSV must quote: a comma, double quotes and a line break. Two of them share
// one time and frame.
const LogRow kRows[] = {
    {0.0, 0, "adi", "flag", "GLDSLP", "hidden"},
    {1.0, 18, "adi", "click", "507,217", ""},
    {1.0, 18, "adi", "sound", "qvTest.wav", "start"},
    {2.5, 45, "radio", "message", "Fehler \"1\"", "line one\nline two"},
    {3.0, 54, "adi", "dh-light", "DH light", "lit"},
};

TEST(EventLog, StreamedRowsMakeTheSameFileAsRowsWrittenWhole) {
    EventLog whole;
    EventLog streamed;
    ASSERT_TRUE(streamed.Add(kRows[0]) == 0);  // held until the file opens
    ASSERT_TRUE(streamed.Open(Folder() + "streamed.csv"));
    EXPECT_TRUE(streamed.rows().empty()) << "written when the file opened";
    for (const LogRow& row : kRows) {
        const size_t number = whole.Add(row);
        // The loop variable is a reference into kRows, so its address tells the first row, which
        // the streamed log got before it was opened.
        if (&row == &kRows[0]) continue;
        // Both logs must give a row the same number, although the streamed one has already let go
        // of the rows before it.
        EXPECT_EQ(streamed.Add(row), number);
        if (row.kind == "click") {
            whole.SetDetail(number, "handler returned 1");
            streamed.SetDetail(number, "handler returned 1");  // still held: set before the flush
        }
        ASSERT_TRUE(streamed.Flush());
    }
    ASSERT_TRUE(streamed.Close());
    ASSERT_TRUE(whole.Write(Folder() + "whole.csv"));
    EXPECT_EQ(ReadFile(Folder() + "streamed.csv"), ReadFile(Folder() + "whole.csv"));
    // Equal files could still share a formatting mistake, so one row is also checked as text:
    // three decimals, the field with a comma in quotes, the detail set later.
    EXPECT_NE(ReadFile(Folder() + "whole.csv").find("1.000,18,adi,click,\"507,217\",handler returned 1\n"), std::string::npos);

    EXPECT_TRUE(streamed.rows().empty()) << "a streamed log keeps no rows";
    // The size and the counts by kind must outlast the rows themselves, which have gone to the
    // file.
    EXPECT_EQ(streamed.size(), std::size(kRows));
    EXPECT_EQ(streamed.Count("sound"), 1u);
    EXPECT_EQ(streamed.Count("icon"), 0u);
    EXPECT_EQ(whole.Count("flag"), 1u);
}

TEST(EventLog, NamesAFileItCannotOpen) {
    EventLog log;
    // Folder() creates only its own folder, so the one named here is missing and the open has to
    // fail.
    const std::string path = Folder() + "no-such-folder/events.csv";
    const Status opened = log.Open(path);
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.message().find(path), std::string::npos) << opened.message();
    EXPECT_FALSE(log.Flush()) << "nothing to flush into";
}

}  // namespace
