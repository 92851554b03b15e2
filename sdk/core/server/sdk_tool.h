// The reward SDK's toolbox: the server request tasks, remote pictures, colour texts, screen shape
// and directory removal.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/net/request_backoff.h"

namespace engine {
class Component;
class Transform;
struct Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace sdk {

/// Callback with one text; an empty one is skipped.
using TextCallback = std::function<void(const std::string&)>;
/// Callback without arguments; an empty one is skipped.
using VoidCallback = std::function<void()>;
/// GET parameters in the order they go into the query string.
using QueryData = std::vector<std::pair<std::string, std::string>>;

/// Where a fetched picture goes: the widget (checked for destruction) and how to show a sprite on it
/// with preserve-aspect on.
struct PictureTarget {
    engine::Ref<engine::Component> widget;
    std::function<void(const std::shared_ptr<engine::Sprite>&)> show;
};

/// Static helpers; the request tasks run on SDKGaming's task runner.
class SDKTool {
public:
    /// Request timeouts in seconds (tests shorten them).
    static inline double postTimeoutSeconds = 20;
    static inline double getTimeoutSeconds = 10;

    /// POSTs bodyStr (JSON text; empty sends no body) with the login's authorization; only HTTP 200
    /// is success. Success gets the answer text, fail the answer body or the transport error. A
    /// request that pays or withdraws carries a fresh Idempotency-Key. After a failure the same
    /// request (url and body) fails at once without traffic until its backoff has passed.
    static engine::Task SendPostRequest(std::string url, std::string bodyStr, TextCallback success,
                                        TextCallback fail);
    /// GETs url with the URL-encoded data as query string (none: url unchanged; empty: a bare "?").
    /// A JSON null right after a colon in the answer reaches success as "".
    static engine::Task SendGetRequest(std::string url, std::optional<QueryData> data, TextCallback success,
                                       TextCallback fail);
    /// The waits after failed requests, by kind (method, url and body); tests clear it.
    static engine::net::RequestBackoff& Backoff();
    /// The url SendGetRequest asks for.
    static std::string BuildGetUrl(const std::string& url, const std::optional<QueryData>& data);
    /// Replaces every ":null" by ":\"\"".
    static std::string RewriteNulls(std::string text);

    /// Shows the picture at url: at once from the cache, else after a download (never on failure).
    static void SetNetImage(PictureTarget target, const std::string& url, VoidCallback callback = {});
    /// Downloads url into the cache and the target.
    static engine::Task RequestDownload(std::string url, PictureTarget target, VoidCallback callback);
    /// The cached picture of url, or null.
    static std::shared_ptr<engine::Sprite> CachedPicture(const std::string& url);
    /// Shows the configured icon of sysCode (the last matching currency wins), else the picture at url.
    static void SetCurrencyIcon(PictureTarget target, const std::string& sysCode, const std::string& url);

    /// SetNetImage and SetCurrencyIcon for an image widget (sprite set with preserve-aspect on).
    static void SetNetImage(engine::ui::Image* image, const std::string& url, VoidCallback callback = {});
    static void SetCurrencyIcon(engine::ui::Image* image, const std::string& sysCode, const std::string& url);
    /// The picture target of an image widget.
    static PictureTarget ImageTarget(engine::ui::Image* image);
    /// Puts every particle system below the root (inactive ones too) into the sorting layer; the
    /// order is set too when it is 0 or more.
    static void SetParticleLayer(engine::Transform* particalRoot, const std::string& sortingLayerName,
                                 int sortingOrder);

    /// "RRGGBBAA" to a colour; malformed text gives nullopt.
    static std::optional<engine::Color> HexToColor(std::string_view hex);
    /// Taller than 3:2 portrait: height / width > 1.5.
    static bool IsPhone(engine::Vec2 screenSize);
    /// IsPhone for the running application's screen.
    static bool IsPhone();
    /// Deletes the directory tree; false when it is not a folder or a part could not be deleted (what
    /// was deleted stays deleted).
    static bool DeleteADirectory(const std::string& strPath);
};

}  // namespace sdk
