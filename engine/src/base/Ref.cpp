/*
 * Counts an object's holders and deletes the heap object when the last one lets go.
 */
#include "engine/base/Ref.hpp"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release of an object nobody holds");
    if (--_referenceCount == 0) delete this;
}

} // namespace engine
