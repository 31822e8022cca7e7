// Any bytes read as a property list (XML, or binary by its header) give a value or nothing, and
// a value written back as XML reads again as the same value.

#include "FuzzSupport.hpp"

#include "engine/io/PropertyList.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<engine::Value> value = engine::PropertyList::parse(fuzz::bytes(data, size));
    if (value) fuzz::checkXmlRoundTrip(*value);
    return 0;
}
