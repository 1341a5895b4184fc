/*
 * Checks that saved data survives damage, loss and failed writes, by writing envelopes, spoiling
 * files directly and reading them back. Each test works on one path in its own temporary folder.
 * SaveFile::Write turns a sound previous file into the backup, and SaveFile::Read falls back on
 * that backup, repairing the folder as it goes, so the state on disk is checked after the read.
 * The captured log shows what was reported.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/TemporaryFolder.h"
#include "platform/serialize/ReadOnlyFolder.h"
#include "platform/serialize/SaveEnvelope.h"
#include "platform/serialize/SaveFile.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::uint8_t> Envelope(const std::string& text) {
    return SaveEnvelope::Wrap(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Reads the bytes past SaveFile, so looking at a file cannot trigger a restore. A missing file
// gives an empty vector.
std::vector<std::uint8_t> ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empty when nothing was set aside. The tests that use it damage one file each, so there the last
// entry is the sole copy.
std::string DamagedCopy(const std::string& path) {
    std::vector<std::string> copies = SaveFile::DamagedCopies(path);
    return copies.empty() ? std::string() : copies.back();
}

void WriteRaw(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next read sees the bytes.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here keeps the test body from running; with an empty folder the path
        // would be a bare "data.sav" in the working directory.
        ASSERT_FALSE(_folder.Path().empty());
        folder = _folder.Path();
        path = (fs::path(folder) / "data.sav").string();
    }

    // The payload text the file or its backup held, or "" when neither could be read.
    std::string ReadText() {
        std::string text;
        // The callback judges the bytes: returning false rejects them as damaged, and the error
        // text ends up in the log message. The text is assigned after a successful Unwrap, so
        // rejected bytes leave nothing behind.
        SaveFile::Read(path, [&](std::span<const std::uint8_t> bytes, std::string& error) {
            std::span<const std::uint8_t> payload;
            if (!SaveEnvelope::Unwrap(bytes, payload, error)) return false;
            text.assign(payload.begin(), payload.end());
            return true;
        });
        return text;
    }

    bool NoTemporaries() const {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().string().starts_with(SaveFile::TemporaryPrefix(path))) return false;
        return true;
    }

    TemporaryFolder _folder{"balloon-sky-savefile"};
    std::string folder;
    std::string path;
    CaptureLogSink log;
};
} // namespace

TEST_F(SaveFileTest, KeepsTheReplacedFileAsTheBackup) {
    ASSERT_TRUE(SaveFile::Write(path, Envelope("first")));
    // The first write replaces nothing, so there is nothing to keep.
    EXPECT_FALSE(fs::exists(SaveFile::BackupPath(path)));
    ASSERT_TRUE(SaveFile::Write(path, Envelope("second")));
    EXPECT_EQ(ReadRaw(path), Envelope("second"));
    EXPECT_EQ(ReadRaw(SaveFile::BackupPath(path)), Envelope("first"));
    EXPECT_TRUE(NoTemporaries());
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(SaveFileTest, ADamagedFileDoesNotBecomeTheBackup) {
    ASSERT_TRUE(SaveFile::Write(path, Envelope("good")));
    ASSERT_TRUE(SaveFile::Write(path, Envelope("newer")));
    WriteRaw(path, {1, 2, 3});
    ASSERT_TRUE(SaveFile::Write(path, Envelope("newest")));
    // The three bytes are no valid envelope, so the write leaves the earlier backup alone. Had it
    // rotated them in, the last sound copy would be lost.
    EXPECT_EQ(ReadRaw(SaveFile::BackupPath(path)), Envelope("good"));
}

TEST_F(SaveFileTest, ADamagedFileIsSetAsideAndItsBackupPutInPlace) {
    ASSERT_TRUE(SaveFile::Write(path, Envelope("older")));
    ASSERT_TRUE(SaveFile::Write(path, Envelope("latest")));
    std::vector<std::uint8_t> damaged = Envelope("latest");
    // Flips the last byte, which leaves the length as it was and is reported as a checksum
    // mismatch.
    damaged.back() ^= 0xFF;
    WriteRaw(path, damaged);

    EXPECT_EQ(ReadText(), "older");
    EXPECT_EQ(log.Count(LogLevel::Error, "Save file '" + path +
                                             "' is damaged (checksum mismatch); kept aside as '" +
                                             DamagedCopy(path) + "'"),
              1);
    EXPECT_EQ(ReadRaw(DamagedCopy(path)), damaged);
    EXPECT_EQ(ReadRaw(path), Envelope("older"));
    EXPECT_TRUE(log.Contains("restored from its backup"));
}

TEST_F(SaveFileTest, ATruncatedFileWithoutBackupReadsAsNothing) {
    ASSERT_TRUE(SaveFile::Write(path, Envelope("a whole file")));
    std::vector<std::uint8_t> cut = ReadRaw(path);
    cut.resize(cut.size() / 2);
    WriteRaw(path, cut);

    EXPECT_EQ(ReadText(), "");
    EXPECT_TRUE(log.Contains("Save file '" + path + "' is damaged"));
    // The damaged file is moved away, not copied. With a single write behind it there is no backup
    // to take its place.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ReadRaw(DamagedCopy(path)), cut);
}

TEST_F(SaveFileTest, AMissingFileIsRestoredFromItsBackup) {
    ASSERT_TRUE(SaveFile::Write(path, Envelope("one")));
    ASSERT_TRUE(SaveFile::Write(path, Envelope("two")));
    fs::remove(path);
    // A backup alone is enough for Exists, since a read can still deliver data from it.
    EXPECT_TRUE(SaveFile::Exists(path));
    EXPECT_EQ(ReadText(), "one");
    EXPECT_EQ(ReadRaw(path), Envelope("one"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SaveFileTest, NothingThereReadsAsNothingWithoutComplaint) {
    EXPECT_FALSE(SaveFile::Exists(path));
    EXPECT_EQ(ReadText(), "");
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(SaveFileTest, AWriteIntoAReadOnlyFolderFailsAndLeavesTheOldFile) {
    ASSERT_TRUE(SaveFile::Write(path, Envelope("old")));
    {
        // The inner block ends the guard before the checks below, which gives the folder its write
        // permission back. The skip leaves through the guard's destructor as well.
        ReadOnlyFolder readOnly(folder);
        if (!readOnly.Holds()) GTEST_SKIP() << "this system lets the test write into a read-only folder";
        EXPECT_FALSE(SaveFile::Write(path, Envelope("new")));
    }
    EXPECT_EQ(ReadRaw(path), Envelope("old"));
    EXPECT_TRUE(NoTemporaries());
    EXPECT_TRUE(log.Contains("Could not write save file '" + path + "': Permission denied"));
}

TEST_F(SaveFileTest, AWriteOverAFolderFailsAndRemovesItsTemporaryFile) {
    // Makes the save path itself a folder with content. A regular file cannot be renamed onto it,
    // while the folder around it stays writable.
    fs::create_directories(fs::path(path) / "inside");
    EXPECT_FALSE(SaveFile::Write(path, Envelope("new")));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(NoTemporaries());
    EXPECT_TRUE(log.Contains("Could not write save file '" + path + "'"));
}
