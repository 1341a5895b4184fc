/*
 * Forwards the stored experience to BalloonReport, and registers SendExperience by name so that
 * data can trigger it without code.
 */
#include "balloons/ExperienceObject.h"

#include "balloons/BalloonReport.h"
#include "platform/loading/TypeRegistry.h"

void ExperienceObject::Reflect(TypeBuilder<ExperienceObject>& t) {
    t.Field("experience", &ExperienceObject::experience)
        .Method("SendExperience", &ExperienceObject::SendExperience);
}

void ExperienceObject::SendExperience() {
    BalloonReport::AddXP(experience);
}
