#include "sdk/core/server/log_list.h"

#include <chrono>

#include "sdk/core/secret_mask.h"

namespace sdk {

namespace {

// Room every record starts with, so a typical line fits a reused record without a new buffer.
constexpr size_t kRecordReserve = 256;

// Assigns into the record's existing buffer; masks only lines that may hold a credential, so plain
// lines cost one copy.
void Store(std::string& into, std::string_view text) {
    if (SecretMask::MayHold(text))
        into = SecretMask::Mask(text);
    else
        into.assign(text.data(), text.size());
}

}  // namespace

int LogVOType(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
            return 0;
        case engine::LogType::Assert:
            return 1;
        case engine::LogType::Warning:
            return 2;
        case engine::LogType::Log:
            return 3;
        case engine::LogType::Exception:
            return 4;
    }
    return 3;
}

LogList::LogList() : records_(std::make_unique<std::array<LogVO, kCapacity>>()) {
    for (LogVO& r : *records_) r.message.reserve(kRecordReserve);
}

void LogList::Add(engine::LogType type, std::string_view message, std::string_view stackTrace) {
    int slot;
    if (size_ > kMaxLogs) {  // full: the oldest record is reused for the new one
        slot = first_;
        first_ = (first_ + 1) % kCapacity;
    } else {
        slot = (first_ + size_) % kCapacity;
        ++size_;
    }
    LogVO& r = (*records_)[size_t(slot)];
    r.type = LogVOType(type);
    Store(r.message, message);
    const bool keepTrace = type == engine::LogType::Error || type == engine::LogType::Exception;
    if (keepTrace)
        Store(r.stackTrace, stackTrace);
    else
        r.stackTrace.clear();
    r.unixTime = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    ++added_;
}

const LogVO& LogList::operator[](int i) const {
    return (*records_)[size_t((first_ + i) % kCapacity)];
}

void LogList::clear() {
    first_ = 0;
    size_ = 0;
}

std::string LogList::CopyText() const {
    std::string out;
    for (int i = 0; i < size_; ++i) {
        out += (*this)[i].message;
        out += '\n';
    }
    return SecretMask::Mask(out);
}

}  // namespace sdk
