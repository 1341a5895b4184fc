/*
 * Fills the type table with the balloon enum, the components and, through a second function, the
 * graph tasks. Each entry ties a name to a C++ type, and the entries with a second template
 * argument also name the base they derive from. Everything goes into the table passed in; nothing
 * is kept here.
 */
#include "balloons/BalloonTypes.h"

#include "balloons/ActionStatus.h"
#include "balloons/Balloon.h"
#include "balloons/BalloonAction.h"
#include "balloons/BalloonBoom.h"
#include "balloons/BalloonBounce.h"
#include "balloons/BalloonColliderHitEvent.h"
#include "balloons/BalloonGraphTasks.h"
#include "balloons/BalloonLeak.h"
#include "balloons/BalloonPopAction.h"
#include "balloons/DespawnEffect.h"
#include "balloons/ExperienceObject.h"
#include "balloons/Health.h"
#include "balloons/InputController.h"
#include "balloons/PlayRandomAudioClip.h"
#include "balloons/RainbowCreator.h"
#include "balloons/RainbowPopAction.h"
#include "balloons/RainbowTipOnHit.h"
#include "balloons/RandomColourOnSpawn.h"
#include "balloons/RandomSpriteOnSpawn.h"
#include "platform/loading/TypeRegistry.h"

void RegisterBalloonTypes(TypeRegistry& types) {
    // A status is known to the table only by the names listed here, so a new enum value needs its
    // own pair.
    types.Enum<ActionStatus>(
        "ActionStatus",
        {{"IDLE", ActionStatus::IDLE}, {"RUNNING", ActionStatus::RUNNING}, {"ENDED", ActionStatus::ENDED}});
    types.Component<BalloonColliderHitEvent>("BalloonColliderHitEvent");
    types.Component<Balloon>("Balloon");
    types.Component<InputController>("InputController");
    // Bases come before the types that name them: BalloonAction, then BalloonPopAction, then
    // BalloonBoom and RainbowPopAction. Keep a new derived action below its base. The quoted name
    // is separate from the class, so renaming the class alone leaves the registered name as it
    // was.
    types.Component<BalloonAction>("BalloonAction");
    types.Component<BalloonPopAction, BalloonAction>("BalloonPopAction");
    types.Component<BalloonBoom, BalloonPopAction>("BalloonBoom");
    types.Component<RainbowPopAction, BalloonPopAction>("RainbowPopAction");
    types.Component<BalloonLeak, BalloonAction>("BalloonLeak");
    types.Component<Health>("Health");
    types.Component<ExperienceObject>("ExperienceObject");
    types.Component<DespawnEffect>("DespawnEffect");
    types.Component<BalloonBounce>("BalloonBounce");
    types.Component<RandomColourOnSpawn>("RandomColourOnSpawn");
    types.Component<RandomSpriteOnSpawn>("RandomSpriteOnSpawn");
    types.Component<PlayRandomAudioClip>("PlayRandomAudioClip");
    types.Component<RainbowCreator>("RainbowCreator");
    types.Component<RainbowTipOnHit>("RainbowTipOnHit");
    RegisterBalloonGraphTasks(types);
}
