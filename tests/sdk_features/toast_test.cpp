// The SDK toast: the named messages (Indonesian by country code), the fade and slide timing, and
// a second toast during a running one changing only the text.
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "localisation/languages_tool.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "tests/sdk_features/feature_fixture.h"

namespace feature_test {
namespace {

using sdk::LumoToastView;

// One row of the table: the call that shows a toast, the country code set before it, the exact
// text expected, and the seconds the toast stays opaque before it fades.
struct NamedCase {
    void (*show)();
    ECountryCode code;
    const char* text;
    float seconds;
};

class NamedToast : public FeatureTest, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(NamedToast, TextAndDurationByCountryCode) {
    const NamedCase c = GetParam();
    // The code has to be set before the show call, because the text is checked as chosen at that
    // moment and no later language change follows.
    LanguagesTool::Ins().ChangeLanguages(int(c.code));
    c.show();
    ASSERT_NE(LumoToastView::Instance, nullptr) << "the first toast creates the view";
    EXPECT_EQ(LumoToastView::Instance->contentText->text(), c.text);
    engine::ui::CanvasGroup* group = LumoToastView::Instance->canvasGroup;
    // At 60 frames a second a 5 s toast is checked after 294 frames, 0.1 s before its time, and a
    // 2 s toast after 114.
    Frames(int(c.seconds * 60) - 6);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "fully visible until its time";
    // Thirty more frames reach 5.4 s or 2.4 s, which is past the 0.3 s fade.
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "gone 0.3 s after its time";
}

// Indonesian is expected only under ID; the NONE, EN and TH rows expect English. ShowLimitTips
// runs under ID and still expects English, so that message has no Indonesian form.
INSTANTIATE_TEST_SUITE_P(
    Messages, NamedToast,
    ::testing::Values(
        NamedCase{LumoToastView::ShowWithdrawLimit, ECountryCode::ID,
                  "Kesempatan cash-out hari ini habis,\nkembali dan coba lagi besok~", 5},
        NamedCase{LumoToastView::ShowWithdrawLimit, ECountryCode::NONE,
                  "Daily withdrawal chance has used up,\nplease come back tomorrow ~", 5},
        NamedCase{LumoToastView::ShowBindLimit, ECountryCode::ID, "Melebihi batas bind akun", 5},
        NamedCase{LumoToastView::ShowBindLimit, ECountryCode::EN,
                  "Number of accounts bound has exceeded the limit", 5},
        NamedCase{LumoToastView::ShowWithdrawTotalLimit, ECountryCode::ID,
                  "Melebihi batas akumulasi cash out akun", 5},
        NamedCase{LumoToastView::ShowWithdrawTotalLimit, ECountryCode::TH,
                  "Number of withdrwals of the accout has reached the limit", 5},
        NamedCase{LumoToastView::ShowLimitTips, ECountryCode::ID, "The number has been used up", 2},
        NamedCase{LumoToastView::ShowEmailFail, ECountryCode::NONE, "Failed to fill in email. Please check.",
                  2},
        NamedCase{LumoToastView::ShowNetworkError, ECountryCode::NONE,
                  "Network error.\nPlease check that your network connection is working.", 2},
        NamedCase{LumoToastView::ShowWithdrawSuccess, ECountryCode::NONE,
                  "Withdraw successfully. Please wait for payment.", 5},
        NamedCase{LumoToastView::ShowWithdrawFailed, ECountryCode::NONE, "Failed to withdraw. Please check.",
                  2}));

using ToastTiming = FeatureTest;

TEST_F(ToastTiming, ASecondToastChangesTheTextAndKeepsTheFirstTiming) {
    LumoToastView::Show("first", false, 2);
    LumoToastView* view = LumoToastView::Instance;
    ASSERT_NE(view, nullptr);
    engine::Transform* strip = view->toast;
    // The resting height is the reference for the slide: the strip starts 30 below it, stops on
    // it, and leaves to 30 above.
    const float rest = view->yPos;
    EXPECT_FLOAT_EQ(view->canvasGroup->alpha, 0);
    EXPECT_FLOAT_EQ(strip->localPosition().y, rest - 30) << "it starts a little lower";
    Frames(18);  // 0.3 s: risen and opaque
    EXPECT_FLOAT_EQ(view->canvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(strip->localPosition().y, rest);

    Frames(42);  // 1 s after the first call
    // This call also asks for 2 s. Had it restarted the timing, the toast would last until 3.3 s
    // and the checks at 2.33 s would fail.
    LumoToastView::Show("second", false, 2);
    EXPECT_EQ(view->contentText->text(), "second");
    // That makes 132 frames in all. The fade runs from 2.0 to 2.3 s, so it is two thirds through.
    Frames(60 + 12);  // 2.2 s after the first call
    EXPECT_GT(view->canvasGroup->alpha, 0.1f) << "still visible while the first one fades";
    Frames(8);  // 2.33 s
    EXPECT_FLOAT_EQ(view->canvasGroup->alpha, 0);
    EXPECT_FALSE(view->running);
    EXPECT_FLOAT_EQ(strip->localPosition().y, rest + 30);
    // This ends at about 3.8 s. A second toast queued behind the first would start near 2.3 s and
    // still be visible here.
    Frames(90);  // nothing more is shown for the second toast
    EXPECT_FLOAT_EQ(view->canvasGroup->alpha, 0);

    // The next toast starts from the resting height again; flip mirrors it.
    LumoToastView::Show("flipped", true, 1);
    // The strip was left 30 above its rest. If the resting height were taken from there, each
    // toast would start higher than the last.
    EXPECT_FLOAT_EQ(view->yPos, rest);
    Frames(18);
    // With flip the strip comes to rest at the negated height.
    EXPECT_FLOAT_EQ(strip->localPosition().y, -rest);
    EXPECT_EQ(sdk::SDKUIManager::Instance().GetView(sdk::SceneType::Toast), view->gameObject())
        << "one view serves all";
}

}  // namespace
}  // namespace feature_test
