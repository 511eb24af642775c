/*
 * Words a click's result for the log; when no handler was called, result.area is dereferenced and
 * must be set.
 */
#include "bench/watch/PanelLog.h"

namespace bench {

std::string ClickDetail(const host::ClickResult& result) {
    return result.calledHandler ? "handler returned " + std::to_string(result.handlerResult)
                                : "area event " + Hex(result.area->eventId);
}

}  // namespace bench
