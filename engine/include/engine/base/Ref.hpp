#pragma once

namespace engine {

/// Base of every reference-counted engine object. A new object starts with a
/// count of zero; `RefPtr` holders raise it, and the object deletes itself when
/// the last holder lets go. Not thread-safe: objects live on the main thread.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Adds one holder.
    void retain();
    /// Removes one holder; deletes the object when none is left.
    void release();
    /// Number of holders right now.
    int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    int _referenceCount = 0;
};

} // namespace engine
