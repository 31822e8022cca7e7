#pragma once

namespace engine {

/// The back end's object behind a texture or a shader program (a GPU texture, a linked
/// program). The engine object owns it; `owner` names the back end that made it, so a
/// different back end (a new GL context) makes its own instead of using a stale one.
class GpuResource {
public:
    /// Made by the back end identified by `owner` (an address it keeps for its lifetime).
    explicit GpuResource(const void* owner) : _owner(owner) {}
    virtual ~GpuResource() = default;
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;

    /// The back end that made this object.
    const void* getOwner() const { return _owner; }

private:
    const void* _owner;
};

} // namespace engine
