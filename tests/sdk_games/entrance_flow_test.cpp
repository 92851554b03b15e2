// The ways into the games of chance against the sandbox server: a second tap on an entrance, or a
// second call of the opener the game's facade uses, before the server has answered the first start
// sends no second start and shows the view once; a refused or lost start, and a closed view, leave
// the way open for the next tap. The back key closes each game with its close button's report.
#include <nlohmann/json.hpp>
#include <ostream>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/net/http_client.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/features/scratch_card/lumo_scratcher_view.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_entrance.h"
#include "sdk/ui/lumo_round_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/top_view.h"
#include "tests/sdk_boxes/boxes_fixture.h"

namespace boxes_test {
namespace {

using sdk::SceneType;

struct Game {
    const char* name;
    SceneType scene;
    const char* gameCode;
    const char* pageName;
};

const Game kGames[] = {{"Slot", SceneType::Slot, "Slot", "slot"},
                       {"Turntable", SceneType::Turntable, "LuckyWheel", "spin"},
                       {"ScratchCard", SceneType::ScratchCard, "LuckyScratch", "scratchcard"}};

// A player's tap on the play screen's entrance, or the game's facade opening the feature.
enum class Way { EntranceTap, OpenerCall };

void PrintTo(const Game& game, std::ostream* os) {
    *os << game.name;
}
void PrintTo(Way way, std::ostream* os) {
    *os << (way == Way::EntranceTap ? "Tap" : "Opener");
}

class GameEntranceTest : public BoxesTest {
protected:
    // No advertisement before a play: the views open ready to play.
    std::string ServerPatch() const override {
        nlohmann::json games;
        for (const Game& g : kGames) games[g.gameCode] = {{"video", 0}};
        return nlohmann::json{{"games", games}}.dump();
    }

    void LoginWithEntrance(const Game& game) {
        Login();
        engine::GameObject* canvas = engine::GameObject::Create("EntranceCanvas", nullptr, true);
        canvas->AddComponent<engine::ui::Canvas>();
        entrance = engine::GameObject::Create("Entrance", canvas->transform(), true);
        entrance->AddComponent<engine::ui::Image>();
        entrance->AddComponent<engine::ui::Button>();
        entrance->rectTransform()->sizeDelta = {124, 124};
        entrance->AddComponent<sdk::LumoEntrance>()->sceneType = game.scene;
        Step(1);
        ASSERT_TRUE(entrance->activeSelf()) << "the switch of " << game.name << " is on";
    }

    void OpenOnce(const Game& game, Way way, const sdk::ListenerPtr& listener) {
        if (way == Way::EntranceTap)
            Tap(entrance);
        else
            ASSERT_TRUE(sdk::FeatureRegistry::Open(game.scene, listener));
    }

    // Steps until no request is left in flight, then a little longer for the views to settle.
    void Settle() {
        ASSERT_TRUE(StepUntil([] { return engine::net::HttpClient::Shared().InFlight() == 0; }));
        Step(40);
    }

    // Start requests answered or lost so far (each is logged once it ends).
    int Starts(const Game& game) const {
        return CountLogged(std::string("/api/game/start ,参数={\"data\":{\"gameCode\":\"") + game.gameCode +
                           "\"}}");
    }
    int Reports(const std::string& event, const Game& game) const {
        return CountLogged("上报事件：" + event + " 属性：{\"page_name\":\"" + game.pageName + "\"}");
    }

    // The close button of the game's view.
    engine::GameObject* CloseButton(const Game& game) {
        engine::GameObject* view = ShownView(game.scene);
        if (!view) return nullptr;
        if (auto* round = view->GetComponent<sdk::LumoRoundView>())
            return round->backBtn ? round->backBtn->gameObject() : nullptr;
        auto* scratcher = view->GetComponent<sdk::LumoScratcherView>();
        return scratcher && scratcher->closeBtn ? scratcher->closeBtn->gameObject() : nullptr;
    }

    engine::GameObject* entrance = nullptr;
};

class DoubleOpen : public GameEntranceTest, public ::testing::WithParamInterface<std::tuple<Game, Way>> {};

TEST_P(DoubleOpen, ASecondOpenBeforeTheAnswerSendsNoSecondStartAndShowsTheViewOnce) {
    const Game game = std::get<0>(GetParam());
    const Way way = std::get<1>(GetParam());
    LoginWithEntrance(game);
    auto first = std::make_shared<RecordingListener>(), second = std::make_shared<RecordingListener>();

    OpenOnce(game, way, first);
    OpenOnce(game, way, second);  // the double tap
    ASSERT_TRUE(StepUntil([&] { return ShownView(game.scene) != nullptr; })) << LogText();
    Settle();
    EXPECT_EQ(Starts(game), 1);
    EXPECT_EQ(Reports("page_show", game), 1);
    if (way == Way::OpenerCall) {
        EXPECT_EQ(first->calls, (std::vector<std::string>{"OnShow", "OnOpen"}));
        EXPECT_TRUE(second->calls.empty()) << "the second opening did nothing";
    }

    // Closed by its own button, the view opens again from the same way.
    Tap(CloseButton(game));
    ASSERT_TRUE(StepUntil([&] { return ShownView(game.scene) == nullptr; }));
    OpenOnce(game, way, first);
    ASSERT_TRUE(StepUntil([&] { return ShownView(game.scene) != nullptr; })) << LogText();
    Settle();
    EXPECT_EQ(Starts(game), 2);
    EXPECT_EQ(Reports("page_show", game), 2);
}

TEST_P(DoubleOpen, AFailedStartLeavesTheWayOpenForTheNextTap) {
    const Game game = std::get<0>(GetParam());
    const Way way = std::get<1>(GetParam());
    LoginWithEntrance(game);
    const auto token = sdk::FrameConst::AdHeader;
    struct Failure {
        const char* what;
        std::function<void()> apply, undo;
    };
    const Failure failures[] = {
        {"refused by the server", [] { sdk::FrameConst::AdHeader = "not-a-real-token"; },
         [&] { sdk::FrameConst::AdHeader = token; }},
        {"server unreachable", [] { sdk::FrameConst::SetServerBaseUrls("http://127.0.0.1:1"); },
         [&] { sdk::FrameConst::SetServerBaseUrls(SandboxUrl()); }},
    };
    int starts = 0;
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        auto listener = std::make_shared<RecordingListener>();
        failure.apply();
        OpenOnce(game, way, listener);
        ASSERT_TRUE(StepUntil([&] { return Starts(game) == starts + 1; })) << LogText();
        failure.undo();
        Settle();
        EXPECT_EQ(ShownView(game.scene), nullptr);
        EXPECT_EQ(ShownView(SceneType::Loading), nullptr);
        if (way == Way::OpenerCall) {
            ASSERT_EQ(listener->calls.size(), 1u);
            EXPECT_EQ(listener->calls[0].rfind("OnFail:", 0), 0u) << listener->calls[0];
        }
        StepSeconds(2);  // a lost request's retry pause is over

        OpenOnce(game, way, listener);
        ASSERT_TRUE(StepUntil([&] { return ShownView(game.scene) != nullptr; })) << LogText();
        Settle();
        starts += 2;
        EXPECT_EQ(Starts(game), starts);
        Tap(CloseButton(game));
        ASSERT_TRUE(StepUntil([&] { return ShownView(game.scene) == nullptr; }));
    }
    EXPECT_EQ(Reports("page_show", game), 2);
}

INSTANTIATE_TEST_SUITE_P(Games, DoubleOpen,
                         ::testing::Combine(::testing::ValuesIn(kGames),
                                            ::testing::Values(Way::EntranceTap, Way::OpenerCall)),
                         [](const auto& info) {
                             const Game& game = std::get<0>(info.param);
                             const Way way = std::get<1>(info.param);
                             return std::string(game.name) + (way == Way::EntranceTap ? "Tap" : "Opener");
                         });

class BackKey : public GameEntranceTest, public ::testing::WithParamInterface<Game> {};

TEST_P(BackKey, ClosesTheGameWithTheReportOfItsCloseButton) {
    const Game& game = GetParam();
    LoginWithEntrance(game);
    Tap(entrance);
    ASSERT_TRUE(StepUntil([&] { return ShownView(game.scene) != nullptr; })) << LogText();
    Settle();

    // While a play is paid the view keeps the key and stays.
    sdk::LumoView* view = ShownView(game.scene)->GetComponent<sdk::LumoView>();
    view->isLockView = true;
    EXPECT_TRUE(sdk::CloseTopView());
    Step(2);
    EXPECT_NE(ShownView(game.scene), nullptr);
    EXPECT_EQ(Reports("page_quit_click", game), 0);
    view->isLockView = false;

    EXPECT_TRUE(sdk::CloseTopView());
    ASSERT_TRUE(StepUntil([&] { return ShownView(game.scene) == nullptr; }));
    Step(2);
    EXPECT_EQ(Reports("page_quit_click", game), 1);

    // The close button reports the same, once.
    Tap(entrance);
    ASSERT_TRUE(StepUntil([&] { return ShownView(game.scene) != nullptr; })) << LogText();
    Settle();
    Tap(CloseButton(game));
    ASSERT_TRUE(StepUntil([&] { return ShownView(game.scene) == nullptr; }));
    Step(2);
    EXPECT_EQ(Reports("page_quit_click", game), 2);
}

INSTANTIATE_TEST_SUITE_P(Games, BackKey, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boxes_test
