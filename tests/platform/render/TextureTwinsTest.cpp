/*
 * Checks that a texture copied in several ways (tinted, faded, scaled, unblended) gets a separate
 * twin for each way after the first, and that a twin draws exactly the same pixels as the texture
 * itself. The fixture makes a striped 16 by 16 texture, turns a look into the flags that For
 * takes, and draws either texture with that look for comparison. Further tests count allocations,
 * follow twins through frames and trims, and fill the pixel budget.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "../../../bench/support/MallocCounter.h"
#include "platform/render/detail/TextureTwins.h"

#include "SoftwareRendererTest.h"

namespace {
using detail::TextureTwins;

class TextureTwinsTest : public SoftwareRendererTest {
protected:
    TextureTwinsTest() : SoftwareRendererTest(64, 64) {}
    void SetUp() override {
        SoftwareRendererTest::SetUp();
        // A failed ASSERT in the base class only returns from its own SetUp, so this stops before
        // Picture uses a renderer that may not exist.
        if (HasFatalFailure()) return;
        texture = Picture(16, 16);
    }
    void TearDown() override {
        // An SDL texture must not be destroyed after its renderer, so it goes before the base
        // class tears down.
        SDL_DestroyTexture(texture);
        SoftwareRendererTest::TearDown();
    }
    // Translucent stripes: blending, scaling and tinting all show in the pixels.
    SDL_Texture* Picture(int w, int h) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The pitch is in bytes and a pixel takes four, hence the division by 4. Columns 0 and 1
        // get the first colour with alpha 0xc0, columns 2 and 3 the second with alpha 0x60, and so
        // on across the row.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<std::uint32_t*>(picture->pixels)[y * picture->pitch / 4 + x] =
                    x % 4 < 2 ? 0xc0ff4020u : 0x6020a0ffu;
        SDL_Texture* made = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_FreeSurface(picture);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        return made;
    }
    struct Look {
        Uint8 r, g, b, a;
        SDL_Rect where;
        bool nearest;
    };
    // Compares the target with the fixture texture's 16 by 16, so it holds for that texture only.
    // A white, opaque look at 11 by 13 with nearest set gives the shade flags of white plus Scaled
    // and Nearest.
    static unsigned WayOf(const Look& look) {
        return TextureTwins::ShadeOf({look.r, look.g, look.b, look.a}) |
               (look.where.w != 16 || look.where.h != 16 ? TextureTwins::Scaled : 0u) |
               (look.nearest ? TextureTwins::Nearest : 0u);
    }
    // Returns a copy of the pixels, so the next draw can overwrite the surface without changing an
    // earlier result.
    std::vector<std::uint32_t> Drawn(SDL_Texture* t, const Look& look) {
        Draw(t, look);
        const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
        return {p, p + surface->w * surface->h};
    }
    void Draw(SDL_Texture* t, const Look& look) {
        // Every draw starts from the same background, as translucent pixels would otherwise mix
        // with those of the draw before.
        SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
        SDL_RenderClear(renderer);
        SDL_SetTextureColorMod(t, look.r, look.g, look.b);
        SDL_SetTextureAlphaMod(t, look.a);
        // Only the original has its scale mode set here. A twin must already carry the right one
        // from For, and a wrong one shows up as different pixels.
        if (t == texture)
            SDL_SetTextureScaleMode(t, look.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer, t, nullptr, &look.where);
        // SDL may queue render commands, so the surface is sure to hold the result only after the
        // flush.
        SDL_RenderFlush(renderer);
        if (t == texture) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    SDL_Texture* texture = nullptr;
};

TEST_F(TextureTwinsTest, TheFirstWayCopiesTheTextureItselfAndEachOtherWayItsTwinWithTheSamePixels) {
    const Look looks[] = {
        {255, 255, 255, 255, {3, 5, 16, 16}, false}, // as it is
        {200, 255, 100, 255, {3, 5, 16, 16}, false}, // tinted
        {255, 255, 255, 120, {3, 5, 16, 16}, false}, // faded
        {90, 40, 250, 200, {3, 5, 16, 16}, false},   // both
        {255, 255, 255, 255, {2, 1, 11, 13}, true},  // scaled, nearest
        {200, 255, 100, 160, {2, 1, 11, 13}, true},  // and shaded
        {255, 255, 255, 255, {0, 0, 32, 24}, false}, // scaled smoothly
    };
    TextureTwins twins(renderer);
    // The first request claims the texture itself for the plain way, so the loop below expects
    // twins for the six other looks.
    EXPECT_EQ(twins.For(texture, WayOf(looks[0])), texture);
    std::vector<SDL_Texture*> seen{texture};
    for (const Look& look : looks) {
        SDL_Texture* copied = twins.For(texture, WayOf(look));
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(twins.For(texture, WayOf(look)), copied) << "one texture per way";
        if (&look != &looks[0]) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), copied), 0) << "a twin of its own";
            seen.push_back(copied);
        }
        // The original is given the look directly and serves as the reference. The comparison is
        // exact, without any tolerance.
        EXPECT_EQ(Drawn(copied, look), Drawn(texture, look)) << int(look.r) << " " << look.where.w;
    }
    EXPECT_EQ(twins.Twins(), int(std::size(looks)) - 1);
}

TEST_F(TextureTwinsTest, CopyingATextureEveryWayInTurnAllocatesNothingOnceItsTwinsAreMade) {
    // A negative count means that allocations are not being counted, so differences would tell
    // nothing.
    if (MallocCount() < 0) GTEST_SKIP() << "the address sanitizer owns malloc";
    const Look looks[] = {
        {255, 255, 255, 255, {3, 5, 16, 16}, false},
        {11, 37, 69, 255, {4, 5, 16, 16}, false},   // an outline's colour
        {255, 226, 122, 140, {2, 1, 11, 13}, true}, // a fading, shrinking particle
        {255, 255, 255, 255, {2, 1, 12, 12}, true},
    };
    // Draws 5 rounds of the 4 looks, 20 copies in all, and returns how many allocations they made.
    auto drawEveryWay = [&](auto textureFor) {
        const long long before = MallocCount();
        for (int round = 0; round < 5; ++round)
            for (const Look& look : looks)
                Draw(textureFor(look), look);
        return MallocCount() - before;
    };
    // The control: one texture whose look keeps changing must allocate, or the zero expected below
    // would prove nothing.
    EXPECT_GT(drawEveryWay([&](const Look&) { return texture; }), 0) << "SDL remakes the texture's blit map";
    TextureTwins twins(renderer);
    // A warm-up whose count is ignored: the twins are made here, and so is whatever SDL sets up on
    // their first copies.
    drawEveryWay([&](const Look& look) { return twins.For(texture, WayOf(look)); });
    EXPECT_EQ(drawEveryWay([&](const Look& look) { return twins.For(texture, WayOf(look)); }), 0);
}

TEST_F(TextureTwinsTest, ACopyThatReplacesPixelsAlwaysTakesATwinThatDoesNotBlend) {
    TextureTwins twins(renderer);
    // This is the first request for the texture, which would get the texture itself if the way
    // blended.
    SDL_Texture* copied = twins.For(texture, TextureTwins::Unblended | TextureTwins::Scaled);
    ASSERT_NE(copied, texture) << "the texture keeps its own blending";
    // Starts as the opposite of the expected value, so a query that fails to write it fails the
    // test.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(copied, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_NONE);
    SDL_GetTextureBlendMode(texture, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(twins.For(texture, 0), texture) << "still free for its first blended way";
}

TEST_F(TextureTwinsTest, TwinsGoWithTheirTextureOrWhenNotUsedAndLargeTexturesGetNone) {
    TextureTwins twins(renderer);
    twins.SetFrame(1);
    twins.For(texture, 0);
    twins.For(texture, TextureTwins::Tinted);
    twins.For(texture, TextureTwins::Faded);
    EXPECT_EQ(twins.Twins(), 2);
    // Way 0 and the faded twin are used again now, while the tinted one was last used in frame 1.
    // Its age is exactly KeptFrames, which is still kept; one frame later it is over the limit and
    // goes, with the faded twin only one frame old.
    twins.SetFrame(1 + TextureTwins::KeptFrames);
    twins.For(texture, 0);
    twins.For(texture, TextureTwins::Faded);
    twins.Trim();
    EXPECT_EQ(twins.Twins(), 2) << "used recently enough";
    twins.SetFrame(2 + TextureTwins::KeptFrames);
    twins.Trim();
    EXPECT_EQ(twins.Twins(), 1) << "the tinted twin went";
    EXPECT_NE(twins.For(texture, TextureTwins::Tinted), texture)
        << "the texture itself is still copied its first way";
    // Forgetting also drops the record of the first way, so the next way asked for, here Tinted,
    // gets the texture itself.
    twins.Forget(texture);
    EXPECT_EQ(twins.Twins(), 0);
    EXPECT_EQ(twins.For(texture, TextureTwins::Tinted), texture) << "forgotten: met anew";

    // Rounding the width down and adding one puts the area just over the limit, whatever the limit
    // is.
    SDL_Texture* large = Picture(TextureTwins::MaxTwinPixels / 256 + 1, 256);
    EXPECT_EQ(twins.For(large, 0), large);
    EXPECT_EQ(twins.For(large, TextureTwins::Tinted), large) << "too large for a twin: copied itself";
    EXPECT_EQ(twins.Twins(), 0);
    SDL_DestroyTexture(large);

    // Twins of the largest size until they fill their budget: the next texture is copied itself.
    const int fit = int(TextureTwins::TotalTwinPixels / TextureTwins::MaxTwinPixels);
    std::vector<SDL_Texture*> largest;
    // Runs one time more than the budget has room for, so only the last texture, at i == fit, is
    // expected back in place of a twin.
    for (int i = 0; i <= fit; ++i) {
        largest.push_back(Picture(512, TextureTwins::MaxTwinPixels / 512));
        // Claims the texture itself for the plain way, so that the faded request after it needs a
        // twin.
        twins.For(largest.back(), 0);
        SDL_Texture* copied = twins.For(largest.back(), TextureTwins::Faded);
        EXPECT_EQ(copied == largest.back(), i == fit) << i;
    }
    EXPECT_EQ(twins.Twins(), fit);
    twins.Forget(largest.front());
    EXPECT_NE(twins.For(largest.back(), TextureTwins::Faded), largest.back()) << "room again";
    for (SDL_Texture* t : largest)
        SDL_DestroyTexture(t);
}
} // namespace
