/*
 * Draws a random border and keeps its start position and velocity in public fields for others to
 * read; it spawns nothing itself.
 */
#include "playfield/spawning/SpawnSystemBorderSelector.h"

#include "platform/loading/TypeRegistry.h"
#include "playfield/camera/BorderController.h"

void SpawnSystemBorderSelector::Reflect(TypeBuilder<SpawnSystemBorderSelector>& t) {
    t.Field("borders", &SpawnSystemBorderSelector::borders)
        .Field("position", &SpawnSystemBorderSelector::position)
        .Field("velocity", &SpawnSystemBorderSelector::velocity)
        .Method("SelectBorder", &SpawnSystemBorderSelector::SelectBorder);
}

void SpawnSystemBorderSelector::SelectBorder() {
    // When no border is picked, the values of the last selection stay in place.
    if (BorderController* border = BorderController::PickRandom(borders)) {
        position = border->GetStartPosition();
        velocity = border->GetStartVelocity();
    }
}
