// Every page of the cash-out views drawn by the software device over a play-screen background, in
// English and Indonesian: the withdrawal view's four pages, the simulated native page, the credit
// card before and after the card exists, the rate prompt and the button guide. Each shot is written
// as a PNG to look at (BR_SCREENSHOT_DIR, else the temp folder) and checked where it matters.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/io/texture.h"
#include "engine/render/render_device.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "localisation/languages_tool.h"
#include "sdk/cashout/credit_card/lumo_credit_card_view.h"
#include "sdk/cashout/rate_prompt/lumo_guide_view.h"
#include "sdk/cashout/rate_prompt/lumo_rate_view.h"
#include "sdk/cashout/withdraw/lumo_withdraw_view.h"
#include "sdk/cashout/withdraw/withdraw_model.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/desktop/desktop_withdraw_page.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "tests/sdk_cashout/cashout_fixture.h"

namespace cashout_test {
namespace {

using nlohmann::json;
using sdk::SceneCommonType;

// One run of the suite. The suffix ends the test name and the PNG name, the code sets the
// interface language; the account's country is chosen apart from it in Start.
struct Language {
    const char* suffix;
    ECountryCode code;
};

class CashoutScreens : public CashoutTest, public ::testing::WithParamInterface<Language> {
protected:
    // ServerPatch reads this while the base set-up runs, so it must hold the right country before
    // that.
    std::string country = "BR";
    bool WantsPixels() const override { return true; }
    std::string ServerPatch() const override {
        // A merge patch replaces an array whole, so both coins are spelled out here. The 30 in
        // cash covers the 24 withdrawals of 1 that the credit card test makes.
        return json{{"account", {{"defaultCountry", country}}}, {"coins", json::parse(R"([
          {"sysCode": "SILVER_COIN", "configName": "Silver Coin", "icon": "", "withdrawAble": 0,
           "convertCoin": 10000, "initial": 0, "cash": false},
          {"sysCode": "GOLD_COIN", "configName": "Cash", "icon": "", "withdrawAble": 1, "convertCoin": 1,
           "initial": 30, "cash": true,
           "withdraw": {"tiers": [{"id": 1, "amount": 1}, {"id": 2, "amount": 5}, {"id": 3, "amount": 10}],
                        "reuse": "none", "withdrawType": "PayPal"}}])")}}
            .dump();
    }
    // Left empty because the framework calls it before the test body has picked a country. Start
    // runs the real set-up instead, so a test has to call Start first.
    void SetUp() override {}
    void Start(const std::string& accountCountry) {
        country = accountCountry;
        CashoutTest::SetUp();
        // The language tool outlives a single test, so it is reset here and again in TearDown. The
        // language is set before Login and before a view is opened, so that their texts come out
        // in it.
        LanguagesTool::ResetForTests();
        LanguagesTool::Ins().ChangeLanguages(int(GetParam().code));
        engine::GameObject* back = engine::GameObject::Create("Backdrop", nullptr, true);
        auto* canvas = back->AddComponent<engine::ui::Canvas>();
        canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
        // The low order keeps the backdrop behind the views under test.
        canvas->sortingOrder = -100;
        back->AddComponent<engine::ui::CanvasScaler>();
        engine::GameObject* image = engine::GameObject::Create("bg", back->transform(), true);
        engine::RectTransform* rt = image->rectTransform();
        // Anchors in opposite corners with no extra size stretch the image over the whole canvas.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        image->AddComponent<engine::ui::Image>()->SetSprite(
            engine::Resources::LoadSprite("Sprites/Backgrounds/bg_0"));
        const engine::Vec2 size = app->device()->OutputSize();
        // Frames between shots go to this null device, and Shoot brings the application's own
        // device back for one frame. Both have the same output size, so the layout does not change
        // with the swap.
        nullDevice_ = engine::CreateNullRenderDevice(int(size.x), int(size.y));
        app->renderSystem().SetDevice(nullDevice_.get());
        Login();
    }
    void TearDown() override {
        // Every template loaded without a complaint (unknown fields, missing references or sprites).
        EXPECT_FALSE(Logged("Prefab Prefabs/SDK/Cashout")) << LogText();
        // The render system holds a bare pointer to nullDevice_, which this fixture owns, so the
        // application's device goes back in before the base class tears down. The application can
        // be missing if the set-up failed.
        if (app) app->renderSystem().SetDevice(app->device());
        CashoutTest::TearDown();
        LanguagesTool::ResetForTests();
    }
    std::shared_ptr<engine::Texture> Shoot(const std::string& name) {
        app->renderSystem().SetDevice(app->device());
        // Earlier frames went to the null device, so one has to be drawn now to have a picture. A
        // shot therefore also moves the game clock on by one frame.
        Step(1);
        const char* dir = std::getenv("BR_SCREENSHOT_DIR");
        const std::filesystem::path folder =
            dir ? dir : (std::filesystem::temp_directory_path() / "br-cashout-screens");
        std::filesystem::create_directories(folder);
        // The name joins shot and language, as in "rate_prompt_en.png", so the two runs do not
        // overwrite each other's pictures.
        EXPECT_TRUE(app->Screenshot((folder / (name + "_" + GetParam().suffix + ".png")).string()));
        std::shared_ptr<engine::Texture> frame = app->device()->ReadPixels();
        app->renderSystem().SetDevice(nullDevice_.get());
        return frame;
    }
    // The colour of the frame at an object's centre.
    static uint32_t PixelAt(const std::shared_ptr<engine::Texture>& frame, engine::GameObject* at) {
        auto* canvas = at->GetComponentInParent<engine::ui::Canvas>()->rootCanvas();
        const engine::Vec2 screen = canvas->WorldToScreen(at->transform()->position());
        // Screen and texture count rows from opposite edges: in a frame 100 high, y 0 reads row 99
        // and y 99 reads row 0.
        return frame->GetPixel(int(screen.x), frame->height() - 1 - int(screen.y));
    }
    // Red sits in the top byte, then green, then blue: 0x33CC66FF gives 51, 204 and 102. The
    // lowest byte is not used.
    static int Red(uint32_t p) { return int(p >> 24); }
    static int Green(uint32_t p) { return int((p >> 16) & 0xFF); }
    static int Blue(uint32_t p) { return int((p >> 8) & 0xFF); }
    // Follows the country given to Start: 15000 through OVO for "ID", otherwise 5 through PayPal,
    // which matches the second tier in ServerPatch.
    sdk::LumoWithdrawInfo Order() {
        sdk::LumoWithdrawInfo info;
        info.type = sdk::LumoWithdrawType::daily_task;
        info.amount = country == "ID" ? 15000 : 5;
        info.id = 2;
        info.withdrawType = country == "ID" ? "OVO" : "PayPal";
        return info;
    }
    // A missing child is reported with its path, but the test is not stopped by it.
    engine::GameObject* Part(SceneCommonType type, const std::string& path) {
        engine::GameObject* go = ViewPart(type, path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    void Type(const std::string& path, const std::string& text) {
        if (engine::GameObject* go = Part(SceneCommonType::Withdraw, path))
            go->GetComponent<engine::ui::InputField>()->SetText(text);
    }
    std::unique_ptr<engine::RenderDevice> nullDevice_;
};

TEST_P(CashoutScreens, WithdrawEmailPages) {
    Start("BR");
    // A PayPal order on a Brazilian account leads to the email pages; the Indonesian OVO order in
    // the next test leads to the account pages.
    sdk::LumoWithdrawView::ShowView(Order(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneCommonType::Withdraw) != nullptr; }));
    Type("emailContent/inputBg/emailInput", "player@example.com");
    Step(20);
    auto frame = Shoot("withdraw_email_input");
    // The OK button is the kit's green primary button.
    const uint32_t ok = PixelAt(frame, Part(SceneCommonType::Withdraw, "emailContent/inputBg/btn_ok"));
    // The margin rules out grey or washed-out buttons, whose channels lie close together: with red
    // at 100, green has to be at least 161.
    EXPECT_GT(Green(ok), Red(ok) + 60) << std::hex << ok;
    Tap(Part(SceneCommonType::Withdraw, "emailContent/inputBg/btn_ok"));
    Step(10);
    Shoot("withdraw_email_confirm");
    // A refused address shows its toast over the input page.
    Tap(Part(SceneCommonType::Withdraw, "emailContent/sendBg/btn_back"));
    // The second at sign makes the address invalid, so OK must not lead on to the confirm page.
    Type("emailContent/inputBg/emailInput", "player@@example");
    Tap(Part(SceneCommonType::Withdraw, "emailContent/inputBg/btn_ok"));
    Step(30);
    Shoot("withdraw_email_refused");
}

TEST_P(CashoutScreens, WithdrawAccountPages) {
    Start("ID");
    sdk::LumoWithdrawView::ShowView(Order(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneCommonType::Withdraw) != nullptr; }));
    Step(20);
    Shoot("withdraw_account_input");
    // The order came with OVO, so this tap changes the channel before the fields are filled in.
    Tap(Part(SceneCommonType::Withdraw, "accountContent/accountInputBg/btn_dana"));
    Type("accountContent/accountInputBg/accountInput", "81234567890");
    Type("accountContent/accountInputBg/nameInput", "Budi Santoso");
    Step(10);
    auto frame = Shoot("withdraw_account_input_dana");
    // The chosen channel carries the selected mark (green tick), the other the empty one.
    auto* dana = Part(SceneCommonType::Withdraw, "accountContent/accountInputBg/btn_dana/img_dana");
    auto* view = ShownView(SceneCommonType::Withdraw)->GetComponent<sdk::LumoWithdrawView>();
    EXPECT_EQ(dana->GetComponent<engine::ui::Image>()->sprite(), view->spr_select);
    Tap(Part(SceneCommonType::Withdraw, "accountContent/accountInputBg/account_btn_ok"));
    Step(10);
    Shoot("withdraw_account_confirm");
}

TEST_P(CashoutScreens, WithdrawSimulatedNativePage) {
    Start("US");
    sdk::WithdrawModel::OpenWithdraw("GOLD_COIN");
    ASSERT_TRUE(StepUntil([&] {
        // The page has to exist, be idle and ask for an amount before it is drawn. The English
        // status text is expected in the Indonesian run too.
        auto* page = sdk::DesktopWithdrawPage::Current();
        return page && !page->busy() && page->statusText->text() == "Choose an amount";
    })) << LogText();
    Step(5);
    Shoot("withdraw_desktop_page");
}

TEST_P(CashoutScreens, CreditCardBeforeAndAfterTheCard) {
    Start("US");
    // A fixed first-opening date keeps the review line the same in the picture whatever day the
    // test runs.
    engine::Settings::SetString(sdk::LumoCreditCardView::kCreateTimeKey, "2026/12/20");
    // The card info is static and could still hold a card from an earlier test, which would hide
    // the review state.
    sdk::LumoCreditCardView::creditCardInfo.reset();
    sdk::LumoCreditCardView::ShowView();
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneCommonType::CreditCard) != nullptr; }));
    Step(10);
    Shoot("credit_card_review");
    // Removes the review view, so the wait further down cannot be met by the old one.
    sdk::SDKUIManager::Instance().DestroyView(SceneCommonType::CreditCard);
    // More than one page of 20 bills. The answers are not checked here: if the payments failed,
    // the wait for 20 rows below would run out and print the log.
    for (int i = 0; i < 24; ++i)
        Post(sdk::FrameConst::ServerHost() + "/api/game/withdraw/apply",
             R"({"amount": 1, "businessCode": "GOLD_COIN", "id": 1, "withdrawType": "CreditCard"})");
    sdk::LumoCreditCardView::ShowView();
    ASSERT_TRUE(StepUntil([&] {
        engine::GameObject* go = ShownView(SceneCommonType::CreditCard);
        // Exactly 20 rows means that the first page is in and the remaining 4 bills are not loaded
        // yet.
        return go && go->GetComponent<sdk::LumoCreditCardView>()->rows().size() == 20;
    })) << LogText();
    Step(10);
    Shoot("credit_card_bills");
}

TEST_P(CashoutScreens, RatePromptAndButtonGuide) {
    Start("US");
    sdk::LumoRateView::ShowView();
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneCommonType::RateView) != nullptr; })) << LogText();
    Step(30);
    Shoot("rate_prompt");
    // Stars are numbered from 0, so star2 is the third one.
    Tap(Part(SceneCommonType::RateView, "root/stars/star2"));
    Step(5);
    Shoot("rate_three_stars");
    sdk::SDKUIManager::Instance().DestroyView(SceneCommonType::RateView);

    // A play-screen-like button to guide to.
    engine::GameObject* screen = engine::GameObject::Create("Screen", nullptr, true);
    auto* canvas = screen->AddComponent<engine::ui::Canvas>();
    canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    screen->AddComponent<engine::ui::CanvasScaler>();
    screen->AddComponent<engine::ui::GraphicRaycaster>();
    engine::GameObject* entrance = engine::GameObject::Create("DailyTaskEntrance", screen->transform(), true);
    // Anchored to the top right corner; the negative offsets below move it inwards, to the left
    // and down.
    entrance->rectTransform()->anchorMin = entrance->rectTransform()->anchorMax = {1, 1};
    entrance->rectTransform()->sizeDelta = {124, 124};
    entrance->rectTransform()->anchoredPosition = {-100, -300};
    entrance->AddComponent<engine::ui::Image>()->SetSprite(
        engine::Resources::LoadSprite("Sprites/Icons/entrance_daily_task"));
    auto* button = entrance->AddComponent<engine::ui::Button>();
    // Gives the new canvas and button a frame before the guide is laid over them.
    Step(1);
    // The guide is handed back by the call itself, so there is no wait for it as there is for the
    // other views.
    sdk::LumoGuideView* guide = sdk::LumoGuideView::ShowView();
    ASSERT_NE(guide, nullptr);
    guide->ShowButton(button);
    Step(20);
    auto frame = Shoot("button_guide");
    // The guided button is drawn above the dimming: its own bright colours, not darkened.
    const uint32_t lit = PixelAt(frame, entrance);
    // The sum can reach 765, so over 300 means an average above 100 per channel. A pixel of 140,
    // 130, 110 passes with 380; at half brightness it would give 190 and fail.
    EXPECT_GT(Red(lit) + Green(lit) + Blue(lit), 300) << std::hex << lit;
}

// Runs the suite once per language. The framework puts the suffix into the test name, so it has to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, CashoutScreens,
                         ::testing::Values(Language{"en", ECountryCode::EN},
                                           Language{"id", ECountryCode::ID}),
                         [](const auto& info) { return std::string(info.param.suffix); });

}  // namespace
}  // namespace cashout_test
