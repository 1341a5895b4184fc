/*
 * Creates a uniquely named folder and ties its removal to a single owner, with an empty path
 * meaning there is nothing to remove.
 */
#include "platform/base/TemporaryFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <utility>

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp fills in the X characters in place, so the pattern becomes the real path.
    if (mkdtemp(pattern.data())) _path = std::move(pattern);
}

// Emptying the source keeps its destructor from deleting the folder that now belongs here.
TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept : _path(std::exchange(other._path, {})) {}

TemporaryFolder& TemporaryFolder::operator=(TemporaryFolder&& other) noexcept {
    if (this != &other) {
        Remove();
        _path = std::exchange(other._path, {});
    }
    return *this;
}

TemporaryFolder::~TemporaryFolder() {
    Remove();
}

void TemporaryFolder::Remove() {
    if (_path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
    _path.clear();
}
