// Sprites by key: identity, shapes, images, emoji and the placeholder for what cannot be made.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"

namespace render_test {
namespace {

using engine::SpriteCache;

// Collects the errors logged while it lives.
class ErrorLog {
public:
    // The sink captures this, so the object must stay where it was built. sink_ is the last
    // member, so the lines it fills exist before it is registered.
    ErrorLog()
        : sink_(engine::log::AddSink([this](engine::log::Level level, std::string_view text) {
              // The text arrives as a view, so it is copied into a string that can be read after
              // the log call returns.
              if (level == engine::log::Level::Error) lines.emplace_back(text);
          })) {}
    // The sink is removed before the members are destroyed, so no message can reach a dead list.
    ~ErrorLog() { engine::log::RemoveSink(sink_); }
    std::vector<std::string> lines;

private:
    engine::log::Quiet quiet_;
    engine::log::SinkId sink_;
};

class SpriteCacheTest : public ::testing::Test {
protected:
    // The cache and its root are shared by all tests in the process. Clearing drops sprites loaded
    // under a test's own root, which a later test could otherwise get back for the same key.
    void TearDown() override {
        SpriteCache::Clear();
        SpriteCache::SetRoot("assets/sprites");
    }
};

TEST_F(SpriteCacheTest, SameKeyGivesTheSameSprite) {
    auto a = SpriteCache::Load("shape:circle:#FF0000:32");
    EXPECT_EQ(SpriteCache::Load("shape:circle:#FF0000:32"), a);
    // The keys differ in one digit of the colour, so they must not share a sprite.
    EXPECT_NE(SpriteCache::Load("shape:circle:#FF0001:32"), a);
    EXPECT_EQ(a->key(), "shape:circle:#FF0000:32");
}

TEST_F(SpriteCacheTest, ShapesHaveTheirSizeColourAndCorners) {
    auto rect = SpriteCache::Load("shape:roundrect:#3366CC:120:60:20");
    ASSERT_FALSE(rect->isPlaceholder());
    EXPECT_EQ(rect->texture().width(), 120);
    EXPECT_EQ(rect->texture().height(), 60);
    EXPECT_EQ(Hex(rect->texture().At(60, 30)), "#3366CCFF");
    // With radius 20 the corner arc is centred on (20, 20). The middle of pixel (0, 0) is about
    // 27.6 away, well outside it.
    EXPECT_EQ(rect->texture().At(0, 0) >> 24, 0u) << "corner is rounded off";
    EXPECT_FLOAT_EQ(rect->size().x, 1.2f);
    EXPECT_FLOAT_EQ(rect->pixelsPerUnit(), 100);
    EXPECT_EQ(rect->pivot(), (engine::Vec2{0.5f, 0.5f}));

    auto disc = SpriteCache::Load("shape:circle:#00FF0080:40");
    // Green stays at FF under an alpha of 80, so the stored colour is not multiplied by its alpha.
    EXPECT_EQ(Hex(disc->texture().At(20, 20)), "#00FF0080");
    EXPECT_EQ(disc->texture().At(2, 2) >> 24, 0u);
}

TEST_F(SpriteCacheTest, ImagesLoadFromTheSpriteFolder) {
    // The process id keeps test runs that share a temporary folder apart.
    std::string root = ::testing::TempDir() + "sprite_root_" + std::to_string(::getpid());
    std::filesystem::create_directories(root + "/ui");
    std::vector<engine::Pixel> px = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x00000000u};
    ASSERT_TRUE(engine::Texture(2, 2, px).SavePng(root + "/ui/tile.png"));
    SpriteCache::SetRoot(root);
    // The extension may be left out: both keys lead to the same file.
    for (const char* key : {"ui/tile", "ui/tile.png"}) {
        auto s = SpriteCache::Load(key);
        ASSERT_FALSE(s->isPlaceholder()) << key;
        EXPECT_EQ(s->texture().Straight(), px) << key;
    }
    std::filesystem::remove_all(root);
}

TEST_F(SpriteCacheTest, WhatCannotBeMadeIsAPlaceholderAndAnErrorNamingTheKey) {
    const char* keys[] = {
        "missing/nothing",                 // no such file
        "../outside",                      // leaves the sprite folder
        "/etc/passwd",                     // absolute
        "shape:roundrect:#FF0000:10:10",   // a size short
        "shape:circle:red:10",             // not a colour
        "shape:circle:#FF0000:100000",     // too large
        "shape:star:#FF0000:10",           // unknown shape
        "emoji:",                          // no glyph
        "emoji:\xF0\x9F\x98",              // broken UTF-8
        "emoji:A",                         // not an emoji glyph
    };
    for (const char* key : keys) {
        // A new log for each key means the count below holds only the errors of that key.
        ErrorLog errors;
        auto s = SpriteCache::Load(key);
        ASSERT_TRUE(s) << key;
        EXPECT_TRUE(s->isPlaceholder()) << key;
        EXPECT_EQ(Hex(s->texture().At(0, 0)), "#FF00FFFF") << key;  // magenta checker
        ASSERT_EQ(errors.lines.size(), 1u) << key;
        EXPECT_NE(errors.lines[0].find(std::string("sprite '") + key + "'"), std::string::npos) << errors.lines[0];
        // Getting the same pointer back shows that a placeholder is cached like any other sprite,
        // so the key is not tried again.
        EXPECT_EQ(SpriteCache::Load(key), s) << "cached, so the error is logged once";
    }
}

TEST_F(SpriteCacheTest, EmojiAreColourGlyphs) {
    for (const char* key : {"emoji:👰", "emoji:👰‍♀️", "emoji:🇻🇳"}) {
        auto s = SpriteCache::Load(key);
        ASSERT_FALSE(s->isPlaceholder()) << key;
        const auto& t = s->texture();
        int opaque = 0, coloured = 0;
        for (engine::Pixel p : t.Straight()) {
            if ((p >> 24) > 200) ++opaque;
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // A nearly opaque pixel counts as coloured when red and green, or green and blue,
            // differ by more than 40. White and grey have equal channels, so a plain mask would
            // score 0.
            if ((p >> 24) > 200 && (std::abs(r - g) > 40 || std::abs(g - b) > 40)) ++coloured;
        }
        EXPECT_GT(opaque, t.width() * t.height() / 5) << key;
        EXPECT_GT(coloured, 100) << key << ": not a white mask";
        // A joined sequence is one glyph, not its parts side by side.
        EXPECT_LT(t.width(), 2 * t.height()) << key;
    }
}

}  // namespace
}  // namespace render_test
