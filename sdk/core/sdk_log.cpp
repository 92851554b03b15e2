#include "sdk/core/sdk_log.h"

#include "engine/core/log.h"
#include "sdk/core/secret_mask.h"

namespace sdk {

void SdkLog::Info(std::string_view message) {
    engine::Log::Info(SecretMask::Mask(message));
}
void SdkLog::Warning(std::string_view message) {
    engine::Log::Warning(SecretMask::Mask(message));
}
void SdkLog::Error(std::string_view message) {
    engine::Log::Error(SecretMask::Mask(message));
}

}  // namespace sdk
