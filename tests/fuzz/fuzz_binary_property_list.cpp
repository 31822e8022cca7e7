// Any bytes read as a binary property list give a value or nothing (never a crash, a hang or
// an out-of-memory), and a value written back as XML reads again as the same value.

#include "FuzzSupport.hpp"

#include "engine/io/BinaryPropertyList.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<engine::Value> value = engine::BinaryPropertyList::parse(fuzz::bytes(data, size));
    if (value) fuzz::checkXmlRoundTrip(*value);
    return 0;
}
