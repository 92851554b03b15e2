/*
 * Turns screen points into world points and those into rect-local points, which the containment
 * test then checks against the rect; one helper goes back from world to screen. The null-rect
 * check sits in the world step, and its false result passes up through the local step to the
 * containment test. With a null camera, screen and world coordinates are the same.
 */
#include "engine/ui/rect_transform_utility.h"

#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

Vec2 RectTransformUtility::ScreenToWorldPoint(const Camera* camera, Vec2 screen) {
    return camera ? camera->ScreenToWorldPoint(screen, ScreenSize()) : screen;
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec2 world) {
    return camera ? camera->WorldToScreenPoint(world, ScreenSize()) : world;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                              const Camera* camera, Vec2& world) {
    world = {};
    if (!rect) return false;
    world = ScreenToWorldPoint(camera, screen);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                              const Camera* camera, Vec2& local) {
    local = {};
    Vec2 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = rect->InverseTransformPoint(world);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen,
                                                        const Camera* camera) {
    Vec2 local;
    // The order of the && matters: rect is dereferenced only after the conversion returned true,
    // which rules out null.
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect->rect().Contains(local);
}

}  // namespace engine::ui
