// Registration of the widget and layout components with the prefab loader.
#pragma once

namespace engine::ui {

/// Registers Selectable, Button, Toggle, ToggleGroup, Slider, Scrollbar, ScrollRect, InputField,
/// Dropdown, the layout groups and ContentSizeFitter with their prefab field readers. The app calls
/// it once, next to RegisterUiComponents (LayoutElement is registered there).
void RegisterWidgetComponents();

}  // namespace engine::ui
