#pragma once
// Pause and resume (the menu): pixelates the screen and slows game time to 0.01, or back to 1 with
// the pixelation switched off at the end. Runs over 0.3 s of scaled time; earlier tweens are not
// cancelled, so a quick resume ends where the resume leads. The tweens belong to the owner's object.
class Component;
class ScreenEffects;

class PauseControl {
public:
    PauseControl(Component& owner, ScreenEffects& effects) : _owner(owner), _effects(effects) {}

    void Pause(bool paused);
    // Whether the last Pause call paused.
    bool Paused() const { return _paused; }
    // Moves the time scale from its current value to `endValue` over 0.3 s of scaled time.
    void ModifyTime(float endValue);
    void UpdateTimeValue(float val, float ratio);

private:
    Component& _owner;
    ScreenEffects& _effects;
    bool _paused = false;
};
