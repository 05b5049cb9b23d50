/*
 * Checks that a file is replaced as a whole or not at all, both by the direct atomic write and by
 * the writer that works on its own thread. Background writes to one path may replace each other
 * while they wait, so the tests ask only that the newest contents end up on disk. Flush has to
 * come before a test reads the file, the counters or the failures.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/BackgroundFileWriter.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts direct entries, folders included, which is enough to notice a leftover temporary file.
int FileCount(const std::filesystem::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the test keeps tests apart when they run in parallel. It is only
        // removed here, not created, so the writes themselves have to make it.
        folder_ = std::filesystem::temp_directory_path() /
                  ("bf-atomic-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

}  // namespace

TEST_F(AtomicFileTest, ReplacesWholeAndCreatesTheFolder) {
    const auto file = folder_ / "nested" / "data.txt";
    std::string error;
    // The first contents are longer, so overwriting in place without cutting the file would leave
    // a visible tail.
    ASSERT_TRUE(eng::AtomicFile::Write(file.string(), "first, longer contents", error)) << error;
    ASSERT_TRUE(eng::AtomicFile::Write(file.string(), "second", error)) << error;
    EXPECT_EQ(Read(file), "second");
    EXPECT_EQ(FileCount(file.parent_path()), 1) << "no temporary file is left";
}

TEST_F(AtomicFileTest, FailureLeavesTheTargetAndNoTemporaryFile) {
    const auto target = folder_ / "data.txt";
    // A folder that is not empty cannot be replaced by a file, which forces the last step to fail
    // whatever the user's permissions.
    std::filesystem::create_directories(target / "inside");
    std::string error;
    EXPECT_FALSE(eng::AtomicFile::Write(target.string(), "new", error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    // The one entry is the target folder itself.
    EXPECT_EQ(FileCount(folder_), 1);
}

TEST_F(AtomicFileTest, BackgroundWriterEndsWithTheNewestBytes) {
    const auto file = folder_ / "data.txt";
    {
        eng::BackgroundFileWriter writer;
        // Far more writes than the thread is likely to keep up with, so some will probably be
        // replaced while they wait.
        for (int i = 0; i <= 200; ++i) writer.Write(file.string(), "write " + std::to_string(i));
        writer.Flush();
        EXPECT_EQ(Read(file), "write 200");
        EXPECT_FALSE(writer.hasFailures());
        // Handed over just before destruction: destruction still writes it.
        writer.Write(file.string(), "last");
    }
    EXPECT_EQ(Read(file), "last");
}

TEST_F(AtomicFileTest, BackgroundWriterMakesOnlyTheNewestBytesOnItsOwnThread) {
    const auto file = folder_ / "data.txt";
    std::atomic<int> made{0};
    std::atomic<bool> onCaller{false};
    const auto caller = std::this_thread::get_id();
    // Declared after the counters, so it is destroyed, and its thread finished, before the
    // variables that the producers refer to.
    eng::BackgroundFileWriter writer;
    for (int i = 0; i <= 200; ++i)
        writer.Write(file.string(), eng::BackgroundFileWriter::Producer([&, i] {
                         // The counter is atomic because this runs on another thread; i is
                         // captured by value because the loop may have moved on by then.
                         ++made;
                         if (std::this_thread::get_id() == caller) onCaller = true;
                         return "write " + std::to_string(i);
                     }));
    writer.Flush();
    EXPECT_EQ(Read(file), "write 200");
    // The number depends on timing, so it is compared with the writer's own count and not with
    // 201.
    EXPECT_EQ(made.load(), writer.completedWrites()) << "a write replaced while waiting is never made";
    EXPECT_FALSE(onCaller.load());
}

TEST_F(AtomicFileTest, BackgroundWriterKeepsFailuresForItsOwner) {
    const auto target = folder_ / "data.txt";
    std::filesystem::create_directories(target / "inside");
    eng::BackgroundFileWriter writer;
    writer.Write(target.string(), "new");
    writer.Flush();
    ASSERT_TRUE(writer.hasFailures());
    // Taking the failures also clears them, as the next check shows.
    EXPECT_EQ(writer.TakeFailures().size(), 1u);
    EXPECT_FALSE(writer.hasFailures());
}
