#pragma once
// The simulator's numbered variables as the host keeps them: each an int or
// a double, settable by whoever drives the host.
#include <cstdint>
#include <unordered_map>

#include "frame/HostVariable.h"

namespace host {

class VariableStore {
public:
    void SetInt(uint32_t id, int32_t value);
    void SetDouble(uint32_t id, double value);

    bool IsInt(uint32_t id) const;
    // The value as the host hands it to a HostVariable; unknown ids read as 0.0.
    frame::HostValue Raw(uint32_t id) const;
    // The value as a number, whichever way it is stored.
    double Number(uint32_t id) const;
    int32_t Int(uint32_t id) const;

private:
    struct Entry {
        bool isInt;
        frame::HostValue value;
    };
    std::unordered_map<uint32_t, Entry> entries_;
};

}  // namespace host
