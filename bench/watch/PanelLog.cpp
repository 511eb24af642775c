#include "bench/watch/PanelLog.h"

#include <cstdio>

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

std::string ClickDetail(const host::ClickResult& result) {
    return result.calledHandler ? "handler returned " + std::to_string(result.handlerResult)
                                : "area event " + Hex(result.area->eventId);
}
