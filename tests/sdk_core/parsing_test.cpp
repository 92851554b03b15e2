// The readers of outside data: the server envelope, JSON records, login results and the masking
// of credentials in log text.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "sdk/core/coins/coin_records.h"
#include "sdk/core/json_record.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/core/secret_mask.h"
#include "sdk/core/server/login_info.h"
#include "sdk/core/server/server_envelope.h"

namespace sdk_test {
namespace {

TEST(EnvelopeTest, ReadsCodeMsgAndData) {
    sdk::ServerEnvelope e;
    ASSERT_TRUE(sdk::ParseEnvelope(R"({"code":0,"msg":"ok","data":{"award":{"amount":1.5}}})", e));
    EXPECT_TRUE(e.ok());
    EXPECT_EQ(e.msg, "ok");
    ASSERT_NE(e.DataMember("award"), nullptr);
    EXPECT_EQ(e.DataMember("award")->at("amount"), 1.5);
    EXPECT_EQ(e.DataMember("missing"), nullptr);

    // Reuses the envelope that was just filled, so the old msg "ok" and the old award must be gone
    // afterwards. Parsing succeeds although the server refused: ok() tells about the code, the
    // return value only about the form.
    ASSERT_TRUE(sdk::ParseEnvelope(R"({"code":202104,"data":null})", e));
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(e.code, 202104);
    EXPECT_EQ(e.msg, "") << "a missing msg reads as empty";
    EXPECT_EQ(e.DataMember("award"), nullptr);
}

TEST(EnvelopeTest, RefusesWhatIsNotAnEnvelope) {
    // Alone, this text is already refused for being an array. Placed inside the data of an
    // otherwise valid envelope, it tests that the nesting depth itself is refused.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The code must be a whole number in range: text, 1.5 and 99999999999, which needs more than
    // 32 bits, are refused. 18446744073709551615 is the largest unsigned 64-bit value and would
    // turn into -1 if it were simply cast to a signed type.
    for (const std::string& text :
         {std::string(""), std::string("null"), std::string("[1]"), std::string("{}"),
          std::string(R"({"code":"0"})"), std::string(R"({"code":1.5})"),
          std::string(R"({"code":99999999999})"), std::string(R"({"code":0)"),
          std::string(R"({"code":18446744073709551615})"), deep, "{\"code\":0,\"data\":" + deep + "}"}) {
        sdk::ServerEnvelope e;
        std::string error;
        EXPECT_FALSE(sdk::ParseEnvelope(text, e, &error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
    }
    sdk::ServerEnvelope e;
    // Only the code is strict. A wrong msg costs the text, not the envelope.
    ASSERT_TRUE(sdk::ParseEnvelope(R"({"code":3,"msg":7})", e));
    EXPECT_EQ(e.msg, "") << "a msg that is not text reads as empty";
}

TEST(JsonRecordTest, MissingAndNullMembersKeepDefaultsWrongTypesFail) {
    sdk::QuorraCoinModel coin;
    ASSERT_TRUE(sdk::ParseJsonRecord(R"({"coin":5,"balance":null,"unknown":{"x":1}})", coin));
    EXPECT_EQ(coin.coin, 5);
    EXPECT_EQ(coin.balance, "");
    EXPECT_EQ(coin.sysCode, "");

    // Set to a value that neither the default nor the input holds, so any write by the failed read
    // would show.
    coin.coin = 9;
    std::string error;
    EXPECT_FALSE(sdk::ParseJsonRecord(R"({"coin":"5"})", coin, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(coin.coin, 9) << "a failed read leaves the target as it was";
    EXPECT_FALSE(sdk::ParseJsonRecord(R"({"coin":true})", coin));
    EXPECT_FALSE(sdk::ParseJsonRecord(R"("text")", coin));

    sdk::QuorraCreditsModel credits;
    // Wrong types fail inside nested records too, while a nested record with only some of its
    // members is read.
    EXPECT_FALSE(sdk::ParseJsonRecord(R"({"userCoin":[]})", credits));
    ASSERT_TRUE(sdk::ParseJsonRecord(R"({"optCoin":2,"userCoin":{"withdrawAble":1}})", credits));
    EXPECT_EQ(credits.userCoin.withdrawAble, 1);
}

// The limits are inclusive: INT64_MAX is read, and 9223372036854775808, one more, fails. A
// fraction form is accepted if it is whole and in range, so 42.0 gives 42 while 1.1e22 fails.
TEST(JsonRecordTest, IntegersOutOfRangeFailInsteadOfOverflowing) {
    struct Case {
        const char* text;
        bool ok;
        int64_t userId;
    };
    const Case cases[] = {
        {R"({"userId":42})", true, 42},
        {R"({"userId":42.0})", true, 42},
        {R"({"userId":-9223372036854775808})", true, INT64_MIN},
        {R"({"userId":9223372036854775807})", true, INT64_MAX},
        {R"({"userId":11111111111111111111117})", false, 0},
        {R"({"userId":1.1e22})", false, 0},
        {R"({"userId":-1e19})", false, 0},
        {R"({"userId":9223372036854775808})", false, 0},
    };
    for (const Case& c : cases) {
        sdk::AccountDto account;
        EXPECT_EQ(sdk::ParseJsonRecord(c.text, account), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(account.userId, c.userId) << c.text;
        }
    }
    sdk::QuorraCoinConfig config;
    // This field has 32-bit limits: 2147483648 is one too many, while -2147483648 is the lowest
    // value and still fits.
    EXPECT_FALSE(sdk::ParseJsonRecord(R"({"withdrawAble":2147483648})", config));
    EXPECT_FALSE(sdk::ParseJsonRecord(R"({"withdrawAble":-1e10})", config));
    EXPECT_TRUE(sdk::ParseJsonRecord(R"({"withdrawAble":-2147483648})", config));
}

TEST(JsonRecordTest, RecordsWriteTheirFieldNamesAsKeys) {
    sdk::LoginInfo info;
    // Needs more than 32 bits, so a narrowing on the way out or back would change it.
    info.accountDto.userId = 1234567890123;
    info.configDto.gameScenesMap.Openbox__popup = 1;
    const nlohmann::json j = nlohmann::json::parse(sdk::RecordToJson(info));
    EXPECT_EQ(j["accountDto"]["userId"], 1234567890123);
    EXPECT_EQ(j["configDto"]["gameScenesMap"]["Openbox__popup"], 1);
    // Never set above, yet written: members at their defaults appear in the JSON as well.
    EXPECT_TRUE(j["configDto"]["gameScenesMap"].contains("new_user_envelope"));
    EXPECT_TRUE(j["accountDto"].contains("inviteCode"));

    sdk::LoginInfo back;
    ASSERT_TRUE(sdk::ParseLoginInfo(sdk::RecordToJson(info), back));
    EXPECT_EQ(back.accountDto.userId, 1234567890123);
}

TEST(SecretMaskTest, HidesTokensByNameAndOnceLearnedAnywhere) {
    // Learned values are shared by the whole process, so they are cleared before the test and
    // again once it has used them.
    sdk::SecretMask::ForgetAll();
    struct Case {
        std::string text, masked;
    };
    // A value ends at its closing quote, with escaped quotes skipped, or at & or # in a query.
    // JSON quoted inside a string is masked too, and a cut-off value is masked to its end. "nopw"
    // shows that a name must match whole, and the 5 that only text values are hidden.
    const Case cases[] = {
        {R"({"accessToken":"abc123","userId":1})", R"({"accessToken":"******","userId":1})"},
        {R"({"accessToken" : "a\"b","x":1})", R"({"accessToken" : "******","x":1})"},
        {R"({"data":{"authorization":"tok"}})", R"({"data":{"authorization":"******"}})"},
        {R"({"applovinConfig":{"sdkKey":"bQd3kX8r","rewardUnitId":"7c2e"}})",
         R"({"applovinConfig":{"sdkKey":"******","rewardUnitId":"7c2e"}})"},
        {R"("{\"accessToken\":\"zzz\"}")", R"("{\"accessToken\":\"******\"}")"},
        {"GET http://h/api?pw=1234&userId=5", "GET http://h/api?pw=******&userId=5"},
        {"http://h/x?a=1&token=abc#f", "http://h/x?a=1&token=******#f"},
        {"nopw=1234", "nopw=1234"},
        {R"({"accessToken":5})", R"({"accessToken":5})"},
        {R"({"accessToken":"unterminated)", R"({"accessToken":"******)"},
    };
    for (const Case& c : cases) EXPECT_EQ(sdk::SecretMask::Mask(c.text), c.masked) << c.text;

    // From here the value is hidden wherever it stands, with no key name needed beside it.
    sdk::SecretMask::Remember("auth-learned-42");
    sdk::SecretMask::Remember("short");  // too short to hide safely everywhere
    EXPECT_EQ(sdk::SecretMask::Mask("7|1|{}|auth-learned-42 and auth-learned-42"),
              "7|1|{}|****** and ******");
    EXPECT_EQ(sdk::SecretMask::Mask("short"), "short");
    sdk::SecretMask::ForgetAll();
    EXPECT_EQ(sdk::SecretMask::Mask("auth-learned-42"), "auth-learned-42");

    // Nothing is learned at this point, so the token must be hidden because of its key.
    sdk::LoginInfo info;
    info.accountDto.accessToken = "tok-999999";
    EXPECT_EQ(sdk::MaskedLoginInfoJson(info).find("tok-999999"), std::string::npos);
}

TEST(ReportFormatTest, DurationsHaveTwoDecimalsAndThousandsSeparators) {
    struct Case {
        double value;
        const char* text;
    };
    // Rounding comes before grouping: 999.999 becomes 1000.00 and only then gets its separator,
    // giving "1,000.00".
    for (const Case& c : {Case{0.5, "0.50"}, Case{0.534, "0.53"}, Case{1234.5, "1,234.50"}, Case{0, "0.00"},
                          Case{999.999, "1,000.00"}, Case{1234567.891, "1,234,567.89"}, Case{-2.5, "-2.50"}})
        EXPECT_EQ(sdk::SDKReport::FormatN2(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace sdk_test
