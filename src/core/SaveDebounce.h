#pragma once
// When progress should next be stored: a few seconds after its last change, so that a burst of pops
// is one save, yet no later than a longer while after the first change not stored, so that play
// without a pause is stored too; never at the time of a change, so that a frame that pops (often the
// heaviest of all) is not also the one that saves. Any save, at a save point or because one was due,
// starts it afresh. Times are seconds on one clock of the caller's (the game's real time).
class SaveDebounce {
public:
    static constexpr double QuietSeconds = 3;
    static constexpr double LongestWaitSeconds = 10;

    void Changed(double now);
    void Saved() { _pending = false; }
    bool Pending() const { return _pending; }
    // Whether a save is owed by `now`.
    bool Due(double now) const;

private:
    bool _pending = false;
    double _firstChange = 0; // of the changes not stored yet
    double _lastChange = 0;
};
