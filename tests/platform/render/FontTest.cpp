/*
 * Checks at five sizes that the line height agrees with measured text, and that a font that cannot
 * be loaded has height zero.
 */
#include <gtest/gtest.h>

#include "platform/render/Font.h"

namespace {
TEST(FontTest, TheLineHeightIsTheStepBetweenTheLinesOfAMeasuredText) {
    const Font& font = *Font::Default();
    if (!font.IsAvailable()) GTEST_SKIP() << "the default font is not installed";
    for (int size : {9, 16, 25, 42, 60}) {
        const float line = font.LineHeight(size);
        EXPECT_GT(line, float(size) * 0.9f) << size;
        EXPECT_EQ(font.MeasureText("Ag", size).y, line) << size;
        // Two line breaks make three lines, with no extra gap.
        EXPECT_EQ(font.MeasureText("Ag\nhold\n12", size).y, 3 * line) << size;
    }
    Font missing("/no/such/font.ttf");
    EXPECT_EQ(missing.LineHeight(16), 0.f);
}
} // namespace
