/*
 * Collects the run's rows in memory and writes them as CSV, either at once with Write or bit by
 * bit through Open, Flush and Close. Both ways share the header and WriteRow. Row numbers and the
 * counts by kind span the whole run, whatever has been streamed out already.
 */
#include "bench/output/EventLog.h"

#include <cstdio>

namespace bench {

namespace {

constexpr const char* kHeader = "time_s,frame,gauge,kind,what,detail\n";

void WriteRow(std::ostream& file, const LogRow& row) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", row.timeSeconds);
    file << time << ',' << row.frame << ',' << CsvField(row.gauge) << ',' << CsvField(row.kind) << ','
         << CsvField(row.what) << ',' << CsvField(row.detail) << '\n';
}

Error CannotWrite(const std::string& path) { return Error{path + ": cannot write the event log"}; }

}  // namespace

size_t EventLog::Add(LogRow row) {
    // Counted before the move below, which may leave row.kind empty.
    ++counts_[row.kind];
    rows_.push_back(std::move(row));
    return size() - 1;
}

size_t EventLog::Count(const std::string& kind) const {
    const auto found = counts_.find(kind);
    return found == counts_.end() ? 0 : found->second;
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // A quote inside the field is doubled: say "hi" becomes "say ""hi""".
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

Status EventLog::Write(const std::string& path) const {
    std::ofstream file(path, std::ios::binary);
    if (!file) return CannotWrite(path);
    file << kHeader;
    for (const LogRow& row : rows_) WriteRow(file, row);
    // Pushes buffered rows out, so that a failed write shows in the check below.
    file.flush();
    if (!file) return CannotWrite(path);
    return Ok();
}

Status EventLog::Open(const std::string& path) {
    path_ = path;
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) return CannotWrite(path);
    file_ << kHeader;
    return Flush();
}

Status EventLog::Flush() {
    if (!file_.is_open()) return Error{"the event log is not open"};
    for (const LogRow& row : rows_) WriteRow(file_, row);
    // Grows by as many rows as are dropped, so size() and the numbers from Add hold: after 3
    // streamed rows, the next one is still number 3, at index 0 of rows_.
    streamed_ += rows_.size();
    rows_.clear();
    if (!file_) return CannotWrite(path_);
    return Ok();
}

Status EventLog::Close() {
    if (Status flushed = Flush(); !flushed) return flushed;
    file_.close();
    if (!file_) return CannotWrite(path_);
    return Ok();
}

}  // namespace bench
