/*
 * Checks that a relay hands a request to its listeners in the order they subscribed, and that
 * relaying with no listener is harmless and logs no warning or error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Engine.h"
#include "screens/UIEventRelay.h"
#include "support/SimulationFixture.h"

using RelayTest = SimulationTest;

TEST_F(RelayTest, PassesEachRequestToEverySubscriberInOrderAndNothingWithoutOne) {
    auto* relay = GetEngine().CreateSceneObject("UI")->AddComponent<UIEventRelay>();
    // Sent before anyone listens. The expected list has no BACK entry, so an early request is
    // dropped, not kept for later subscribers.
    relay->RelayAction(UIEventActionEnums::BACK);
    std::vector<std::pair<int, UIEventActionEnums>> heard;
    Subscription first = relay->UIEvent.Listen([&](UIEventActionEnums a) { heard.emplace_back(1, a); });
    Subscription second = relay->UIEvent.Listen([&](UIEventActionEnums a) { heard.emplace_back(2, a); });
    relay->RelayAction(UIEventActionEnums::SETTINGS);
    const std::vector<std::pair<int, UIEventActionEnums>> expected{{1, UIEventActionEnums::SETTINGS},
                                                                   {2, UIEventActionEnums::SETTINGS}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}
