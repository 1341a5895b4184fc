#pragma once
// A service the engine drives at fixed points of the frame (physics, tweens, rendering). Systems are
// not owned by the engine and must be removed before they die.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // At the start of the frame, before any component sees its input (the UI takes presses here).
    virtual void OnEarlyUpdate() {}
    // After the components' OnFixedUpdate, once per physics step.
    virtual void OnFixedStep(float) {}
    // After tasks and timed calls of the frame (tweens run here).
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
    // After the deferred destroys and a requested scene load.
    virtual void OnEndOfFrame() {}
    // Before the engine shuts down its objects.
    virtual void OnShutdown() {}
};
