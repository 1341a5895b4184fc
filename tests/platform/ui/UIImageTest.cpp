#include <cmath>
#include <fstream>
#include <sstream>

#include "UiFixture.h"
#include "platform/loading/Resources.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"

// A nine-sliced picture drawn on the software renderer at canvas scales and places that put its
// slice edges between pixels: the slices must meet, with no pixel of the backdrop between them.
namespace {
constexpr int Width = 240, Height = 200;
constexpr Rgba8 Fill{200, 30, 40, 255};

struct SliceCase {
    float scale;               // pixels per canvas unit
    float x, y, width, height; // the image's rectangle, canvas units from the lower left
};

class NineSliceTest : public UiTest, public ::testing::WithParamInterface<SliceCase> {
protected:
    ModuleOptions Modules() const override { return {true, Width, Height}; }
    HeadlessConfig Config() const override {
        HeadlessConfig config = UiTest::Config();
        config.width = Width;
        config.height = Height;
        return config;
    }
    void SetUp() override {
        UiTest::SetUp();
        _roots = Resources::Roots();
        auto roots = _roots;
        roots.push_back(DataDir());
        Resources::SetRoots(roots);
        // Opaque to its very edge (the square overhangs the picture), so every pixel of the image is the
        // fill.
        std::ofstream(DataDir() + "/solid.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
               "<rect x=\"-8\" y=\"-8\" width=\"80\" height=\"80\" fill=\"#C81E28\"/></svg>";
    }
    void TearDown() override {
        UiTest::TearDown();
        Resources::SetRoots(_roots);
    }
    // The pixels inside the image's rectangle (a pixel in from its edges, where smoothing may blend)
    // that are not the fill, as "x,y" (the first few) and their number; empty when there are none.
    std::string Seams(const Image& image, const SliceCase& c) {
        // Screen pixels from the lower left, as the canvas units.
        int left = int(std::ceil(c.x * c.scale)) + 1, right = int(std::floor((c.x + c.width) * c.scale)) - 1;
        int bottom = int(std::ceil(c.y * c.scale)) + 1, top = int(std::floor((c.y + c.height) * c.scale)) - 1;
        std::ostringstream out;
        int found = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x) {
                Rgba8 p = image.PixelAt(x, y);
                if (std::abs(p.r - Fill.r) + std::abs(p.g - Fill.g) + std::abs(p.b - Fill.b) <= 9) continue;
                if (found++ < 6) out << " " << x << "," << y;
            }
        if (found) out << " (" << found << " pixels)";
        return out.str();
    }

private:
    std::vector<std::string> _roots;
};

TEST_P(NineSliceTest, SlicesMeetWithoutSeams) {
    const SliceCase& c = GetParam();
    auto* scaler = canvas_->GetComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::CONSTANT_PIXEL_SIZE;
    scaler->scaleFactor = c.scale;
    std::ostringstream xml;
    xml << "<layout><image image=\"solid.svg\" border=\"20 20 20 20\" anchorMin=\"0 0\" anchorMax=\"0 0\" "
           "offsetMin=\""
        << c.x << " " << c.y << "\" offsetMax=\"" << c.x + c.width << " " << c.y + c.height
        << "\"/></layout>";
    Build(xml.str());
    // The first frames draw the slices scaled as they are; steady ones from copies made for their sizes.
    for (int frame = 0; frame < 8; ++frame) {
        RunFrame();
        auto image = RenderSystem::Current()->Capture();
        ASSERT_TRUE(image);
        EXPECT_EQ(Seams(*image, c), "") << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, NineSliceTest,
                         ::testing::Values(SliceCase{1.f, 10, 10, 200, 120},
                                           SliceCase{0.37f, 21.3f, 33.1f, 401.7f, 230.9f},
                                           SliceCase{0.5f, 13.9f, 7.3f, 230.5f, 151.3f},
                                           SliceCase{0.61f, 12.2f, 9.9f, 301.3f, 180.7f},
                                           SliceCase{0.73f, 5.5f, 4.4f, 197.1f, 141.4f},
                                           SliceCase{1.37f, 3.3f, 2.6f, 150.9f, 101.1f},
                                           SliceCase{2.3f, 1.1f, 3.7f, 90.3f, 60.7f}));
} // namespace
