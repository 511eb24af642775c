/*
 * Holds a folder by creating a named mutex whose name is built from the folder's absolute path.
 * Whoever creates the mutex first has the folder; nobody waits on it or owns it. The handle stays
 * in handle_ until the destructor closes it, and Windows removes the mutex with its last handle.
 */
#include "bench/run/FolderLock.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

namespace bench {

FolderLock::~FolderLock() {
    if (handle_ >= 0) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

FolderLock::Outcome FolderLock::Take(const std::filesystem::path& folder, std::string& why) {
    std::error_code error;
    std::string name = std::filesystem::absolute(folder, error).lexically_normal().string();
    if (error) {
        why = error.message();
        return Outcome::Failed;
    }
    // A mutex's name takes no backslash after its namespace, and the file
    // system matches names in any case.
    std::replace(name.begin(), name.end(), '\\', '/');
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    name = "Local\\gaugebench-out:" + name;
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) {
        why = "cannot lock the folder: CreateMutex error " + std::to_string(GetLastError());
        return Outcome::Failed;
    }
    // CreateMutexA also returns a valid handle when the name exists already, so only the last
    // error tells the two cases apart, and it must be read before another call replaces it.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // Kept open, this second handle would hold the name after the first holder is gone.
        CloseHandle(mutex);
        return Outcome::InUse;
    }
    handle_ = reinterpret_cast<intptr_t>(mutex);
    return Outcome::Held;
}

unsigned long ProcessNumber() { return GetCurrentProcessId(); }

}  // namespace bench
