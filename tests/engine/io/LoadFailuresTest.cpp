/*
 * Checks the shared list of load failures: first its limit and order by recording entries
 * directly, then the entries that the font, texture, layout and sprite sheet loaders add when
 * given bad files. The list is static, so the tests clear it before they count and again when they
 * are done.
 */
#include "engine/io/LoadFailures.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/render/FontFace.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/SpriteFrameCache.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

using engine::LoadFailures;

TEST(LoadFailuresTest, KeepsTheNewestFailures) {
    LoadFailures::clear();
    // Records numbers 0 to KEPT + 1, two more than fit. The two oldest drop out, so "file2" is now
    // at the front and the newest is at the back.
    for (size_t i = 0; i < LoadFailures::KEPT + 2; ++i) LoadFailures::record("file" + std::to_string(i), "missing");
    ASSERT_EQ(LoadFailures::recent().size(), LoadFailures::KEPT);
    EXPECT_EQ(LoadFailures::recent().front(), "file2: missing");
    EXPECT_EQ(LoadFailures::recent().back(), "file" + std::to_string(LoadFailures::KEPT + 1) + ": missing");
    LoadFailures::clear();
    EXPECT_TRUE(LoadFailures::recent().empty());
}

// Each loader says which file failed it and why, with the file's full path.
TEST(LoadFailuresTest, EveryLoaderNamesTheFileAndTheProblem) {
    TempFolder folder;
    // The resource root is shared by the whole process, so it is remembered here and put back at
    // the end.
    const std::string root = engine::FileUtils::getInstance()->getResourceRoot();
    engine::FileUtils::getInstance()->setResourceRoot(folder.path());
    std::ofstream(folder.file("broken.ttf")) << "not a font";
    std::ofstream(folder.file("broken.png")) << "not a picture";
    std::ofstream(folder.file("broken.layout")) << "{";
    // Well-formed as a property list, so the loader gets past parsing and fails on the missing
    // entries.
    std::ofstream(folder.file("sheet.plist")) << "<plist version=\"1.0\"><dict><key>a</key><true/></dict></plist>";
    struct Case {
        std::function<void()> load;
        std::string expected;
    };
    const Case cases[] = {
        {[] { engine::FontFace::get("broken.ttf"); }, folder.file("broken.ttf") + ": not a font file"},
        {[] { engine::FontFace::get("absent.ttf"); }, folder.file("absent.ttf") + ": missing"},
        {[] { engine::Texture2D::createWithFile("broken.png"); }, folder.file("broken.png") + ": not a picture"},
        {[] { engine::layout::LayoutReader::load("broken.layout"); }, folder.file("broken.layout") + ": not valid JSON"},
        {[] { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"); },
         folder.file("sheet.plist") + ": not a sprite sheet (no \"texture\" or no \"frames\")"},
    };
    for (const Case& c : cases) {
        LoadFailures::clear();
        c.load();
        // Exactly one entry: a loader that passes through several layers must not report the same
        // failure twice.
        ASSERT_EQ(LoadFailures::recent().size(), 1u) << c.expected;
        EXPECT_EQ(LoadFailures::recent().back(), c.expected);
    }
    LoadFailures::clear();
    engine::FileUtils::getInstance()->setResourceRoot(root);
}
