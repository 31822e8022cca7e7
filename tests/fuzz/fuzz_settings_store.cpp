// A settings store file of any bytes loads as a store (empty when broken) whose typed reads all
// answer, and whatever the store holds after loading survives a flush and a reload unchanged.

#include "FuzzSupport.hpp"

#include "engine/base/Log.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"

using engine::UserDefault;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Damaged files are set aside at every other input: saying so each time would only slow the run.
    engine::Log::setSink([](const std::string&) {});
    if (!engine::FileUtils::getInstance()->setWritablePath(fuzz::scratchFolder())) fuzz::fail("no writable folder");
    return 0;
}

namespace {

UserDefault* reload() {
    UserDefault::destroyInstance();
    return UserDefault::getInstance();
}

// Every typed read of every entry, the way the game reads its keys.
void readEverything(const UserDefault& store) {
    for (const auto& [key, value] : store.getEntries()) {
        (void)store.getBoolForKey(key, true);
        (void)store.getIntegerForKey(key, -1);
        (void)store.getLargeIntegerForKey(key, -1);
        (void)store.getFloatForKey(key, -1.0f);
        (void)store.getStringForKey(key, "?");
        if (!store.hasKey(key)) fuzz::fail("an entry has no key");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile(engine::FileUtils::getInstance()->getWritablePath() + UserDefault::FILE_NAME, fuzz::bytes(data, size));
    UserDefault* store = reload();
    readEverything(*store);
    // The game writes its own entries beside whatever the file held.
    store->setIntegerForKey("fuzz.counter", static_cast<int>(size));
    store->setStringForKey("fuzz.text", "a < b & \"c\"");
    const engine::Value before(store->getEntries());
    if (!store->flush()) fuzz::fail("flush failed");
    if (!fuzz::sameValue(before, engine::Value(reload()->getEntries()))) fuzz::fail("a flush and reload changed the store");
    UserDefault::destroyInstance();
    return 0;
}
