#pragma once
// Text files as the bench reads them, scenarios and panel files alike: the
// whole file within a size bound, then its lines one by one, without the
// byte-order mark some editors write first, and no line that holds a NUL
// byte, which only a file that is not text holds. A file saved as UTF-16
// (Notepad's "Unicode") is named as such.
#include <cstddef>
#include <functional>
#include <string>

#include "base/Result.h"

namespace flight {

// The whole of a text file: a directory, or a file larger than
// kMaxTextFileBytes, is an error that says so.
constexpr size_t kMaxTextFileBytes = size_t{16} << 20;
Result<std::string> ReadTextFile(const std::string& path);

// Hands every line of `text` to `line` in order, with its number from 1 and
// without its '\n'; a byte-order mark before the first line is no part of
// it. The first fault ends the walk and is returned: the callback's, or a
// line that holds a NUL byte, as SOURCE:LINE: message. A text in UTF-16 is
// refused whole, as SOURCE: message, before any line is handed over.
Status ForEachLine(const std::string& text, const std::string& source,
                   const std::function<Status(int number, std::string& line)>& line);

// Where a line lies in its text: `length` bytes from `offset`, then its line
// end, `endLength` bytes (2 for CR LF, 1 for LF or CR, 0 for a last line
// without one). A writer that changes some lines keeps the others' bytes by
// these.
struct LineSpan {
    size_t offset;
    size_t length;
    size_t endLength;
};

// ForEachLine, with where each line lies in the text.
Status ForEachLineSpan(const std::string& text, const std::string& source,
                       const std::function<Status(int number, const LineSpan& span, std::string& line)>& line);

}  // namespace flight
