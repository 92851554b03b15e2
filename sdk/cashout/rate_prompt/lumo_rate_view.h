// The rate prompt: asks for one to five stars; four or five send the player to the app's store
// page. The server says whether and how often it may show; once the player confirmed a rating it
// never shows again.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ui/lumo_view.h"

namespace engine {
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk {

/// The rate configuration ("/api/score/getByPrdId").
struct LumoRateModel {
    std::string prdId;
    std::string appleId;
    std::string title;
    std::string content;
    std::string versionLimit;
    int32_t dayLimit = -1;
    int32_t totalLimit = -1;
    int32_t status = 0;
};

/// Opens the rate guide through the bridge.
class RateGuideModel {
public:
    static void OpenRateGuide();
};

/// View of SceneCommonType::RateView.
class LumoRateView : public LumoCommonView {
public:
    const char* TypeName() const override { return "LumoRateView"; }
    static constexpr const char* kRatedKey = "lumo_rated";
    static constexpr const char* kDayCountKey = "lumo_rate_open_count";
    static constexpr const char* kTotalCountKey = "lumo_rate_open_total_count";
    static constexpr const char* kLastDayKey = "lumo_last_open_rate_day";
    /// Setting: the store page address the app id is appended to.
    static constexpr const char* kStoreUrlKey = "sdk_store_url_prefix";
    static constexpr const char* kDefaultStoreUrl = "https://play.google.com/store/apps/details?id=";

    /// Checks the configuration and the limits, and opens the prompt when allowed.
    static void ShowView();
    /// The store page of the configured app (the id URL-encoded).
    static std::string StoreUrl();

    static inline std::optional<LumoRateModel> rateModel;
    static inline int dayCount = 0;
    static inline int totalCount = 0;

    engine::ui::Button* btn_close = nullptr;
    engine::ui::Button* btn_ok = nullptr;
    std::array<engine::ui::Image*, 5> img_stars{};
    /// Optional: the five star buttons (1 to 5).
    std::array<engine::ui::Button*, 5> btn_stars{};
    std::shared_ptr<engine::Sprite> img_star;
    std::shared_ptr<engine::Sprite> img_star_grey;
    engine::ui::Text* titleText = nullptr;
    engine::ui::Text* contentText = nullptr;
    int rateStar = 5;

    /// A star button: num stars (1 to 5).
    void OnStartClick(int num);
    void OnOKClick();
    void CloseView();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace sdk
