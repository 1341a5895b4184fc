/*
 * Renders small scenes into the fixture's 180 x 320 target and checks pixels of the captured
 * picture. Objects come from XML or code, pictures made in memory are assigned to the renderers
 * afterwards, then a frame is run and points are looked up in world or pixel coordinates. Captured
 * rows run upwards from the bottom, and at 32 pixels per unit the world origin falls on pixel (90,
 * 160). Failure cases also read the log, to see that a fault is reported once and not per frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../../../bench/support/MallocCounter.h"
#include "OffscreenFixture.h"
#include "platform/loading/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace {
using OffscreenRenderTest = OffscreenTest;

constexpr Rgba8 Red{255, 0, 0, 255};
constexpr Rgba8 Blue{0, 0, 255, 255};
constexpr Rgba8 White{255, 255, 255, 255};
constexpr Rgba8 Black{0, 0, 0, 255};

TEST_F(OffscreenRenderTest, AGradientBackgroundShowsItsBottomAndTopColours) {
    WriteAsset("sky.xml", R"(<Material kind="GRADIENT"><colors>
        <item name="_Color0" value="#204080"/><item name="_Color1" value="#C0E0FF"/></colors></Material>)");
    Add(R"(<object name="Sky"><component type="BackgroundRenderer" material="sky" sortingOrder="-10"/></object>)");
    Image frame = Frame();
    ExpectColor(frame.PixelAt(Width / 2, 0), {0x20, 0x40, 0x80, 255});
    ExpectColor(frame.PixelAt(Width / 2, Height - 1), {0xC0, 0xE0, 0xFF, 255});
    // Halfway up, the channels are the means of the two ends: (0x20 + 0xC0) / 2 = 0x70, and
    // likewise 0x90 and 0xC0, the last rounded up.
    ExpectColor(frame.PixelAt(0, Height / 2), {0x70, 0x90, 0xC0, 255});
}

TEST_F(OffscreenRenderTest, DrawingASkyMallocsNothingWhileSteadyOrBlending) {
    if (MallocCount() < 0) GTEST_SKIP() << "the address sanitizer owns malloc";
    WriteAsset("sky.xml", R"(<Material kind="GRADIENT"><colors>
        <item name="_Color0" value="#204080"/><item name="_Color1" value="#C0E0FF"/></colors></Material>)");
    Add(R"(<object name="Sky"><component type="BackgroundRenderer" material="sky" sortingOrder="-10"/></object>)");
    // The first frames may allocate what is then kept between frames, so they run before the count
    // is read.
    RunFrames(3);
    long long before = MallocCount();
    RunFrames(10);
    EXPECT_EQ(MallocCount() - before, 0) << "a steady sky";
    auto material = Resources::Load<Material>("sky");
    ASSERT_TRUE(material);
    before = MallocCount();
    for (int i = 0; i < 10; ++i) {
        // SetColor is inside the counted stretch, so it may not allocate either. RunFrame() is
        // used instead of Frame(), whose returned picture would need memory of its own.
        material->SetColor("_Color0", {0.1f + 0.05f * float(i), 0.25f, 0.5f, 1});
        RunFrame();
    }
    EXPECT_EQ(MallocCount() - before, 0) << "a sky whose colours change every frame";
    // The last pass set red to 0.1 + 0.05 * 9 = 0.55, which is 140 of 255.
    ExpectColor(Frame().PixelAt(Width / 2, 0), {140, 64, 128, 255});
}

TEST_F(OffscreenRenderTest, ASpriteIsDrawnInItsTintIncludingAlpha) {
    auto* opaque = Add(R"(<object name="Opaque"><transform position="-1 0"/>
        <component type="SpriteRenderer" color="1 0.5 0 1"/></object>)")
                       ->GetComponent<SpriteRenderer>();
    auto* halfClear = Add(R"(<object name="Half clear"><transform position="1 0"/>
        <component type="SpriteRenderer" color="0 0 1 0.5"/></object>)")
                          ->GetComponent<SpriteRenderer>();
    // A white picture shows the tint itself. Both renderers share one sprite, so the tint has to
    // belong to the renderer and not to the picture.
    opaque->sprite = halfClear->sprite = Halves(White, White);
    Image frame = Frame();
    ExpectColor(AtWorld(frame, {-1, 0}), {255, 128, 0, 255});
    ExpectColor(AtWorld(frame, {1, 0}), {0, 0, 128, 255});
    // The sprites are one unit wide around x = -1 and x = 1, so they end at -0.5 and 0.5 and leave
    // the origin bare.
    ExpectColor(AtWorld(frame, {0, 0}), Black);
}

TEST_F(OffscreenRenderTest, MirroringSwapsTheSidesOfASprite) {
    struct Case {
        const char* flip;
        Rgba8 left, right;
    } cases[] = {{"flipX=\"false\"", Red, Blue}, {"flipX=\"true\"", Blue, Red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flip);
        auto* sprite = Add(std::string("<object name=\"Halves\"><component type=\"SpriteRenderer\" ") +
                           c.flip + "/></object>")
                           ->GetComponent<SpriteRenderer>();
        sprite->sprite = Halves(Red, Blue);
        Image frame = Frame();
        ExpectColor(AtWorld(frame, {-0.25f, 0}), c.left);
        ExpectColor(AtWorld(frame, {0.25f, 0}), c.right);
        // Both cases draw at the origin, so the first sprite has to go before the second is
        // judged.
        Destroy(&sprite->GetSceneObject());
    }
}

TEST_F(OffscreenRenderTest, TurnedMirroredAndStretchedSpritesKeepEveryCornerInPlace) {
    constexpr Rgba8 Green{0, 255, 0, 255};
    // Quarters of a 100 x 100 picture: red top left, blue top right, green bottom left, white bottom right.
    std::vector<Rgba8> pixels(100 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            pixels[std::size_t(y * 100 + x)] = y < 50 ? (x < 50 ? Red : Blue) : (x < 50 ? Green : White);
    auto quarters = Sprite::FromPixels("quarters", 100, 100, std::move(pixels));
    struct Case {
        float degrees;
        Vec2 scale;
        bool flipX, flipY;
    } cases[] = {{0, {2, 2}, false, false},   {30, {2, 2}, false, false},  {90, {2, 2}, false, false},
                 {180, {2, 2}, false, false}, {-135, {2, 2}, true, false}, {20, {2, 2}, false, true},
                 {0, {2, 2}, true, true},     {45, {-2, 2}, false, false}, {-60, {3, 1.5f}, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, scale " << c.scale.x << " x " << c.scale.y
                                        << (c.flipX ? ", flipX" : "") << (c.flipY ? ", flipY" : ""));
        SceneObject* object = CreateSceneObject("Quarters");
        object->GetTransform().SetRotation(c.degrees);
        object->GetTransform().SetLocalScale({c.scale.x, c.scale.y, 1});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = quarters;
        renderer->flipX = c.flipX;
        renderer->flipY = c.flipY;
        Image frame = Frame();
        float r = c.degrees * Mathf::Deg2Rad;
        // The points are the middles of the sprite's four quarters before scaling and turning,
        // well clear of the seams.
        for (Vec2 local :
             {Vec2{-0.25f, 0.25f}, Vec2{0.25f, 0.25f}, Vec2{-0.25f, -0.25f}, Vec2{0.25f, -0.25f}}) {
            // A flip mirrors the picture inside its own rectangle: it changes which quarter is
            // seen at a point, not where the point lies. With flipX, the point (-0.25, 0.25) shows
            // the blue top right quarter.
            Vec2 picture{c.flipX ? -local.x : local.x, c.flipY ? -local.y : local.y};
            Rgba8 expected = picture.y > 0 ? (picture.x < 0 ? Red : Blue) : (picture.x < 0 ? Green : White);
            // Scale is applied before rotation. For 45 degrees and scale (-2, 2), the point
            // (-0.25, 0.25) scales to (0.5, 0.5) and turns to about (0, 0.71), where the red top
            // left quarter must appear.
            Vec2 p{local.x * c.scale.x, local.y * c.scale.y};
            Vec2 world{p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)};
            SCOPED_TRACE(testing::Message() << "picture point " << local.x << ", " << local.y);
            ExpectColor(AtWorld(frame, world), expected, 8);
        }
        Destroy(object);
    }
}

TEST_F(OffscreenRenderTest, AnUprightSpriteScalesSmoothlyAfterItsPictureWasDrawnTurned) {
    SceneObject* object = CreateSceneObject("Pair");
    object->GetTransform().SetLocalScale({200, 200, 1}); // the two pixels become 64-pixel squares
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::FromPixels("pair", 2, 1, {Red, Blue});
    object->GetTransform().SetRotation(30);
    // This picture is not examined; drawing the sprite turned is what could leave a scaling state
    // behind for the upright drawing to meet.
    Frame();
    object->GetTransform().SetRotation(0);
    // The origin lies on the border of the two squares. Picking the nearest pixel would give one
    // pure colour there and fail one of the two checks.
    Rgba8 middle = AtWorld(Frame(), {0, 0});
    EXPECT_GT(middle.r, 60) << "the middle blends both pixels";
    EXPECT_GT(middle.b, 60) << "the middle blends both pixels";
}

TEST_F(OffscreenRenderTest, SvgSpritesAreRasterisedAtTheirDrawnSize) {
    WriteAsset("square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50">
        <rect x="0" y="0" width="50" height="50" fill="#00ff00"/>
        <rect x="0" y="0" width="25" height="50" fill="#ff00ff"/></svg>)");
    // Half a unit wide as drawn at scale 1; at scale 6 it spans 3 units (96 pixels).
    Add(R"(<object name="Big"><transform scale="6 6 1"/>
        <component type="SpriteRenderer" sprite="square"/></object>)");
    Image frame = Frame();
    // The sprite covers -1.5 to 1.5. These four points lie 1.6 pixels inside its edges and on
    // either side of its middle seam, so both have to be sharp at the enlarged size.
    ExpectColor(AtWorld(frame, {-1.45f, 0}), {255, 0, 255, 255});
    ExpectColor(AtWorld(frame, {-0.05f, 0}), {255, 0, 255, 255});
    ExpectColor(AtWorld(frame, {0.05f, 0}), {0, 255, 0, 255});
    ExpectColor(AtWorld(frame, {1.45f, 0}), {0, 255, 0, 255});
    ExpectColor(AtWorld(frame, {1.6f, 0}), Black);
}

TEST_F(OffscreenRenderTest, DrawOrderIsSortingOrderThenDepthThenCreation) {
    // The camera sits at z = -10 and looks towards greater z, so a smaller z is nearer. In the
    // first two cases red wins although it was created first, which shows that creation order
    // decides last.
    struct Case {
        const char* name;
        const char* first;  // created first; red
        const char* second; // created second; blue
        Rgba8 onTop;
    } cases[] = {
        {"higher sorting order wins over nearer depth", R"(sortingOrder="1" z="5")",
         R"(sortingOrder="0" z="0")", Red},
        {"nearer depth wins at equal sorting order", R"(sortingOrder="0" z="0")", R"(sortingOrder="0" z="1")",
         Red},
        {"the later one wins at equal order and depth", R"(sortingOrder="2" z="0")",
         R"(sortingOrder="2" z="0")", Blue},
    };
    // Cuts a placement into its two attributes: the text up to the space, such as
    // sortingOrder="1", goes on the component, and the number in z="5" goes into the transform.
    // The order therefore has to come first.
    auto add = [&](const std::string& placement, Rgba8 colour) {
        std::string order = placement.substr(0, placement.find(' '));
        std::string depth = placement.substr(placement.find("z=\"") + 3);
        depth = depth.substr(0, depth.find('"'));
        auto* sprite = Add("<object name=\"S\"><transform position=\"0 0 " + depth +
                           "\"/><component type=\"SpriteRenderer\" " + order + "/></object>")
                           ->GetComponent<SpriteRenderer>();
        sprite->sprite = Halves(colour, colour);
        return sprite;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* first = add(c.first, Red);
        SpriteRenderer* second = add(c.second, Blue);
        ExpectColor(AtWorld(Frame(), {0, 0}), c.onTop);
        Destroy(&first->GetSceneObject());
        Destroy(&second->GetSceneObject());
    }
}

TEST_F(OffscreenRenderTest, DisabledAndClippedRenderersAreNotDrawn) {
    auto* disabled = Add(R"(<object name="Off"><transform position="-1 0"/>
        <component type="SpriteRenderer" enabled="false"/></object>)")
                         ->GetComponent<SpriteRenderer>();
    auto* tooNear = Add(R"(<object name="Behind the camera"><transform position="1 0 -10.1"/>
        <component type="SpriteRenderer"/></object>)")
                        ->GetComponent<SpriteRenderer>();
    // Both renderers do have a picture, so black at their places comes from being disabled or
    // lying a tenth of a unit behind the camera, not from an empty sprite.
    disabled->sprite = tooNear->sprite = Halves(White, White);
    Image frame = Frame();
    ExpectColor(AtWorld(frame, {-1, 0}), Black);
    ExpectColor(AtWorld(frame, {1, 0}), Black);
    disabled->SetEnabled(true);
    ExpectColor(AtWorld(Frame(), {-1, 0}), White);
}

TEST_F(OffscreenRenderTest, AMeshIsDrawnWithItsMaterialsTexture) {
    auto* object = Add(R"(<object name="Band"><component type="MeshFilter"><mesh>
          <vertices><item>-2 -1</item><item>2 -1</item><item>2 1</item><item>-2 1</item></vertices>
          <triangles><item>0</item><item>1</item><item>2</item><item>0</item><item>2</item><item>3</item></triangles>
          <uv><item>0 0</item><item>1 0</item><item>1 1</item><item>0 1</item></uv></mesh></component>
        <component type="MeshRenderer"/></object>)");
    auto material = std::make_shared<Material>();
    // The quad is 4 x 2 units and u runs from 0 at x = -2 to 1 at x = 2, so the red half of the
    // texture covers negative x and the blue half positive x.
    material->texture = Halves(Red, Blue);
    object->GetComponent<MeshRenderer>()->material = material;
    Image frame = Frame();
    ExpectColor(AtWorld(frame, {-1.5f, 0.5f}), Red);
    ExpectColor(AtWorld(frame, {1.5f, -0.5f}), Blue);
    ExpectColor(AtWorld(frame, {0, 1.5f}), Black);

    // A replaced mesh shows from the next frame; a broken one is reported once and not drawn.
    auto broken = std::make_shared<Mesh>(*object->GetComponent<MeshFilter>()->mesh);
    // The last index was 3, the highest valid one for four vertices. The change is made on a copy,
    // so it arrives as a new mesh and not as an edit of the one already drawn.
    broken->triangles.back() = 9;
    object->GetComponent<MeshFilter>()->mesh = broken;
    ExpectColor(AtWorld(Frame(), {-1.5f, 0.5f}), Black);
    // Another frame with the same broken mesh, so that a warning per frame would be counted twice.
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("triangle index 9 is outside the 4 vertices"));
}

TEST_F(OffscreenRenderTest, TextLabelsAreDrawnInWorldAndScreenSpace) {
    auto* label = Add(R"(<object name="Label"><transform position="0 2"/>
        <component type="TextRenderer" text="HELLO" fontSize="1" color="1 1 0 1"/></object>)")
                      ->GetComponent<TextRenderer>();
    Add(R"(<object name="Corner"><transform position="10 300"/>
        <component type="TextRenderer" text="88" space="SCREEN" fontSize="16" alignment="LEFT"/></object>)");
    auto litPixels = [](const Image& frame, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += !(frame.PixelAt(x, y) == Black);
        return n;
    };
    Image frame = Frame();
    // "HELLO" at one unit (32 pixels) per em spans about 3 units around x = 0, y = 2 (pixel 224).
    EXPECT_GT(litPixels(frame, 30, 200, 150, 250), 200);
    // The lower rows stay empty, as one label sits around row 224 and the other around row 300.
    EXPECT_EQ(litPixels(frame, 0, 0, Width, 195), 0);
    ExpectColor(AtWorld(frame, {-1.33f, 2.f}), {255, 255, 0, 255}, 40); // the stem of the H
    // A SCREEN position is in pixels: the left-aligned label at (10, 300) starts at column 10.
    EXPECT_GT(litPixels(frame, 10, 285, 40, 315), 30);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Emptying the text has to clear the label in the next frame, so text drawn earlier may not
    // linger.
    label->text = "";
    EXPECT_EQ(litPixels(Frame(), 30, 200, 150, 250), 0);
}

TEST_F(OffscreenRenderTest, AMissingFontIsOneErrorNamingItAndDrawsNoText) {
    Add(R"(<object name="Label"><component type="TextRenderer" text="HELLO" font="fonts/none.ttf"/></object>)");
    Image frame = Frame();
    // Runs a second frame so that an error logged per frame would make the count 2.
    Frame();
    EXPECT_TRUE(std::all_of(frame.pixels.begin(), frame.pixels.end(), [](Rgba8 p) { return p == Black; }));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("fonts/none.ttf"));
}

TEST_F(OffscreenRenderTest, AMissingPictureIsOneErrorAndAnEmptySprite) {
    auto* object =
        Add(R"(<object name="Ghost"><component type="SpriteRenderer" sprite="sprites/nowhere"/></object>)");
    ASSERT_NE(object, nullptr);
    // A failed load still leaves a sprite object, an empty one, rather than null.
    ASSERT_NE(object->GetComponent<SpriteRenderer>()->sprite, nullptr);
    EXPECT_TRUE(object->GetComponent<SpriteRenderer>()->sprite->IsEmpty());
    ExpectColor(AtWorld(Frame(), {0, 0}), Black);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("sprites/nowhere"));
}

TEST_F(OffscreenRenderTest, AScreenshotIsAPngOfTheFrame) {
    auto* sprite = Add(R"(<object name="S"><component type="SpriteRenderer"/></object>)")
                       ->GetComponent<SpriteRenderer>();
    sprite->sprite = Halves(Red, Blue);
    Frame();
    std::string file = DataDir() + "/shot.png";
    ASSERT_TRUE(RenderSystem::Current()->SavePng(file));
    auto saved = Sprite::Load(file, "shot.png");
    ASSERT_EQ(saved->GetFormat(), Sprite::Format::PIXELS);
    EXPECT_EQ(saved->Width(), Width);
    EXPECT_EQ(saved->Height(), Height);
    // The picture's rows run from the top: the sprite's red half is left of the centre.
    Rgba8 left = saved->Pixels()[std::size_t((Height / 2) * Width + Width / 2 - 8)];
    // The index is the middle row, 8 pixels left of the centre, halfway into the 16-pixel red
    // half. A mirrored file would show blue here.
    ExpectColor(left, Red);

    // With no such folder the file cannot be created; the failure shows both in the return value
    // and in a log line naming the file.
    EXPECT_FALSE(RenderSystem::Current()->SavePng(DataDir() + "/no/such/folder/shot.png"));
    EXPECT_TRUE(log.Contains("no/such/folder/shot.png"));
}
} // namespace
