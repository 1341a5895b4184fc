/*
 * Tests the draw list at two levels. Some tests fill a list by hand and inspect its commands,
 * clips and sprites; others render a frame offscreen and read pixels back. Hand-filled lists start
 * with Begin, and each pushed clip is popped again. The central concern is grouping: draws may
 * share a command only while that keeps their clip, kind and order intact.
 */
#include <gtest/gtest.h>

#include <array>

#include "OffscreenFixture.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessPass.h"
#include "platform/render/Renderer.h"

namespace {
// Paints a plain rectangle in target pixels, optionally inside a clip rectangle.
class RectOverlay : public Renderer {
public:
    DrawRect rect;
    DrawRect clip;
    bool clipped = false;
    // Turning this off puts the rectangle under the post-processing pass instead of above it.
    bool overlay = true;
    Rgba8 color{255, 0, 255, 255};
    void Draw(DrawList& list) override {
        // Push and pop must stay paired, or the clip would carry over to whatever is drawn next.
        if (clipped) list.PushClip(clip);
        list.Rect({}, rect, color);
        if (clipped) list.PopClip();
    }
    bool IsOverlay() const override { return overlay; }
    bool InWorldSpace() const override { return false; }
};

class DrawListTest : public OffscreenTest {
protected:
    // Returns the component so that a test can change its clip, colour or overlay flag before the
    // frame is rendered.
    RectOverlay* AddRect(DrawRect rect) {
        auto* r = CreateSceneObject("Rect")->AddComponent<RectOverlay>();
        r->rect = rect;
        return r;
    }
    // Top-left pixel coordinates, as the draw list counts them.
    static Rgba8 At(const Image& image, int x, int y) {
        // Pixels are stored row by row from the top, so x and y must lie inside the image.
        return image.pixels[std::size_t(y * image.width + x)];
    }
};

TEST_F(DrawListTest, ClipRectanglesCutWhatIsDrawnInsideThem) {
    RectOverlay* r = AddRect({10, 10, 100, 100});
    r->clipped = true;
    // The clip spans x 50 to 70 and the rectangle x 10 to 110. Pixel 60 is in both; 30 and 90 are
    // in the rectangle only and stay black.
    r->clip = {50, 0, 20, 200};
    Image frame = Frame();
    ExpectColor(At(frame, 60, 50), {255, 0, 255, 255});
    ExpectColor(At(frame, 30, 50), {0, 0, 0, 255});
    ExpectColor(At(frame, 90, 50), {0, 0, 0, 255});
}

TEST_F(DrawListTest, NestedClipsKeepOnlyTheirOverlap) {
    DrawList list;
    list.Begin(100, 100, nullptr, 1, nullptr);
    list.PushClip({0, 0, 50, 50});
    list.PushClip({25, 25, 50, 50});
    list.Rect({}, {0, 0, 100, 100}, {});
    list.PopClip();
    list.Rect({}, {0, 0, 100, 100}, {});
    list.PopClip();
    ASSERT_EQ(list.Commands().size(), 2u);
    // A command stores an index into the clip array, not the rectangle itself. The inner clip is
    // cut to the overlap of 0 to 50 and 25 to 75, which starts at 25 and is 25 wide.
    const DrawRect& inner = list.Clips()[std::size_t(list.Commands()[0].clip)];
    EXPECT_EQ(inner.x, 25);
    EXPECT_EQ(inner.width, 25);
    EXPECT_EQ(list.Commands()[1].clip, 0) << "the outer clip holds again after the inner one is popped";
}

// A sprite needs a texture and corners that form a rectangle at any angle. The turned case has
// perpendicular sides {10, 10} and {-10, 10}, whose dot product is 0; the skewed one has {20, 0}
// and {5, -10}, whose dot product is 100, so it falls back to triangles.
TEST_F(DrawListTest, OnlyRectanglesWithATextureBecomeSprites) {
    const DrawTexture texture{1, 10, 10};
    const Rgba8 white{255, 255, 255, 255};
    struct Case {
        const char* name;
        DrawTexture texture;
        std::array<Vec2, 4> corners;
        bool sprite;
    } cases[] = {
        {"upright", texture, {Vec2{0, 10}, Vec2{20, 10}, Vec2{20, 0}, Vec2{0, 0}}, true},
        {"turned", texture, {Vec2{0, 0}, Vec2{10, 10}, Vec2{0, 20}, Vec2{-10, 10}}, true},
        {"skewed", texture, {Vec2{0, 10}, Vec2{20, 10}, Vec2{25, 0}, Vec2{5, 0}}, false},
        {"plain colour", {}, {Vec2{0, 10}, Vec2{20, 10}, Vec2{20, 0}, Vec2{0, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.Begin(100, 100, nullptr, 1, nullptr);
        list.SpriteQuad(c.texture, c.corners, false, false, white);
        ASSERT_EQ(list.Commands().size(), 1u);
        EXPECT_EQ(list.Commands()[0].sprites, c.sprite);
        EXPECT_EQ(list.Sprites().size(), c.sprite ? 1u : 0u);
        EXPECT_EQ(list.Commands()[0].indexCount, 6) << "two triangles either way, for batching backends";
    }
}

TEST_F(DrawListTest, SpritesAndTrianglesOfOneTextureStayInDrawOrder) {
    const DrawTexture texture{1, 10, 10};
    const std::array<Vec2, 4> square{Vec2{0, 10}, Vec2{10, 10}, Vec2{10, 0}, Vec2{0, 0}};
    DrawList list;
    list.Begin(100, 100, nullptr, 1, nullptr);
    list.SpriteQuad(texture, square, false, false, {255, 0, 0, 255});
    // A different flip or tint does not end the command, since both are stored per sprite.
    list.SpriteQuad(texture, square, true, false, {0, 255, 0, 255});
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    // Corner colours differ, which a sprite with its single colour cannot express.
    list.Quad(texture, square, DrawList::QuadUvs(false, false), {red, red, blue, blue}); // shaded: triangles
    list.SpriteQuad(texture, square, false, false, {0, 0, 255, 255});
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_TRUE(list.Commands()[0].sprites);
    EXPECT_EQ(list.Commands()[0].indexCount, 12) << "neighbouring sprites of one texture share a command";
    EXPECT_FALSE(list.Commands()[1].sprites);
    EXPECT_TRUE(list.Commands()[2].sprites);
    // The last sprite must not join the first command, or it would be drawn beneath the shaded
    // quad. It opens a third command starting at sprite 2, because the quad added no sprite entry.
    EXPECT_EQ(list.Commands()[2].firstSprite, 2);
    ASSERT_EQ(list.Sprites().size(), 3u);
    EXPECT_TRUE(list.Sprites()[1].flipX);
    EXPECT_EQ(list.Sprites()[2].color, (Rgba8{0, 0, 255, 255}));
}

TEST_F(DrawListTest, OverlaysStaySharpWhileTheWorldPixelates) {
    auto* pass = camera_->GetSceneObject().AddComponent<PostProcessPass>();
    pass->material = std::make_shared<Material>();
    pass->material->kind = MaterialKind::PIXELATE;
    pass->material->SetFloat("_PixelResolution", 8);
    // A one-pixel line in the world would be smeared into a 40-pixel block by the pass.
    RectOverlay* world = AddRect({0, 100, float(Width), 1});
    // The line now goes through the pass, while its coordinates are still target pixels.
    world->overlay = false;
    world->color = {0, 255, 0, 255};
    AddRect({0, 200, float(Width), 1});
    Image frame = Frame();
    ExpectColor(At(frame, 90, 200), {255, 0, 255, 255});
    // Black rows directly above and below show that the overlay line kept its one-pixel height.
    ExpectColor(At(frame, 90, 201), {0, 0, 0, 255});
    ExpectColor(At(frame, 90, 199), {0, 0, 0, 255});
    // Counts green rows down one column. An untouched line would give 1, so more than 10 proves
    // that the pass enlarged it.
    int greenRows = 0;
    for (int y = 0; y < Height; ++y)
        greenRows += At(frame, 90, y).g > 200 && At(frame, 90, y).r < 50;
    EXPECT_GT(greenRows, 10) << "the world line is drawn under the pass";
}
} // namespace
