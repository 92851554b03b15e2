// Cloning widget templates (list items, cells): a rebuilt piece of a prefab resolves its
// references against itself, so references between its own objects are re-pointed afterwards.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

/// Clones `original` under parent (see engine::Instantiate) and points the widget references of
/// the clone (target graphics, check marks, scroll contents, labels...) that pointed inside the
/// original at the clone's matching objects. References to objects outside stay as they are.
GameObject* InstantiateWidget(GameObject* original, Transform* parent);

/// The re-pointing step alone, for a clone made another way (same tree shape as the original).
void RemapWidgetReferences(GameObject* original, GameObject* clone);

}  // namespace engine::ui
