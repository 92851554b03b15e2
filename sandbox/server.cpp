/*
 * Serves the reward routes over HTTP on a background thread. Start loads the config, opens the
 * database, gathers the routes, binds the port and launches the thread. For a request, PreRoute
 * first checks the length headers and the token and leaves the user id in a thread-local scope;
 * the route's callback then reads any POST body and calls Serve, which runs Handle and turns its
 * reply or exception into a JSON envelope. Config, routes and byPath are filled before the thread
 * starts and only read by requests. Stop has to end the loop before the database is closed, as the
 * destructor does.
 */
#include "sandbox/server.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "sandbox/accounts.h"
#include "sandbox/api.h"
#include "sandbox/clock_shift.h"
#include "sandbox/connection_gate.h"
#include "sandbox/log_text.h"
#include "sandbox/tester_gate.h"

namespace sandbox {

namespace {

constexpr int kListenBacklog = 512;

int64_t SystemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Built by hand so that rawData, which is already JSON text, can be put in without parsing it
// again.
std::string Envelope(const Reply& r) {
    std::string out = "{\"code\":" + std::to_string(r.code) + ",\"msg\":";
    // The replace handler turns invalid UTF-8 into a replacement character. The default would
    // throw, and envelopes are also built while answering errors, outside the try block in Serve.
    out += json(r.msg).dump(-1, ' ', false, json::error_handler_t::replace);
    out += ",\"data\":";
    out += r.rawData.empty() ? r.data.dump(-1, ' ', false, json::error_handler_t::replace) : r.rawData;
    out += '}';
    return out;
}

// The body's "data" object, the body itself when it has none (some endpoints send their fields at the
// top level), or the refusal for a body that is not a JSON object.
bool ParseInput(const std::string& body, json* in, Reply* refusal) {
    // An empty body counts as an object without fields, so a POST that needs no input can leave it
    // out.
    if (body.empty()) {
        *in = json::object();
        return true;
    }
    json parsed;
    try {
        // Only parse errors are caught here, for their byte position; other JSON exceptions are
        // left to Serve.
        parsed = json::parse(body);
    } catch (const json::parse_error& e) {
        *refusal = Reply::Refuse(code::kBadJson, "malformed JSON body at byte " + std::to_string(e.byte));
        return false;
    }
    if (!parsed.is_object()) {
        *refusal = Reply::Refuse(code::kBadJson, "body must be a JSON object");
        return false;
    }
    // Both {"data":{"a":1}} and {"a":1} give {"a":1}. When data is present, its sibling fields are
    // dropped, and a null data counts as an empty object.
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
    // BR_RESOURCE_DIR is a macro, so the directory is fixed when the program is built.
    return std::string(BR_RESOURCE_DIR) + "/sandbox/default_config.json";
}

namespace {

// What the pre-routing step learnt about the request a worker thread is answering.
struct RequestScope {
    int64_t user = 0;
};
// Pre-routing and the route callback of a request run on the same worker thread, so this carries
// the user from PreRoute to Serve without a lock.
thread_local RequestScope scope;

bool ValidIdempotencyKey(const std::string& key) {
    if (key.empty() || key.size() > 128) return false;
    for (char ch : key) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                  ch == '-' || ch == '_' || ch == '.' || ch == ':';
        if (!ok) return false;
    }
    return true;
}

// Content-Length as a number; false when it is not plain decimal digits.
bool ParseLength(const std::string& text, uint64_t* out) {
    // The largest 19-digit number, 9999999999999999999, still fits in 64 unsigned bits; 20 digits
    // could overflow the sum below.
    if (text.empty() || text.size() > 19) return false;
    uint64_t v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + static_cast<uint64_t>(ch - '0');
    }
    *out = v;
    return true;
}

}  // namespace

// State of one server, kept on the heap so that the callbacks and the thread can hold its address.
// Its const methods run on several workers at once.
struct Server::Impl {
    ServerOptions options;
    Config config;
    std::unique_ptr<Database> db;
    std::unique_ptr<GatedServer> http;
    std::unique_ptr<TesterGate> testers;
    std::thread thread;
    std::vector<Route> routes;
    std::map<std::pair<std::string, std::string>, const Route*> byPath;  // (method, path) -> route
    std::string tempPath;
    int port = 0;
    std::atomic<bool> listenEnded{false};

    ClockShift clockShift;

    // Token expiry, the tester gate and the handlers all take their time from here, so a clock
    // shift moves them together.
    int64_t Now() const { return clockShift.Apply(options.clockMs ? options.clockMs() : SystemMs()); }

    void Log(const std::string& line) const {
        if (options.log) options.log(EscapeForLog(line));
    }

    // Errors are written whether or not requests are logged.
    void LogError(const std::string& line) const {
        std::string text = EscapeForLog(line);
        if (options.errorLog) {
            options.errorLog(text);
        } else {
            text += '\n';
            // Text and newline go out in one call, without stdio buffering, so that lines from
            // several workers are less likely to mix.
            ssize_t ignored = write(STDERR_FILENO, text.data(), text.size());
            (void)ignored;
        }
        // Passes the raw line, because Log escapes it itself; passing text would escape it twice.
        Log(line);
    }

    void Answer(httplib::Response& res, const Reply& reply) const {
        // The HTTP status stays 200 even for a refusal; the outcome is in the envelope's code.
        res.status = 200;
        res.set_content(Envelope(reply), "application/json");
    }

    // Refuses a request before its body is read; the connection closes, as the body is still on it.
    httplib::Server::HandlerResponse RefuseEarly(const httplib::Request& req, httplib::Response& res,
                                                 const Reply& reply, bool close) const {
        Answer(res, reply);
        // On a kept-alive connection the unread body bytes would otherwise be taken for the start
        // of the next request.
        if (close) {
            res.set_header("Connection", "close");
            GatedServer::CloseAfterThisRequest();
        }
        Log(req.method + " " + req.path + " 200 code=" + std::to_string(reply.code) + " (before the body)");
        // Handled makes cpp-httplib send the response now, without routing the request or reading
        // its body.
        return httplib::Server::HandlerResponse::Handled;
    }

    // Runs before any body is read: framing checks, the size limit, and the token.
    httplib::Server::HandlerResponse PreRoute(const httplib::Request& req, httplib::Response& res) const {
        // Worker threads are reused, so the user of the previous request must be cleared before
        // any return below.
        scope = {};
        bool chunked = req.has_header("Transfer-Encoding");
        size_t lengths = req.get_header_value_count("Content-Length");
        uint64_t length = 0;
        // Two lengths, or a length next to a transfer encoding, leave it unclear where the body
        // ends and the next request begins.
        if (lengths > 1 || (lengths == 1 && chunked))
            return RefuseEarly(req, res, Reply::Refuse(code::kInvalid, "conflicting body length headers"),
                               true);
        if (lengths == 1 && !ParseLength(req.get_header_value("Content-Length"), &length))
            return RefuseEarly(req, res, Reply::Refuse(code::kInvalid, "malformed Content-Length"), true);
        // This tests only the declared length. A chunked body has length 0 here and is measured by
        // ReadBody as it arrives.
        if (length > config.maxBodyBytes)
            return RefuseEarly(req, res, Reply::Refuse(code::kTooLarge, "request body too large"), true);
        // cpp-httplib answers HEAD with the GET handler, so HEAD needs what GET needs.
        auto it = byPath.find({req.method == "HEAD" ? std::string("GET") : req.method, req.path});
        // Open routes need no token and keep user 0. Unknown paths also pass, so that the router
        // gives them its 404, which the error handler wraps in an envelope.
        if (it == byPath.end() || it->second->access == Access::kOpen)
            return httplib::Server::HandlerResponse::Unhandled;
        int64_t user = 0;
        try {
            // The lease ends with this block, so it is not held while a slow client sends its
            // body.
            Lease lease = db->Acquire();
            // The cast comes first because the product outgrows 32 bits: 720 hours are 2592000000
            // ms, above the limit of 2147483647.
            user = UserForToken(*lease, req.get_header_value("Authorization"), Now(),
                                static_cast<int64_t>(config.tokenTtlHours) * 3600 * 1000);
        } catch (const DbError& e) {
            LogError(std::string("database error: ") + e.what() + " (" + req.path + ")");
            return RefuseEarly(req, res, Reply::Refuse(code::kInternal, "internal error"), true);
        }
        // UserForToken gives 0 when no user matches. The connection closes only if a body is on
        // its way, so a refused GET without one can keep its connection.
        if (user == 0)
            return RefuseEarly(req, res, Reply::Refuse(code::kUnauthorized, "unauthorized"),
                               chunked || length > 0);
        scope.user = user;
        return httplib::Server::HandlerResponse::Unhandled;
    }

    // A POST body read up to the limit, whatever its transfer encoding; false when it is longer.
    bool ReadBody(const httplib::ContentReader& reader, std::string* body) const {
        bool tooLong = false;
        bool ok = reader([&](const char* data, size_t n) {
            // Tested before appending, so the body never holds more than the limit: with a limit
            // of 100 and 90 bytes read, a piece of 20 stops the reading.
            if (body->size() + n > config.maxBodyBytes) {
                tooLong = true;
                return false;
            }
            body->append(data, n);
            return true;
        });
        return ok && !tooLong;
    }

    void Serve(const Route& route, const httplib::Request& req, const std::string& body,
               httplib::Response& res) const {
        // A steady clock, as the duration must not change when the system time is set.
        auto started = std::chrono::steady_clock::now();
        Reply reply;
        int64_t user = scope.user;
        // json::exception derives from std::exception, so its clause has to come before the
        // general one. Its text goes back to the client, since it tells what was wrong with the
        // input; the text of database and other errors goes only to the log.
        try {
            reply = Handle(route, req, body, user);
        } catch (const DbError& e) {
            LogError(std::string("database error: ") + e.what() + " (" + route.path + ")");
            reply = Reply::Refuse(code::kInternal, "internal error");
        } catch (const json::exception& e) {
            reply = Reply::Refuse(code::kInvalid, std::string("invalid input: ") + e.what());
        } catch (const std::exception& e) {
            LogError(std::string("error: ") + e.what() + " (" + route.path + ")");
            reply = Reply::Refuse(code::kInternal, "internal error");
        }
        // A replayed answer is sent exactly as it was stored instead of being built again.
        if (!reply.envelope.empty()) {
            res.status = 200;
            res.set_content(reply.envelope, "application/json");
        } else {
            Answer(res, reply);
        }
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

    Reply Handle(const Route& route, const httplib::Request& req, const std::string& body,
                 int64_t user) const {
        json in = json::object();
        if (route.method == "GET") {
            // Query values arrive as strings, so a handler sees "5" and not 5. When a name is
            // repeated, the last value wins.
            for (const auto& [k, v] : req.params) in[k] = v;
        } else {
            Reply refusal;
            if (!ParseInput(body, &in, &refusal)) return refusal;
        }
        // Runs before a lease is taken, so a refused tester request does not occupy a database
        // connection.
        if (route.access == Access::kTester) {
            Reply refusal;
            if (!OpenTesterControl(req, in, user, &refusal)) return refusal;
        }
        Lease lease = db->Acquire();
        // Read once, so the handler and the stored answer carry the same time.
        int64_t now = Now();
        std::string key = req.get_header_value("Idempotency-Key");
        // The key matters only on paying routes; elsewhere it is ignored, even when malformed.
        if (route.access != Access::kPaying || key.empty()) {
            Call call{config, lease, now, user, in};
            return route.handler(call);
        }
        if (!ValidIdempotencyKey(key))
            return Reply::Refuse(code::kInvalid, "Idempotency-Key must be 1..128 of [A-Za-z0-9._:-]");
        // The answer is stored in the transaction that pays, so a repeat can only ever see both or neither.
        WriteTx tx(lease);
        // Keys belong to a user, so two users may send the same one. A hit on the same path
        // returns the stored answer without running the handler again.
        Query seen(*lease, "SELECT path, answer FROM idempotent_answers WHERE user_id = ? AND key = ?");
        seen.Bind(user).Bind(key);
        if (seen.Next()) {
            if (seen.Text(0) != route.path)
                return Reply::Refuse(code::kInvalid, "Idempotency-Key was used for another request");
            Reply replay;
            replay.envelope = seen.Text(1);
            // The code is taken from the stored text only for the log line in Serve; the client
            // gets the envelope itself.
            replay.code = json::parse(replay.envelope, nullptr, false).value("code", 0);
            return replay;
        }
        Call call{config, lease, now, user, in};
        Reply reply = route.handler(call);
        Query store(
            *lease,
            "INSERT INTO idempotent_answers (user_id, key, path, answer, ctime) VALUES (?, ?, ?, ?, ?)");
        // A refusal returned by the handler is stored too, so a repeat with the same key gets the
        // same refusal. A handler that throws never reaches this line and leaves no answer behind.
        store.Bind(user).Bind(key).Bind(route.path).Bind(Envelope(reply)).Bind(now).Run();
        tx.Commit();
        return reply;
    }

    // Tester controls exist only when the config switches them on, and only behind the access code.
    bool OpenTesterControl(const httplib::Request& req, const json& in, int64_t user, Reply* refusal) const {
        // Gives the same answer text as an unknown path, so a disabled control looks as if it did
        // not exist.
        if (!config.testers.enabled) {
            *refusal = Reply::Refuse(code::kNotFound, "no such endpoint");
            return false;
        }
        // Reads the field as plain JSON first, since asking for a string would throw on a number.
        // A value that is not a string counts as an empty code.
        std::string pw = in.value("pw", json("")).is_string() ? in.value("pw", "") : "";
        GateVerdict verdict = testers->Try(req.remote_addr, user, pw, Now());
        if (verdict == GateVerdict::kOpen) return true;
        // The line names the user and the address but not the code that was tried.
        Log(std::string("tester control ") + req.path + " refused for user " + std::to_string(user) +
            " from " + req.remote_addr +
            (verdict == GateVerdict::kLocked ? ": locked out after wrong access codes"
                                             : ": wrong access code"));
        *refusal = verdict == GateVerdict::kLocked
                       ? Reply::Refuse(code::kForbidden, "too many wrong access codes, try again later")
                       : Reply::Refuse(code::kForbidden, "wrong assist access code");
        return false;
    }
};

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

Server::~Server() {
    Stop();
    // Set only for a database that Start created itself, so a file named in dbPath is kept. The
    // database is closed before its files go; -wal and -shm are the companions SQLite makes in WAL
    // mode.
    if (!impl_->tempPath.empty()) {
        impl_->db.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((impl_->tempPath + suffix).c_str());
    }
}

bool Server::Start(std::string* error) {
    Impl& m = *impl_;
    std::string ignored;
    // Callers may pass null; the steps below can then write their message without testing for it.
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
        // mkstemp creates the file and writes the final name over the X characters, so this must
        // be a writable array. The descriptor is closed because the database is opened by name.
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
    // Registered here because its handler needs this server's own clockShift.
    m.routes.push_back({"POST", std::string(kAccount) + kMoveClockPath, Access::kTester,
                        [&m](Call& call) { return m.clockShift.Move(call); }});
    m.testers = std::make_unique<TesterGate>(m.config.testers);

    const Config& c = m.config;
    GateLimits limits;
    limits.workers = c.threads;
    limits.headerSeconds = c.readTimeoutSeconds;
    limits.bodySeconds = c.readTimeoutSeconds;
    limits.writeSeconds = c.writeTimeoutSeconds;
    limits.keepAliveSeconds = c.keepAliveSeconds;
    limits.keepAliveMaxCount = c.keepAliveMaxCount;
    limits.perSource = static_cast<size_t>(c.maxConnectionsPerSource);
    limits.maxConnections = static_cast<size_t>(c.maxConnections);
    limits.maxBodyBytes = c.maxBodyBytes;
    m.http = std::make_unique<GatedServer>(limits, [this](const std::string& line) { impl_->Log(line); });
    httplib::Server& http = *m.http;

    // All routes must be added by now: byPath and the callbacks keep the addresses of elements in
    // m.routes, and a later push_back could move them.
    for (const Route& route : m.routes) {
        m.byPath[{route.method, route.path}] = &route;
        if (route.method == "GET") {
            http.Get(route.path, [this, &route](const httplib::Request& req, httplib::Response& res) {
                impl_->Serve(route, req, "", res);
            });
        } else {
            // With a content reader, cpp-httplib leaves reading to the callback, so ReadBody can
            // stop a long body before all of it is in memory.
            http.Post(route.path, [this, &route](const httplib::Request& req, httplib::Response& res,
                                                 const httplib::ContentReader& reader) {
                std::string body;
                if (!impl_->ReadBody(reader, &body)) {
                    impl_->RefuseEarly(req, res, Reply::Refuse(code::kTooLarge, "request body too large"),
                                       true);
                    return;
                }
                impl_->Serve(route, req, body, res);
            });
        }
    }
    http.set_pre_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { return impl_->PreRoute(req, res); });
    // Anything a handler did not catch is logged and answered as an internal error, its text kept in.
    http.set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            // Kept when the thrown object does not derive from std::exception and so has no text.
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            impl_->LogError("error: " + what + " (" + req.path + ")");
            impl_->Answer(res, Reply::Refuse(code::kInternal, "internal error"));
        });
    http.set_payload_max_length(c.maxBodyBytes);
    http.set_tcp_nodelay(true);
    // Every answered request gets status 200 and an envelope; a refused body (too large) too.
    http.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Statuses other than 413 and 404 become the envelope's code, so a 400 is reported as code
        // 400. A 404 keeps its HTTP status; only 413 is changed to 200.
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
    // Called while binding below, when the local listenFd still exists. Setting this callback
    // replaces the library's default one, so SO_REUSEADDR must be set here; it lets a restarted
    // server bind while old connections linger.
    http.set_socket_options([&listenFd](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenFd = sock;
    });
    m.port = m.options.port == 0 ? http.bind_to_any_port(m.options.host)
                                 : (http.bind_to_port(m.options.host, m.options.port) ? m.options.port : -1);
    if (m.port <= 0) {
        *error = "cannot listen on " + m.options.host + ":" + std::to_string(m.options.port);
        m.port = 0;
        return false;
    }
    // A second listen on a listening socket only changes its queue length, which the kernel may
    // cap at its own limit.
    if (listenFd >= 0) ::listen(listenFd, kListenBacklog);
    m.thread = std::thread([this] {
        impl_->http->listen_after_bind();
        // Also set when the loop ends at once, for instance on a failure; without it the wait
        // below could spin forever.
        impl_->listenEnded = true;
    });
    // Stop() only reaches a loop that is already running, so wait for it to start.
    while (!http.is_running() && !m.listenEnded) std::this_thread::yield();
    return true;
}

int Server::Port() const {
    return impl_->port;
}

void Server::Stop() {
    if (!impl_->thread.joinable()) return;
    // Makes listen_after_bind return; the join would otherwise wait without end.
    impl_->http->stop();
    impl_->thread.join();
    impl_->http->Shutdown();
}

}  // namespace sandbox
