// CachedLayer: a subtree at the bottom of the frame that rarely changes (a backdrop) is drawn once
// into an off-screen picture and copied from it while it stays the same.
#pragma once
#include "engine/render/layer_cache.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

/// On an object whose subtree the canvas draws through a layer cache; the subtree must be what
/// the frame draws first for the cache to apply (elsewhere it draws as usual).
class CachedLayer : public UiBehaviour {
public:
    const char* TypeName() const override { return "CachedLayer"; }
    UiRole role() const override { return UiRole::CachedLayer; }
    /// The picture and what it was drawn from.
    LayerCache cache;

protected:
    // A picture kept while disabled could be stale when enabled again.
    void OnDisable() override { cache.Invalidate(); }
};

}  // namespace engine::ui
