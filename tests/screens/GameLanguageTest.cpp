/*
 * Checks GameLanguage::Choose against a table of preference lists: the earliest entry whose
 * language the game has decides, and a list without one falls back to English.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/GameLanguage.h"

TEST(GameLanguageTest, TheFirstPreferredLanguageTheGameHasElseEnglish) {
    struct Case {
        std::vector<std::string> preferred;
        const char* chosen;
    };
    // Region, separator and letter case don't matter, so pt_BR gives pt; ja is passed over, and es
    // wins over the later de.
    const Case cases[] = {
        {{"de"}, "de"}, {{"de-AT"}, "de"},          {{"pt_BR"}, "pt"},
        {{"FR"}, "fr"}, {{"ja", "es", "de"}, "es"}, {{"ja", "zh-Hant"}, "en"},
        {{}, "en"},     {{"en-GB", "de"}, "en"},
    };
    for (const Case& c : cases) {
        std::string list;
        for (const std::string& p : c.preferred)
            list += p + " ";
        EXPECT_EQ(GameLanguage::Choose(c.preferred), c.chosen) << list;
    }
}
