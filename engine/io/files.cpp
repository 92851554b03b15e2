/*
 * Chooses the data folder, reads and writes files, and moves unreadable ones out of the way. The
 * folder is picked on first use and kept in gDataDir, which DataPath builds on. A caller that gets
 * Unreadable from ReadStored can pass the result to SetAsideUnreadable, which renames the file
 * through MoveAside. WriteAtomic replaces a file whole, through a temporary one beside it.
 */
#include "engine/io/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/io/assets.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
std::string gDataDir;

// The platform's folder for this app: $XDG_DATA_HOME/bubble-reward (or ~/.local/share/...) on
// Linux, the app's internal storage on Android.
std::string PrefPath() {
    // SDL allocates the string, so SDL_free must release it; its trailing slash is cut because
    // DataPath adds one.
    char* path = SDL_GetPrefPath("", "bubble-reward");
    if (!path) return {};
    std::string dir = path;
    SDL_free(path);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}
}  // namespace

std::string Files::DataDir() {
    if (!gDataDir.empty()) return gDataDir;
    std::string dir;
#ifndef __ANDROID__
    // Testers and tests pick a private folder.
    if (const char* env = std::getenv("BR_DATA_DIR"); env && *env) dir = env;
#endif
    if (dir.empty()) dir = PrefPath();
    if (dir.empty()) dir = "./bubble-reward-data";
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Kept for later calls, so a changed BR_DATA_DIR has no effect after the first.
    gDataDir = dir;
    return gDataDir;
}

void Files::SetDataDir(std::string dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    gDataDir = std::move(dir);
}

std::string Files::DataPath(std::string_view name) {
    return DataDir() + "/" + std::string(name);
}

std::optional<std::string> Files::Read(const std::string& path) {
    return Assets::Read(path);
}

Files::Stored Files::ReadStored(const std::string& path) {
    Stored out;
    auto fail = [&](std::string what) {
        out.state = Stored::State::Unreadable;
        // Drops what was read before an error, so an Unreadable result carries no partial bytes.
        out.bytes.clear();
        out.error = std::move(what);
        return out;
    };
    // Non-blocking so a FIFO in the file's place cannot stall the start; regular files ignore it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int openError = errno;
        // Out of descriptors, open fails before it looks at the path: ask the path itself.
        struct stat st {};
        // A path that does not exist returns out as it was made, without an error text, unlike a
        // file that is there but cannot be opened.
        if (openError == ENOENT || (::stat(path.c_str(), &st) != 0 && errno == ENOENT)) return out;
        return fail(std::strerror(openError));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Copied first, because close may change errno.
        std::string error = std::strerror(errno);
        ::close(fd);
        return fail(error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file");
    }
    if (st.st_size > 0) out.bytes.reserve(size_t(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string error = std::strerror(errno);
            ::close(fd);
            return fail(error);
        }
        out.bytes.append(chunk, size_t(n));
    }
    ::close(fd);
    out.state = Stored::State::Read;
    return out;
}

// False tells the caller that the file is still in place and must not be overwritten; true, that
// the path is free for a new one.
bool Files::SetAsideUnreadable(const std::string& path, const Stored& stored, std::string_view owner,
                               std::string_view startsFrom) {
    const std::string head = std::string(owner) + ": " + path + " cannot be read (" + stored.error + "); " +
                             std::string(startsFrom);
    std::string moveError;
    const std::string aside = MoveAside(path, &moveError);
    if (aside.empty()) {
        Log::Error(head + ", and it cannot be moved aside (" + moveError +
                   "), so it is not saved over in this run");
        return false;
    }
    Log::Error(head + ", the file was moved to " + aside);
    return true;
}

bool Files::WriteAtomic(const std::string& path, std::string_view bytes, std::string* error, int mode) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + " " + path + ": " + std::strerror(errno);
        return false;
    };
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // In the target's own folder, so that rename stays within one file system and swaps the file
    // in one step; the process id keeps two processes off the same name.
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return fail("cannot create");
    size_t off = 0;
    while (off < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("cannot write");
        }
        // write may take less than asked: of 10 bytes, 4 written leaves off at 4 and the next call
        // asks for 6.
        off += size_t(n);
    }
    // Flushed before the rename, or a crash could leave the final name on a file whose bytes never
    // reached the disk.
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot flush");
    }
    ::close(fd);
    // Until this succeeds the old file is untouched, and a failed step removes only the temporary
    // one.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot replace");
    }
    // Make the rename itself durable.
    if (!parent.empty()) {
        int dfd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the path itself is
    // asked.
    return IsDirectory(path);
}

std::string Files::MoveAside(const std::string& path, std::string* error) {
    for (int n = 1; n < 1000; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        // rename could replace an existing file, so taken numbers are skipped: with 1 and 2 there,
        // the file becomes .corrupt-3.
        if (Exists(target)) continue;
        std::error_code ec;
        fs::rename(path, target, ec);
        if (!ec) return target;
        if (error) *error = "cannot rename to " + target + ": " + ec.message();
        return {};
    }
    if (error) *error = "no free name " + path + ".corrupt-<n> is left";
    return {};
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    // Also false when there was nothing to remove, unlike RemoveAll, which counts that as success.
    return fs::remove(path, ec);
}

bool Files::RemoveAll(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec;
}

}  // namespace engine
