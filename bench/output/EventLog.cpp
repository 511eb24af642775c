#include "bench/output/EventLog.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

size_t EventLog::Count(const std::string& kind) const {
    return static_cast<size_t>(std::count_if(rows_.begin(), rows_.end(), [&](const LogRow& row) { return row.kind == kind; }));
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

Status EventLog::Write(const std::string& path) const {
    std::ofstream file(path, std::ios::binary);
    if (!file) return Error{path + ": cannot write the event log"};
    file << "time_s,frame,gauge,kind,what,detail\n";
    for (const LogRow& row : rows_) {
        char time[32];
        std::snprintf(time, sizeof time, "%.3f", row.timeSeconds);
        file << time << ',' << row.frame << ',' << CsvField(row.gauge) << ',' << CsvField(row.kind) << ','
             << CsvField(row.what) << ',' << CsvField(row.detail) << '\n';
    }
    file.flush();
    if (!file) return Error{path + ": cannot write the event log"};
    return Ok();
}
