/*
 * Sends a feature event and logs it on success; the JSON text is made before sending, as the
 * callback may outlive the values reference.
 */
#include "sdk/ui/feature_report.h"

#include "sdk/core/report/track_model.h"
#include "sdk/core/sdk_log.h"

namespace sdk {

void ReportFeatureEvent(const std::string& eventName, const EventValues& values) {
    TrackModel::ReportEvent(eventName, values, [eventName, json = EventValuesJson(values)] {
        SdkLog::Info("<color=#737373>上报事件：" + eventName + " 属性：" + json + "</color>");
    });
}

}  // namespace sdk
