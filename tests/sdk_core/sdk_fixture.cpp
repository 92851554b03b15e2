/*
 * Prepares the ground for the SDK tests: a headless engine with the SDK core installed, the
 * desktop platform bridge and a new callback object. SetUp builds these in that order. A test can
 * then call SetLoggedIn to skip a real login, or UseServer to direct requests to a local port.
 */
#include "tests/sdk_core/sdk_fixture.h"

#include <memory>

#include "sdk/core/bridge/platform_util_desktop.h"
#include "sdk/core/login/core_module.h"
#include "sdk/core/secret_mask.h"
#include "sdk/core/server/frame_const.h"

namespace sdk_test {

test_support::HeadlessOptions SdkTest::Options() const {
    return {.dataFolderPrefix = "br-sdk",
            .application = false,
            .pixels = false,
            .install = [] { sdk::InstallCore(); },
            .sandbox = false,
            .sandboxPatch = {}};
}

void SdkTest::SetUp() {
    HeadlessFixture::SetUp();
    sdk::PlatformUtil::SetInstance(std::make_unique<sdk::PlatformUtilDesktop>());
    gaming = sdk::SDKGaming::Create();
}

void SdkTest::SetLoggedIn(const std::string& accessToken, const std::string& authorization) {
    sdk::LoginInfo info;
    info.accountDto.accessToken = accessToken;
    info.accountDto.userId = 7;
    info.accountDto.inviteCode = "INV7";
    sdk::FrameConst::loginInfo = info;
    sdk::FrameConst::AdHeader = authorization;
    // No login ran to teach the mask these values, so they are registered by hand.
    sdk::SecretMask::Remember(accessToken);
    sdk::SecretMask::Remember(authorization);
}

void SdkTest::UseServer(int port) {
    sdk::FrameConst::SetServerBaseUrls("http://127.0.0.1:" + std::to_string(port));
}

}  // namespace sdk_test
