#pragma once
// The application's version code and name and the system's SDK level. The desktop build takes them
// from the project version it was built from; it has no SDK level (0).
#include <cstdint>
#include <string>

class AndroidUtility {
public:
    AndroidUtility() = delete;

    // Cached once it is not 0; a 0 is asked for again at the next read.
    static std::int32_t VersionCode();
    static std::int32_t GetVersionCode();
    static std::string GetVersionName();
    static std::int32_t GetSDKLevel();

    static inline std::int32_t versionCode = 0;
};
