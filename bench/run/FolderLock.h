#pragma once
// A folder held by this process while the hold lives; another process that
// asks for it is refused with InUse. It ends with the object or with the
// process, however it ends. Natively a lock on the open folder (posix/); on
// Windows a named mutex of the session, named by the folder's full path in
// one case (win32/).
#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

class FolderLock {
public:
    enum class Outcome { Held, InUse, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder, which exists; on Failed, `why` says what failed.
    Outcome Take(const std::filesystem::path& folder, std::string& why);

private:
    intptr_t handle_ = -1;  // the open folder's descriptor, or the mutex; -1 while not held
};

// This process's number, which names its temporaries.
unsigned long ProcessNumber();

}  // namespace bench
