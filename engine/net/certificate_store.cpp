/*
 * Picks the first certificate folder that exists on the device, and gives an empty path on other
 * platforms.
 */
#include "engine/net/certificate_store.h"

#include "engine/io/files.h"

namespace engine::net {

std::string FirstFolder(std::span<const std::string_view> folders) {
    for (std::string_view folder : folders)
        if (Files::IsDirectory(std::string(folder))) return std::string(folder);
    return "";
}

std::string SystemCertificateFolder() {
#if defined(__ANDROID__)
    // Looked up once, on the first call; later changes to the folders go unnoticed until restart.
    static const std::string folder = FirstFolder(kAndroidCertificateFolders);
    return folder;
#else
    return "";
#endif
}

}  // namespace engine::net
