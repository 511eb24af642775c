#pragma once
// The run's log: one row per thing that happened, in time order, written as
// CSV: clicks, events the gauges sent, sounds started and stopped, callouts,
// flags shown and hidden, the DH light, icon changes, message boxes and the
// decision heights the aircraft published.
#include <cstdint>
#include <string>
#include <vector>

#include "host/Result.h"

struct LogRow {
    double timeSeconds;
    uint64_t frame;
    std::string gauge;   // the gauge it concerns, or "" for the panel
    std::string kind;    // click, event, sound, callout, flag, dh-light, icon, message, decision-height
    std::string what;
    std::string detail;
};

class EventLog {
public:
    // Returns the row's place, for a detail that is known only later.
    size_t Add(LogRow row) {
        rows_.push_back(std::move(row));
        return rows_.size() - 1;
    }
    void SetDetail(size_t row, std::string detail) { rows_.at(row).detail = std::move(detail); }
    const std::vector<LogRow>& rows() const { return rows_; }
    size_t Count(const std::string& kind) const;

    Status Write(const std::string& path) const;

private:
    std::vector<LogRow> rows_;
};

// A CSV field, quoted when it must be.
std::string CsvField(const std::string& text);
