// Base of everything that lives in the scene, and weak handles that know when it has died.
#pragma once
#include <memory>

namespace engine {

/// Base of scene objects and components: an instance id and a lifeline that weak handles watch.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique per process, never reused.
    int GetInstanceID() const { return instanceId_; }
    /// True once destruction has run; handles read this.
    bool IsDestroyed() const { return !*alive_; }
    /// Shared flag, true while the object lives.
    const std::shared_ptr<bool>& Lifeline() const { return alive_; }

protected:
    Object();
    void MarkDead() { *alive_ = false; }

private:
    int instanceId_;
    std::shared_ptr<bool> alive_;
};

/// Weak handle to an Object (or derived); empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), alive_(p ? p->Lifeline() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    /// The object, or nullptr when none was set or it has been destroyed.
    T* get() const { return alive() ? ptr_ : nullptr; }
    bool alive() const { return ptr_ && alive_ && *alive_; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        alive_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
