/*
 * Plays a second user of the named block: the constructor opens or creates the mapping and maps a
 * view, reads and writes go straight through that view, and the destructor releases both. A
 * failure to attach raises nothing at first; it leaves attached() false, after which Text is empty
 * and writes throw. WriteFromAnotherProcess runs a separate program under the same name prefix
 * instead.
 */
#include "tests/adi/OtherGauge.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "frame/SharedBlock.h"
#include "tests/adi/TestEnvironment.h"

namespace aditest {

OtherGauge::OtherGauge(uint32_t createBytes) {
    mapping_ = createBytes > 0 ? platform::CreateSharedMapping(frame::kSharedBlockName, createBytes)
                               : platform::OpenSharedMapping(frame::kSharedBlockName);
    view_ = platform::MapSharedView(mapping_);
}

OtherGauge::~OtherGauge() {
    // Either step of the constructor may have failed, so view and mapping are checked separately.
    if (view_.address != nullptr) platform::UnmapSharedView(view_.address);
    if (mapping_ != nullptr) platform::CloseSharedMapping(mapping_);
}

// The extra byte is the NUL: "250 7" sends six bytes.
void OtherGauge::Write(const std::string& text) { WriteBytes(std::string(text.c_str(), text.size() + 1)); }

void OtherGauge::WriteBytes(const std::string& bytes) {
    if (!attached() || bytes.size() > view_.bytes) throw std::runtime_error("the block does not hold the text");
    std::memcpy(view_.address, bytes.data(), bytes.size());
    platform::FlushSharedView(view_.address, bytes.size());
}

std::string OtherGauge::Text() const {
    if (!attached()) return {};
    const auto* text = reinterpret_cast<const char*>(view_.address);
    // The block may hold no NUL, so the scan stops at the view's end.
    return std::string(text, strnlen(text, view_.bytes));
}

int WriteFromAnotherProcess(const std::string& text, bool crash) {
    // The writer's name has no blanks and stays unquoted: cmd.exe would take
    // a leading quote for the whole command's.
    const std::string command = std::string(ADI_BLOCK_WRITER) + (crash ? " --crash" : "") + " \"" +
                                SharedNamePrefix() + "\" \"" + text + "\"";
    return std::system(command.c_str());
}

}  // namespace aditest
