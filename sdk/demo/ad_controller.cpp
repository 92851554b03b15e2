/*
 * Drives a demo panel with one button for each named SDK operation. MakeOperations builds the
 * table, Start clones a button for each entry, and a click goes through Run, which finds the entry
 * by name and calls it. Outcomes come back through Result, often long after the click, so answers
 * look up the static Instance instead of holding a panel pointer. Awake sets Instance and
 * OnDestroy clears it. The input fields and toggles write into shared settings, which later
 * operations read.
 */
#include "sdk/demo/ad_controller.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/prefab.h"
#include "engine/io/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/util/double_extensions.h"
#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/bridge/platform_util_default.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/coins/score_sys_model.h"
#include "sdk/core/json_text.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/report/track_model.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/secret_mask.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/demo/demo_listeners.h"
#include "sdk/features/achievement/achievement_model.h"
#include "sdk/features/boxes/boxes.h"
#include "sdk/ui/ad_model.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_sdk_common.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"
#include "sdk/ui/tester_tools.h"

namespace sdk {

// The live panel, or null when none is open. Code that runs from an answer must test it, because
// the panel can be closed while a request is running.
ADController* ADController::Instance = nullptr;
// Last country typed into the panel. Being static, it outlives the panel, and it has no effect
// until the ChangeCountryCode operation reads it.
std::string ADController::countryCode;

namespace {

constexpr const char* kPrefab = "Prefabs/SDK/Demo/ADController";
// Fixed test booking codes and conversion values of the demo's coin and attribution calls.
constexpr const char* kBookingCode = "demo_booking_1";
constexpr const char* kSecondBookingCode = "demo_booking_2";
constexpr const char* kTestInviteCode = "DEMO01";

// An index past the configured currencies gives empty text instead of reading outside the list, so
// operations can name the first or second currency without checking the configuration.
std::string Currency(size_t index) {
    const auto& list = SDKConfig::Instance().currencyConfig;
    return index < list.size() ? list[index].sysCode : std::string();
}

std::shared_ptr<SDKDemoLifeListener> Listener(const std::string& type) {
    return std::make_shared<SDKDemoLifeListener>(type);
}

// Opens a feature through the registry, or says it is not in this build.
template <class Type>
void OpenFeature(const std::string& op, Type type, ListenerPtr listener) {
    // Result runs after Open has returned, so its line replaces on the status text whatever a
    // listener reported during the opening.
    if (!FeatureRegistry::Open(type, std::move(listener)))
        ADController::Result(op, ADController::kNotBuilt);
    else
        ADController::Result(op, "opened");
}

// POST to a server path; the answer's envelope decides success.
void Post(const std::string& op, std::string url, std::string body, std::string failText) {
    // The handlers copy op and failText because the answer can arrive after Post has returned and
    // its parameters are gone.
    auto onAnswer = [op, failText](const std::string& answer) {
        ServerEnvelope envelope;
        // A non-zero code and an unreadable answer both end in the failure branch. The second
        // parse tells them apart: a readable envelope shows the server's msg, anything else shows
        // the raw answer.
        if (ParseEnvelope(answer, envelope) && envelope.ok())
            ADController::Result(op, "ok " + answer);
        else
            ADController::Result(op, failText + (ParseEnvelope(answer, envelope) ? envelope.msg : answer));
    };
    auto onFail = [op, failText](const std::string& error) { ADController::Result(op, failText + error); };
    SDKGaming::Run(SDKTool::SendPostRequest(std::move(url), std::move(body), onAnswer, onFail));
}

// Shows the loading view and hides it in both callbacks; a new way out of the login must hide it
// too, or it stays on screen. ChangeCountryCode calls this as well, to log in again after the
// country has changed.
void Login(const std::string& op) {
    LumoSDKCommon::ShowLoading();
    LumoSDK::SDKInit(
        [op](const LoginInfo& info) {
            // A successful login uses up the new-account choice, so the flag and its toggle are
            // cleared together. The toggle is set without notifying, since its listener would
            // write the flag again. A failed login leaves both as the tester set them.
            PlatformUtilDefault::IsNewUser = false;
            if (ADController::Instance && ADController::Instance->newAccountToggle)
                ADController::Instance->newAccountToggle->SetIsOnWithoutNotify(false);
            LumoSDKCommon::HideLoading();
            const std::string id =
                "UserId: " + std::to_string(info.accountDto.userId) + " 国家：" + info.accountDto.countryCode;
            if (ADController::Instance && ADController::Instance->userIdText)
                ADController::Instance->userIdText->SetText(id);
            ADController::Result(op, "logged in, " + id);
            // The social side after the login: the sign-in, whose close opens the daily-task guide.
            if (!FeatureRegistry::Open(SceneType::SignIn,
                                       std::make_shared<SDKDemoExtendsLifeListener>("sign_in")))
                ADController::Result("InitExtends", ADController::kNotBuilt);
        },
        [op] {
            LumoSDKCommon::HideLoading();
            ADController::Result(op, "login failed");
        },
        true);
}

// Checks the Balance switch before anything is sent. The page query and the opening of the
// withdraw screen are then independent: the screen does not wait for the answer, and a failed
// query does not close it.
void Withdraw(const std::string& op, size_t index) {
    if (!LumoSDK::SceneEntrance(SceneType::Balance)) {
        ADController::Result(op, "Balance switch is off");
        return;
    }
    const std::string sysCode = Currency(index);
    // Each doubled brace makes a JSON object from a list of pairs: for the sysCode "gold" the body
    // is {"data":{"sysCode":"gold"}}. With single braces inside, the pair would become an array.
    Post(op, FrameConst::PayServerHost() + "/api/pointsWithdraw/page",
         DumpJson({{"data", {{"sysCode", sysCode}}}}), "<color=#FF0000>查询提现首页失败</color> 返回结果=");
    PlatformUtil::GetInstance().OpenWithdraw(sysCode, [](const std::string&) {});
}

// Needs a logged-in user with a positive id and a country typed into the panel; without either it
// reports the reason and sends nothing. After the server accepts, it stores the new country in the
// login info and logs in again, with that login reported under "SDKInit".
void ChangeCountryCode(const std::string& op) {
    const int64_t userId = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.userId : 0;
    if (userId <= 0) {
        ADController::Result(op, "<color=#FF0000>修改国家失败</color> userId 为空");
        return;
    }
    // A copy, because the static follows the input field and can change while the request is
    // running. The answer must record the country that was asked for.
    const std::string country = ADController::countryCode;
    if (country.empty()) {
        ADController::Result(op, "<color=#FF0000>修改国家失败</color> 国家为空");
        return;
    }
    const std::string code = engine::Settings::GetString(ADController::kAssistCodeKey);
    // Remembered before the request starts, so that the Mask call in Result already knows the code
    // when an answer or error is shown.
    SecretMask::Remember(code);
    QueryData query = {{"pw", code}, {"userId", std::to_string(userId)}, {"country", country}};
    auto onAnswer = [op, country](const std::string& answer) {
        ServerEnvelope envelope;
        if (ParseEnvelope(answer, envelope) && envelope.ok()) {
            // The login info is tested again because it can be gone by the time the answer
            // arrives.
            if (FrameConst::loginInfo) FrameConst::loginInfo->accountDto.countryCode = country;
            ADController::Result(op, "<color=#FF0000>修改国家成功</color> =" + country);
            Login("SDKInit");
        } else {
            LumoSDKCommon::HideLoading();
            ADController::Result(op, "<color=#FF0000>修改国家失败</color> 返回结果=" + envelope.msg);
        }
    };
    auto onFail = [op](const std::string& error) {
        ADController::Result(op, "<color=#FF0000>修改国家失败</color> 返回结果=" + error);
    };
    SDKGaming::Run(SDKTool::SendGetRequest(FrameConst::AccountServerHost() + "/api/assist/update_country",
                                           std::move(query), onAnswer, onFail));
}

// Builds the operation table in the order the buttons appear. Names act as keys: Run takes the
// first match, so a second entry with the same name would never be reached, not even from its own
// button.
std::vector<DemoOperation> MakeOperations() {
    std::vector<DemoOperation> ops;
    // Wraps each function so that it receives its own entry's name as op. The name on the button
    // and the name in the result line therefore cannot differ.
    auto add = [&ops](std::string name, std::function<void(const std::string&)> run) {
        ops.push_back({name, [name, run] { run(name); }});
    };
    add("RequireATT", [](const std::string& op) {
        LumoSDK::RequestIDFA([](const std::string&) {});
        ADController::Result(op, "asked (answer ignored)");
    });
    add("SDKInit", [](const std::string& op) { Login(op); });
    add("AdPlay", [](const std::string& op) {
        AdCallbacks callbacks;
        // The four types first get an empty function, so that calling one does not meet an unset
        // std::function. close and loadFail are then replaced by reporting ones, while loadShow
        // and playFinish stay silent.
        for (adCallbackType t : {adCallbackType::loadShow, adCallbackType::loadFail, adCallbackType::close,
                                 adCallbackType::playFinish})
            callbacks[t] = [] {};
        callbacks[adCallbackType::close] = [op] { ADController::Result(op, "closed"); };
        callbacks[adCallbackType::loadFail] = [op] { ADController::Result(op, "load failed"); };
        AdModel::Play("lumoxx", AdType::Interstitial, BannerType::size_smart, callbacks);
    });
    add("ShowApplovinAdConfig", [](const std::string& op) {
        PlatformUtil::GetInstance().ShowMediationDebugger();
        ADController::Result(op, "mediation debugger asked");
    });
    add("Withdraw0", [](const std::string& op) { Withdraw(op, 0); });
    add("Withdraw1", [](const std::string& op) { Withdraw(op, 1); });
    add("WithdrawRecordTest", [](const std::string& op) {
        Post(op, FrameConst::PayServerHost() + "/api/pointsWithdraw/withdrawRecord",
             DumpJson({{"data", {{"sysCode", "daily_task"}}}}),
             "<color=#FF0000>获取提现记录失败</color> 返回结果=");
    });
    add("withdrawAccountTest", [](const std::string& op) {
        Post(op, FrameConst::PayServerHost() + "/api/withdraw_account", "",
             "<color=#FF0000>绑定提现信息失败</color> 返回结果=");
    });
    add("OpenRateGuide", [](const std::string& op) { OpenFeature(op, SceneCommonType::RateView, nullptr); });
    add("GetCoinConfigList", [](const std::string& op) {
        ScoreSysModel::GetCoinConfigList(
            [op](const std::vector<QuorraCoinConfig>& list) {
                // Joins the list into one line, such as "gold = Coins; gem = Gems; ". An empty
                // list is a success with empty text.
                std::string text;
                for (const QuorraCoinConfig& c : list) text += c.sysCode + " = " + c.configName + "; ";
                ADController::Result(op, text);
            },
            [op] { ADController::Result(op, "failed"); });
    });
    add("GetUserCoinInfo", [](const std::string& op) {
        // Starts two separate requests under one operation name. Their answers may come in either
        // order, and the status text keeps the later one. The index is captured by value because
        // the loop has ended by then.
        for (size_t i = 0; i < 2; ++i)
            ScoreSysModel::GetUserCoinInfo(
                Currency(i),
                [op, i](const QuorraCoinModel& m) {
                    const std::string amount = foundation::DoubleExtensions::ToCurrencyString(m.coin, true);
                    // The panel is looked up when the answer arrives, not when the request starts,
                    // as it may have been closed or rebuilt in between.
                    if (ADController* panel = ADController::Instance)
                        if (engine::ui::Text* t = i == 0 ? panel->coinTxt : panel->cashTxt)
                            t->SetText(amount);
                    ADController::Result(op, m.sysCode + " = " + amount);
                },
                [op] { ADController::Result(op, "failed"); });
    });
    add("GenerateCoinSysCode", [](const std::string& op) {
        ScoreSysModel::GenerateCoinSysCode(
            Currency(0), [op](const QuorraCoinConfig& c) { ADController::Result(op, "ok " + c.sysCode); },
            [op] { ADController::Result(op, "failed"); });
    });
    add("GetUserCoinInfoSysCode", [](const std::string& op) {
        // Asks about the same booking code that the AddUserScore operation books under, so the two
        // can be tried one after the other.
        ScoreSysModel::GetUserCoinInfoSysCode(
            Currency(0), kBookingCode,
            [op](const std::string& answer) { ADController::Result(op, "config = " + answer); },
            [op] { ADController::Result(op, "failed"); });
    });
    // One body serves two entries that differ in name and booking code. The code is copied into a
    // string of its own because the entry outlives the loop variables.
    for (auto [name, code] :
         {std::pair{"AddUserScore", kBookingCode}, std::pair{"SubUserScore", kSecondBookingCode}})
        add(name, [code = std::string(code)](const std::string& op) {
            // Both credit: the demo only shows how a booking is called.
            ScoreSysModel::AddUserScore(
                Currency(0), code, "add score", 1000,
                [op](const QuorraCreditsModel&) { ADController::Result(op, "credited 1000"); },
                [op] { ADController::Result(op, "failed"); });
            // Bookings are the native side's; the desktop bridge answers none.
            ADController::Result(op, "asked for 1000 (" + code + ")");
        });
    add("ReportEvent", [](const std::string& op) {
        TrackModel::ReportEvent(
            "test", {{"test", "0000"}}, [op] { ADController::Result(op, "ReportEvent success"); },
            [op] { ADController::Result(op, "ReportEvent fail"); });
    });
    add("ReportUserProfile", [](const std::string& op) {
        TrackModel::ReportUserProfile(
            {{"name", "jj"}}, [op] { ADController::Result(op, "ReportUserProfile success"); },
            [op] { ADController::Result(op, "ReportUserProfile fail"); });
        // Written as soon as the call returns; a callback that runs later replaces it with success
        // or failure.
        ADController::Result(op, "sent");
    });
    add("UploadTransformInfo", [](const std::string& op) {
        const nlohmann::json conversion = {{"is_first_launch", "false"},
                                           {"install_time", "2024-01-01 00:00:00.000"},
                                           {"af_message", "organic install"},
                                           {"af_status", "Organic"},
                                           {"inviteCode", kTestInviteCode}};
        // The conversion values travel as JSON text inside JSON, so the inner object is dumped
        // first and its quotes are escaped: {"data":{"conversionInfo":"{\"af_message\":...}"}}.
        // Passing the object itself would send a nested object instead of text.
        const std::string body = DumpJson({{"data", {{"conversionInfo", DumpJson(conversion)}}}});
        auto onAnswer = [op](const std::string& answer) {
            ServerEnvelope envelope;
            if (ParseEnvelope(answer, envelope) && envelope.ok())
                ADController::Result(op, "<color=#0000FF>上报归因信息成功</color>");
            else
                ADController::Result(op, "<color=#FF0000>上报归因信息失败</color> 返回结果=" + envelope.msg);
        };
        auto onFail = [op](const std::string& error) {
            ADController::Result(op, "<color=#FF0000>上报归因信息失败</color> 返回结果=" + error);
        };
        SDKGaming::Run(SDKTool::SendPostRequest(
            FrameConst::AccountServerHost() + "/api/appsflyer/uploadTransformInfo", body, onAnswer, onFail));
    });
    add("OpenSignInView", [](const std::string& op) { OpenFeature(op, SceneType::SignIn, nullptr); });
    add("OpenTurntable",
        [](const std::string& op) { OpenFeature(op, SceneType::Turntable, Listener("Turntable")); });
    add("OpenSlot", [](const std::string& op) { OpenFeature(op, SceneType::Slot, Listener("Slot")); });
    add("OpenScratchCard",
        [](const std::string& op) { OpenFeature(op, SceneType::ScratchCard, Listener("ScratchCard")); });
    add("OpenPopupBox",
        [](const std::string& op) { OpenFeature(op, SceneType::PopupBox, Listener("PopupBox")); });
    add("OpenOfflineBox", [](const std::string& op) { OpenFeature(op, SceneType::OfflineBox, nullptr); });
    add("OpenFloatBox", [](const std::string& op) {
        // Float boxes need a list of positions, which OpenFeature has no parameter for. The
        // registry is therefore asked just whether the feature exists, and the box function is
        // called directly.
        if (!FeatureRegistry::Has(SceneType::FloatBox))
            return ADController::Result(op, ADController::kNotBuilt);
        OpenFloatBox({{-4, 0}, {-1.5f, 2}, {0.5f, 0}, {2.24f, 1}, {4, 0}}, nullptr);
        ADController::Result(op, "opened");
    });
    add("OpenBubbleBox", [](const std::string& op) {
        // Checked by hand for the same reason as the float box: the bubble box needs a position.
        if (!FeatureRegistry::Has(SceneType::BubbleBox))
            return ADController::Result(op, ADController::kNotBuilt);
        OpenBubbleBox({0, 1}, nullptr);
        ADController::Result(op, "opened");
    });
    add("OpenAchievement", [](const std::string& op) {
        // Loads the data and reports the next box without opening a view.
        AchievementModel::Instance().GetData(
            true,
            [op](const HVData_Achievement& data) {
                std::string error;
                // NextBox gives a zero-based index, or a negative value with the reason in error.
                // The line counts from one, so index 0 reads "next box 1".
                const int next = AchievementModel::NextBox(data, error);
                ADController::Result(op,
                                     next < 0 ? "fail: " + error : "next box " + std::to_string(next + 1));
            },
            [op](const std::string& error) { ADController::Result(op, "fail: " + error); });
    });
    add("ReachAchievement", [](const std::string& op) {
        AchievementModel::Instance().ReachReward(
            true,
            [op](const HVData_Achievement& data) {
                // The settlement view is shown before the claim is reported, with no listener for
                // its closing.
                SettlementModel::Show(static_cast<const HVDataCommon&>(data), SceneType::Achievement,
                                      nullptr);
                ADController::Result(op, "claimed");
            },
            [op](const std::string& error) { ADController::Result(op, "fail: " + error); });
    });
    add("ChangeCountryCode", [](const std::string& op) { ChangeCountryCode(op); });
    add("OpenNoviceTask", [](const std::string& op) {
        OpenFeature(op, ExtendsSceneType::NoviceTask,
                    std::make_shared<SDKDemoExtendsLifeListener>("NoviceTask"));
    });
    add("OpenLeaderboard", [](const std::string& op) {
        OpenFeature(op, ExtendsSceneType::LeaderboardView,
                    std::make_shared<SDKDemoExtendsLifeListener>("WithrawRecord2"));
    });
    add("FriendsPrizeBtn", [](const std::string& op) {
        OpenFeature(op, ExtendsSceneType::FriendPrize,
                    std::make_shared<FriendsPrizeLifeListener>("FriendsPrize"));
    });
    return ops;
}

}  // namespace

const std::vector<DemoOperation>& ADController::Operations() {
    // Built at the first call and constant afterwards, so references into it stay valid for Start
    // and Run, and a reopened panel shows the same buttons in the same order.
    static const std::vector<DemoOperation> ops = MakeOperations();
    return ops;
}

// True means that the operation was found and started, not that it succeeded; the outcome arrives
// through Result. An unknown name gives false and does nothing.
bool ADController::Run(const std::string& name) {
    for (const DemoOperation& op : Operations())
        if (op.name == name) {
            op.run();
            return true;
        }
    return false;
}

// The common way out for operation outcomes. It works without a panel, in which case the line goes
// just to the log. The status text holds one line, so each result replaces the one before: "[SDK
// demo] SDKInit: login failed".
void ADController::Result(const std::string& name, const std::string& result) {
    const std::string line = "[SDK demo] " + name + ": " + result;
    SdkLog::Info(line);
    if (Instance && Instance->statusText) Instance->statusText->SetText(SecretMask::Mask(line));
}

void ADController::SetOfflineInterval(const std::string& text) {
    int seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be a number that fits an int. "12" passes; "12s" stops before the end,
    // empty text is invalid and "99999999999" is out of range. These failures leave the setting as
    // it was.
    if (error != std::errc() || end != text.data() + text.size()) {
        SdkLog::Error("输入的离线宝箱时间格式有错，请输入整数！");
        LumoToastView::Show("输入的离线宝箱时间格式有错，\n请输入整数！", false, 2);
        return;
    }
    SDKConfig::Instance().sceneCfg.autoPopOfflineBoxInternalSeconds = seconds;
    SdkLog::Info("输入的离线宝箱时间是" + std::to_string(seconds));
}

// Stores the text unchecked, unlike SetVersion, so empty text is accepted too.
void ADController::SetPrdid(const std::string& text) {
    SDKConfig::Instance().loginConfig.prdid = text;
    SdkLog::Info("<color=#00FF00>修改prdid</color>为：" + text);
}

void ADController::SetVersion(const std::string& text) {
    // The version is checked for digits but kept as text, so leading zeros survive and no number
    // range applies: "007" is stored as typed, while "1.2", "-1" and empty text are refused.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        SdkLog::Error("version must be an integer: " + text);
        return;
    }
    SDKConfig::Instance().loginConfig.cversion = text;
    SdkLog::Info("<color=#00FF00>修改版本</color>为：" + text);
}

// Shows the existing panel again if there is one, which keeps its state, and otherwise builds it
// from the prefab. False means that the prefab could not be built.
bool ADController::Open() {
    if (Instance) {
        Instance->gameObject()->SetActive(true);
        return true;
    }
    engine::GameObject* panel = engine::Prefab::Instantiate(kPrefab, SDKUIManager::Instance().UIRoot());
    if (!panel) {
        SdkLog::Error(std::string("SDK demo: cannot build ") + kPrefab);
        return false;
    }
    panel->SetActive(true);
    return true;
}

void ADController::Awake() {
    Instance = this;
}

void ADController::Start() {
    // Start runs again for each rebuilt panel. Without this flag every rebuild would add another
    // listener, and one coin change would be handled several times. The listener captures no panel
    // and goes through Instance, so it can stay registered while none is open.
    static bool subscribed = false;  // the coin listeners live for the process
    if (!subscribed) {
        subscribed = true;
        ScoreInfoSys::AddScoreSyncListener([](const std::string& sysCode, double amount) {
            if (Instance) Instance->CurrencyUpdate(sysCode, amount);
        });
    }
    // Widgets are optional, so each one is tested before it is wired. The input handlers capture
    // nothing and write to static or shared state, so they do not depend on this panel object.
    if (offlineInternal)
        offlineInternal->onEndEdit.AddListener([](const std::string& t) { SetOfflineInterval(t); });
    if (countryInput) countryInput->onEndEdit.AddListener([](const std::string& t) { countryCode = t; });
    LoginConfig& login = SDKConfig::Instance().loginConfig;
    if (prdidInput) {
        // The field is filled before its listener is added, so showing the current value cannot
        // count as an edit. The version field below keeps the same order.
        prdidInput->SetText(login.prdid);
        prdidInput->onEndEdit.AddListener([](const std::string& t) { SetPrdid(t); });
    }
    if (versionInput) {
        versionInput->SetText(login.cversion);
        versionInput->onEndEdit.AddListener([](const std::string& t) { SetVersion(t); });
    }
    if (debugToggle) {
        // Later requests go to the test or the production server.
        debugToggle->SetIsOnWithoutNotify(login.isDebug);
        debugToggle->onValueChanged.AddListener(
            [](bool on) { SDKConfig::Instance().loginConfig.isDebug = on; });
    }
    if (newAccountToggle) {
        // The flag belongs to the process and a login can clear it while no panel is open, so the
        // toggle is filled from the flag and not from the prefab.
        newAccountToggle->SetIsOnWithoutNotify(PlatformUtilDefault::IsNewUser);
        newAccountToggle->onValueChanged.AddListener([](bool on) { PlatformUtilDefault::IsNewUser = on; });
    }
    // Closing destroys the panel instead of hiding it. OnDestroy then clears Instance, and the
    // next Open builds a new panel whose fields are filled from the current settings.
    if (closeBtn) closeBtn->onClick.AddListener([this] { engine::Destroy(gameObject()); });
    if (buttonTemplate && buttonParent) {
        // The template is a pattern and not a button of its own, so it is hidden; the clones are
        // switched on one by one below.
        buttonTemplate->SetActive(false);
        for (const DemoOperation& op : Operations()) {
            engine::GameObject* b = engine::Instantiate(buttonTemplate, buttonParent);
            b->SetName(op.name);
            b->SetActive(true);
            if (auto* label = b->GetComponentInChildren<engine::ui::Text>()) label->SetText(op.name);
            if (auto* button = b->GetComponent<engine::ui::Button>()) {
                // The click keeps a copy of the name and goes through Run, so a button and a
                // direct call by name take the same path.
                const std::string name = op.name;
                button->onClick.AddListener([name] { Run(name); });
            }
        }
    }
}

void ADController::OnDestroy() {
    // The test keeps the late destruction of an older panel from clearing the pointer to a newer
    // one.
    if (Instance == this) Instance = nullptr;
}

void ADController::CurrencyUpdate(const std::string& sysCode, double amount) {
    const std::string text = foundation::DoubleExtensions::ToCurrencyString(amount, true);
    if (sysCode == Currency(0) && cashTxt) cashTxt->SetText(text);
    if (sysCode == Currency(1) && coinTxt) coinTxt->SetText(text);
}

// Registers the component under the name "ADController" together with the code that binds its
// widgets, and adds the tester-tool entry that opens the panel. The keys must match the prefab's
// text; a widget whose field stays null is skipped by Start.
void InstallDemoModule() {
    engine::RegisterComponent<ADController>(
        "ADController", [](ADController& c, const nlohmann::json& j, engine::PrefabContext& ctx) {
            ctx.RefIf(j, "userIdText", c.userIdText);
            ctx.RefIf(j, "coinTxt", c.coinTxt);
            ctx.RefIf(j, "cashTxt", c.cashTxt);
            ctx.RefIf(j, "statusText", c.statusText);
            ctx.RefIf(j, "countryInput", c.countryInput);
            ctx.RefIf(j, "offlineInternal", c.offlineInternal);
            ctx.RefIf(j, "prdidInput", c.prdidInput);
            ctx.RefIf(j, "versionInput", c.versionInput);
            ctx.RefIf(j, "debugToggle", c.debugToggle);
            ctx.RefIf(j, "newAccountToggle", c.newAccountToggle);
            ctx.RefIf(j, "buttonTemplate", c.buttonTemplate);
            ctx.RefIf(j, "closeBtn", c.closeBtn);
            ctx.RefIf(j, "buttonParent", c.buttonParent);
        });
    // The result of Open is dropped here, since Open logs a failure itself.
    TesterTools::Register(TesterTools::kSdkDemo, [] { ADController::Open(); });
}

}  // namespace sdk
