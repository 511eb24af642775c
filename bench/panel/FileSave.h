#pragma once
// The system's share of a file's replacement (FileReplace.h): whether the
// file may be replaced, and a text written beside it and renamed over it.
// Natively with the POSIX calls, keeping the file's permissions and, for
// root, its owner (posix/); on Windows with the read-only attribute and
// MoveFileEx (win32/).
#include <filesystem>
#include <string>

#include "base/Result.h"
#include "bench/panel/FileReplace.h"

namespace bench {

// Why this user may not replace `file`, in a few words; empty when it may.
std::string WhyNotReplaceable(const std::filesystem::path& file);

// `bytes` in a new file beside `final`, flushed, then renamed over it, with
// what `like` has of permissions and owner; on any failure the temporary
// goes and `final` is as it was.
Status WriteBeside(const std::filesystem::path& final, const std::filesystem::path& like, const std::string& bytes,
                   const WriteBytes& write);

// Creates `path`, which must not be there yet, with `bytes` in it, flushed:
// 0, EEXIST when it is there, or the errno of the failure (the file then
// goes again).
int WriteNewFile(const std::filesystem::path& path, const std::string& bytes, const WriteBytes& write);

// The renames in `folder` made lasting, where the system needs a call for it.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace bench
