#pragma once
// Whether a spawner system's loop should run.
enum class SpawnerState { READY = 0, RUNNING = 1 };
