// Writing and reading a Classic-sized save (56 squares, pickups, rings) as an XML property
// list in a temporary folder, and a settings-store flush: the work done at every row advance.
#include "support/TempFolder.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/io/PropertyList.hpp"
#include "engine/io/UserDefault.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds the same map on each call, with no random input, so the write, read and encode benchmarks
// all work on equal data.
engine::ValueMap classicSave() {
    engine::ValueVector squares;
    for (int i = 0; i < 56; ++i) {
        // Values follow from the index: square 5 gets val and init 15, type 1 and angle 90; the
        // last, 55, gets 165, type 3 and angle 270.
        squares.push_back(engine::Value(engine::ValueMap{
            {"val", i * 3}, {"init", i * 3}, {"type", i % 4}, {"angle", (i % 4) * 90}, {"broken", false}}));
    }
    engine::ValueVector balls{engine::Value(engine::ValueMap{{"r", 6}, {"c", 2}})};
    engine::ValueVector coins{engine::Value(engine::ValueMap{{"r", 5}, {"c", 4}}),
                              engine::Value(engine::ValueMap{{"r", 3}, {"c", 1}})};
    return {{"startBallX", 640.5}, {"level", 120},        {"ball", 119},         {"double", 0.0},
            {"trajectory", 12.5},  {"square", squares}, {"ballItem", balls}, {"coinItem", coins}};
}

void BM_WriteClassicSave(benchmark::State& state) {
    TempFolder folder;
    // Built before the loop, so the timing covers the encoding and writing but not the making of
    // the map.
    engine::ValueMap save = classicSave();
    for (auto _ : state) {
        // Each pass writes to the same path, so files don't pile up however many iterations run.
        benchmark::DoNotOptimize(engine::FileUtils::getInstance()->writeValueMapToFile(save, folder.file("data.plist")));
    }
}
BENCHMARK(BM_WriteClassicSave)->Unit(benchmark::kMicrosecond);

void BM_ReadClassicSave(benchmark::State& state) {
    TempFolder folder;
    // Written once, untimed, so that the loop has a file to read.
    engine::FileUtils::getInstance()->writeValueMapToFile(classicSave(), folder.file("data.plist"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FileUtils::getInstance()->getValueMapFromFile(folder.file("data.plist")));
    }
}
BENCHMARK(BM_ReadClassicSave)->Unit(benchmark::kMicrosecond);

void BM_EncodeAndParseClassicSave(benchmark::State& state) {
    engine::Value save(classicSave());
    for (auto _ : state) {
        // The XML text goes straight from `toXml` into `parse`, so this times both conversions
        // without the file access of the two benchmarks above.
        benchmark::DoNotOptimize(engine::PropertyList::parse(engine::PropertyList::toXml(save)));
    }
}
BENCHMARK(BM_EncodeAndParseClassicSave)->Unit(benchmark::kMicrosecond);

void BM_FlushSettingsStore(benchmark::State& state) {
    TempFolder folder;
    // Set before the old store is dropped and a new one made, so the new instance starts with the
    // temporary folder as writable path.
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    engine::UserDefault::destroyInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (int i = 0; i < 40; ++i) store->setIntegerForKey("key" + std::to_string(i), i);
    store->setStringForKey("tck", "q7Rb2Lx9Vm4Tk8Wdq7Rb2Lx9Vm4Tk8Wd");
    for (auto _ : state) benchmark::DoNotOptimize(store->flush());
    // Drops the store while `folder` is still in scope; a later `getInstance` does not get this
    // one with its 41 keys.
    engine::UserDefault::destroyInstance();
}
BENCHMARK(BM_FlushSettingsStore)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
