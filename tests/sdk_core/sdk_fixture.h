// Shared fixture of the SDK core tests: the headless fixture with a bare engine on the stepped
// clock, the SDK core installed, the desktop bridge and the SDK root object.
#pragma once
#include <string>

#include "sdk/core/bridge/sdk_gaming.h"
#include "tests/support/headless_fixture.h"

namespace sdk_test {

class SdkTest : public test_support::HeadlessFixture {
protected:
    test_support::HeadlessOptions Options() const override;
    void SetUp() override;

    /// A logged-in state as the login leaves it (for tests of what runs after login).
    void SetLoggedIn(const std::string& accessToken = "token-0123456789",
                     const std::string& authorization = "auth-abcdefghij");
    /// Points the SDK at a server on 127.0.0.1.
    void UseServer(int port);

    sdk::SDKGaming* gaming = nullptr;
};

}  // namespace sdk_test
