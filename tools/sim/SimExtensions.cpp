/*
 * Builds the list of extensions that the runner drives, as fresh objects owned by the caller. The
 * runner walks the list front to back for options and for each hook, so its order decides which
 * extension is offered an option first and the order of keys in the summary.
 */
#include "SimExtension.h"

#include "BalloonsInView.h"
#include "GameSummary.h"
#include "GraphOptions.h"
#include "LanguageOption.h"
#include "PlayStats.h"
#include "PlaygroundExtension.h"
#include "ScreensSummary.h"
#include "Screenshots.h"
#include "ScriptRunner.h"
#include "SettingOptions.h"
#include "SkySummary.h"

std::vector<std::unique_ptr<SimExtension>> MakeSimExtensions() {
    std::vector<std::unique_ptr<SimExtension>> list;
    // An extension takes part only when it is in this list; an option that none of them takes is
    // refused as unknown.
    list.push_back(std::make_unique<Screenshots>());
    list.push_back(std::make_unique<GameSummary>());
    list.push_back(std::make_unique<PlayStats>());
    list.push_back(std::make_unique<BalloonsInView>());
    list.push_back(std::make_unique<ScreensSummary>());
    list.push_back(std::make_unique<ScriptRunner>());
    list.push_back(std::make_unique<PlaygroundExtension>());
    list.push_back(std::make_unique<GraphOptions>());
    list.push_back(std::make_unique<SkySummary>());
    list.push_back(std::make_unique<SettingOptions>());
    list.push_back(std::make_unique<LanguageOption>());
    return list;
}
