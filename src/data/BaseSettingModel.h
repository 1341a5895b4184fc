#pragma once
// Turns a model (T: SettingModel or PlayerData) into the bytes of its file and back, and reads and
// writes whole files. Files are replaced atomically with the previous good one kept as a backup;
// a damaged file is set aside and its backup used. Failures are logged and reported by the result,
// never thrown, so the game runs on with what it has.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/serialize/SaveFile.h"
#include "platform/serialize/Serializer.h"

template <class T>
class BaseSettingModel {
public:
    static std::vector<std::uint8_t> Save(const T& settings) { return Serializer::ToBytes(settings); }

    // Null, with the reason in `error` when given, if the bytes do not hold a T.
    static std::shared_ptr<T> Load(std::span<const std::uint8_t> dataBytes, std::string* error = nullptr) {
        auto model = std::make_shared<T>();
        std::string reason;
        if (Serializer::FromBytes(dataBytes, *model, reason)) {
            reason = model->Problem();
            if (reason.empty()) return model;
        }
        if (error) *error = reason;
        return nullptr;
    }

    // False (and an error logged, its reason in `error` when given) when the file could not be
    // written; the old file is then unchanged.
    static bool SaveToFile(const std::string& filePath, const T& settings, std::string* error = nullptr) {
        return SaveFile::Write(filePath, Save(settings), error);
    }

    // The file's model, else its backup's; null when neither can be read (damage is logged). When the
    // file is there but cannot be read, `unreadable` receives why: it must not be written over.
    static std::shared_ptr<T> LoadFromFile(const std::string& filePath, std::string* unreadable = nullptr) {
        std::shared_ptr<T> model;
        SaveFile::ReadResult read =
            SaveFile::Read(filePath, [&model](std::span<const std::uint8_t> bytes, std::string& error) {
                model = Load(bytes, &error);
                return model != nullptr;
            });
        if (unreadable) *unreadable = read.unreadable;
        return read.loaded ? model : nullptr;
    }

    // The file or its backup is there to be read.
    static bool FileExists(const std::string& filePath) { return SaveFile::Exists(filePath); }

protected:
    BaseSettingModel() = default;
};
