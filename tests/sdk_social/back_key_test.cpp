// The back key on the social pages that report their closing: it closes a page as its close button
// does, with the same "page_quit_click", once; a locked page, and the friends prize while its guide
// runs, keep the key and stay open.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/io/settings.h"
#include "engine/ui/button.h"
#include "sdk/social/daily_task/lumo_daily_task_view.h"
#include "sdk/social/friends_prize/lumo_friends_prize_view.h"
#include "sdk/social/invite_task/lumo_invite_task_view.h"
#include "sdk/social/leaderboard/leaderboard_view.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_view.h"
#include "sdk/ui/top_view.h"
#include "tests/sdk_social/social_fixture.h"

namespace social_test {
namespace {

using sdk::ExtendsSceneType;

struct Page {
    const char* name;
    ExtendsSceneType scene;
    // Looks the button up on the opened page at call time, since each page is created anew by
    // Open.
    std::function<engine::ui::Button*(engine::GameObject*)> closeButton;
};

// GoogleTest finds this overload by argument lookup and prints the page name in failure messages
// instead of raw bytes.
void PrintTo(const Page& page, std::ostream* os) {
    *os << page.name;
}

template <class View>
std::function<engine::ui::Button*(engine::GameObject*)> CloseOf(engine::ui::Button* View::*button) {
    // Captures the member pointer, not a button, so one callable serves every instance of the
    // page. A missing view component yields null, which the test asserts on.
    return [button](engine::GameObject* go) {
        View* view = go->GetComponent<View>();
        return view ? view->*button : nullptr;
    };
}

const Page kPages[] = {
    {"DailyTask", ExtendsSceneType::DailyTask, CloseOf(&sdk::social::LumoDailyTaskView::closeBtn)},
    {"FriendPrize", ExtendsSceneType::FriendPrize, CloseOf(&sdk::LumoFriendsPrizeView::close)},
    {"LeaderboardView", ExtendsSceneType::LeaderboardView, CloseOf(&sdk::LeaderboardView::closeBtn)},
    {"InviteTask", ExtendsSceneType::InviteTask, CloseOf(&sdk::social::LumoInviteTaskView::closeBtn)},
};

class SocialBackKey : public SocialTest, public ::testing::WithParamInterface<Page> {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // The friends prize holds the back key while its guide runs, so the guide setting is fixed
        // before a page can open.
        engine::Settings::SetInt(sdk::LumoFriendsPrizeView::kShowFriendGuideKey, 1);
    }
    // Returns null if the page never appeared or went away during the wait. The wait uses EXPECT
    // because ASSERT cannot be used in a function that returns a value, so callers must check the
    // result.
    engine::GameObject* Open() {
        sdk::FeatureRegistry::Open(GetParam().scene, nullptr);
        EXPECT_TRUE(FramesUntil([&] { return ShownView(GetParam().scene) != nullptr; })) << LogText();
        StepSeconds(4);  // some close buttons grow in after 3 s
        return ShownView(GetParam().scene);
    }
    // Page::name is matched inside the logged JSON, so it must equal the page_name that is
    // reported and is no mere label.
    int Quits() const {
        return CountLogged(std::string("上报事件：page_quit_click 属性：{\"page_name\":\"") +
                           GetParam().name + "\"}");
    }
};

TEST_P(SocialBackKey, ClosesThePageWithTheReportOfItsCloseButtonOnce) {
    Login();
    engine::GameObject* page = Open();
    ASSERT_NE(page, nullptr);

    auto* view = page->GetComponent<sdk::LumoExtendsView>();
    view->isLockView = true;
    // True here means the key was consumed, although the locked page neither closes nor reports.
    EXPECT_TRUE(sdk::CloseTopView());
    Frames(2);
    EXPECT_EQ(ShownView(GetParam().scene), page) << "a locked page stays";
    EXPECT_EQ(Quits(), 0);
    view->isLockView = false;

    EXPECT_TRUE(sdk::CloseTopView());
    Frames(2);
    EXPECT_EQ(ShownView(GetParam().scene), nullptr);
    EXPECT_EQ(Quits(), 1);

    page = Open();
    ASSERT_NE(page, nullptr);
    engine::ui::Button* close = GetParam().closeButton(page);
    ASSERT_NE(close, nullptr);
    Tap(close->gameObject());
    Frames(2);
    EXPECT_EQ(ShownView(GetParam().scene), nullptr);
    // The count runs on from the back key's single report, so 2 means that the tap added exactly
    // one more.
    EXPECT_EQ(Quits(), 2);
}

INSTANTIATE_TEST_SUITE_P(Pages, SocialBackKey, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace social_test
