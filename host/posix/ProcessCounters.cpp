/*
 * Counts this process's open descriptors and its resident memory from Linux's /proc, leaving a
 * counter at zero when its source cannot be read.
 */
#include "host/ProcessCounters.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>

namespace host {

ProcessCounters ReadProcessCounters() {
    ProcessCounters counters{0, 0};
    if (DIR* descriptors = opendir("/proc/self/fd")) {
        while (const dirent* entry = readdir(descriptors)) {
            // Skips the . and .. entries, which are not descriptors.
            if (entry->d_name[0] != '.') ++counters.handles;
        }
        closedir(descriptors);
    }
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        unsigned long sizePages = 0;
        unsigned long residentPages = 0;
        if (std::fscanf(statm, "%lu %lu", &sizePages, &residentPages) == 2) {
            // statm counts in pages: 500 resident pages of 4096 bytes give 2048000.
            counters.memoryBytes = residentPages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
        }
        std::fclose(statm);
    }
    return counters;
}

}  // namespace host
