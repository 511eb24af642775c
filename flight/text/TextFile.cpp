#include "flight/text/TextFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace flight {

Result<std::string> ReadTextFile(const std::string& path) {
    // A directory opens as a stream that reads nothing, which would pass for
    // an empty file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return Error{path + ": is a directory"};
    std::ifstream file(path, std::ios::binary);
    if (!file) return Error{path + ": cannot open the file"};
    // Read in pieces up to a bound, so that a device such as /dev/zero ends
    // in a message rather than in all of memory.
    std::string text;
    char piece[65536];
    while (file.read(piece, sizeof piece) || file.gcount() > 0) {
        if (text.size() + static_cast<size_t>(file.gcount()) > kMaxTextFileBytes) {
            return Error{path + ": is larger than " + std::to_string(kMaxTextFileBytes >> 20) + " MiB; is this a text file?"};
        }
        text.append(piece, static_cast<size_t>(file.gcount()));
    }
    if (file.bad()) return Error{path + ": cannot read the file"};
    return text;
}

namespace {

// Notepad's "Unicode" is UTF-16, little-endian, with the byte-order mark FF FE;
// other editors write it big-endian (FE FF) or without the mark. Every
// character is two bytes, so a text of the ASCII characters that a panel file
// or a scenario is written in shows a NUL beside each byte, on the same side
// of every pair: the first pairs are enough to tell.
bool IsUtf16(std::string_view text) {
    if (text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0) return true;
    constexpr size_t kPairsLookedAt = 32;
    const size_t pairs = std::min(text.size() / 2, kPairsLookedAt);
    if (pairs == 0) return false;
    const auto allPairs = [&](size_t nul) {
        for (size_t i = 0; i < pairs; ++i) {
            if (text[2 * i + nul] != '\0' || text[2 * i + 1 - nul] == '\0') return false;
        }
        return true;
    };
    return allPairs(1) || allPairs(0);
}

}  // namespace

Status ForEachLine(const std::string& text, const std::string& source,
                   const std::function<Status(int number, std::string& line)>& line) {
    return ForEachLineSpan(text, source, [&line](int number, const LineSpan&, std::string& read) { return line(number, read); });
}

Status ForEachLineSpan(const std::string& text, const std::string& source,
                       const std::function<Status(int number, const LineSpan& span, std::string& line)>& line) {
    if (IsUtf16(text)) return Error{source + ": saved as UTF-16; save it as ANSI"};
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    size_t start = text.rfind(kByteOrderMark, 0) == 0 ? kByteOrderMark.size() : 0;
    // A line ends at CR LF, LF or a lone CR: files pass through editors of
    // every convention, and one saved with CR alone is not one long line.
    for (int number = 1; start < text.size(); ++number) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const size_t endLength = end == text.size() ? 0 : text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        const LineSpan span{start, end - start, endLength};
        std::string read = text.substr(start, end - start);
        start = end + std::max<size_t>(endLength, 1);
        if (read.find('\0') != std::string::npos) {
            return Error{source + ":" + std::to_string(number) + ": the line holds a NUL byte; is this a text file?"};
        }
        if (Status taken = line(number, span, read); !taken) return taken;
    }
    return Ok();
}

}  // namespace flight
