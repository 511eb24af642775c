#pragma once
// The run's log: one row per thing that happened, in time order, written as
// CSV: clicks, events the gauges sent, sounds started and stopped, callouts,
// flags shown and hidden, the DH light, icon changes, message boxes and the
// decision heights the aircraft published.
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/Result.h"

namespace bench {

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
    // Returns the row's number, for a detail that is known only later.
    size_t Add(LogRow row);
    // The row must still be held (not yet streamed).
    void SetDetail(size_t row, std::string detail) { rows_.at(row - streamed_).detail = std::move(detail); }
    // The rows held: all of them, or, once streaming, those not yet written.
    const std::vector<LogRow>& rows() const { return rows_; }
    // Rows added in all, and of one kind.
    size_t size() const { return streamed_ + rows_.size(); }
    size_t Count(const std::string& kind) const;

    // Writes the rows held as one file.
    Status Write(const std::string& path) const;

    // Streaming, which keeps a long run's memory flat: Open creates the file
    // and writes the rows held so far, Flush writes the rows added since and
    // forgets them, Close flushes and closes.
    Status Open(const std::string& path);
    Status Flush();
    Status Close();

private:
    std::vector<LogRow> rows_;
    size_t streamed_ = 0;
    std::map<std::string, size_t> counts_;  // by kind
    std::string path_;
    std::ofstream file_;
};

// A CSV field, quoted when it must be.
std::string CsvField(const std::string& text);

}  // namespace bench
