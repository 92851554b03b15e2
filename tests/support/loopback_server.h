// A real HTTP server on 127.0.0.1 for web request tests and benchmarks; routes are added by the user.
#pragma once
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_net {

class LoopbackServer {
public:
    LoopbackServer() {
        // Enough workers that every request of a test can be open at once, even on two cores.
        server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        server.set_keep_alive_timeout(1);
        server.set_keep_alive_max_count(1000);
        server.set_socket_options([this](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
            // Accepted sockets inherit it; without it a kept-alive answer waits 40 ms for a delayed ACK.
            setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
            listenSocket_ = sock;
        });
    }
    ~LoopbackServer() {
        ReleaseStalled();
        server.stop();
        if (thread_.joinable()) thread_.join();
    }

    /// Binds a free port (so connections queue at once) and serves on a thread.
    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        // The library listens with a backlog of 5; a burst of connects past it waits a SYN retry (1 s).
        if (listenSocket_ >= 0) ::listen(listenSocket_, 128);
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // A stop() before the loop runs is lost and the destructor would wait in accept() forever.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server.is_running() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    /// For handlers that must not answer until the test ends (bounded, so a fault cannot hang).
    void StallUntilReleased() {
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, std::chrono::seconds(10), [this] { return isReleased_; });
    }
    void ReleaseStalled() {
        {
            std::lock_guard lock(mutex_);
            isReleased_ = true;
        }
        released_.notify_all();
    }

    httplib::Server server;
    int port = 0;

private:
    socket_t listenSocket_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
};

}  // namespace testing_net
