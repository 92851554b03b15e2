// Where HTTPS finds its trusted certificates when a client names none. On desktop libcurl's TLS
// library knows the system's store; on a phone it knows nothing, so the folder is looked up here.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace engine::net {

/// Android's certificate folders, best first: the updatable store (Android 14 on), then the
/// system's. Both hold one PEM file per certificate.
inline constexpr std::string_view kAndroidCertificateFolders[] = {"/apex/com.android.conscrypt/cacerts",
                                                                  "/system/etc/security/cacerts"};

/// The first of `folders` that is a folder ("" when none is).
std::string FirstFolder(std::span<const std::string_view> folders);

/// The folder of trusted certificates a client without its own uses: Android's store on Android,
/// "" elsewhere (the TLS library's built-in store).
std::string SystemCertificateFolder();

}  // namespace engine::net
