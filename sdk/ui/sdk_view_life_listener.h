// Who hears about one view's life: shown, opened, failed, hidden, destroyed.
#pragma once
#include <memory>
#include <string>

#include "sdk/core/scene_types.h"

namespace sdk {

/// Listener of one view's life; the game supplies its own (the facade's view listeners).
class SDKViewLifeListener {
public:
    virtual ~SDKViewLifeListener() = default;
    /// The view was created.
    virtual void OnShow() = 0;
    /// The view became visible (after creation, or again after a hide).
    virtual void OnOpen() = 0;
    /// The view could not be opened (no configuration, a refused start request ...).
    virtual void OnFail(const std::string& error) = 0;
    virtual void OnHide() = 0;
    virtual void OnDestroy() = 0;
};

/// Shared ownership: a model and its view both keep the listener of the last Show.
using ListenerPtr = std::shared_ptr<SDKViewLifeListener>;

/// The listener that does nothing, for callers that want none of the calls.
class ViewImp : public SDKViewLifeListener {
public:
    explicit ViewImp(SceneType scene) : scene(scene) {}
    /// The scene it was made for.
    SceneType scene;
    void OnShow() override {}
    void OnOpen() override {}
    void OnFail(const std::string&) override {}
    void OnHide() override {}
    void OnDestroy() override {}
};

}  // namespace sdk
