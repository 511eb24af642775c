/*
 * Sets up the host so that a message box becomes a log entry answered with 1, until the destructor
 * ends the hook; the log, held by reference, must last that long.
 */
#include "bench/panel/PanelPlatform.h"

#include "host/HostPlatform.h"

namespace bench {

const char* const kModuleSuffix = ".so";

Status PrepareLoadedModule(void*) { return Ok(); }

PanelPlatform::PanelPlatform(const std::string& sharedMemoryPrefix, PanelLog& log) {
    host::SetUpHostPlatform(host::HostPlatform{
        sharedMemoryPrefix,
        [&log](platform::WindowHandle, const std::string& message, const std::string& caption, uint32_t) {
            log.Add("message", caption, message);
            return 1;
        },
        true});
}

PanelPlatform::~PanelPlatform() { host::EndMessageBoxHook(); }

}  // namespace bench
