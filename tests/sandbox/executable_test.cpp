// The reward-sandbox executable: its first line names the port, it logs each request with the
// credential masked, and SIGTERM stops it cleanly.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

// Runs the built server program as a child process and checks what can be seen from outside: its
// output lines, its answers over HTTP and its exit status. A test redirects the child's output
// into pipes, reads the first line to learn the port, sends requests to it, then sends SIGTERM and
// collects the status with waitpid. The argument test needs neither pipes nor requests, because
// the child is expected to exit by itself. The environment declared here is passed on to each
// child.
extern char** environ;

namespace sandbox::test {
namespace {

using nlohmann::json;

// Reads one line from a pipe (blocking).
std::string ReadLine(int fd) {
    // Reads byte by byte so that nothing after the newline is taken from the pipe; the next call
    // starts at the next line. End of file or a read error also ends the line, so an empty result
    // means either a blank line or no more output.
    std::string line;
    char ch;
    while (read(fd, &ch, 1) == 1 && ch != '\n') line.push_back(ch);
    return line;
}

TEST(ExecutableTest, ServesLogsMaskedAndStopsOnSigterm) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Port 0 lets the system pick a free port, so the test cannot collide with another server.
    const char* argv[] = {REWARD_SANDBOX_EXE, "--port", "0", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, REWARD_SANDBOX_EXE, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent kept this write end open, the pipe would never report end of file, and
    // ReadLine could block after the child had gone.
    close(out[1]);

    std::string first = ReadLine(out[0]);
    ASSERT_EQ(first.rfind("listening on 127.0.0.1:", 0), 0u) << first;
    int port = std::stoi(first.substr(first.rfind(':') + 1));
    {
        // The client lives in this block so that its connection is gone before SIGTERM is sent.
        httplib::Client client("127.0.0.1", port);
        auto login = client.Post("/overseas_account_service/api/account/login",
                                 R"({"data": {"deviceId": "exe"}})", "application/json");
        ASSERT_TRUE(login);
        std::string token = json::parse(login->body)["data"]["authorization"];
        httplib::Headers headers = {{"Authorization", token}};
        auto start = client.Post("/overseas_game_service/api/game/start", headers,
                                 R"({"data": {"gameCode": "Slot"}})", "application/json");
        ASSERT_TRUE(start);
        EXPECT_EQ(json::parse(start->body)["code"], 0);

        ReadLine(out[0]);  // the login
        std::string line = ReadLine(out[0]);
        EXPECT_NE(line.find("POST /overseas_game_service/api/game/start 200 code=0"), std::string::npos)
            << line;
        // A token starting with "abcd" must appear as "auth=abcd****"; the next check rules out
        // the full token anywhere in the line.
        EXPECT_NE(line.find("auth=" + token.substr(0, 4) + "****"), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << "the token must not be logged";
    }
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // True if the child handled SIGTERM and exited by itself; death by the signal's default action
    // would make it false.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(out[0]);
}

TEST(ExecutableTest, RefusesBadArguments) {
    for (const char* bad : {"--port", "--nonsense"}) {
        // 70000 lies above the highest port, 65535. For "--nonsense" the third entry is null and
        // ends the list early. If an argument were accepted, the server would keep running and
        // waitpid would block.
        const char* argv[] = {REWARD_SANDBOX_EXE, bad, bad == std::string("--port") ? "70000" : nullptr,
                              nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, REWARD_SANDBOX_EXE, nullptr, nullptr, const_cast<char**>(argv), environ),
                  0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << bad;
    }
}

TEST(ExecutableTest, DatabaseErrorsReachStandardErrorEvenWhenQuiet) {
    std::string db = ::testing::TempDir() + "quiet-" + std::to_string(getpid()) + ".db";
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((db + suffix).c_str());
    int out[2], err[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Standard error gets its own pipe, so the error text and the quiet standard output can be
    // checked separately.
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    const char* argv[] = {REWARD_SANDBOX_EXE, "--port", "0", "--quiet", "--db", db.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, REWARD_SANDBOX_EXE, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    std::string first = ReadLine(out[0]);
    ASSERT_EQ(first.rfind("listening on 127.0.0.1:", 0), 0u) << first;
    int port = std::stoi(first.substr(first.rfind(':') + 1));
    {
        httplib::Client client("127.0.0.1", port);
        auto login = client.Post("/overseas_account_service/api/account/login",
                                 R"({"data": {"deviceId": "quiet"}})", "application/json");
        ASSERT_TRUE(login);
        // The login comes before the table is dropped, so the start request is the one that meets
        // the broken database.
        std::string token = json::parse(login->body)["data"]["authorization"];
        // Another process breaks the database under the running server.
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, "DROP TABLE game_state", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
        httplib::Headers headers = {{"Authorization", token}};
        auto start = client.Post("/overseas_game_service/api/game/start", headers,
                                 R"({"data": {"gameCode": "Slot"}})", "application/json");
        ASSERT_TRUE(start);
        // The failure must still reach the client as a normal envelope, with code 1500.
        EXPECT_EQ(json::parse(start->body)["code"], 1500);
    }
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Read after the child has ended and with the parent's write end closed, so the loop stops at
    // end of file instead of waiting.
    std::string errors, line;
    while (!(line = ReadLine(err[0])).empty()) errors += line + "\n";
    EXPECT_NE(errors.find("database error"), std::string::npos) << errors;
    // This is the second line read from standard output. Had the login or the start been logged,
    // that line would come first.
    EXPECT_EQ(ReadLine(out[0]).rfind("stopped on signal", 0), 0u) << "quiet: no request lines";
    close(out[0]);
    close(err[0]);
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((db + suffix).c_str());
}

}  // namespace
}  // namespace sandbox::test
