/*
 * Polls the clock in a task and enables or disables the sun's behaviour graph when the period
 * changes. The blackboard carries data to the graph, and the graph's calls come back through
 * BalloonEvent and LookAt to the two EyeMovement components. An eye follows while its Target is
 * set and rests once it is cleared.
 */
#include "sky/SunFace.h"

#include "core/GameManager.h"
#include "platform/behaviour/Blackboard.h"
#include "platform/behaviour/GraphOwner.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Transform.h"
#include "sky/EyeMovement.h"
#include "time/TimeCycle.h"

void SunFace::Reflect(TypeBuilder<SunFace>& t) {
    t.Field("rightEyeMovement", &SunFace::rightEyeMovement)
        .Field("leftEyeMovement", &SunFace::leftEyeMovement)
        .Field("blackboard", &SunFace::blackboard)
        .Field("behaviourTreeOwner", &SunFace::behaviourTreeOwner)
        .Field("timeCycle", &SunFace::timeCycle)
        .Field("waitTimeSecs", &SunFace::waitTimeSecs)
        .Field("running", &SunFace::running)
        .Method("SunFaceUpdate", &SunFace::SunFaceUpdate)
        .Method("BalloonEvent", &SunFace::BalloonEvent)
        .Method("LookAt", &SunFace::LookAt);
}

// The blackboard gets the game manager before the loop starts, since the loop may enable the
// graph.
void SunFace::OnStart() {
    if (Blackboard* board = blackboard.Get())
        board->Set<GameManager*>("gameManager", GameManager::Instance());
    StartTask(SunFaceUpdate());
}

Task SunFace::SunFaceUpdate() {
    if (!timeCycle) co_return;
    TimeOfDays period = timeCycle->TimeOfDay();
    bool first = true;
    // Tested once per wait, so a cleared running flag or a lost clock ends the task at the next
    // check. Setting running again does not restart it.
    while (running && timeCycle) {
        const TimeOfDays now = timeCycle->TimeOfDay();
        // The first pass calls Switch although the period equals the one just read, which brings
        // the graph in line with the clock at start.
        if (first || now != period) {
            Switch(now);
            period = now;
        }
        first = false;
        co_await WaitSeconds(waitTimeSecs);
    }
}

void SunFace::Switch(TimeOfDays period) {
    GraphOwner* owner = behaviourTreeOwner.Get();
    if (!owner) return;
    if (period == TimeOfDays::DAY) {
        // A graph already running by day is left alone, so its "yawned" value is not reset midway.
        if (owner->IsEnabled()) return;
        // Written before enabling, so the graph starts with the fresh value.
        if (Blackboard* board = blackboard.Get()) board->Set("yawned", false);
        owner->SetEnabled(true);
    } else if (owner->IsEnabled()) {
        owner->SetEnabled(false);
    }
}

void SunFace::BalloonEvent(std::shared_ptr<BalloonEventAction> action) {
    if (!action) return;
    // The leading :: is needed because inside the class BalloonEvent names this method, not the
    // enumeration.
    if (action->EventAction() == ::BalloonEvent::LEAK) {
        for (EyeMovement* eye : {leftEyeMovement.Get(), rightEyeMovement.Get()})
            if (eye) eye->Target = action->T();
    } else {
        LookAt(action->Position());
    }
}

void SunFace::LookAt(Vec3 pos) {
    for (EyeMovement* eye : {leftEyeMovement.Get(), rightEyeMovement.Get()})
        if (eye) {
            // Target has to be cleared first, or the eye's next OnUpdate would pull the pupil back
            // to it.
            eye->Target.Reset();
            eye->LookAt(pos);
        }
}
