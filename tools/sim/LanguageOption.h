#pragma once
// `--language CODE` shows the screens in one of the game's languages (en, de, fr, es, pt). Without
// it the runner uses the layouts' English, whatever the machine's locale, so runs repeat anywhere.
#include <string>

#include "SimExtension.h"

class LanguageOption final : public SimExtension {
public:
    bool ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) override;
    std::string Usage() const override { return "[--language en|de|fr|es|pt]"; }
    void BeforeSceneLoad(HeadlessRuntime& runtime) override;

private:
    std::string _code;
};
