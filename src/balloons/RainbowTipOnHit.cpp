/*
 * Takes the combo step before passing the contact on as a HitEvent without a sender; a rainbow
 * balloon then adds its own step.
 */
#include "balloons/RainbowTipOnHit.h"

#include "balloons/BalloonPopAction.h"
#include "balloons/BalloonReport.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneObject.h"

void RainbowTipOnHit::OnTriggerEnter(Collider2D& other) {
    BalloonReport::AddToMultiplier();
    if (auto* action = other.GetSceneObject().GetComponent<BalloonPopAction>())
        action->HitEvent(nullptr, EventArgs::Empty);
}
