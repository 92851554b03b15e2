/*
 * Checks that quotes, backslashes, line breaks and non-ASCII text in a game code survive a round
 * trip through the JSON body.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/sdk_facade/friends_tour_steps.h"

namespace {

TEST(FriendsTourStepsTest, PlayTaskBodyKeepsAnyGameCodeInsideItsString) {
    const std::string codes[] = {"Slot", "", "a\"b", "a\\", "\"},\"x\":{\"y\":\"", "line\nbreak", "名字"};
    for (const std::string& code : codes) {
        // Passing false turns off parse exceptions: bad JSON comes back as a discarded value, so
        // the remaining codes are still tried.
        const auto body =
            nlohmann::json::parse(friends_tour_steps::PlayTaskFinishedBody(code), nullptr, false);
        if (body.is_discarded()) {
            ADD_FAILURE() << "not JSON for " << code;
            continue;
        }
        EXPECT_EQ(body, (nlohmann::json{{"data", {{"gameCode", code}}}})) << code;
    }
}

}  // namespace
