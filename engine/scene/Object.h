// Base of everything the scene can destroy, and the weak handle that reads as none afterwards.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // Shared with every Weak<T> to this object; it dies with the object.
    const std::shared_ptr<const char>& LifeToken() const { return life_; }

private:
    std::string name_;
    std::shared_ptr<const char> life_ = std::make_shared<const char>(0);
};

// A non-owning reference that becomes empty once the object is freed (destruction is carried
// out at the end of the frame, so a destroyed object still reads as alive until then).
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* p) : ptr_(p) {
        if (p) life_ = p->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& o) : Weak(static_cast<T*>(o.Get())) {}

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { *this = Weak(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const char> life_;
};

// True when the pointer is set and the object it names is still alive.
template <class T>
bool IsAlive(const Weak<T>& w) {
    return w.Get() != nullptr;
}

} // namespace engine
