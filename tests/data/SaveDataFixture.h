#pragma once
// A game manager started on its own object, with the save files of the test's data folder.
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "platform/loading/Resources.h"
#include "support/SimulationFixture.h"

// One slot of a player data file a test stores before the game starts.
struct StoredSlot {
    std::int32_t number;
    std::int64_t timestamp;
    std::int64_t level = 1;
    float experience = 0;
    std::int64_t balloons = 0;
};

class SaveDataTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        appSettings = Resources::Load<AppSettingsModel>("AppSettings");
        ASSERT_NE(appSettings, nullptr);
    }

    // Runs Initialize to READY (or gives up after a few frames).
    GameManager* StartGame() {
        SceneObject* object = GetEngine().CreateSceneObject("GameManager");
        GameManager* gm = object->AddComponent<GameManager>();
        gm->SetAppSettings(appSettings);
        gm->StartTask(gm->Initialize());
        for (int i = 0; i < 5 && gm->Status() != InitializationStatus::READY; ++i)
            RunFrame();
        EXPECT_EQ(gm->Status(), InitializationStatus::READY);
        return gm;
    }

    std::string SettingsPath() const {
        return (std::filesystem::path(DataDir()) / appSettings->SettingsFileName()).string();
    }
    std::string PlayerDataPath() const {
        return (std::filesystem::path(DataDir()) / appSettings->PlayerDataFileName()).string();
    }

    void StorePlayerData(const std::vector<StoredSlot>& slots) {
        PlayerData data;
        for (const StoredSlot& s : slots) {
            auto m = std::make_shared<PlayerDataManifest>();
            m->SetSaveNumber(s.number);
            m->SetTitle("save" + std::to_string(s.number));
            m->SetFileName("save" + std::to_string(s.number) + ".sav");
            m->SetLastModifiedTimestamp(s.timestamp);
            m->SetLevel(s.level);
            m->SetExperience(s.experience);
            m->SetBalloonCount(s.balloons);
            data.PlayerDataManifests().push_back(m);
        }
        ASSERT_TRUE(PlayerData::SaveToFile(PlayerDataPath(), data));
    }

    // The player data file as stored (null when it cannot be read).
    std::shared_ptr<PlayerData> StoredPlayerData() const {
        std::ifstream in(PlayerDataPath(), std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return PlayerData::Load(bytes);
    }

    static std::vector<std::int32_t> Numbers(const PlayerData& data) {
        std::vector<std::int32_t> numbers;
        for (const auto& slot : data.PlayerDataManifests())
            numbers.push_back(slot->SaveNumber());
        return numbers;
    }

    // The newest set-aside copy of a save file, or "" when there is none.
    static std::string DamagedCopy(const std::string& path) {
        std::vector<std::string> copies = SaveFile::DamagedCopies(path);
        return copies.empty() ? std::string() : copies.back();
    }
    static std::vector<std::uint8_t> ReadRaw(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteRaw(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::shared_ptr<AppSettingsModel> appSettings;
    const std::int64_t startTicks = DateTime::FromCivil(2026, 6, 21, 12, 0, 0).ticks;
};
