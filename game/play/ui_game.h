// The play screen: rebuilt for every level. It sets up the top bar when built, starts the level
// when it starts (banner, board, colours), answers taps on bubbles, counts the coin counters,
// checks every two seconds whether a move is left, and ends the level with the clearance bonus.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "foundation/events/event_ma.h"
#include "foundation/singleton.h"
#include "game/board/bubble_skin.h"
#include "game/play/coin_counter.h"
#include "game/records/level_data.h"
#include "game/scoring/bubble_effect.h"

class Bubble;
class UIArchivement;
namespace engine {
class Animator;
class Task;
class AudioClip;
class GameObject;
class RectTransform;
class Transform;
struct Sprite;
namespace ui {
class Button;
class Image;
class Material;
class Text;
}  // namespace ui
}  // namespace engine

class UIGame;

/// What the guides hear from the play screen; set once by the guides' installer, empty otherwise.
struct PlayGuideHooks {
    /// The level started (its board is dealt).
    std::function<void(UIGame&)> levelStarted;
    /// A group popped (eliminateCount already counts it).
    std::function<void(UIGame&)> popped;
    /// A first-level item button ran its action (0 bomb, 1 fresh, 2 same, 3 all).
    std::function<void(UIGame&, int)> itemPressed;
    /// 1.1 s after a bomb exploded.
    std::function<void(UIGame&)> bombEnded;
    /// The same-colour item's routine ended.
    std::function<void(UIGame&)> sameEnded;
    /// Whether a press at a screen point may drop a held item (a guide lets only its target).
    std::function<bool(engine::Vec2)> pressAllowed;
};

/// The play screen panel ("Prefabs/UI/UIGame").
class UIGame : public foundation::Singleton<UIGame> {
public:
    static constexpr const char* PanelName = "UIGame";
    const char* TypeName() const override { return "UIGame"; }

    std::vector<BubbleEffect> bubbleEffects;     // pop effects by rising group size
    engine::Transform* scorePosition = nullptr;  // where score labels fly to
    engine::ui::Text* scoreText = nullptr;       // shows the running total
    int remaining = 0;                           // bubbles left when the moves ran out
    int remainingScore = 0;                      // their bonus
    std::vector<Bubble*> bubbles;                // bubbles still in play
    float gameOverTime = 2;                      // seconds from the level end to its result panel
    double time = 0;                             // game time of the next move check
    bool pop = false;                            // the level's end sequence started
    std::vector<BubbleSkin> bubbleSkins;
    engine::GameObject* bubbleRoot = nullptr;  // the board's bubbles (own layout or the level's)
    engine::ui::Text* lv = nullptr;            // level caption
    engine::ui::Text* goalNum = nullptr;       // goal score
    LevelData level;                           // this level's copy
    engine::ui::Button* btnBomb = nullptr;
    engine::ui::Button* btnFresh = nullptr;
    engine::ui::Button* btnSame = nullptr;
    engine::ui::Button* btnAll = nullptr;
    engine::ui::Button* btnPause = nullptr;
    engine::RectTransform* icon = nullptr;             // item icon that follows the pointer
    int type = 0;                                      // item being aimed: 1 bomb, 3 same colour
    engine::ui::Image* bg = nullptr;                   // background
    std::vector<std::shared_ptr<engine::Sprite>> bgs;  // backgrounds by LevelData.bgIndex
    std::shared_ptr<engine::ui::Material> material;    // flow effect of the fresh item
    float interval = 0;
    bool fresh = false;                     // fresh item running
    bool stop = false;                      // same-colour item running: no move check
    engine::Transform* flyPoint = nullptr;  // start of the bonus label on an empty board
    float flowSpeed = 0.03f;
    engine::Animator* animator = nullptr;  // the character at the top
    float bomb1 = 0.04f, bomb2 = 0.2f;
    float allClear1 = 0.04f, allClear2 = 0.3f;
    CoinCounter silverCoin, goldCoin;  // the coin counters: the only writers of the two labels
    engine::ui::Text* mGoldCoinNum = nullptr;
    engine::ui::Text* mSilverCoinNum = nullptr;
    engine::GameObject* inviteTaskEntrance = nullptr;
    engine::GameObject* dailyTaskEntrance = nullptr;
    engine::GameObject* invitationAdEntrance = nullptr;
    /// The achievement bar under the top bar; pops fill it.
    UIArchivement* achievementBar = nullptr;
    engine::GameObject* mUIRoot = nullptr;      // the object named "Canvas"
    int guideIdx = 0;                           // step of the first-level item tutorial
    engine::GameObject* popupBubble = nullptr;  // the guides' speech bubble, once shown here
    /// The guides' listeners (one set for the process).
    static inline PlayGuideHooks guideHooks;
    std::vector<engine::GameObject*> lines;  // lightning lines of the running same-colour item

    /// Advertisement placements of the four items.
    static constexpr const char* kBombPlacement = "bomb";
    static constexpr const char* kFreshPlacement = "fresh";
    static constexpr const char* kSamePlacement = "same";
    static constexpr const char* kAllPlacement = "clear";
    /// Item actions (free on level 1, after a rewarded advertisement elsewhere).
    void PickUpItem(engine::ui::Button* button, int itemType);
    void Fresh();
    void ClearBoard();
    /// The bomb dropped at the icon: hits bubbles within 1.5 world units.
    void BombExplode();

    /// Deals colours to the current bubbles from the level's proportions.
    void InitBubbles();
    /// Delays the next move check: time = now + seconds.
    void ResetCheckTime(float seconds);
    /// Shows the running total.
    void UpdateScoreText();
    /// A flying score label of `score` points starting at flyPoint.
    void CreatScoreText(int score, engine::Transform* flyPoint);
    /// Coin flights to the silver and gold counters.
    void PlayCoinEffect();
    void PlayGoldCoinEffect();
    /// The level end: won when the running total reached the goal.
    void GameOver();
    /// A tap on a bubble: pops its group, or plays only the feedback.
    void OnBubbleTap(Bubble* b);
    /// True when some bubble has a touching neighbour of its colour.
    bool HasMove();

    /// Seconds the first move check waits after the level starts.
    static constexpr float kFirstCheckDelay = 10;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUpTopBar();
    void FillBoard();
    void ReadFixedLayout();
    void AdoptBubbles();
    void CountCoins();
    void EndOfBoard();
    void PlayCoinFlight(const char* particlePath, const char* coinPath, engine::ui::Text* target);
    void PlayRoleState(const std::string& state);
    void BindItems();
    void UpdateItems();
    void OnItemButton(const char* placement, std::function<void()> action);
    engine::Task SameColour(Bubble* target);
    void PlayLoopFor(const char* clip, float seconds);
    std::vector<Bubble*> scratch_;
    int iconFrame_ = -1;  // frame the icon was picked up in: its own press is no drop
    /// An emptied board has nothing to settle: the move check runs once its last bubble is gone.
    void CheckSoonWhenEmpty(float lastGone);
    bool dropHeld_ = false;  // the press that dropped an item is still down: its release pops nothing
    std::vector<foundation::EventHandler> events_;  // the bus handlers this screen registered
};

/// Registers the play screen's components with the prefab loader.
void RegisterPlayScreenComponents();
