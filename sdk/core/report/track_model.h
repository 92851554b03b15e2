// The bridge's three reporting operations with their answers read.
#pragma once
#include <string>

#include "sdk/core/bridge/platform_util.h"

namespace sdk {

/// Typed statistics calls; absent callbacks are skipped.
class TrackModel {
public:
    /// Answer "1" calls success, "0" fail, anything else neither.
    static void ReportEvent(const std::string& eventName, const EventValues& values,
                            VoidCallback success = {}, VoidCallback fail = {});
    /// The attribution service answers nothing, so the callbacks never run.
    static void ReportAFEvent(const std::string& eventName, const EventValues& values,
                              VoidCallback success = {}, VoidCallback fail = {});
    /// As ReportEvent.
    static void ReportUserProfile(const EventValues& userData, VoidCallback success = {},
                                  VoidCallback fail = {});
};

}  // namespace sdk
