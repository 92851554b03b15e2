// Statistics events of the feature views: sent through the bridge, and a grey debug line with the
// event and its values once the bridge confirms.
#pragma once
#include <string>

#include "sdk/core/bridge/platform_util.h"

namespace sdk {

/// TrackModel.ReportEvent without a failure callback; success logs the event as JSON.
void ReportFeatureEvent(const std::string& eventName, const EventValues& values);

}  // namespace sdk
