/*
 * Checks a cache that hands out ready-scaled versions of a texture, so that SDL need not scale it
 * at every draw. A size asked for in enough successive frames gets a copy of its own, while a
 * changing one is scaled into a shared scratch texture. The tests pass the frame numbers
 * themselves, so steadiness and age are exact. Drawing goes through SDL's software renderer, whose
 * surface is read back to compare cached and directly scaled pixels.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/detail/ScaledCopyCache.h"

#include "SoftwareRendererTest.h"

namespace {
// Adds a 40 x 40 source texture to the 100 x 100 drawing surface of the base class, and ways to
// draw and compare.
class ScaledCopyCacheTest : public SoftwareRendererTest {
protected:
    ScaledCopyCacheTest() : SoftwareRendererTest(100, 100) {}
    static constexpr int Side = 40;
    static constexpr unsigned Shade = detail::TextureTwins::Tinted; // as Drawn draws

    void SetUp() override {
        SoftwareRendererTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the code would go on without a renderer.
        if (HasFatalFailure()) return;
        // A translucent picture with a hard edge down its middle: scaling shows in its pixels.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x)
                static_cast<std::uint32_t*>(picture->pixels)[y * picture->pitch / 4 + x] =
                    x < Side / 2 ? 0xc0ff4020u : 0x8020a0ffu;
        texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_FreeSurface(picture);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    void TearDown() override {
        // Goes before the base TearDown, because destroying the renderer also frees its textures.
        SDL_DestroyTexture(texture);
        SoftwareRendererTest::TearDown();
    }
    std::vector<std::uint32_t> Drawn(SDL_Texture* t, const SDL_Rect* part, const SDL_Rect& where,
                                     SDL_RendererFlip flip) {
        // The same opaque background is laid down first, since the pictures are translucent and
        // the result depends on what lies beneath.
        SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
        SDL_RenderClear(renderer);
        SDL_SetTextureColorMod(t, 200, 255, 100);
        SDL_RenderCopyEx(renderer, t, part, &where, 0, nullptr, flip);
        // SDL may queue drawing commands; the surface holds the result only after the flush.
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
        // Reads the pixels as one run, which needs rows without padding: 100 pixels of 4 bytes
        // fill a row exactly.
        return {p, p + surface->w * surface->h};
    }
    // Gives the largest difference in one colour channel, from 0 to 255. Alpha, the top byte, is
    // not compared.
    static int WorstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        int worst = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int(a[i] >> shift & 0xff) - int(b[i] >> shift & 0xff)));
        return worst;
    }
    SDL_Texture* texture = nullptr;
};

TEST_F(ScaledCopyCacheTest, ASteadySizeIsCopiedOnceAndAChangingOneScaledIntoTheScratch) {
    detail::TextureTwins twins(renderer);
    detail::ScaledCopyCache cache(renderer, twins);
    SDL_Texture* scratch = cache.Get(texture, {}, 29, 31, SDL_FLIP_NONE, Shade, 1);
    ASSERT_NE(scratch, nullptr);
    // Frame 1 was asked for above, so the run is unbroken. It stays on the scratch up to
    // SteadyFrames - 1, and the request in frame SteadyFrames makes the copy.
    for (long long frame = 2; frame < detail::ScaledCopyCache::SteadyFrames; ++frame)
        EXPECT_EQ(cache.Get(texture, {}, 29, 31, SDL_FLIP_NONE, Shade, frame), scratch) << frame;
    SDL_Texture* copy =
        cache.Get(texture, {}, 29, 31, SDL_FLIP_NONE, Shade, detail::ScaledCopyCache::SteadyFrames);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, scratch);
    EXPECT_EQ(cache.Get(texture, {}, 29, 31, SDL_FLIP_NONE, Shade, 100), copy) << "kept through a gap";
    for (long long frame = 1; frame < 40; ++frame)
        EXPECT_EQ(cache.Get(texture, {}, 5 + int(frame) % 20, 20, SDL_FLIP_NONE, Shade, frame), scratch)
            << "a tween";
    EXPECT_EQ(cache.Copies(), 1);
    EXPECT_EQ(cache.Get(texture, {}, detail::ScaledCopyCache::ScratchSide + 1, 20, SDL_FLIP_NONE, Shade, 1),
              nullptr)
        << "too large for the scratch texture: left to SDL";
}

TEST_F(ScaledCopyCacheTest, CopiesAndTheScratchDrawTheSamePixelsAsScalingEveryTime) {
    struct Case {
        SDL_Rect part; // of the 40 x 40 picture; empty for all of it
        SDL_RendererFlip flip;
        bool steady; // asked for until copied, or once
    };
    const Case cases[] = {
        {{}, SDL_FLIP_NONE, true},
        {{}, SDL_FLIP_HORIZONTAL, true},
        {{}, SDL_FLIP_VERTICAL, true},
        {{}, SDL_FLIP_NONE, false},
        {{}, SDL_FLIP_HORIZONTAL, false},
        {{5, 10, 30, 20}, SDL_FLIP_NONE, false},
        {{5, 10, 30, 20}, SDL_FLIP_NONE, true},
    };
    for (const Case& c : cases) {
        detail::TextureTwins twins(renderer);
        detail::ScaledCopyCache cache(renderer, twins);
        // A larger size first, so that the scratch texture is bigger than the picture it holds.
        cache.Get(texture, c.part, 60, 70, SDL_FLIP_NONE, Shade, 1);
        SDL_Texture* copy = nullptr;
        // A single request returns the scratch texture and SteadyFrames of them return a copy, so
        // both ways are compared.
        const long long frames = c.steady ? detail::ScaledCopyCache::SteadyFrames : 1;
        for (long long frame = 1; frame <= frames; ++frame)
            copy = cache.Get(texture, c.part, 29, 31, c.flip, Shade, frame);
        ASSERT_NE(copy, nullptr) << int(c.flip) << c.steady;
        // The scratch can be larger than the picture in it, so only its 29 x 31 corner is drawn.
        // The target has the same size, so nothing is scaled a second time.
        const SDL_Rect where{7, 9, 29, 31}, scaledPart{0, 0, 29, 31};
        std::vector<std::uint32_t> scaled = Drawn(texture, c.part.w > 0 ? &c.part : nullptr, where, c.flip);
        // Drawn without a flip, because the cached pixels are flipped already.
        std::vector<std::uint32_t> cached = Drawn(copy, &scaledPart, where, SDL_FLIP_NONE);
        // A difference of 4 in 255 allows for rounding.
        EXPECT_LE(WorstDifference(scaled, cached), 4) << int(c.flip) << c.steady << c.part.w;
    }
}

TEST_F(ScaledCopyCacheTest, CopiesGoWithTheirTextureOrWhenNotAskedFor) {
    detail::TextureTwins twins(renderer);
    detail::ScaledCopyCache cache(renderer, twins);
    for (long long frame = 1; frame <= detail::ScaledCopyCache::SteadyFrames; ++frame) {
        cache.Get(texture, {}, 29, 31, SDL_FLIP_NONE, Shade, frame);
        cache.Get(texture, {}, 50, 50, SDL_FLIP_NONE, Shade, frame);
    }
    EXPECT_EQ(cache.Copies(), 2);
    // Both sizes were last asked for in frame SteadyFrames, so their age is exactly KeptFrames,
    // which still counts as recent.
    cache.Trim(detail::ScaledCopyCache::SteadyFrames + detail::ScaledCopyCache::KeptFrames);
    EXPECT_EQ(cache.Copies(), 2) << "asked for recently enough";
    // Renews only the 50 x 50 copy. At frame 201 its age is 1, while the other has not been asked
    // for since frame SteadyFrames.
    cache.Get(texture, {}, 50, 50, SDL_FLIP_NONE, Shade, 200);
    cache.Trim(200 + 1);
    EXPECT_EQ(cache.Copies(), 1) << "the size not asked for in a while went";
    cache.Forget(texture);
    EXPECT_EQ(cache.Copies(), 0);
}
} // namespace
