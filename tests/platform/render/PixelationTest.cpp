/*
 * Draws a colour ramp offscreen through a pixelating post-process pass and judges the result by
 * counting where neighbouring pixels differ. The fixture leaves the pass disabled, so a plain
 * Frame() is the reference, and FrameAt switches it on for a single frame. Fewer changes mean
 * larger blocks.
 */
#include <gtest/gtest.h>

#include "OffscreenFixture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/PostProcessPass.h"

namespace {
// A full-view mesh whose corners have four different colours: every pixel differs from its
// neighbours, so blocks show plainly.
class PixelationTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        Add(R"(<object name="Ramp"><component type="MeshFilter"><mesh>
              <vertices><item>-3 -5</item><item>3 -5</item><item>3 5</item><item>-3 5</item></vertices>
              <triangles><item>0</item><item>1</item><item>2</item><item>0</item><item>2</item><item>3</item></triangles>
              <colors><item>1 0 0 1</item><item>0 1 0 1</item><item>0 0 1 1</item><item>1 1 1 1</item></colors>
            </mesh></component><component type="MeshRenderer"/></object>)");
        // The pass sits on the camera's object and gets its own material, whose resolution the
        // tests change.
        _pass = camera_->GetSceneObject().AddComponent<PostProcessPass>();
        _pass->material = std::make_shared<Material>();
        _pass->material->kind = MaterialKind::PIXELATE;
        _pass->SetEnabled(false);
    }
    // Leaves the pass disabled again but the resolution set, so plain and pixelated frames can be
    // taken in any order.
    Image FrameAt(float resolution) {
        _pass->material->SetFloat("_PixelResolution", resolution);
        _pass->SetEnabled(true);
        Image frame = Frame();
        _pass->SetEnabled(false);
        return frame;
    }
    // Rows that differ from the row below, and the most colour changes along any row.
    static std::pair<int, int> Changes(const Image& frame) {
        int rowChanges = 0, mostAlongRow = 0;
        for (int y = 0; y < frame.height; ++y) {
            int along = 0;
            bool rowDiffers = false;
            for (int x = 0; x < frame.width; ++x) {
                if (x > 0 && !(frame.PixelAt(x, y) == frame.PixelAt(x - 1, y))) ++along;
                if (y > 0 && !(frame.PixelAt(x, y) == frame.PixelAt(x, y - 1))) rowDiffers = true;
            }
            rowChanges += rowDiffers;
            mostAlongRow = std::max(mostAlongRow, along);
        }
        return {rowChanges, mostAlongRow};
    }

    PostProcessPass* _pass = nullptr;
};

TEST_F(PixelationTest, At64RowsTheFrameIsMadeOfBlocks) {
    auto [plainRows, plainAlong] = Changes(Frame());
    // The reference must vary almost everywhere, or low counts after pixelation would prove
    // nothing.
    EXPECT_GT(plainRows, 200);
    EXPECT_GT(plainAlong, 100);
    // 64 rows on a 320-pixel target: blocks of 5 by 5 pixels, 36 across.
    auto [rows, along] = Changes(FrameAt(64));
    // 64 bands have 63 borders and 36 blocks have 35. The lower bound below catches a frame
    // flattened to a few colours.
    EXPECT_LE(rows, 63);
    EXPECT_LE(along, 35);
    EXPECT_GT(rows, 40);
}

TEST_F(PixelationTest, At1080RowsOrWhenDisabledTheFrameIsUnchanged) {
    Image plain = Frame();
    // 1080 is more than the target's 320 rows, so there is nothing to merge and the pixels must
    // match exactly.
    EXPECT_EQ(FrameAt(1080).pixels, plain.pixels);
    // 64 would make visible blocks, so equality here can only come from the pass being disabled.
    _pass->material->SetFloat("_PixelResolution", 64);
    EXPECT_EQ(Frame().pixels, plain.pixels) << "a disabled pass does nothing";
}

TEST_F(PixelationTest, AFinerResolutionKeepsMoreDetail) {
    auto [rows64, along64] = Changes(FrameAt(64));
    auto [rows160, along160] = Changes(FrameAt(160));
    EXPECT_GT(rows160, rows64);
    EXPECT_GT(along160, along64);
    // 160 rows on 320 pixels make blocks two pixels high, with at most 159 borders between them.
    EXPECT_LE(rows160, 159);
}
} // namespace
