/*
 * Admits connections up to the limits, gathers each request without blocking, and lets a worker
 * run httplib's parser over it. A connection travels as a unique_ptr from the accept loop to the
 * event thread, on to a worker once its request is ready, then back to the event thread or to its
 * end. Having one holder at a time, it is read and changed without a lock, while the mutex guards
 * the containers and counts it passes through. Stopping runs in the opposite direction to arrival:
 * parked connections go first, then the event thread, then the workers after they have drained the
 * ready queue.
 */
#include "sandbox/connection_gate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace sandbox {

namespace {

// Milliseconds on the steady clock, so a change of the system time neither stretches nor cuts a
// deadline.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The event thread takes connections straight from the accept loop, so there is nothing to queue.
class InlineQueue : public httplib::TaskQueue {
public:
    // Runs the job on the accept loop's own thread, so whatever it calls must return quickly or no
    // further connection is accepted.
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

// The text is the key of the per-address count. Connections whose address can't be read share the
// key "?" and therefore one limit.
std::string PeerAddress(int fd) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return "?";
    char text[INET6_ADDRSTRLEN] = "?";
    if (addr.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&addr)->sin_addr, text, sizeof text);
    else if (addr.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&addr)->sin6_addr, text, sizeof text);
    return text;
}

bool HeaderComplete(const std::string& buffer) {
    return buffer.find("\r\n\r\n") != std::string::npos;
}

// Whether a request can go to a worker: its header is whole and so is its body, declared or chunked,
// while it is within the limit (a slow body must not hold a worker either). Longer bodies go on to be
// refused there.
bool RequestReady(const std::string& buffer, size_t maxBody) {
    size_t end = buffer.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    static const char lengthName[] = "content-length:";
    static const char encodingName[] = "transfer-encoding:";
    int lengths = 0;
    bool encoded = false;
    unsigned long long length = 0;
    // Begins at the line break after the request line and stops at the one that opens the blank
    // line. For "POST / HTTP/1.1", "Content-Length: 5" and the body "ab", end is 34 and body 38;
    // the buffer holds 40 bytes of the 43 needed, so the request waits.
    for (size_t pos = buffer.find("\r\n"); pos != std::string::npos && pos < end;
         pos = buffer.find("\r\n", pos)) {
        pos += 2;
        const char* line = buffer.c_str() + pos;
        if (strncasecmp(line, encodingName, sizeof encodingName - 1) == 0) encoded = true;
        if (strncasecmp(line, lengthName, sizeof lengthName - 1) != 0) continue;
        const char* value = line + sizeof lengthName - 1;
        while (*value == ' ') ++value;
        if (*value < '0' || *value > '9') return true;  // malformed: the handlers refuse it
        // A number too large for the type comes back as its maximum, which exceeds the body limit
        // below and sends the request on at once.
        length = std::strtoull(value, nullptr, 10);
        ++lengths;
    }
    const size_t body = end + 4;
    // Ambiguous framing, a body past the limit or none at all go on at once, to be refused or answered.
    if (lengths > 1 || (lengths == 1 && encoded) || length > maxBody) return true;
    if (encoded) {
        // Chunks: once the last one has arrived (it follows a line break, the header's own included),
        // or as soon as they pass the limit.
        return buffer.size() - body > maxBody || buffer.find("\r\n0\r\n\r\n", end + 2) != std::string::npos;
    }
    // Without a declared length this is true as soon as the header is whole. The sum can't wrap,
    // since larger lengths have already returned above.
    return buffer.size() >= body + length;
}

// A handler runs on the worker that serves its connection, so a flag per thread is enough to tell
// Serve about the current request. Serve clears it before each one.
thread_local bool closeAfterRequest = false;

}  // namespace

// Destroying a Conn does not close its descriptor or lower the counts; an admitted connection has
// to end through Close.
struct GatedServer::Conn {
    int fd = -1;
    std::string source;
    int port = 0;
    std::string buffer;  // bytes read but not yet given to the parser
    // Checked only while the connection is parked: the end of the header time for a request under
    // way, or of the idle time between requests.
    int64_t deadlineMs = 0;
    bool fresh = true;  // no request answered yet
    int served = 0;
};

namespace {

// A request's view of its connection: first the bytes the event thread already read, then the socket,
// every wait bounded by a deadline and cut short when the server stops.
class GateStream : public httplib::Stream {
public:
    // Holds references to the connection and the server's stop flags, so it must not outlive them.
    // The read deadline is one fixed moment for the whole request, however many reads it takes.
    GateStream(GatedServer::Conn& conn, int64_t readDeadline, int writeSeconds,
               const std::atomic<bool>& stopping, const std::atomic<int64_t>& stopDeadline)
        : conn_(conn),
          readDeadline_(readDeadline),
          writeSeconds_(writeSeconds),
          stopping_(stopping),
          stopDeadline_(stopDeadline) {}

    bool is_readable() const override { return offset_ < conn_.buffer.size() || Wait(POLLIN, 0); }
    bool is_writable() const override { return Wait(POLLOUT, 0); }

    ssize_t read(char* ptr, size_t size) override {
        if (offset_ >= conn_.buffer.size()) {
            // Everything buffered has been consumed here, so the buffer can be replaced. Refilling
            // it with up to 8192 bytes may also pull in the start of the next request, which
            // KeepRest preserves.
            conn_.buffer.clear();
            offset_ = 0;
            if (!WaitUntil(POLLIN, readDeadline_)) return -1;
            char chunk[8192];
            ssize_t n = ::recv(conn_.fd, chunk, sizeof chunk, 0);
            if (n <= 0) return n;
            conn_.buffer.assign(chunk, static_cast<size_t>(n));
        }
        size_t n = std::min(size, conn_.buffer.size() - offset_);
        std::memcpy(ptr, conn_.buffer.data() + offset_, n);
        offset_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        // The time runs for this call alone; an answer sent in several calls gets it anew for
        // each.
        int64_t deadline = NowMs() + writeSeconds_ * 1000LL;
        size_t done = 0;
        while (done < size) {
            if (!WaitUntil(POLLOUT, deadline)) return done > 0 ? static_cast<ssize_t>(done) : -1;
            // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise
            // SIGPIPE, which by default ends the process.
            ssize_t n = ::send(conn_.fd, ptr + done, size - done, MSG_NOSIGNAL);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
            done += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(done);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = conn_.source;
        port = conn_.port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 0;
    }
    socket_t socket() const override { return conn_.fd; }

    // Keeps the bytes read past this request for the next one.
    void KeepRest() { conn_.buffer.erase(0, offset_); }

private:
    bool Wait(short events, int ms) const {
        pollfd p{conn_.fd, events, 0};
        // A hang-up or error counts as ready, so the following recv or send reports it at once
        // instead of waiting out the deadline.
        return ::poll(&p, 1, ms) > 0 && (p.revents & (events | POLLHUP | POLLERR));
    }
    // Waits in short slices so a stop is noticed; after a stop only its grace period is left.
    bool WaitUntil(short events, int64_t deadline) const {
        for (;;) {
            int64_t limit = deadline;
            // With 3 seconds left to read and a stop just begun, the wait shrinks to about 1
            // second.
            if (stopping_) limit = std::min(limit, stopDeadline_.load());
            int64_t left = limit - NowMs();
            if (left <= 0) return false;
            if (Wait(events, static_cast<int>(std::min<int64_t>(left, 100)))) return true;
        }
    }

    GatedServer::Conn& conn_;
    // Bytes at the front of the connection's buffer already given to the parser; never more than
    // the buffer holds.
    size_t offset_ = 0;
    int64_t readDeadline_;
    int writeSeconds_;
    const std::atomic<bool>& stopping_;
    const std::atomic<int64_t>& stopDeadline_;
};

}  // namespace

// The descriptors must exist before the threads start, because the event loop uses both from its
// first turn. At least one worker is started even when the limit is zero or negative.
GatedServer::GatedServer(GateLimits limits, std::function<void(const std::string&)> log)
    : limits_(limits), log_(std::move(log)) {
    new_task_queue = [] { return new InlineQueue(); };
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = wake_;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &ev);
    eventThread_ = std::thread([this] { EventLoop(); });
    for (int i = 0; i < std::max(1, limits_.workers); ++i) workers_.emplace_back([this] { Work(); });
}

// The threads have to be joined before the descriptors they use are closed.
GatedServer::~GatedServer() {
    Shutdown();
    close(epoll_);
    close(wake_);
}

// Works only when called on the thread that is handling the request, as the flag belongs to that
// thread.
void GatedServer::CloseAfterThisRequest() {
    closeAfterRequest = true;
}

// Called by httplib for an accepted socket, but only admits it and returns; serving happens later
// on a worker. The counts raised here are lowered again in Close.
bool GatedServer::process_and_close_socket(socket_t sock) {
    auto conn = std::make_unique<Conn>();
    conn->fd = sock;
    conn->source = PeerAddress(sock);
    // The event thread reads until nothing is left, so a blocking socket would stall all the other
    // connections.
    fcntl(sock, F_SETFL, fcntl(sock, F_GETFL) | O_NONBLOCK);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t& fromSource = perSource_[conn->source];
        if (stopping_ || fromSource >= limits_.perSource || open_ >= limits_.maxConnections) {
            // Taken before the erase below, which leaves fromSource dangling. The lookup created
            // an entry for an unknown address, and a refusal removes it again so the map doesn't
            // grow.
            bool perSource = fromSource >= limits_.perSource;
            if (fromSource == 0) perSource_.erase(conn->source);
            ::close(sock);
            if (log_ && !stopping_)
                log_("connection from " + conn->source +
                     " refused: " + (perSource ? "too many from this address" : "too many connections"));
            return false;
        }
        ++fromSource;
        ++open_;
    }
    // Must be set before Park, after which the event thread owns the connection. As RequestReady
    // also waits for a body within the limit, this time covers header and body together.
    conn->deadlineMs = NowMs() + limits_.headerSeconds * 1000LL;
    Park(std::move(conn));
    return true;
}

// The caller gives up the connection here. The write ends a running epoll_wait, so the event
// thread picks it up at once rather than after up to 100 ms.
void GatedServer::Park(std::unique_ptr<Conn> conn) {
    std::lock_guard<std::mutex> lock(mutex_);
    toPark_.push_back(std::move(conn));
    uint64_t one = 1;
    ssize_t ignored = ::write(wake_, &one, sizeof one);
    (void)ignored;
}

// Takes the mutex itself, so calling it with the lock held would deadlock. The counts drop after
// the descriptor is closed, so they don't fall below what is really open.
void GatedServer::Close(std::unique_ptr<Conn> conn) {
    ::close(conn->fd);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = perSource_.find(conn->source);
    if (it != perSource_.end() && --it->second == 0) perSource_.erase(it);
    --open_;
}

void GatedServer::Dispatch(std::unique_ptr<Conn> conn) {
    std::lock_guard<std::mutex> lock(mutex_);
    ready_.push_back(std::move(conn));
    readyCv_.notify_one();
}

void GatedServer::EventLoop() {
    std::vector<epoll_event> events(256);
    int64_t lastSweep = 0;
    for (;;) {
        // The timeout lets deadlines and a stop be noticed even when no socket has anything to
        // report.
        int n = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 100);
        std::vector<std::unique_ptr<Conn>> closing, dispatching;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (auto& conn : toPark_) {
                epoll_event ev{};
                ev.events = EPOLLIN | EPOLLRDHUP;
                ev.data.fd = conn->fd;
                // Epoll is level-triggered here, so bytes that arrived before this registration
                // are still reported by the next wait.
                epoll_ctl(epoll_, EPOLL_CTL_ADD, conn->fd, &ev);
                int fd = conn->fd;
                parked_[fd] = std::move(conn);
            }
            toPark_.clear();
        }
        for (int i = 0; i < n; ++i) {
            int fd = events[i].data.fd;
            if (fd == wake_) {
                uint64_t count;
                // Resets the counter, however many Park calls raised it; left unread, it would
                // make every later wait return immediately.
                ssize_t ignored = ::read(wake_, &count, sizeof count);
                (void)ignored;
                continue;
            }
            std::unique_ptr<Conn> conn;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                auto it = parked_.find(fd);
                if (it == parked_.end()) continue;
                // Taken out of the map so that reading needs no lock. An unfinished connection is
                // put back below.
                conn = std::move(it->second);
                parked_.erase(it);
            }
            // Read what has arrived; the connection stays here until its header is whole.
            bool alive = true;
            char chunk[4096];
            for (;;) {
                ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
                if (got > 0) {
                    // The first byte of a new request swaps the idle limit for the header limit,
                    // by default 2 seconds for 5. Later bytes don't extend it, so sending slowly
                    // gains no time.
                    if (conn->buffer.empty() && !conn->fresh) {
                        // A new request on a kept-alive connection gets the header time from now.
                        conn->deadlineMs = NowMs() + limits_.headerSeconds * 1000LL;
                    }
                    conn->buffer.append(chunk, static_cast<size_t>(got));
                    // Ends this pass once both limits together are exceeded, by default at more
                    // than 32768 bytes, so one fast sender can't keep the event thread to itself.
                    if (conn->buffer.size() > limits_.maxHeaderBytes + limits_.maxBodyBytes) break;
                    continue;
                }
                if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
                if (got < 0 && errno == EINTR) continue;
                alive = false;  // end of stream or error
                break;
            }
            bool complete = RequestReady(conn->buffer, limits_.maxBodyBytes);
            bool tooLong = !HeaderComplete(conn->buffer) && conn->buffer.size() > limits_.maxHeaderBytes;
            // A complete request is dispatched even if the client has already shut down its
            // sending side, as it may still be waiting for the answer. A header past the limit is
            // closed without one.
            if (complete || !alive || tooLong) {
                // Must come before the hand-over, or epoll would go on reporting a socket that a
                // worker is now reading.
                epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
                (complete ? dispatching : closing).push_back(std::move(conn));
            } else {
                std::lock_guard<std::mutex> lock(mutex_);
                parked_[fd] = std::move(conn);
            }
        }
        int64_t now = NowMs();
        // Read once per turn, so the exit test below only applies after a sweep that closed all
        // parked connections.
        bool stop = stopping_;
        // Deadlines are checked a few times a second, not on every wake-up of a busy loop.
        if (stop || now - lastSweep >= 50) {
            lastSweep = now;
            std::lock_guard<std::mutex> lock(mutex_);
            for (auto it = parked_.begin(); it != parked_.end();) {
                if (stop || it->second->deadlineMs <= now) {
                    epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
                    closing.push_back(std::move(it->second));
                    it = parked_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Both calls lock the mutex, which is why the connections were first collected in lists.
        for (auto& conn : closing) Close(std::move(conn));
        for (auto& conn : dispatching) Dispatch(std::move(conn));
        if (stop) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (toPark_.empty() && parked_.empty()) break;
        }
    }
}

void GatedServer::Work() {
    for (;;) {
        std::unique_ptr<Conn> conn;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Shutdown ends a worker only when the queue is empty, so requests already dispatched
            // are still served.
            readyCv_.wait(lock, [&] { return !ready_.empty() || shutDown_; });
            if (ready_.empty()) return;
            conn = std::move(ready_.front());
            ready_.pop_front();
        }
        conn = Serve(std::move(conn));
        if (conn) Park(std::move(conn));
    }
}

std::unique_ptr<GatedServer::Conn> GatedServer::Serve(std::unique_ptr<Conn> conn) {
    for (;;) {
        closeAfterRequest = false;
        ++conn->served;
        // With a maximum of 100, the hundredth request is answered as the last and its connection
        // closed.
        bool last = stopping_ || conn->served >= limits_.keepAliveMaxCount;
        bool closed = false;
        GateStream stream(*conn, NowMs() + limits_.bodySeconds * 1000LL, limits_.writeSeconds, stopping_,
                          stopDeadlineMs_);
        bool ok = process_request(stream, last, closed, nullptr);
        // Drops the parsed bytes, so that the check below sees only what belongs to the next
        // request.
        stream.KeepRest();
        conn->fresh = false;
        // The stop flag is tested again because a stop may have begun while the request was being
        // answered.
        if (!ok || closed || last || closeAfterRequest || stopping_) {
            Close(std::move(conn));
            return nullptr;
        }
        // A whole request already in the buffer must be served here: once parked, the connection
        // is looked at only when its socket reports something new.
        if (!RequestReady(conn->buffer, limits_.maxBodyBytes)) break;  // a pipelined one is answered now
    }
    conn->deadlineMs = NowMs() + limits_.keepAliveSeconds * 1000LL;
    return conn;
}

void GatedServer::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (shutDown_) return;
        // Stored before the flag, because a stream that sees the flag reads this value at once; a
        // leftover 0 would fail its waits immediately.
        stopDeadlineMs_ = NowMs() + 1000;
        stopping_ = true;
    }
    uint64_t one = 1;
    ssize_t ignored = ::write(wake_, &one, sizeof one);
    (void)ignored;
    // Joined before the workers are told to leave, since its last turn may still dispatch requests
    // and a worker must be there to take them.
    eventThread_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shutDown_ = true;
    }
    readyCv_.notify_all();
    for (auto& t : workers_) t.join();
    // Connections handed back by the workers after the event thread ended.
    std::vector<std::unique_ptr<Conn>> left;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& conn : toPark_) left.push_back(std::move(conn));
        toPark_.clear();
    }
    for (auto& conn : left) Close(std::move(conn));
}

}  // namespace sandbox
