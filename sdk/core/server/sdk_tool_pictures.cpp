// Remote pictures: one process-wide cache by URL, filled only by successful downloads, never trimmed.
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/effects/particle_system.h"
#include "engine/io/resources.h"
#include "engine/io/texture.h"
#include "engine/ui/image.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/http_await.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/core/server/task_host.h"

namespace sdk {

namespace {

// Built on first use. The entries share ownership of their sprites, so a picture stays loaded
// after the widgets that showed it are gone.
std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> cache;
    return cache;
}

// Pictures reach their widgets through here. The widget test comes first because a show function
// may hold a raw pointer, as the one from ImageTarget does.
void Show(const PictureTarget& target, const std::shared_ptr<engine::Sprite>& sprite) {
    if (target.widget && target.show) target.show(sprite);
}

}  // namespace

std::shared_ptr<engine::Sprite> SDKTool::CachedPicture(const std::string& url) {
    auto it = Cache().find(url);
    return it == Cache().end() ? nullptr : it->second;
}

// With a cached picture the callback runs before this returns; otherwise it runs when the download
// has succeeded. Callers must cope with both orders.
void SDKTool::SetNetImage(PictureTarget target, const std::string& url, VoidCallback callback) {
    if (auto cached = CachedPicture(url)) {
        Show(target, cached);
        if (callback) callback();
        return;
    }
    TaskHost::Run(RequestDownload(url, std::move(target), std::move(callback)));
}

// The parameters are taken by value so that they live in the coroutine frame across the co_await;
// a reference to the caller's text could dangle by the time the answer arrives.
engine::Task SDKTool::RequestDownload(std::string url, PictureTarget target, VoidCallback callback) {
    engine::net::HttpRequest request;
    request.url = url;
    const engine::net::HttpResponse response = co_await HttpAwait(std::move(request));
    // The widget may have gone during the wait, so it is tested here. On this path, as on a
    // decoding failure, nothing is cached and the callback does not run.
    if (!response.error.empty() || !target.widget) {
        SdkLog::Info(url + " 错误 " +
                     (response.error.empty() ? "the image widget was destroyed" : response.error));
        co_return;
    }
    std::string decodeError;
    auto texture = engine::DecodeTexture(response.body, &decodeError);
    if (!texture) {
        SdkLog::Info(url + " 错误 " + (decodeError.empty() ? "not a picture" : decodeError));
        co_return;
    }
    auto sprite = engine::Sprite::FromTexture(texture, url);
    // The sprite covers the whole texture: a 64x32 picture gets the rect {0, 0, 64, 32}.
    sprite->rect = {0, 0, float(texture->width()), float(texture->height())};
    sprite->pivot = {0, 0};
    Cache()[url] = sprite;
    Show(target, sprite);
    if (callback) callback();
}

void SDKTool::SetCurrencyIcon(PictureTarget target, const std::string& sysCode, const std::string& url) {
    if (!target.widget) return;
    std::shared_ptr<engine::Sprite> icon;
    // The loop has no break, so the last entry with this sysCode decides. The URL is used when
    // that entry has no icon or no entry matches.
    for (const CoinCodes& coin : SDKConfig::Instance().currencyConfig)
        if (coin.sysCode == sysCode) icon = coin.Icon();
    if (icon)
        Show(target, icon);
    else if (!url.empty())
        SetNetImage(std::move(target), url);
}

PictureTarget SDKTool::ImageTarget(engine::ui::Image* image) {
    return {image, [image](const std::shared_ptr<engine::Sprite>& sprite) {
                image->SetSprite(sprite);
                image->preserveAspect = true;
            }};
}

void SDKTool::SetNetImage(engine::ui::Image* image, const std::string& url, VoidCallback callback) {
    SetNetImage(ImageTarget(image), url, std::move(callback));
}

void SDKTool::SetCurrencyIcon(engine::ui::Image* image, const std::string& sysCode, const std::string& url) {
    if (image) SetCurrencyIcon(ImageTarget(image), sysCode, url);
}

void SDKTool::SetParticleLayer(engine::Transform* particalRoot, const std::string& sortingLayerName,
                               int sortingOrder) {
    if (!particalRoot) return;
    std::vector<engine::ParticleSystem*> systems;
    particalRoot->gameObject()->GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* system : systems) {
        system->SetSortingLayerName(sortingLayerName);
        // A negative sortingOrder leaves each system's own order in place while the layer name
        // still changes.
        if (sortingOrder >= 0) system->sortingOrder = sortingOrder;
    }
}

}  // namespace sdk
