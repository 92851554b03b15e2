// Typed callback lists for widget events (click, value changed, end edit).
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

/// Returned by AddListener; pass it to RemoveListener. Zero means none.
struct ListenerToken {
    int value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerToken&) const = default;
};

/// An ordered list of callbacks. Listeners may add or remove listeners (or destroy the widget's
/// other listeners) while it is invoked: additions wait for the next Invoke, removals take effect
/// at once and are compacted when the outermost Invoke ends. A listener may even destroy the
/// widget that owns the list: Invoke then stops without touching it again.
template <class... Args>
class WidgetEvent {
public:
    using Callback = std::function<void(Args...)>;

    WidgetEvent() = default;
    WidgetEvent(const WidgetEvent&) = delete;
    WidgetEvent& operator=(const WidgetEvent&) = delete;
    ~WidgetEvent() { *alive_ = false; }

    /// Adds a callback at the end; an empty callback is ignored and gives a null token.
    ListenerToken AddListener(Callback fn) {
        if (!fn) return {};
        ListenerToken t{nextId_++};
        entries_.push_back(std::make_shared<Entry>(Entry{t.value, std::move(fn), true}));
        return t;
    }
    /// Removes one callback; unknown tokens are ignored.
    void RemoveListener(ListenerToken token) {
        for (auto& e : entries_)
            if (e->id == token.value) e->alive = false;
        Compact();
    }
    /// Removes every callback.
    void RemoveAllListeners() {
        for (auto& e : entries_) e->alive = false;
        Compact();
    }
    /// Calls every live callback in the order added.
    void Invoke(Args... args) {
        std::shared_ptr<bool> self = alive_;
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            std::shared_ptr<Entry> e = entries_[i];  // keeps the callback alive while it runs
            if (e->alive) e->fn(args...);
            if (!*self) return;  // the owner died inside the callback
        }
        --depth_;
        Compact();
    }
    /// Number of live callbacks.
    int listenerCount() const {
        int n = 0;
        for (auto& e : entries_) n += e->alive ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        int id;
        Callback fn;
        bool alive;
    };
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->alive; });
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine::ui
