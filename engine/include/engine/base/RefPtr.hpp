#pragma once

#include "engine/base/Ref.hpp"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

/// Owning smart pointer over a `Ref`: holds one reference while it points at an object.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    /// Holds a reference to `object` (which may be null).
    RefPtr(T* object) : _ptr(object) { retainPtr(); }
    RefPtr(const RefPtr& other) : _ptr(other._ptr) { retainPtr(); }
    RefPtr(RefPtr&& other) noexcept : _ptr(std::exchange(other._ptr, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& other) : _ptr(other.get()) { retainPtr(); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(RefPtr<U>&& other) noexcept : _ptr(other.detach()) {}
    ~RefPtr() { releasePtr(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(_ptr, other._ptr);
        return *this;
    }

    /// The object, or null; does not change the count.
    T* get() const { return _ptr; }
    T* operator->() const { return _ptr; }
    T& operator*() const { return *_ptr; }
    explicit operator bool() const { return _ptr != nullptr; }
    operator T*() const { return _ptr; }

    /// Lets go of the object (and points at nothing).
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(_ptr, other._ptr); }
    /// Gives up ownership without releasing; the caller now holds the reference.
    T* detach() { return std::exchange(_ptr, nullptr); }

private:
    void retainPtr() {
        if (_ptr) static_cast<Ref*>(_ptr)->retain();
    }
    void releasePtr() {
        if (_ptr) static_cast<Ref*>(_ptr)->release();
    }

    T* _ptr = nullptr;
};

/// Creates an object and returns it held by a `RefPtr`.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

/// `dynamic_cast` for `RefPtr`.
template <typename T, typename U>
RefPtr<T> dynamicPointerCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

} // namespace engine
