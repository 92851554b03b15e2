// Makes the rate prompt and the button guide known to prefabs, and gives the bridges their way to
// the rate prompt.
#pragma once

namespace sdk {

/// Registers LumoRateView and LumoGuideView; the bridges' OpenRateGuide then opens the prompt.
void RegisterRatePromptFeature();

}  // namespace sdk
