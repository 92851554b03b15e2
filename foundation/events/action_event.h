// A list of listeners of one kind of change, called in the order they were added.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace foundation {

/// A multicast callback (the change events of stored values).
template <class... A>
class ActionEvent {
public:
    using Listener = std::function<void(A...)>;
    /// Token for Remove.
    using Token = uint64_t;

    /// Adds a listener; returns its token.
    Token Add(Listener fn) {
        listeners_.push_back({next_, std::make_shared<Listener>(std::move(fn))});
        return next_++;
    }
    void Remove(Token token) {
        std::erase_if(listeners_, [token](const auto& e) { return e.first == token; });
    }
    void Clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }

    /// Calls every listener over a snapshot, so listeners may add or remove others.
    void Invoke(const A&... args) const {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (auto& [token, fn] : snapshot) (*fn)(args...);
    }

private:
    std::vector<std::pair<Token, std::shared_ptr<Listener>>> listeners_;
    Token next_ = 1;
};

}  // namespace foundation
