#pragma once
// The running application: quit requests, the persistent data folder and the screen size. The
// runtime (desktop or headless) fills these in; game code only reads them or asks to quit.
#include <string>

class Application {
public:
    static void Quit() { _quitRequested = true; }
    static bool QuitRequested() { return _quitRequested; }
    static const std::string& PersistentDataPath() { return _persistentDataPath; }
    static void SetPersistentDataPath(std::string path) { _persistentDataPath = std::move(path); }
    static void ResetQuit() { _quitRequested = false; }

private:
    static inline bool _quitRequested = false;
    static inline std::string _persistentDataPath;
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
