#pragma once
// Headless engine drawing into a small offscreen target, a black-background main camera showing
// 5 units above and below the origin (32 pixels per unit), and a test folder searched for assets.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/loading/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "support/SimulationFixture.h"

class OffscreenTest : public SimulationTest {
protected:
    static constexpr int Width = 180;
    static constexpr int Height = 320;

    ModuleOptions Modules() const override { return {true, Width, Height}; }
    HeadlessConfig Config() const override {
        HeadlessConfig config = SimulationTest::Config();
        config.width = Width;
        config.height = Height;
        return config;
    }
    void SetUp() override {
        SimulationTest::SetUp();
        _roots = Resources::Roots();
        auto roots = _roots;
        roots.push_back(DataDir());
        Resources::SetRoots(roots);
        auto camera = AddObjects(R"(<scene><object name="Main Camera" tag="MainCamera">
            <transform position="0 0 -10"/>
            <component type="Camera" orthographicSize="5" backgroundColor="0 0 0 1"/></object></scene>)");
        ASSERT_EQ(camera.size(), 1u) << LastLoadError();
        camera_ = camera[0]->GetComponent<Camera>();
    }
    void TearDown() override {
        SimulationTest::TearDown();
        Resources::SetRoots(_roots);
    }

    // Adds one object from its XML and returns it.
    SceneObject* Add(const std::string& objectXml) {
        auto roots = AddObjects("<scene>" + objectXml + "</scene>");
        EXPECT_EQ(roots.size(), 1u) << LastLoadError();
        return roots.empty() ? nullptr : roots[0];
    }
    void WriteAsset(const std::string& name, const std::string& content) {
        std::ofstream(DataDir() + "/" + name, std::ios::binary) << content;
    }
    // Runs one frame and returns its picture.
    Image Frame() {
        RunFrame();
        auto image = RenderSystem::Current()->Capture();
        EXPECT_TRUE(image.has_value());
        return image ? *image : Image{};
    }
    Rgba8 AtWorld(const Image& image, Vec2 world) const {
        Vec3 screen = camera_->WorldToScreenPoint(Vec3(world));
        return image.PixelAt(int(screen.x), int(screen.y));
    }
    // A 100 x 100 picture (one world unit): left half `left`, right half `right`.
    static std::shared_ptr<Sprite> Halves(Rgba8 left, Rgba8 right) {
        std::vector<Rgba8> pixels(100 * 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                pixels[std::size_t(y * 100 + x)] = x < 50 ? left : right;
        return Sprite::FromPixels("halves", 100, 100, std::move(pixels));
    }

    Camera* camera_ = nullptr;

private:
    std::vector<std::string> _roots;
};

inline void ExpectColor(Rgba8 actual, Rgba8 expected, int tolerance = 3) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << "red";
    EXPECT_NEAR(actual.g, expected.g, tolerance) << "green";
    EXPECT_NEAR(actual.b, expected.b, tolerance) << "blue";
}
