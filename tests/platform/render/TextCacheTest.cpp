/*
 * Draws a few strings through a text cache on a 16 by 16 software renderer and compares each
 * texture's size with what the font measures, at two font sizes. Asking again for the same string
 * must return the very same texture, and a much later trim must not drop any of them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/render/Font.h"
#include "platform/render/detail/TextCache.h"

#include "SoftwareRendererTest.h"

namespace {
class TextCacheTest : public SoftwareRendererTest {
protected:
    TextCacheTest() : SoftwareRendererTest(16, 16) {}
    void SetUp() override {
        // The skip returns from SetUp at once, so the base class sets nothing up and the test body
        // does not run.
        if (!Font::Default()->IsAvailable()) GTEST_SKIP() << "the default font is not installed";
        SoftwareRendererTest::SetUp();
    }
};

TEST_F(TextCacheTest, ATextIsAsWideAsItsWidestLineAndAsTallAsItsLines) {
    const Font& font = *Font::Default();
    struct Case {
        const char* text;
        int lines;
    };
    const Case cases[] = {
        {"62", 1}, {"500/19000", 1}, {"Level 5!", 1}, {"hold\nX10", 2}, {"a\nLevel 5!\nb", 3}};
    detail::TextCache cache(renderer);
    for (int size : {14, 36}) {
        for (const Case& c : cases) {
            const detail::CachedTexture* made = cache.Get(font, size, 1, c.text, 1);
            ASSERT_NE(made, nullptr) << c.text;
            const Vec2 measured = font.MeasureText(c.text, size);
            EXPECT_EQ(float(made->width), measured.x) << c.text << " " << size;
            // A texture has whole pixels while lines times line height may be fractional, hence
            // the tolerance of one pixel.
            EXPECT_NEAR(float(made->height), float(c.lines) * font.LineHeight(size), 1.f)
                << c.text << " " << size;
            EXPECT_EQ(cache.Get(font, size, 1, c.text, 2), made) << "drawn again from the cache";
        }
    }
    std::vector<SDL_Texture*> dropped;
    cache.Trim(1000, dropped);
    EXPECT_TRUE(dropped.empty()) << "a few strings are kept however old";
}
} // namespace
