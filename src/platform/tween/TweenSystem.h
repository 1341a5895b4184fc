#pragma once
// Runs the tweens of one engine: advances them all in the engine's late update. The static Tween
// functions reach the system created last, and none once it is gone (one engine runs at a time).
// Steady play allocates nothing here: tweens live in two reused arrays, the running ones and those
// started since the last update, which join the running ones at the start of the next update.
#include <functional>
#include <vector>

#include "platform/base/Object.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenEase.h"

class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    static TweenSystem* Current();

    // Ids are non-zero and never repeat within the process.
    int Start(SceneObject& owner, float from, float to, float duration,
              std::function<void(float value, float ratio)> onUpdate);
    bool Cancel(int id);
    bool IsRunning(int id) const;

    // Options of a tween that has not ended; unknown ids are ignored.
    void SetOnComplete(int id, std::function<void()> onComplete);
    void SetUnscaled(int id);
    void SetEase(int id, TweenEase ease);

    void OnLateUpdate() override;
    void OnShutdown() override;

private:
    struct Running {
        int id = 0;
        Ref<SceneObject> owner;
        float from = 0, to = 0, duration = 0;
        double startTime = 0;     // game time at the start
        double startRealTime = 0; // real time at the start
        bool unscaled = false;
        bool ended = false;
        TweenEase ease = TweenEase::LINEAR;
        std::function<void(float, float)> onUpdate;
        std::function<void()> onComplete;
    };
    Running* Find(int id);
    const Running* Find(int id) const;
    void Advance(Running& tween, double now, double realNow);

    // Both sorted by id, since ids only grow.
    std::vector<Running> _running;
    std::vector<Running> _started;
};
