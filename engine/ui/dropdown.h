// Dropdown: a caption showing the chosen option; a tap opens a list built from an inactive
// template, with one toggle item per option. Choosing an item, or tapping anywhere else, closes it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/io/texture.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widget_event.h"

namespace engine {
class RectTransform;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Text;
class Image;
class Toggle;

/// A choice among options.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Dropdown"; }

    /// One entry of the list.
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    /// Inactive list template: it holds an item (the first Toggle below it) that is cloned per
    /// option. It must come from a prefab, so that clones carry its components.
    RectTransform* templateRect = nullptr;
    /// Shows the chosen option's text and image.
    Text* captionText = nullptr;
    Image* captionImage = nullptr;
    /// Inside the template's item: where each clone shows its option's text and image.
    Text* itemText = nullptr;
    Image* itemImage = nullptr;
    /// The options; call RefreshShownValue after changing them directly.
    std::vector<OptionData> options;
    /// Fired with the new index when the choice changes (by the list or SetValue).
    WidgetEvent<int> onValueChanged;

    int value() const { return value_; }
    /// Chooses an option (clamped to the options); ignored while there are no options.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptionData(const std::vector<OptionData>& more);
    /// Puts the chosen option into the caption.
    void RefreshShownValue();

    /// Opens the list (when interactable and not open yet).
    void Show();
    /// Closes the list.
    void Hide();
    bool IsExpanded() const { return list_.alive(); }
    /// The open list's object (null when closed), and its option items in order.
    GameObject* list() const { return list_.get(); }
    const std::vector<Ref<Toggle>>& items() const { return items_; }

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    void Set(int index, bool notify);
    void OnSelectItem(Toggle* toggle);
    GameObject* CreateBlocker(int sortingLayer, int sortingOrder);
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    std::vector<Ref<Toggle>> items_;
};

}  // namespace engine::ui
