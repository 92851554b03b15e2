// Common base of the UI components, so the canvas walk tells them apart with one cheap check per
// component, and a cast helper that remembers, per concrete type, whether the cast succeeds.
#pragma once
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace engine::ui {

/// What a UI component is to the canvas walk (drawing, clipping, alpha, raycast filtering).
enum class UiRole { Other, Graphic, Canvas, CanvasGroup, RectMask, MeshModifier, CachedLayer };

/// Base of every UI component of this toolkit.
class UiBehaviour : public Component {
public:
    /// The part this component plays in canvas drawing and ray casts.
    virtual UiRole role() const { return UiRole::Other; }
};

/// dynamic_cast<T*> for hot loops: the answer is cached per concrete type, so each later cast is a
/// typeid and a short pointer search. T must derive from Component without virtual inheritance.
template <class T>
T* FastCast(Component* c) {
    if (!c) return nullptr;
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(*c);
    for (const auto& [t, is] : known)
        if (t == type) return is ? static_cast<T*>(c) : nullptr;
    bool is = dynamic_cast<T*>(c) != nullptr;
    known.emplace_back(type, is);
    return is ? static_cast<T*>(c) : nullptr;
}

}  // namespace engine::ui
