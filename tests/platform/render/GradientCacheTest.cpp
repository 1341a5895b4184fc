/*
 * Tests a cached vertical gradient texture: when it is rebuilt and what it looks like once drawn.
 * The fixture supplies a 4 x 100 software target whose pixels can be read back. A gradient of 100
 * rows therefore meets one target row per gradient row.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "platform/render/detail/GradientCache.h"

#include "SoftwareRendererTest.h"

namespace {
class GradientCacheTest : public SoftwareRendererTest {
protected:
    GradientCacheTest() : SoftwareRendererTest(4, 100) {}
    // The colour drawn at `row` when the gradient is stretched over the whole target.
    std::uint32_t Drawn(SDL_Texture* texture, int row) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        // SDL may hold draw calls back in a batch, so the surface is read after a flush.
        SDL_RenderFlush(renderer);
        // The pitch is in bytes and a pixel takes four; adding 2 picks a column inside the
        // four-pixel-wide target.
        return static_cast<const std::uint32_t*>(surface->pixels)[row * surface->pitch / 4 + 2];
    }
};

TEST_F(GradientCacheTest, RemadeOnlyWhenItsColoursOrHeightChange) {
    detail::GradientCache cache(renderer);
    const Rgba8 day{200, 220, 255, 255}, dusk{250, 160, 90, 255}, top{40, 90, 200, 255};
    SDL_Texture* first = cache.Get(day, top, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Get(day, top, 100), first);
    EXPECT_EQ(cache.Builds(), 1) << "a steady sky writes its pixels once";
    struct Step {
        Rgba8 bottom, top;
        int rows, builds;
    };
    // Going back to day after dusk costs a third build, since the earlier gradient was replaced;
    // repeating a request costs none.
    for (const Step& step : {Step{dusk, top, 100, 2}, Step{dusk, top, 100, 2}, Step{day, top, 100, 3},
                             Step{day, top, 60, 4}, Step{day, top, 60, 4}}) {
        EXPECT_NE(cache.Get(step.bottom, step.top, step.rows), nullptr);
        EXPECT_EQ(cache.Builds(), step.builds);
    }
}

TEST_F(GradientCacheTest, StretchedOverTheViewItShadesTopToBottom) {
    detail::GradientCache cache(renderer);
    // The first colour is the bottom one, so red belongs at row 99 and blue at row 0.
    SDL_Texture* texture = cache.Get({255, 0, 0, 255}, {0, 0, 255, 255}, 100);
    const std::uint32_t top = Drawn(texture, 0), middle = Drawn(texture, 50), bottom = Drawn(texture, 99);
    auto red = [](std::uint32_t c) { return int(c >> 16 & 0xff); };
    auto blue = [](std::uint32_t c) { return int(c & 0xff); };
    EXPECT_LE(red(top), 2);
    EXPECT_GE(blue(top), 253);
    EXPECT_GE(red(bottom), 253);
    EXPECT_LE(blue(bottom), 2);
    EXPECT_NEAR(red(middle), 128, 2);
    EXPECT_NEAR(blue(middle), 128, 2);
}

TEST_F(GradientCacheTest, ATranslucentSkyBlendsOverTheClearColour) {
    detail::GradientCache cache(renderer);
    SDL_Texture* texture = cache.Get({255, 255, 255, 128}, {255, 255, 255, 128}, 100);
    const std::uint32_t drawn = Drawn(texture, 50);
    EXPECT_NEAR(int(drawn >> 16 & 0xff), 128, 2) << "half white over black";
}
} // namespace
