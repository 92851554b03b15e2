// The process-wide list of captured log records behind the log console: the newest maxLogs + 1
// records, oldest first, kept in a ring whose records are reused, so a full list captures a line
// without allocating (as long as the line fits the storage its reused record already has).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace sdk {

/// One captured log record of the in-game log console.
struct LogVO {
    std::string message;
    std::string stackTrace;  // errors and exceptions only
    int type = 3;            // 0 error, 1 assert, 2 warning, 3 log, 4 exception
    double unixTime = 0;     // when it was captured
};

/// The console's record type number of an engine log type.
int LogVOType(engine::LogType type);

/// The captured records; outlives every console.
class LogList {
public:
    /// Once the list holds more than this, the oldest record goes before a new one comes.
    static constexpr int kMaxLogs = 1000;
    static constexpr int kCapacity = kMaxLogs + 1;

    LogList();

    /// Appends a record (masking credentials), dropping the oldest when the list is full.
    void Add(engine::LogType type, std::string_view message, std::string_view stackTrace);
    /// Records held now (at most kCapacity).
    int size() const { return size_; }
    /// Record i, oldest first (0 <= i < size()).
    const LogVO& operator[](int i) const;
    /// Records ever added (a console counts from the value it saw when it opened).
    uint64_t added() const { return added_; }
    /// Empties the list (the records' storage is kept for reuse).
    void clear();
    /// Every message, oldest first, each followed by "\n", with credentials masked.
    std::string CopyText() const;

private:
    std::unique_ptr<std::array<LogVO, kCapacity>> records_;
    int first_ = 0;
    int size_ = 0;
    uint64_t added_ = 0;
};

}  // namespace sdk
