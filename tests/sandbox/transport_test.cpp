// Clients that hold connections without finishing requests: idle ones, slow ones and many from one
// address. Normal players are still answered, and one address cannot take every connection.
#include <vector>

#include "raw_connection.h"
#include "sandbox_fixture.h"

namespace sandbox::test {
namespace {

class TransportTest : public SandboxTest {
protected:
    // A client that gives up after a second: a server that makes it wait that long has failed.
    json Impatient(const std::string& path, const json& data, const std::string& token) {
        httplib::Client c("127.0.0.1", server_->Port());
        c.set_connection_timeout(1, 0);
        c.set_read_timeout(1, 0);
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", token);
        auto res = c.Post(path, headers, json{{"data", data}}.dump(), "application/json");
        return res ? json::parse(res->body, nullptr, false)
                   : json{{"error", httplib::to_string(res.error())}};
    }
};

TEST_F(TransportTest, IdleAndSlowClientsDoNotDelayOthers) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 64; ++i)
        held.push_back(std::make_unique<RawConnection>(server_->Port(), "127.0.0.2"));
    for (int i = 0; i < 8; ++i) {
        auto slow = std::make_unique<RawConnection>(server_->Port(), "127.0.0.3");
        slow->Send("POST /overseas_game_service/api/game/st");  // and nothing more for now
        held.push_back(std::move(slow));
    }
    for (int round = 0; round < 3; ++round) {
        json login = Impatient(kAccountPath + "/api/account/login", {{"deviceId", "patient"}}, "");
        ASSERT_EQ(login["code"], 0) << login.dump();
        json start =
            Impatient(kGamePath + "/api/game/start", {{"gameCode", "Slot"}}, login["data"]["authorization"]);
        EXPECT_EQ(start["code"], 0) << start.dump();
        for (int i = 64; i < 72; ++i) held[static_cast<size_t>(i)]->Send("a");  // one more header byte each
    }
}

TEST_F(TransportTest, SlowBodiesOfLoggedInPlayersDoNotDelayOthers) {
    json login = Impatient(kAccountPath + "/api/account/login", {{"deviceId", "slow-body"}}, "");
    ASSERT_EQ(login["code"], 0);
    const std::string token = login["data"]["authorization"];
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 16; ++i) {  // as many of each framing as there are workers
        auto slow = std::make_unique<RawConnection>(server_->Port(), "127.0.0.7");
        std::string head =
            "POST /overseas_game_service/api/game/start HTTP/1.1\r\nHost: x\r\nAuthorization: " + token +
            "\r\n";
        slow->Send(head + (i % 2 ? "Content-Length: 40\r\n\r\n{\"data\""
                                 : "Transfer-Encoding: chunked\r\n\r\n8\r\n{\"data\""));
        held.push_back(std::move(slow));
    }
    for (int round = 0; round < 3; ++round) {
        json start = Impatient(kGamePath + "/api/game/start", {{"gameCode", "Slot"}}, token);
        EXPECT_EQ(start["code"], 0) << start.dump();
    }
}

TEST_F(TransportTest, OneAddressGetsAtMostItsShareOfConnections) {
    Restart(R"({"server": {"maxConnectionsPerSource": 4}})");
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<RawConnection>(server_->Port(), "127.0.0.5"));
    // Each of these is answered, so all four are open on the server's side.
    for (auto& c : held) {
        c->Send(
            "POST /overseas_game_service/api/game/start HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
        EXPECT_NE(c->Receive(2000).find("\"code\":1001"), std::string::npos);
    }
    RawConnection fifth(server_->Port(), "127.0.0.5");
    fifth.Send("POST /overseas_game_service/api/game/start HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(fifth.Receive(2000), "");
    EXPECT_TRUE(fifth.ClosedByPeer());
    // Another address is still served.
    RawConnection other(server_->Port(), "127.0.0.6");
    other.Send("POST /overseas_game_service/api/game/start HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
    EXPECT_NE(other.Receive(2000).find("\"code\":1001"), std::string::npos);
    bool logged = false;
    for (const std::string& line : LogLines()) logged |= line.find("127.0.0.5 refused") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace sandbox::test
