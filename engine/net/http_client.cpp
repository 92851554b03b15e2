// The network thread owns the multi handle and every transfer in it; the main thread only swaps
// queues under one mutex, so Poll costs a lock when nothing has finished.
#include "engine/net/http_client.h"
#include "engine/core/log.h"

#include <SDL_log.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/certificate_store.h"
#include "engine/net/curl_transfer.h"

namespace engine::net {

namespace {

struct Completion {
    RequestId id;
    HttpResponse response;
};

struct Pending {
    RequestId id;
    HttpRequest request;
};

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A client that names no certificates trusts the platform's (a folder libcurl is told of on phones).
HttpClientOptions WithSystemStore(HttpClientOptions options) {
    if (options.caBundlePath.empty() && options.caFolderPath.empty())
        options.caFolderPath = SystemCertificateFolder();
    return options;
}

}  // namespace

struct HttpClient::Impl {
    explicit Impl(HttpClientOptions opts) : options(WithSystemStore(std::move(opts))) {
        InitCurlOnce();
        multi = curl_multi_init();
        thread = std::thread([this] { Run(); });
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void Run();
    void FinishDoneTransfers();
    void Complete(Completion done);

    const HttpClientOptions options;
    CURLM* multi = nullptr;
    std::thread thread;
    std::atomic<RequestId> nextId{1};

    mutable std::mutex mutex;
    std::condition_variable completedChanged;
    // Guarded by mutex.
    bool stopping = false;
    std::vector<Pending> incoming;
    std::vector<RequestId> cancelled;
    std::vector<Completion> completed;
    std::unordered_map<RequestId, Callback> callbacks;

    // Network thread only.
    std::unordered_map<RequestId, std::unique_ptr<CurlTransfer>> active;

    // Polling thread only.
    std::vector<Completion> polling;
    bool inPoll = false;
};

void HttpClient::Impl::Run() {
    std::vector<Pending> added;
    std::vector<RequestId> removed;
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            added.swap(incoming);
            removed.swap(cancelled);
        }
        // Handles are built here, not in Send, to keep their cost off the main thread.
        for (Pending& pending : added) {
            auto transfer = std::make_unique<CurlTransfer>(pending.id, std::move(pending.request), options);
            if (!transfer->SetupError().empty()) {
                // Refused requests still answer through Poll, so callers see one path.
                HttpResponse refused;
                refused.error = transfer->SetupError();
                Complete({pending.id, std::move(refused)});
                continue;
            }
            curl_multi_add_handle(multi, transfer->Handle());
            active.emplace(pending.id, std::move(transfer));
        }
        added.clear();
        for (RequestId id : removed) {
            if (auto it = active.find(id); it != active.end()) {
                curl_multi_remove_handle(multi, it->second->Handle());
                active.erase(it);
            }
        }
        removed.clear();

        int running = 0;
        curl_multi_perform(multi, &running);
        FinishDoneTransfers();
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [id, transfer] : active) curl_multi_remove_handle(multi, transfer->Handle());
    active.clear();
}

void HttpClient::Impl::FinishDoneTransfers() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;  // message dies with remove_handle
        CurlTransfer* transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        curl_multi_remove_handle(multi, easy);
        if (std::string next = transfer->FollowableRedirect(result); !next.empty()) {
            // The same request again at the redirect's target, under the same id.
            HttpRequest again = transfer->TakeRequest();
            again.url = std::move(next);
            const RequestId id = transfer->Id();
            auto follow = std::make_unique<CurlTransfer>(id, std::move(again), options, transfer->Hops() + 1);
            if (follow->SetupError().empty()) {
                curl_multi_add_handle(multi, follow->Handle());
                active[id] = std::move(follow);  // the finished transfer goes with the old entry
                continue;
            }
        }
        Completion done{transfer->Id(), transfer->Finish(result)};
        active.erase(done.id);
        Complete(std::move(done));
    }
}

void HttpClient::Impl::Complete(Completion done) {
    {
        std::lock_guard lock(mutex);
        completed.push_back(std::move(done));
    }
    completedChanged.notify_all();
}

HttpClient::HttpClient(HttpClientOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

HttpClient::~HttpClient() = default;

RequestId HttpClient::Send(HttpRequest request, Callback onDone) {
    const RequestId id = impl_->nextId.fetch_add(1);
    {
        std::lock_guard lock(impl_->mutex);
        impl_->callbacks.emplace(id, std::move(onDone));
        impl_->incoming.push_back({id, std::move(request)});
    }
    curl_multi_wakeup(impl_->multi);
    return id;
}

void HttpClient::Cancel(RequestId id) {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->callbacks.erase(id) == 0) return;
        impl_->cancelled.push_back(id);
    }
    curl_multi_wakeup(impl_->multi);
}

void HttpClient::Poll() {
    Impl& impl = *impl_;
    if (impl.inPoll) return;  // a callback that polls again must not reuse the batch
    {
        std::lock_guard lock(impl.mutex);
        if (impl.completed.empty()) return;
        impl.polling.swap(impl.completed);
    }
    impl.inPoll = true;
    for (Completion& done : impl.polling) {
        Callback callback;
        {
            // Looked up one at a time: an earlier callback may cancel a later request.
            std::lock_guard lock(impl.mutex);
            auto it = impl.callbacks.find(done.id);
            if (it == impl.callbacks.end()) continue;
            callback = std::move(it->second);
            impl.callbacks.erase(it);
        }
        if (!callback) continue;
        try {
            callback(done.response);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("web request callback threw: ") + e.what());
        } catch (...) {
            engine::Log::Error("web request callback threw");
        }
    }
    impl.polling.clear();
    impl.inPoll = false;
}

bool HttpClient::WaitForCompletions(std::chrono::milliseconds maxWait) {
    std::unique_lock lock(impl_->mutex);
    return impl_->completedChanged.wait_for(lock, maxWait, [this] { return !impl_->completed.empty(); });
}

size_t HttpClient::InFlight() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->callbacks.size();
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

}  // namespace engine::net
