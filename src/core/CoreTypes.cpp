/*
 * Enters the core's enums, the balloon event record and the core components in the type registry,
 * each under a text name. The names are plain strings kept by hand next to the C++ types, so the
 * two have to be changed together.
 */
#include "core/CoreTypes.h"

#include "core/BalloonEvent.h"
#include "core/BalloonEventAction.h"
#include "core/BalloonType.h"
#include "core/GameManager.h"
#include "core/GetSystemInfo.h"
#include "core/InitializationStatus.h"
#include "core/LoadingController.h"
#include "core/PlayTimeCounter.h"
#include "core/SplashScreenController.h"
#include "core/SplashScreenPause.h"
#include "core/SystemPlatform.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/ui/LayoutController.h"

void RegisterCoreTypes(TypeRegistry& types) {
    // These texts equal the ones StatusName returns; a status that is added or renamed needs the
    // change in both places to keep them alike.
    types.Enum<InitializationStatus>("InitializationStatus",
                                     {{"DISABLED", InitializationStatus::DISABLED},
                                      {"INITIALIZING", InitializationStatus::INITIALIZING},
                                      {"READY", InitializationStatus::READY}});
    types.Enum<SystemPlatform>("SystemPlatform", {{"UNKNOWN", SystemPlatform::UNKNOWN},
                                                  {"WIN", SystemPlatform::WIN},
                                                  {"ANDROID", SystemPlatform::ANDROID}});
    // Each member is paired with its text by hand, so a new balloon type has no registered name
    // until it gets a pair here.
    types.Enum<BalloonType>("BalloonType", {{"DEFAULT", BalloonType::DEFAULT},
                                            {"BOOM", BalloonType::BOOM},
                                            {"RAINBOW", BalloonType::RAINBOW},
                                            {"RAINBOW_BOOM", BalloonType::RAINBOW_BOOM}});
    types.Enum<BalloonEvent>("BalloonEvent", {{"POP", BalloonEvent::POP}, {"LEAK", BalloonEvent::LEAK}});
    types.Record<BalloonEventAction>("BalloonEventAction");
    // Renaming a component class doesn't change the string beside it, so data that uses the
    // registered name depends on this text and not on the class name.
    types.Component<GameManager>("GameManager");
    types.Component<LoadingController>("LoadingController");
    types.Component<SplashScreenPause>("SplashScreenPause");
    types.Component<SplashScreenController, LayoutController>("SplashScreenController");
    types.Component<GetSystemInfo>("GetSystemInfo");
    types.Component<PlayTimeCounter>("PlayTimeCounter");
}
