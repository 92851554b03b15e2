// Files in the persistent data folder, written atomically.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The app's persistent data folder and safe file writes.
class Files {
public:
    /// BR_DATA_DIR when set (desktop), else SDL_GetPrefPath: $XDG_DATA_HOME/bubble-reward or
    /// ~/.local/share/bubble-reward on Linux, internal storage on Android.
    static std::string DataDir();
    /// Overrides the data folder (tests).
    static void SetDataDir(std::string dir);
    /// Joins a name to the data folder.
    static std::string DataPath(std::string_view name);

    /// The whole file (a relative path reads an APK asset on Android); nullopt when it cannot be opened.
    static std::optional<std::string> Read(const std::string& path);

    /// A stored file as read from the data folder: its bytes, or why there are none.
    struct Stored {
        enum class State { Read, Missing, Unreadable };
        State state = State::Missing;
        std::string bytes;  // when Read
        std::string error;  // when Unreadable: what failed
    };
    /// Reads a file of the data folder, telling a missing file from one that is there but cannot be
    /// read (an open or read error, a folder or other non-file in its place). Never blocks on a FIFO.
    static Stored ReadStored(const std::string& path);
    /// Writes a temporary file beside path, flushes it to disk and renames it over path; `mode` is the
    /// new file's permission bits.
    static bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                            int mode = 0644);
    static bool Exists(const std::string& path);
    /// Whether path is a folder (or a link to one).
    static bool IsDirectory(const std::string& path);
    /// Makes a folder and the ones above it that are missing; true when it is there afterwards.
    static bool CreateDirectories(const std::string& path);
    /// Moves a damaged or unreadable file aside as "<path>.corrupt-<n>" and returns the new name (empty on
    /// failure, with the reason in `error`).
    static std::string MoveAside(const std::string& path, std::string* error = nullptr);
    /// Keeps a stored file that is there but unreadable (`stored`) from being saved over: moves it aside
    /// and logs one error as `owner`, saying what the store starts from instead. False when it could
    /// not be moved: the store must then not save over it until it loads again.
    static bool SetAsideUnreadable(const std::string& path, const Stored& stored, std::string_view owner,
                                   std::string_view startsFrom);
    static bool Remove(const std::string& path);
    /// Deletes a folder and everything in it (links are removed, never followed); true also when
    /// nothing was there.
    static bool RemoveAll(const std::string& path);
};

}  // namespace engine
