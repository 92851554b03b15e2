#include "sdk/core/sdk_log.h"

#include "engine/core/log.h"
#include "engine/core/log_text.h"
#include "sdk/core/secret_mask.h"

namespace sdk {

namespace {

// Request lines carry whole bodies and answers; a few kilobytes of them say enough.
constexpr size_t kLineLimitBytes = 4096;

// Masked before it is cut, so no part of a credential is left at the cut.
std::string Shown(std::string_view message) {
    return engine::LogExcerpt(SecretMask::Mask(message), kLineLimitBytes);
}

}  // namespace

void SdkLog::Info(std::string_view message) {
    engine::Log::Info(Shown(message));
}
void SdkLog::Warning(std::string_view message) {
    engine::Log::Warning(Shown(message));
}
void SdkLog::Error(std::string_view message) {
    engine::Log::Error(Shown(message));
}

}  // namespace sdk
