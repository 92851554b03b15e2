// The SDK's diagnostics: the engine log, with credentials masked in every line.
#pragma once
#include <string_view>

namespace sdk {

/// Log front end for SDK code; each line goes through SecretMask before the engine sees it.
class SdkLog {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
};

}  // namespace sdk
