// Named shared memory over POSIX shared memory objects (mode 0600). Like a
// paging-file mapping, the block lives while some handle to it is open: the
// last handle closed removes the name, so the next creator starts from zeros.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iterator>
#include <map>
#include <string>

#include "platform/posix/PlatformControl.h"

namespace platform {
namespace {

struct PosixMapping {
    int fd;
    std::string name;
    int heldSlot;  // in HeldNames, or -1
};

// The open mappings as a signal handler may remove them: in fixed storage,
// each with its object's file, so that removing one allocates nothing and
// calls only unlink. glibc keeps POSIX shared memory objects in /dev/shm.
constexpr const char* kSharedMemoryFolder = "/dev/shm";
struct HeldName {
    volatile std::sig_atomic_t held;  // set last when taken, cleared first when given up
    int fd;
    char path[256];
};
HeldName heldNames[16];

// A slot for the mapping, or -1 when none is free or the name is too long:
// such a block's name is removed only when it is closed.
int HoldName(int fd, const std::string& objectName) {
    const std::string path = kSharedMemoryFolder + objectName;
    if (path.size() >= sizeof heldNames[0].path) return -1;
    for (int slot = 0; slot < static_cast<int>(std::size(heldNames)); ++slot) {
        HeldName& held = heldNames[slot];
        if (held.held != 0) continue;
        held.fd = fd;
        std::memcpy(held.path, path.c_str(), path.size() + 1);
        held.held = 1;
        return slot;
    }
    return -1;
}

std::string& NamePrefix() {
    static std::string prefix;
    return prefix;
}

// munmap needs the length of each view.
std::map<void*, size_t>& ViewLengths() {
    static std::map<void*, size_t> views;
    return views;
}

std::string ObjectName(const char* name) { return "/" + NamePrefix() + name; }

SharedMappingHandle Attach(const char* name, uint32_t createBytes, bool create) {
    if (name == nullptr) return nullptr;
    const std::string objectName = ObjectName(name);
    const int fd = shm_open(objectName.c_str(), O_RDWR | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return nullptr;
    // Every open handle holds a shared lock; the last one to close finds the
    // lock free to take exclusively and removes the name. A block whose lock
    // is free here has no holder: it was just made, or its last holder ended
    // without closing it. Like a paging-file mapping such a block is gone, so
    // opening finds nothing and creating starts again from zero bytes.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        (!create || ftruncate(fd, 0) != 0 || ftruncate(fd, createBytes) != 0)) {
        close(fd);
        return nullptr;
    }
    flock(fd, LOCK_SH);
    return new PosixMapping{fd, objectName, HoldName(fd, objectName)};
}

}  // namespace

void SetSharedMemoryNamespace(const std::string& prefix) { NamePrefix() = prefix; }

void RemoveHeldSharedNamesNow() {
    for (HeldName& held : heldNames) {
        // As a last close would: only a name that no other process holds.
        if (held.held != 0 && flock(held.fd, LOCK_EX | LOCK_NB) == 0) unlink(held.path);
    }
}

SharedMappingHandle CreateSharedMapping(const char* name, uint32_t bytes) { return Attach(name, bytes, true); }
SharedMappingHandle OpenSharedMapping(const char* name) { return Attach(name, 0, false); }

SharedView MapSharedView(SharedMappingHandle mapping) {
    if (mapping == nullptr) return {nullptr, 0};
    const auto* posixMapping = static_cast<PosixMapping*>(mapping);
    struct stat status {};
    if (fstat(posixMapping->fd, &status) != 0 || status.st_size <= 0) return {nullptr, 0};
    const auto bytes = static_cast<size_t>(status.st_size);
    void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, posixMapping->fd, 0);
    if (address == MAP_FAILED) return {nullptr, 0};
    ViewLengths()[address] = bytes;
    return {static_cast<uint8_t*>(address), bytes};
}

void FlushSharedView(void* address, size_t bytes) {
    if (address == nullptr || bytes == 0) return;
    msync(address, bytes, MS_SYNC);
}

void UnmapSharedView(void* address) {
    const auto found = ViewLengths().find(address);
    if (found == ViewLengths().end()) return;
    munmap(found->first, found->second);
    ViewLengths().erase(found);
}

void CloseSharedMapping(SharedMappingHandle mapping) {
    if (mapping == nullptr) return;
    auto* posixMapping = static_cast<PosixMapping*>(mapping);
    if (posixMapping->heldSlot >= 0) heldNames[posixMapping->heldSlot].held = 0;
    if (flock(posixMapping->fd, LOCK_EX | LOCK_NB) == 0) shm_unlink(posixMapping->name.c_str());
    close(posixMapping->fd);
    delete posixMapping;
}

}  // namespace platform
