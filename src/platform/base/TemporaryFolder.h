#pragma once
// A fresh, empty folder of its own under the system's temporary folder, removed with everything in
// it when the owner goes: the data folder of headless runs and tests. Move-only.
#include <string>
#include <string_view>

class TemporaryFolder {
public:
    // Named "<prefix>-XXXXXX"; Path() is empty when the folder could not be made.
    explicit TemporaryFolder(std::string_view prefix);
    TemporaryFolder(TemporaryFolder&& other) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&& other) noexcept;
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& Path() const { return _path; }

private:
    void Remove();

    std::string _path;
};
