// The sandbox's transport: cpp-httplib parses and routes, but connections do not own a thread. One
// event thread holds every connection until a whole request header has arrived (idle and slow clients
// cost a file descriptor, not a worker), then a fixed pool of workers answers it; keep-alive
// connections go back to the event thread between requests.
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace sandbox {

// Transport limits of a gated server.
struct GateLimits {
    int workers = 8;
    int headerSeconds = 5;     // a request header must arrive completely within this
    int bodySeconds = 5;       // reading the body of a request
    int writeSeconds = 5;      // writing one answer
    int keepAliveSeconds = 2;  // an idle kept-alive connection is closed after this
    int keepAliveMaxCount = 100;
    size_t perSource = 256;        // open connections from one address
    size_t maxConnections = 4096;  // open connections in all
    size_t maxHeaderBytes = 16384;
    size_t maxBodyBytes = 16384;
};

// An httplib server whose connections are multiplexed by one event thread (see above).
class GatedServer : public httplib::Server {
public:
    GatedServer(GateLimits limits, std::function<void(const std::string&)> log);
    ~GatedServer() override;

    // Closes every waiting connection, lets the requests being answered finish within about a second
    // and joins the threads. Call after stop(); safe to call more than once.
    void Shutdown();
    // Asks the current request's connection to be closed after its answer (the body was not read).
    static void CloseAfterThisRequest();

    struct Conn;

private:
    bool process_and_close_socket(socket_t sock) override;
    void EventLoop();
    void Work();
    void Park(std::unique_ptr<Conn> conn);
    void Close(std::unique_ptr<Conn> conn);
    void Dispatch(std::unique_ptr<Conn> conn);
    // Serves requests of a connection whose header is complete; returns the connection when it should
    // wait for its next request, null when it was closed.
    std::unique_ptr<Conn> Serve(std::unique_ptr<Conn> conn);

    GateLimits limits_;
    std::function<void(const std::string&)> log_;
    int epoll_ = -1;
    int wake_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<int64_t> stopDeadlineMs_{0};

    std::mutex mutex_;  // guards everything below
    std::unordered_map<int, std::unique_ptr<Conn>> parked_;
    std::vector<std::unique_ptr<Conn>> toPark_;
    std::deque<std::unique_ptr<Conn>> ready_;
    std::condition_variable readyCv_;
    std::map<std::string, size_t> perSource_;
    size_t open_ = 0;

    std::thread eventThread_;
    std::vector<std::thread> workers_;
    bool shutDown_ = false;
};

}  // namespace sandbox
