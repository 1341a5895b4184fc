// Faults around the two save files: a writer killed at random points, every truncation and a seeded
// sample of bit flips, a full disk, files that cannot be read. Each one is rejected or survived, and
// no stored save is lost.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "data/PlayerData.h"
#include "data/SettingModel.h"
#include "platform/base/Log.h"
#include "platform/base/TemporaryFolder.h"
#include "platform/serialize/FileAccessGuard.h"
#include "platform/serialize/SaveFile.h"

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes straight to the path, past SaveFile, so neither a temporary nor a backup is involved. The
// stream is closed at the end of the statement, so the bytes are in the file on return.
void WriteRaw(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Four slots, of which only the first varies. The balloon count serves as the version of the data:
// Slots(1) and Slots(2) differ in that count and in the timestamp derived from it, so a loaded
// file tells which write it came from.
PlayerData Slots(std::int64_t balloons) {
    PlayerData data;
    for (int n = 1; n <= 4; ++n) {
        auto slot = std::make_shared<PlayerDataManifest>();
        slot->SetSaveNumber(n);
        slot->SetTitle("save" + std::to_string(n));
        slot->SetFileName("save" + std::to_string(n) + ".sav");
        slot->SetLevel(n == 1 ? 7 : 1);
        slot->SetExperience(n == 1 ? 120.5f : 0);
        slot->SetBalloonCount(n == 1 ? balloons : 0);
        slot->SetLastModifiedTimestamp(n == 1 ? 638'000'000'000'000'000 + balloons : 0);
        data.PlayerDataManifests().push_back(slot);
    }
    return data;
}

// Here the cloud amount plays the part of the version number; the rest is fixed.
SettingModel Settings(std::int32_t clouds) {
    SettingModel settings;
    settings.SetVolume(0.8f);
    settings.SetMaxBalloonAmount(30);
    settings.SetMaxCloudAmount(clouds);
    settings.SetRealtimeDayNightCycle(true);
    return settings;
}

// Reads the version back from the first slot. The data must have at least one slot.
std::int64_t Balloons(const PlayerData& data) {
    return data.PlayerDataManifests().front()->BalloonCount();
}

class SaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(_folder.Path().empty());
        folder = _folder.Path();
        path = (fs::path(folder) / "file.dat").string();
    }
    // A test may leave the folder read-only; the folder is removed after this.
    void TearDown() override {
        // The error code overload keeps a failure from throwing, and adding the owner's rights
        // leaves the other bits alone.
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    }

    // Counts the entries that start with the temporary prefix of this path. After a finished or
    // refused write there should be none.
    int Temporaries() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            n += entry.path().string().starts_with(SaveFile::TemporaryPrefix(path));
        return n;
    }

    TemporaryFolder _folder{"balloon-sky-faults"};
    std::string folder;
    std::string path;
    CaptureLogSink log;
};

TEST_F(SaveFaultTest, AWriterKilledAtRandomPointsNeverLosesACommittedSave) {
    constexpr int Cycles = 200;
    // The fixed seed repeats the delays, but where in a save the kill lands still depends on the
    // scheduler.
    std::mt19937 random(16);
    int lost = 0, unreadable = 0;
    // The highest number known to be in the file. It carries over from cycle to cycle, so numbers
    // never start again from 1.
    std::int64_t committed = 0;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves a rising pop count over and over and reports each save that returned.
            ::close(pipeFds[0]);
            // Reports a number only after its save has returned. A pipe takes 8 bytes in one
            // piece, so the parent never reads half a number.
            for (std::int64_t n = committed + 1;; ++n)
                if (PlayerData::SaveToFile(path, Slots(n)) && ::write(pipeFds[1], &n, sizeof n) != sizeof n)
                    ::_exit(2);
        }
        ::close(pipeFds[1]);
        // The kill lands at a random point after the cycle's first save, mostly inside a later one.
        std::int64_t first = 0;
        // Blocks until the child's first save has returned, so there is a committed save in each
        // cycle before the kill.
        ASSERT_EQ(::read(pipeFds[0], &first, sizeof first), ssize_t(sizeof first));
        committed = first;
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 5000)(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Collects what the child reported before it died. The read returns 0 only when no writing
        // end is open, which is why the parent closed its own after the fork; otherwise this loop
        // would wait forever.
        for (std::int64_t n = 0; ::read(pipeFds[0], &n, sizeof n) == sizeof n;)
            committed = n;
        ::close(pipeFds[0]);

        SaveFile::RemoveStaleTemporaries(path); // as the next start does
        log.Clear();
        std::shared_ptr<PlayerData> loaded = PlayerData::LoadFromFile(path);
        if (!loaded) {
            ++unreadable;
            continue;
        }
        // The file may be ahead, because the kill can land between a save and its report: with 41
        // reported, 42 is fine and 40 is a loss.
        if (Balloons(*loaded) < committed) ++lost;
        // Takes over such an unreported save, so that the next child starts above what is in the
        // file.
        committed = std::max(committed, Balloons(*loaded));
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.lines.front().text;
        EXPECT_EQ(Temporaries(), 0);
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(unreadable, 0);
    // Each cycle commits at least one number above the last, so 200 cycles must end at 200 or
    // more.
    EXPECT_GE(committed, Cycles);
    RecordProperty("cycles", Cycles);
    RecordProperty("saves", int(committed));
}

TEST_F(SaveFaultTest, TwoWritersAtOnceNeverPutAHalfWrittenFileInPlace) {
    // Puts a whole file in place first, so that even the earliest read below has something valid
    // to find.
    ASSERT_TRUE(PlayerData::SaveToFile(path, Slots(1)));
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        // The writers use separate ranges, 1000 to 1099 and 2000 to 2099. They leave by _exit,
        // which skips the destructors; otherwise a child would remove the folder the others still
        // use.
        if (writers[w] == 0) {
            for (int n = 0; n < 100; ++n)
                PlayerData::SaveToFile(path, Slots(1000 * (w + 1) + n));
            ::_exit(0);
        }
    }
    int reads = 0, whole = 0;
    // Keeps reading until both writers have ended. With WNOHANG, waitpid returns 0 for a running
    // child; an ended one is set to 0 so that it is not waited for twice.
    for (int alive = 2; alive > 0;) {
        const auto bytes = ReadRaw(path);
        ++reads;
        // Decodes the raw bytes instead of calling LoadFromFile, which would hide a half-written
        // file by falling back to the backup.
        whole += PlayerData::Load(bytes) != nullptr;
        for (pid_t& w : writers)
            if (w > 0 && ::waitpid(w, nullptr, WNOHANG) == w) w = 0, --alive;
    }
    EXPECT_EQ(whole, reads);
    EXPECT_NE(PlayerData::LoadFromFile(path), nullptr);
    EXPECT_EQ(Temporaries(), 0);
}

// Both files, each damaged in every way the table gives, must be refused and the backup used.
struct FileKind {
    const char* name;
    // Encodes a file whose contents carry the given version.
    std::function<std::vector<std::uint8_t>(int version)> bytes;
    // Loads through the normal path, with its recovery, and tells whether the result carries the
    // expected version.
    std::function<bool(const std::string& path, int expectedVersion)> loadsVersion;
};

// The version is the balloon count in one kind and the cloud amount in the other, so the damage
// tests need not know the format.
std::vector<FileKind> Kinds() {
    return {
        {"playerdata", [](int v) { return PlayerData::Save(Slots(v)); },
         [](const std::string& p, int v) {
             auto loaded = PlayerData::LoadFromFile(p);
             return loaded && Balloons(*loaded) == v;
         }},
        {"settings", [](int v) { return SettingModel::Save(Settings(v)); },
         [](const std::string& p, int v) {
             auto loaded = SettingModel::LoadFromFile(p);
             return loaded && loaded->MaxCloudAmount() == v;
         }},
    };
}

class SaveDamageTest : public SaveFaultTest, public ::testing::WithParamInterface<FileKind> {
protected:
    // The file holds version 2 over a backup of version 1; `damage` spoils the file, which must be
    // set aside and replaced by the backup.
    int Recovered(const std::vector<std::vector<std::uint8_t>>& damaged) {
        int recovered = 0;
        for (const auto& bytes : damaged) {
            WriteRaw(path, bytes);
            // Counts only if version 1 was loaded and the file itself again holds exactly version
            // 1's bytes, so the backup must have been put back on disk and not just read.
            recovered += GetParam().loadsVersion(path, 1) && ReadRaw(path) == GetParam().bytes(1);
            // Restores version 2 without going through SaveFile, which would move the current file
            // into the backup. The backup stays at version 1 for the next round.
            WriteRaw(path, GetParam().bytes(2));
        }
        return recovered;
    }
    void SetUp() override {
        SaveFaultTest::SetUp();
        // The order matters: the second write turns the first one's file into the backup.
        ASSERT_TRUE(SaveFile::Write(path, GetParam().bytes(1)));
        ASSERT_TRUE(SaveFile::Write(path, GetParam().bytes(2)));
    }
};

TEST_P(SaveDamageTest, EveryTruncationIsRefusedAndTheBackupUsed) {
    const std::vector<std::uint8_t> whole = GetParam().bytes(2);
    std::vector<std::vector<std::uint8_t>> cuts;
    // Runs from the empty file up to one byte short of the whole; the whole file is left out
    // because it is valid.
    for (std::size_t size = 0; size < whole.size(); ++size)
        cuts.emplace_back(whole.begin(), whole.begin() + std::ptrdiff_t(size));
    EXPECT_EQ(Recovered(cuts), int(cuts.size()));
    EXPECT_EQ(int(SaveFile::DamagedCopies(path).size()), SaveFile::MaxDamagedCopies)
        << "set-aside copies are bounded";
    RecordProperty("truncations", int(cuts.size()));
}

TEST_P(SaveDamageTest, ASeededSampleOfBitFlipsIsRefusedAndTheBackupUsed) {
    const std::vector<std::uint8_t> whole = GetParam().bytes(2);
    // A fixed seed, so that a flip that slips through comes up again in the next run.
    std::mt19937 random(1616);
    std::vector<std::vector<std::uint8_t>> flipped;
    for (int i = 0; i < 300; ++i) {
        std::vector<std::uint8_t> bytes = whole;
        // Picks a bit in the whole file: bit 19 is in byte 19 / 8 = 2 at position 19 % 8 = 3, so
        // that byte is flipped with the mask 8. Each sample starts from an intact copy and differs
        // from it in this one bit.
        const std::size_t bit = std::uniform_int_distribution<std::size_t>(0, bytes.size() * 8 - 1)(random);
        bytes[bit / 8] ^= std::uint8_t(1u << (bit % 8));
        flipped.push_back(std::move(bytes));
    }
    EXPECT_EQ(Recovered(flipped), int(flipped.size()));
    RecordProperty("flips", int(flipped.size()));
}

INSTANTIATE_TEST_SUITE_P(BothFiles, SaveDamageTest, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs `body` with a full disk: a 64 KiB tmpfs in a mount namespace of a child process where the
// system allows one, else a file size limit that fails writes the same way. Returns how it was made.
std::string WithFullDisk(const std::string& folder, const std::function<bool()>& body) {
    // The mount is made in a child, so it disappears with the child's namespace and the parent
    // never sees it.
    const pid_t child = ::fork();
    if (child == 0) {
        // The order matters: first a mount namespace of its own, then everything in it made
        // private so that no mount spreads back to the system, and only then the tmpfs over the
        // folder.
        bool mounted = ::unshare(CLONE_NEWNS) == 0 &&
                       ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                       ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
        // 100 means that no mount was possible, and is kept apart from the body's own results 0
        // and 1.
        if (!mounted) ::_exit(100);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that reported 100, or did not exit normally, leads on to the size limit below.
    if (WIFEXITED(status) && WEXITSTATUS(status) != 100)
        return WEXITSTATUS(status) == 0 ? "tmpfs" : "tmpfs: failed";
    // By default this signal ends a process that writes past the limit. Ignored, it lets the write
    // fail with an error, as it would on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards without special
    // rights. No file can now be written past 64 bytes.
    limit.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Here the body runs in the test's own process, and the limit is lifted before anything else
    // is done.
    const bool ok = body();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    return ok ? "file size limit" : "file size limit: failed";
}

TEST_F(SaveFaultTest, AFullDiskFailsTheWriteAndLeavesTheFileAndItsBackup) {
    const std::string how = WithFullDisk(folder, [this] {
        // A fresh tmpfs hides what was in the folder, so the body finds it empty and has to write
        // its own files first.
        const bool onTmpfs = Temporaries() == 0 && fs::is_empty(folder);
        if (onTmpfs) {
            // Both saves go in while there is still room: version 2 becomes the file and version 1
            // its backup.
            if (!SaveFile::Write(path, PlayerData::Save(Slots(1))) ||
                !SaveFile::Write(path, PlayerData::Save(Slots(2))))
                return false;
            std::ofstream filler(fs::path(folder) / "filler", std::ios::binary);
            const std::vector<char> block(4096, 'x');
            // Fills the disk in blocks of 4096 bytes, of which 64 KiB holds at most 16. The flush
            // makes a full disk show at once instead of staying in the stream's buffer. The filler
            // is not removed, so the space stays used.
            while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
            }
        }
        const auto before = ReadRaw(path), backupBefore = ReadRaw(SaveFile::BackupPath(path));
        const bool refused = !SaveFile::Write(path, PlayerData::Save(Slots(3)));
        const auto loaded = PlayerData::LoadFromFile(path);
        // Everything goes into one result because the body may run in a child, where a failed
        // expectation would not reach the parent; only the exit code does.
        return refused && ReadRaw(path) == before && ReadRaw(SaveFile::BackupPath(path)) == backupBefore &&
               loaded && Balloons(*loaded) == 2 && Temporaries() == 0;
    });
    // Matches the failed form as well: in that run the folder was empty when the limit was set, so
    // its result does not count and the check is made again below.
    if (how.starts_with("file size limit")) {
        // No tmpfs here: the same checks with the files written before the limit.
        ASSERT_TRUE(SaveFile::Write(path, PlayerData::Save(Slots(1))));
        ASSERT_TRUE(SaveFile::Write(path, PlayerData::Save(Slots(2))));
        // Compares the whole text, so a body that returned false, which adds ": failed", does not
        // pass.
        EXPECT_EQ(WithFullDisk(folder,
                               [this] {
                                   const auto before = ReadRaw(path);
                                   return !SaveFile::Write(path, PlayerData::Save(Slots(3))) &&
                                          ReadRaw(path) == before && Temporaries() == 0;
                               }),
                  "file size limit");
        // Read after the limit is lifted: the refused version 3 has replaced neither the file nor
        // the backup.
        EXPECT_EQ(Balloons(*PlayerData::LoadFromFile(path)), 2);
        EXPECT_EQ(Balloons(*PlayerData::Load(ReadRaw(SaveFile::BackupPath(path)))), 1);
    } else {
        EXPECT_EQ(how, "tmpfs");
    }
    RecordProperty("fullDisk", how);
}

// Files that are there but cannot be read: left as they are, never set aside, never written over.
struct Unreadable {
    const char* name;
    // Puts something unreadable at the path, which must be free when this is called.
    std::function<void(const std::string& path)> make;
};

class UnreadableSaveTest : public SaveFaultTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableSaveTest, IsReportedLeftAloneAndNotWrittenOver) {
    ASSERT_TRUE(SaveFile::Write(path, PlayerData::Save(Slots(1))));
    ASSERT_TRUE(SaveFile::Write(path, PlayerData::Save(Slots(2))));
    // Clears the way, since a fifo, a folder or a link cannot be created over an existing file.
    // The backup with version 1 stays.
    fs::remove(path);
    GetParam().make(path);
    // Looks at the entry itself without following links, which would fail for a link that points
    // to itself.
    const auto type = fs::symlink_status(path).type();
    FileAccessGuard guard;
    std::string unreadable;
    // The second argument receives the reason, which must also appear in the log line checked
    // below.
    std::shared_ptr<PlayerData> loaded = PlayerData::LoadFromFile(path, &unreadable);
    EXPECT_FALSE(unreadable.empty());
    ASSERT_NE(loaded, nullptr) << "play goes on from the backup";
    EXPECT_EQ(Balloons(*loaded), 1);
    EXPECT_TRUE(log.Contains("Save file '" + path + "' cannot be read (" + unreadable + ")"));
    // Refused although the backup is good: a write would replace a file whose contents nobody has
    // seen.
    EXPECT_FALSE(SaveFile::Write(path, PlayerData::Save(Slots(3))));
    EXPECT_EQ(fs::symlink_status(path).type(), type) << "the file stays as it was";
    EXPECT_TRUE(SaveFile::DamagedCopies(path).empty());
    EXPECT_EQ(Balloons(*PlayerData::Load(ReadRaw(SaveFile::BackupPath(path)))), 1) << "the backup stays too";
}

// The cases fail in different ways: rights that forbid reading, a fifo on which a plain open waits
// for a writer, a folder that holds no bytes to read, and a link that leads only to itself.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableSaveTest,
    ::testing::Values(Unreadable{"NoPermission",
                                 [](const std::string& p) {
                                     // Holds version 5, so a load that did get through would give
                                     // 5 and not the backup's 1.
                                     WriteRaw(p, PlayerData::Save(Slots(5)));
                                     ::chmod(p.c_str(), 0);
                                 }},
                      Unreadable{"Fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
                      Unreadable{"Folder", [](const std::string& p) { fs::create_directory(p); }},
                      Unreadable{"SymlinkLoop", [](const std::string& p) { fs::create_symlink(p, p); }}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
