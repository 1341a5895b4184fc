/*
 * Checks how sprites get their size and how bad pictures are refused. An SVG's size is to be read
 * from its text where it is stated plainly, and must equal what the rasteriser makes of the same
 * document; the rasterisation counter shows which way was taken. The same check runs over
 * handwritten documents and the game's own sprites. Broken or oversized files must give an empty
 * sprite and one error naming them.
 */
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/Log.h"
#include "platform/loading/Resources.h"
#include "platform/render/PictureCache.h"

namespace {
// The size as SDL_image rasterises the document at its own size, and how many rasterisations
// loading the sprite took.
void ExpectRasterisersSize(const std::string& name, const std::string& svg, int rasterisedToLoad) {
    SCOPED_TRACE(name);
    const long long before = PictureCache::Rasterisations();
    auto sprite = Sprite::FromSvg(name, svg);
    // Checked before the reference picture is made below, so that this one cannot enter the count.
    EXPECT_EQ(PictureCache::Rasterisations() - before, rasterisedToLoad);
    auto natural = PictureCache::Rasterise(svg);
    // A failed ASSERT leaves only this helper, so the caller's loop goes on with the next
    // document.
    ASSERT_TRUE(natural);
    ASSERT_EQ(sprite->GetFormat(), Sprite::Format::SVG);
    EXPECT_EQ(sprite->Width(), natural->width);
    EXPECT_EQ(sprite->Height(), natural->height);
}

// The attributes go unescaped into the root's start tag, so a caller can also close that tag and
// add elements. The nested case ends in "</svg", which the template's ">" completes.
std::string Svg(const std::string& attributes) {
    return R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" )" + attributes +
           R"(><rect x="2" y="3" width="31" height="17" fill="#f00"/></svg>)";
}
} // namespace

TEST(SpriteTest, AnSvgsSizeIsReadAsTheRasteriserReadsItWithoutRasterising) {
    // The cases cover units, quotes, line breaks, exponents and a viewBox with or without a width
    // and height. Those marked false must still get the right size, at the cost of one
    // rasterisation.
    struct Case {
        const char* attributes;
        bool stated; // read from the document, no rasterising needed
    } cases[] = {
        {R"(width="50" height="30")", true},
        {R"(width="50px" height="30px ")", true},
        {R"(width="10.5" height="7.2")", true},
        {R"(width='25' height='35')", true},
        {"\n  width=\"48\"\n  height=\"12\"\n", true},
        {R"(width="1in" height="2cm")", true},
        {R"(width="20mm" height="12pt")", true},
        {R"(width="3pc" height="1.5e1")", true},
        {R"(viewBox="0 0 64 32")", true},
        {R"(viewBox="-5,-5,64.5,32")", true},
        {R"(width="100%" height="100%" viewBox="0 0 80 40")", true},
        {R"(width="40" viewBox="0 0 80 20")", true},
        {R"(width="60" height="20" viewBox="0 0 6 2" preserveAspectRatio="none")", true},
        {"", false},                            // the drawing's bounds decide
        {R"(width="2em" height="2em")", false}, // font units
        {R"(viewBox=" 0 0 64 32")", false},     // that parser shifts the numbers
        {R"(width="50" height="30"><svg width="5" height="5"></svg)", false}, // nested
    };
    for (const Case& c : cases)
        ExpectRasterisersSize(c.attributes, Svg(c.attributes), c.stated ? 0 : 1);
}

TEST(SpriteTest, TheGamesPicturesLoadWithoutRasterising) {
    const std::filesystem::path folder =
        std::filesystem::path(Resources::FindFile("sprites/balloon.svg")).parent_path();
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // Zero is demanded for every SVG in the folder, so a new one whose size cannot be read
        // from its text fails here.
        ExpectRasterisersSize(entry.path().filename().string(),
                              {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, 0);
        ++pictures;
    }
    // Guards against passing because the folder held no pictures to check.
    EXPECT_GT(pictures, 10);
}

TEST(SpriteTest, AnEmptyDocumentIsOneErrorAndAnEmptySprite) {
    // SDL_image 2.6 leaks a little of every non-empty document it cannot size, so only this one here.
    CaptureLogSink log;
    auto sprite = Sprite::FromSvg("broken", "");
    EXPECT_TRUE(sprite->IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("broken"));
}

TEST(SpriteTest, ADamagedOrAbsurdPictureIsOneErrorNamingItAndAnEmptySprite) {
    const std::string folder = testing::TempDir() + "/bs-sprites";
    std::filesystem::create_directories(folder);
    std::ifstream in(Resources::FindFile("sprites/balloon.svg"), std::ios::binary);
    const std::string balloon{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A PNG's signature and header chunk stating 100000 x 100000 pixels, then nothing.
    const unsigned char header[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a, '\n', 0,    0,
                                    0,    13,  'I',  'H',  'D',  'R',  0,    1,    0x86, 0xa0,
                                    0,    1,   0x86, 0xa0, 8,    6,    0,    0,    0};
    // Built from a range, since the header contains zero bytes at which a C string would end.
    const std::string hugePng(std::begin(header), std::end(header));
    struct Case {
        const char* file;
        std::string bytes;
        const char* reason;
    };
    // The huge pictures are tiny files that only state a huge size, so the refusal has to come
    // from the stated size against the 4096 limit.
    const Case cases[] = {
        {"cut.svg", balloon.substr(0, balloon.size() / 2), "not a whole SVG document"},
        {"huge.svg", Svg(R"(width="100000" height="100000")"),
         "the picture is 100000 x 100000 pixels, larger than the renderer's 4096 a side"},
        {"page.svg", "<html><body>no picture</body></html>", "not an SVG document"},
        {"huge.png", hugePng,
         "the picture is 100000 x 100000 pixels, larger than the renderer's 4096 a side"},
        {"cut.png", hugePng.substr(0, 12), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folder + "/" + c.file;
        // The unnamed stream closes at once, so the file is complete when the sprite is loaded
        // from it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        // A new sink for each case, so that the count of one error applies to this file alone.
        CaptureLogSink log;
        auto sprite = Sprite::Load(path, c.file);
        EXPECT_TRUE(sprite->IsEmpty());
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(std::string("Cannot load sprite '") + c.file + "': " + c.reason));
    }
    std::filesystem::remove_all(folder);
}
