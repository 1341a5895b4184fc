#pragma once
// The running application: quit requests, the persistent data folder and the screen size. The
// runtime (desktop or headless) fills these in; game code only reads them or asks to quit.
#include <atomic>
#include <string>

class Application {
public:
    static void Quit() { _quitRequested = true; }
    static bool QuitRequested() { return _quitRequested; }
    static const std::string& PersistentDataPath() { return _persistentDataPath; }
    static void SetPersistentDataPath(std::string path) { _persistentDataPath = std::move(path); }
    static void ResetQuit() { _quitRequested = false; }
    // Counts the files written or moved in the persistent data folder, so that a runtime whose
    // folder is a copy of lasting storage (a browser's) knows when to store it.
    static void PersistentDataChanged() { ++_persistentDataChanges; }
    static unsigned PersistentDataChanges() { return _persistentDataChanges; }
    // Why storing that copy failed the last time it was tried, or empty once it went through; set by
    // such a runtime, which tries again at the next change.
    static const std::string& PersistentStorageError() { return _persistentStorageError; }
    static void SetPersistentStorageError(std::string why) { _persistentStorageError = std::move(why); }
    // Whether the player's pointer is a touch screen, as a phone's is. Only a runtime that can ask
    // the device (a browser's) sets it; desktops read the mouse.
    static bool HasTouchScreen() { return _hasTouchScreen; }
    static void SetHasTouchScreen(bool value) { _hasTouchScreen = value; }
    // Whether a touch screen has a mouse (or another fine pointer) beside it, as a laptop's may;
    // set by a runtime that can ask the device (a browser's).
    static bool HasMouse() { return _hasMouse; }
    static void SetHasMouse(bool value) { _hasMouse = value; }
    // The player asked the device for less motion: effects that shake or buzz stay still.
    static bool PrefersReducedMotion() { return _prefersReducedMotion; }
    static void SetPrefersReducedMotion(bool value) { _prefersReducedMotion = value; }

private:
    // Set from signal handlers too.
    static inline std::atomic<bool> _quitRequested = false;
    static_assert(std::atomic<bool>::is_always_lock_free);
    static inline std::string _persistentDataPath;
    static inline unsigned _persistentDataChanges = 0;
    static inline std::string _persistentStorageError;
    static inline bool _hasTouchScreen = false;
    static inline bool _hasMouse = false;
    static inline bool _prefersReducedMotion = false;
};

// Size of the drawable area in pixels.
class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }

private:
    static inline int _width = 540;
    static inline int _height = 960;
};
