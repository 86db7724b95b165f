// One label per script drawn off-screen and compared with a committed reference image. The
// tolerance absorbs FreeType/HarfBuzz version noise (antialiasing, a pixel of placement) but not
// unjoined Arabic, wrong order, tofu boxes or a wrong face. VORN_UPDATE_REFERENCES=1 rewrites them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"

namespace render_test {
namespace {

constexpr int kWidth = 240, kHeight = 56;
constexpr int kChannelSlack = 96;       // a pixel differs when a channel is off by more
constexpr double kDifferingShare = 0.03;  // of the pixels may differ

struct Label {
    const char* name;
    const char* text;
    bool bold = false;
    const char* language = "en";
};

const Label kLabels[] = {
    {"latin-kerning", "AVATAR Wave"},
    {"latin-bold", "Vorn Bold", true},
    {"arabic", "سلام عليكم", false, "ar"},
    {"arabic-digits", "المستوى 12 من 40", false, "ar"},
    {"vietnamese", "Tiếng Việt ỗ ặ", false, "vi"},
    {"chinese", "关卡完成了", false, "zh"},
    {"japanese", "レベルクリア", false, "ja"},
    {"korean", "레벨 완료", false, "ko"},
    {"emoji-zwj", "👨‍👩‍👧 👍🏽", false, "en"},
};

std::shared_ptr<engine::Texture> Draw(const Label& label) {
    engine::OffscreenRenderDevice device(kWidth, kHeight);
    device.BeginFrame(kWidth, kHeight);
    device.Clear({1, 1, 1, 1});
    engine::TextStyle style;
    style.fontSize = 28;
    style.bold = label.bold;
    style.language = label.language;
    style.alignment = engine::TextAnchor::MiddleCenter;
    device.DrawText(engine::LayoutText(label.text, style, {0.1f, 0.1f, 0.3f, 1}), {0, 0, kWidth, kHeight});
    return device.ReadPixels();
}

int Differing(const engine::Texture& a, const engine::Texture& b) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            engine::Pixel p = a.At(x, y), q = b.At(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (std::abs(d) > kChannelSlack) {
                    ++count;
                    break;
                }
            }
        }
    return count;
}

TEST(TextScreenshot, EveryScriptMatchesItsReference) {
    const std::string folder = std::string(VORN_SOURCE_DIR) + "/tests/engine/render/references/";
    const bool update = std::getenv("VORN_UPDATE_REFERENCES") != nullptr;
    for (const Label& label : kLabels) {
        auto frame = Draw(label);
        const std::string path = folder + label.name + ".png";
        if (update) {
            std::filesystem::create_directories(folder);
            ASSERT_TRUE(frame->SavePng(path)) << path;
            continue;
        }
        std::string error;
        auto reference = engine::Texture::Load(path, &error);
        ASSERT_TRUE(reference) << error;
        ASSERT_EQ(reference->width(), kWidth);
        ASSERT_EQ(reference->height(), kHeight);
        int differing = Differing(*frame, *reference);
        EXPECT_LE(differing, static_cast<int>(kWidth * kHeight * kDifferingShare))
            << label.name << ": " << differing << " pixels differ from " << path;
    }
}

// The comparison is strict enough to see a fault: Arabic drawn unjoined and left to right (the
// letters as separate words in reverse) does not pass for the reference.
TEST(TextScreenshot, UnjoinedArabicDoesNotMatch) {
    Label unjoined{"arabic", "م ا ل س   م ك ي ل ع", false, "ar"};
    Label joined = kLabels[2];
    EXPECT_GT(Differing(*Draw(unjoined), *Draw(joined)), static_cast<int>(kWidth * kHeight * kDifferingShare));
}

}  // namespace
}  // namespace render_test
