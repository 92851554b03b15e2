// The new-user envelope's model: behind the login switch, the envelope request that opens the
// reward view with the amount on offer.
//
//   NoviceTaskModel::Instance().ShowWithoutLoading(listener);
#pragma once
#include <optional>
#include <string>

#include "sdk/core/scene_types.h"
#include "sdk/social/novice_task/novice_task_data.h"
#include "sdk/ui/sdk_view_life_listener.h"

namespace sdk {

/// The envelope's single model (lives to the end of the process).
class NoviceTaskModel {
public:
    static NoviceTaskModel& Instance();

    /// Scene of the view shown next (the reward view).
    ExtendsSceneType sceneType = ExtendsSceneType::NoviceTaskReward;
    /// Listener of the last Show; may be null.
    ListenerPtr listener;
    /// The last envelope read (absent before the first).
    std::optional<LumoNewUserAmount> commonData;
    /// Whether the request shows the loading overlay.
    bool isLoading = true;

    /// Closed feature: listener.OnFail(""); shown reward view: nothing; else the request.
    void Show(ListenerPtr listener);
    void ShowWithLoading(ListenerPtr listener);
    void ShowWithoutLoading(ListenerPtr listener);
    /// The envelope request; the reward view opens on success.
    void ReqStar();
    void Fail(const std::string& error);
    bool ViewIsShow(ExtendsSceneType scene) const;

private:
    void Failed(int code, const std::string& msg);
};

}  // namespace sdk
