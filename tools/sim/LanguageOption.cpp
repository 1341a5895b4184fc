/*
 * Checks the language code while parsing, then sets it before the scene loads, so screens built
 * during loading already use it.
 */
#include "LanguageOption.h"

#include "platform/ui/LayoutController.h"
#include "screens/GameLanguage.h"

bool LanguageOption::ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) {
    if (args[i] != "--language") return false;
    if (i + 1 >= args.size() || !GameLanguage::IsSupported(args[i + 1]))
        error = "--language needs one of en, de, fr, es, pt";
    else
        _code = args[i + 1];
    // The value is skipped even when refused; error carries the failure.
    i += 1;
    return true;
}

void LanguageOption::BeforeSceneLoad(HeadlessRuntime&) {
    LayoutController::SetLanguage(_code);
}
