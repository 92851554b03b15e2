/*
 * Passes a vibration request to the device, leaving out duration on Apple platforms.
 */
#include "game/feedback/vibrate_tool.h"

#include "engine/platform/device.h"

void VibrateTool::Vibrate(int duration) {
#if defined(__APPLE__)
    engine::Device::Vibrate();
#else
    engine::Device::Vibrate(duration);
#endif
}
