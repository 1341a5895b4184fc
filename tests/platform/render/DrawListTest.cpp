#include <gtest/gtest.h>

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
    bool overlay = true;
    Rgba8 color{255, 0, 255, 255};
    void Draw(DrawList& list) override {
        if (clipped) list.PushClip(clip);
        list.Rect({}, rect, color);
        if (clipped) list.PopClip();
    }
    bool IsOverlay() const override { return overlay; }
    bool InWorldSpace() const override { return false; }
};

class DrawListTest : public OffscreenTest {
protected:
    RectOverlay* AddRect(DrawRect rect) {
        auto* r = CreateSceneObject("Rect")->AddComponent<RectOverlay>();
        r->rect = rect;
        return r;
    }
    // Top-left pixel coordinates, as the draw list counts them.
    static Rgba8 At(const Image& image, int x, int y) { return image.pixels[std::size_t(y * image.width + x)]; }
};

TEST_F(DrawListTest, ClipRectanglesCutWhatIsDrawnInsideThem) {
    RectOverlay* r = AddRect({10, 10, 100, 100});
    r->clipped = true;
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
    const DrawRect& inner = list.Clips()[std::size_t(list.Commands()[0].clip)];
    EXPECT_EQ(inner.x, 25);
    EXPECT_EQ(inner.width, 25);
    EXPECT_EQ(list.Commands()[1].clip, 0) << "the outer clip holds again after the inner one is popped";
}

TEST_F(DrawListTest, OverlaysStaySharpWhileTheWorldPixelates) {
    auto* pass = camera_->GetSceneObject().AddComponent<PostProcessPass>();
    pass->material = std::make_shared<Material>();
    pass->material->kind = MaterialKind::PIXELATE;
    pass->material->SetFloat("_PixelResolution", 8);
    // A one-pixel line in the world would be smeared into a 40-pixel block by the pass.
    RectOverlay* world = AddRect({0, 100, float(Width), 1});
    world->overlay = false;
    world->color = {0, 255, 0, 255};
    AddRect({0, 200, float(Width), 1});
    Image frame = Frame();
    ExpectColor(At(frame, 90, 200), {255, 0, 255, 255});
    ExpectColor(At(frame, 90, 201), {0, 0, 0, 255});
    ExpectColor(At(frame, 90, 199), {0, 0, 0, 255});
    int greenRows = 0;
    for (int y = 0; y < Height; ++y)
        greenRows += At(frame, 90, y).g > 200 && At(frame, 90, y).r < 50;
    EXPECT_GT(greenRows, 10) << "the world line is drawn under the pass";
}
} // namespace
