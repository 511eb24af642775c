/*
 * Stores each value with a flag that tells whether asInt or asDouble was set, and Number and Int
 * pick the member by that flag.
 */
#include "host/VariableStore.h"

using namespace frame;

namespace host {

void VariableStore::SetInt(uint32_t id, int32_t value) {
    HostValue raw{};
    raw.asInt = value;
    // The whole entry is replaced, so the latest setter also decides the variable's type.
    entries_[id] = Entry{true, raw};
}

void VariableStore::SetDouble(uint32_t id, double value) {
    HostValue raw{};
    raw.asDouble = value;
    entries_[id] = Entry{false, raw};
}

bool VariableStore::IsInt(uint32_t id) const {
    const auto found = entries_.find(id);
    return found != entries_.end() && found->second.isInt;
}

HostValue VariableStore::Raw(uint32_t id) const {
    const auto found = entries_.find(id);
    if (found != entries_.end()) return found->second.value;
    HostValue zero{};
    zero.asDouble = 0.0;
    return zero;
}

double VariableStore::Number(uint32_t id) const {
    const HostValue raw = Raw(id);
    return IsInt(id) ? raw.asInt : raw.asDouble;
}

int32_t VariableStore::Int(uint32_t id) const {
    const HostValue raw = Raw(id);
    // The cast drops the fraction, so 2.9 reads as 2 and -2.9 as -2.
    return IsInt(id) ? raw.asInt : static_cast<int32_t>(raw.asDouble);
}

}  // namespace host
