#include "sandbox/server.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "sandbox/accounts.h"
#include "sandbox/api.h"
#include "sandbox/task_queue.h"

namespace sandbox {

namespace {

constexpr int kListenBacklog = 512;
constexpr size_t kSessionCacheLimit = 100000;

int64_t SystemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string Envelope(const Reply& r) {
    std::string out = "{\"code\":" + std::to_string(r.code) + ",\"msg\":";
    out += json(r.msg).dump(-1, ' ', false, json::error_handler_t::replace);
    out += ",\"data\":";
    out += r.rawData.empty() ? r.data.dump(-1, ' ', false, json::error_handler_t::replace) : r.rawData;
    out += '}';
    return out;
}

// The body's "data" object, the body itself when it has none (some endpoints send their fields at the
// top level), or the refusal for a body that is not a JSON object.
bool ParseInput(const std::string& body, json* in, Reply* refusal) {
    if (body.empty()) {
        *in = json::object();
        return true;
    }
    json parsed;
    try {
        parsed = json::parse(body);
    } catch (const json::parse_error& e) {
        *refusal = Reply::Refuse(code::kBadJson, "malformed JSON body at byte " + std::to_string(e.byte));
        return false;
    }
    if (!parsed.is_object()) {
        *refusal = Reply::Refuse(code::kBadJson, "body must be a JSON object");
        return false;
    }
    auto it = parsed.find("data");
    if (it == parsed.end()) {
        *in = std::move(parsed);
    } else if (it->is_object()) {
        *in = std::move(*it);
    } else if (it->is_null()) {
        *in = json::object();
    } else {
        *refusal = Reply::Refuse(code::kBadJson, "data must be a JSON object");
        return false;
    }
    return true;
}

}  // namespace

std::string DefaultConfigPath() {
    return std::string(BR_RESOURCE_DIR) + "/sandbox/default_config.json";
}

struct Server::Impl {
    ServerOptions options;
    Config config;
    std::unique_ptr<Database> db;
    httplib::Server http;
    std::thread thread;
    std::vector<Route> routes;
    std::string tempPath;
    int port = 0;
    std::atomic<bool> listenEnded{false};

    // Sessions are only ever added, so a token once seen maps to the same user and creation time.
    mutable std::mutex sessionMutex;
    mutable std::unordered_map<std::string, std::pair<int64_t, int64_t>>
        sessions;  // token -> (user, created)

    int64_t Authorize(Connection& conn, const std::string& token, int64_t now) const {
        int64_t ttl = static_cast<int64_t>(config.tokenTtlHours) * 3600 * 1000;
        {
            std::lock_guard<std::mutex> lock(sessionMutex);
            auto it = sessions.find(token);
            if (it != sessions.end()) return ttl > 0 && now - it->second.second > ttl ? 0 : it->second.first;
        }
        int64_t created = 0;
        int64_t user = UserForToken(conn, token, now, ttl, &created);
        if (user != 0) {
            std::lock_guard<std::mutex> lock(sessionMutex);
            if (sessions.size() >= kSessionCacheLimit) sessions.clear();
            sessions.emplace(token, std::make_pair(user, created));
        }
        return user;
    }

    int64_t Now() const { return options.clockMs ? options.clockMs() : SystemMs(); }

    void Log(const std::string& line) const {
        if (options.log) options.log(line);
    }

    void Serve(const Route& route, const httplib::Request& req, httplib::Response& res) const {
        auto started = std::chrono::steady_clock::now();
        Reply reply;
        int64_t user = 0;
        try {
            reply = Handle(route, req, &user);
        } catch (const DbError& e) {
            Log(std::string("database error: ") + e.what());
            reply = Reply::Refuse(code::kInternal, "internal error");
        } catch (const json::exception& e) {
            reply = Reply::Refuse(code::kInvalid, std::string("invalid input: ") + e.what());
        } catch (const std::exception& e) {
            Log(std::string("error: ") + e.what());
            reply = Reply::Refuse(code::kInternal, "internal error");
        }
        res.status = 200;
        res.set_content(Envelope(reply), "application/json");
        if (options.log) {
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            char buf[96];
            std::snprintf(buf, sizeof buf, " 200 code=%d user=%lld %.2fms", reply.code,
                          static_cast<long long>(user), ms);
            Log(route.method + " " + route.path + buf +
                " auth=" + MaskCredential(req.get_header_value("Authorization")));
        }
    }

    Reply Handle(const Route& route, const httplib::Request& req, int64_t* user) const {
        json in = json::object();
        if (route.method == "GET") {
            for (const auto& [k, v] : req.params) in[k] = v;
        } else {
            Reply refusal;
            if (!ParseInput(req.body, &in, &refusal)) return refusal;
        }
        Lease lease = db->Acquire();
        int64_t now = Now();
        if (route.auth) {
            *user = Authorize(*lease, req.get_header_value("Authorization"), now);
            if (*user == 0) return Reply::Refuse(code::kUnauthorized, "unauthorized");
        }
        Call call{config, lease, now, *user, in};
        return route.handler(call);
    }
};

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

Server::~Server() {
    Stop();
    if (!impl_->tempPath.empty()) {
        impl_->db.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((impl_->tempPath + suffix).c_str());
    }
}

bool Server::Start(std::string* error) {
    Impl& m = *impl_;
    std::string ignored;
    if (!error) error = &ignored;
    if (m.thread.joinable()) {
        *error = "already started";
        return false;
    }
    std::string configPath = m.options.configPath.empty() ? DefaultConfigPath() : m.options.configPath;
    if (!LoadConfig(configPath, m.options.configPatch, &m.config, error)) return false;
    PreparePrizeLists(m.config);

    std::string dbPath = m.options.dbPath;
    if (dbPath.empty()) {
        char name[] = "/tmp/reward-sandbox-XXXXXX";
        int fd = mkstemp(name);
        if (fd < 0) {
            *error = "cannot create a temporary database file";
            return false;
        }
        close(fd);
        dbPath = m.tempPath = name;
    }
    m.db = Database::Open(dbPath, error);
    if (!m.db) return false;

    AddAccountRoutes(m.routes);
    AddCoinRoutes(m.routes);
    AddGameRoutes(m.routes);
    AddWithdrawRoutes(m.routes);
    AddSocialRoutes(m.routes);
    for (const Route& route : m.routes) {
        auto handler = [this, &route](const httplib::Request& req, httplib::Response& res) {
            impl_->Serve(route, req, res);
        };
        if (route.method == "GET") {
            m.http.Get(route.path, handler);
        } else {
            m.http.Post(route.path, handler);
        }
    }

    const Config& c = m.config;
    size_t threads = static_cast<size_t>(c.threads), queue = static_cast<size_t>(c.queueLimit);
    m.http.new_task_queue = [threads, queue] { return new BoundedPool(threads, queue); };
    m.http.set_payload_max_length(c.maxBodyBytes);
    m.http.set_tcp_nodelay(true);
    m.http.set_read_timeout(c.readTimeoutSeconds, 0);
    m.http.set_write_timeout(c.writeTimeoutSeconds, 0);
    m.http.set_keep_alive_timeout(c.keepAliveSeconds);
    m.http.set_keep_alive_max_count(static_cast<size_t>(c.keepAliveMaxCount));
    // Every answered request gets status 200 and an envelope; a refused body (too large) too.
    m.http.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        Reply r = res.status == 413   ? Reply::Refuse(code::kTooLarge, "request body too large")
                  : res.status == 404 ? Reply::Refuse(code::kNotFound, "no such endpoint")
                                      : Reply::Refuse(res.status, "bad request");
        if (res.status == 413) res.status = 200;
        res.set_content(Envelope(r), "application/json");
        impl_->Log(req.method + " " + req.path + " " + std::to_string(res.status) +
                   " code=" + std::to_string(r.code));
    });

    // The library listens with a backlog of 5, too short for bursts of connections: remember the socket
    // and listen on it again with a longer queue once it is bound.
    int listenFd = -1;
    m.http.set_socket_options([&listenFd](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenFd = sock;
    });
    m.port = m.options.port == 0
                 ? m.http.bind_to_any_port(m.options.host)
                 : (m.http.bind_to_port(m.options.host, m.options.port) ? m.options.port : -1);
    if (m.port <= 0) {
        *error = "cannot listen on " + m.options.host + ":" + std::to_string(m.options.port);
        m.port = 0;
        return false;
    }
    if (listenFd >= 0) ::listen(listenFd, kListenBacklog);
    m.thread = std::thread([this] {
        impl_->http.listen_after_bind();
        impl_->listenEnded = true;
    });
    // Stop() only reaches a loop that is already running, so wait for it to start.
    while (!m.http.is_running() && !m.listenEnded) std::this_thread::yield();
    return true;
}

int Server::Port() const {
    return impl_->port;
}

void Server::Stop() {
    if (!impl_->thread.joinable()) return;
    impl_->http.stop();
    impl_->thread.join();
}

}  // namespace sandbox
