#pragma once
// Registers the sim's own components (the playground's starter) before the scene loads, so the
// sim's scenes may name them; the game's type list does not hold them.
#include "SimExtension.h"

class PlaygroundExtension final : public SimExtension {
public:
    void BeforeSceneLoad(HeadlessRuntime& runtime) override;
};
