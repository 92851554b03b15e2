/*
 * Sends light impacts to the device and tracks the latest awakened controller.
 */
#include "game/feedback/vibration_controller.h"

#include "engine/platform/device.h"

VibrationController* VibrationController::instance = nullptr;

void VibrationController::Awake() {
    instance = this;
}

void VibrationController::OnDestroy() {
    // A newer controller may have replaced this one, so only the current holder clears the
    // pointer.
    if (instance == this) instance = nullptr;
}

void VibrationController::Impact() {
    if (vibrate_) engine::Device::Vibrate(kLightImpactMs, kLightImpactAmplitude);
}
