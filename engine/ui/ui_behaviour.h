// Common base of the UI components, so the canvas walk tells them apart with one cheap check per
// component, and a cast helper that remembers, per concrete type, whether the cast succeeds.
#pragma once
#include <cstdint>
#include <typeinfo>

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

/// dynamic_cast<T*> for hot loops: the answer is cached per concrete type in a small table indexed
/// by the type's address, so a later cast is a typeid and one compare (two types sharing a slot only
/// cost a dynamic_cast now and then). T must derive from Component without virtual inheritance.
template <class T>
T* FastCast(Component* c) {
    if (!c) return nullptr;
    struct Answer {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    static Answer answers[256];
    const std::type_info* type = &typeid(*c);
    const auto at = reinterpret_cast<uintptr_t>(type);
    Answer& a = answers[((at >> 3) ^ (at >> 11)) & 255];
    if (a.type != type) a = {type, dynamic_cast<T*>(c) != nullptr};
    return a.is ? static_cast<T*>(c) : nullptr;
}

}  // namespace engine::ui
