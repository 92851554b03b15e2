// Runs the SDK's request tasks to their end and keeps what the callbacks got.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "sdk/core/server/sdk_tool.h"
#include "tests/sdk_core/sdk_fixture.h"

namespace sdk_test {

/// Which callback ran (at most one may) and with what text.
struct Outcome {
    int successCalls = 0;
    int failCalls = 0;
    std::string text;
    bool done() const { return successCalls + failCalls > 0; }
};

/// Callbacks that record into an outcome.
inline sdk::TextCallback OnSuccess(const std::shared_ptr<Outcome>& out) {
    return [out](const std::string& text) {
        ++out->successCalls;
        out->text = text;
    };
}
inline sdk::TextCallback OnFail(const std::shared_ptr<Outcome>& out) {
    return [out](const std::string& text) {
        ++out->failCalls;
        out->text = text;
    };
}

class RequestTest : public SdkTest {
protected:
    Outcome Post(const std::string& url, const std::string& body) {
        auto out = std::make_shared<Outcome>();
        sdk::SDKGaming::Run(sdk::SDKTool::SendPostRequest(url, body, OnSuccess(out), OnFail(out)));
        EXPECT_TRUE(FramesUntil([&] { return out->done(); })) << "no callback for POST " << url;
        return *out;
    }
    Outcome Get(const std::string& url, std::optional<sdk::QueryData> data) {
        auto out = std::make_shared<Outcome>();
        sdk::SDKGaming::Run(sdk::SDKTool::SendGetRequest(url, std::move(data), OnSuccess(out), OnFail(out)));
        EXPECT_TRUE(FramesUntil([&] { return out->done(); })) << "no callback for GET " << url;
        return *out;
    }
};

}  // namespace sdk_test
