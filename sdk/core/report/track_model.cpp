/*
 * Forwards statistics calls to the platform bridge and turns its text answers into success or
 * failure callbacks. Event and user profile reports share StatusAnswer for this; attribution
 * events are sent without an answer handler.
 */
#include "sdk/core/report/track_model.h"

#include "sdk/core/bridge/callback_message.h"

namespace sdk {

namespace {

// The returned function owns both callbacks, so they stay valid until the bridge answers.
TextCallback StatusAnswer(VoidCallback success, VoidCallback fail) {
    return [success = std::move(success), fail = std::move(fail)](const std::string& payload) {
        const AnswerKind kind = ReadAnswer(payload).kind;
        // An empty callback is tested first because calling an empty std::function throws.
        if (kind == AnswerKind::Success && success) success();
        if (kind == AnswerKind::Failure && fail) fail();
    };
}

}  // namespace

void TrackModel::ReportEvent(const std::string& eventName, const EventValues& values, VoidCallback success,
                             VoidCallback fail) {
    PlatformUtil::GetInstance().ReportEvent(eventName, values,
                                            StatusAnswer(std::move(success), std::move(fail)));
}

// The callbacks are unnamed because they are accepted but not used.
void TrackModel::ReportAFEvent(const std::string& eventName, const EventValues& values, VoidCallback,
                               VoidCallback) {
    PlatformUtil::GetInstance().ReportAFEvent(eventName, values);
}

void TrackModel::ReportUserProfile(const EventValues& userData, VoidCallback success, VoidCallback fail) {
    PlatformUtil::GetInstance().ReportUserProfile(userData,
                                                  StatusAnswer(std::move(success), std::move(fail)));
}

}  // namespace sdk
