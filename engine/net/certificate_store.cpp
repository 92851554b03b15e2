#include "engine/net/certificate_store.h"

#include <sys/stat.h>

namespace engine::net {

std::string FirstFolder(std::span<const std::string_view> folders) {
    for (std::string_view folder : folders) {
        const std::string path(folder);
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return path;
    }
    return "";
}

std::string SystemCertificateFolder() {
#if defined(__ANDROID__)
    static const std::string folder = FirstFolder(kAndroidCertificateFolders);
    return folder;
#else
    return "";
#endif
}

}  // namespace engine::net
