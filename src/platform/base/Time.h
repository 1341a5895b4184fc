#pragma once
// Game clock of the running engine. Game time and DeltaTime follow the time scale; the unscaled
// values follow the frame delta the runtime gives. Physics steps every 0.02 s of game time.
class Time {
public:
    static constexpr float FixedDeltaTime = 0.02f;

    static float GameTime() { return float(_time); }
    static double GameTimeAsDouble() { return _time; }
    static float DeltaTime() { return _deltaTime; }
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    static float RealtimeSinceStartup() { return float(_realTime); }
    static double RealtimeAsDouble() { return _realTime; }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    static long long FrameCount() { return _frameCount; }
    static double FixedTime() { return _fixedTime; }

private:
    friend class Engine;
    static void Reset();
    static inline double _time = 0;
    static inline double _realTime = 0;
    static inline double _fixedTime = 0;
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _timeScale = 1;
    static inline long long _frameCount = 0;
};
