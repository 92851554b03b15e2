// The play screen's achievement bar: progress (a percentage kept in PlayerData) fills the bar
// towards four boxes; a reached box animates, is claimed from the reward server once and shows its
// prize in the settlement; after the fourth box the bar starts again from the overflow.
#pragma once
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "game/sdk_facade/reward_types.h"

namespace engine {
class Animation;
class ParticleSystem;
struct Sprite;
namespace ui {
class Image;
}
}  // namespace engine

/// The bar's component ("top/UIAchievement").
class UIArchivement : public engine::Component {
public:
    const char* TypeName() const override { return "UIArchivement"; }

    /// Fill gained per second while catching up.
    float fillSpeed = 0.2f;
    /// Box thresholds in percent.
    std::array<int, 4> steps{25, 50, 75, 100};
    /// The boxes, their particle effects, the closed and opened pictures, and the fill.
    std::array<engine::ui::Image*, 4> images{};
    std::array<engine::ParticleSystem*, 4> pss{};
    std::shared_ptr<engine::Sprite> boxSprite, boxOpenedSprite;
    engine::ui::Image* fill = nullptr;

    /// A box already reached and claimed (or counted as claimed).
    std::array<bool, 4> stepsOpened{};
    /// The box being claimed is the last one.
    bool fBig = false;
    /// The box being opened or claimed.
    int nImage = 0;
    /// Progress added since the last frame (only its sign matters).
    int addStep = 0;
    /// Fill the bar is heading for (0: none).
    float nextStep = 0;

    /// Adds progress and schedules the claim of a newly reached box; a bar the configuration hides
    /// takes none.
    void Add(int step);
    void AddArchieveAfterPass() { Add(10); }
    void Deduct(int step);
    /// Rebuilds the boxes and the fill from the stored progress (repairing it first).
    void InitStep();
    /// After the achievement settlement closed: wraps the bar after the fourth box and resumes.
    void RestartStep();
    /// A reward view closed: a finished popup box or game adds progress; the achievement
    /// settlement restarts the bar a second later.
    void OnRewardViewClosed(SceneType scene);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ScheduleClaim();
    void Claim();
    void ShowBox(int i, bool opened);
    int FirstReached() const;
};

/// Registers UIArchivement with the prefab loader.
void RegisterAchievementComponents();
