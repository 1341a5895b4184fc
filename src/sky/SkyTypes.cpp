/*
 * Enters the sky's enumeration, components and graph action into the registry, each under its C++
 * name.
 */
#include "sky/SkyTypes.h"

#include "platform/behaviour/TaskTypes.h"
#include "platform/loading/TypeRegistry.h"
#include "sky/EyeMovement.h"
#include "sky/EyeTrack.h"
#include "sky/MoonPhase.h"
#include "sky/SunFace.h"
#include "sky/SunMoonController.h"
#include "sky/ViewAnchor.h"

void RegisterSkyTypes(TypeRegistry& types) {
    // Pairs are listed by hand, so a new MoonPhase value needs its own pair here.
    types.Enum<MoonPhase>("MoonPhase", {{"HALF", MoonPhase::HALF},
                                        {"ALMOST_FULL", MoonPhase::ALMOST_FULL},
                                        {"FULL", MoonPhase::FULL},
                                        {"ALMOST_FULL_FLIP", MoonPhase::ALMOST_FULL_FLIP},
                                        {"HALF_FLIP", MoonPhase::HALF_FLIP}});
    types.Component<SunMoonController>("SunMoonController");
    types.Component<EyeMovement>("EyeMovement");
    types.Component<ViewAnchor>("ViewAnchor");
    types.Component<SunFace>("SunFace");
    // EyeTrack is an ActionTask, not a Component, so it is registered through TaskTypes.
    TaskTypes::Register<EyeTrack>(types, "EyeTrack");
}
