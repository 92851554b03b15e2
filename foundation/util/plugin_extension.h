// Small helpers over UI widgets.
#pragma once

namespace engine::ui {
class Graphic;
}

namespace foundation {

/// Widget helpers.
class PluginExtension {
public:
    /// Keeps the graphic's colour and sets its alpha; a missing graphic is ignored.
    static void SetColorAlpha(engine::ui::Graphic* graphic, float a);
};

}  // namespace foundation
