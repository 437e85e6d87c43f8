#include "files/FileReplace.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/FileText.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// What stands beside the file before a save, whether the save then lands, and its reason
// when it does not. A `records.txt.saving` folder left by something blocked every save and
// the message named the file; another writer's temporary file was deleted under it.
TEST(FileReplace, WhatStandsBesideTheFileNeverBlocksASaveOrIsRemoved) {
    const struct {
        const char* what;
        // Makes the case in the folder; returns the path saved to.
        fs::path (*make)(const fs::path& folder);
        // Empty when the save must land; otherwise the reason with FOLDER for the folder.
        std::string reason;
    } cases[] = {
        {"a folder named like the temporary file",
         [](const fs::path& folder) {
             fs::create_directories(folder / "records.txt.saving" / "inside");
             return folder / "records.txt";
         },
         ""},
        {"another writer's temporary file",
         [](const fs::path& folder) {
             std::ofstream(folder / "records.txt.saving") << "half of another sa";
             return folder / "records.txt";
         },
         ""},
        {"a file where the folder should be",
         [](const fs::path& folder) {
             std::ofstream(folder / "data") << "not a folder";
             return folder / "data" / "marble-meadow" / "records.txt";
         },
         "FOLDER/data is not a folder"},
        {"a folder that is not there",
         [](const fs::path& folder) { return folder / "absent" / "records.txt"; },
         "No such file or directory (making a file in FOLDER/absent)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path path = c.make(dir.path());
        const auto before = [&] {
            std::ostringstream names;
            for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
                names << entry.path().string() << " "
                      << (entry.is_regular_file() ? fileText(entry.path()) : "(folder)") << "\n";
            }
            return names.str();
        };
        const std::string around = before();
        const std::optional<std::string> reason = replaceFileContent(path.string(), "new\n");
        if (c.reason.empty()) {
            EXPECT_EQ(reason, std::nullopt);
            EXPECT_EQ(fileText(path), "new\n");
            fs::remove(path);
        } else {
            std::string expected = c.reason;
            expected.replace(expected.find("FOLDER"), 6, dir.path().string());
            EXPECT_EQ(reason, expected);
        }
        EXPECT_EQ(before(), around) << "what stood beside is as it was, nothing is left";
    }
}

// A writer killed halfway through a save left its temporary file for good. One whose
// process is gone is removed at the next save; a living writer's, another file's and a name
// that is none of ours stay.
TEST(FileReplace, ADeadWritersTemporaryFileIsRemoved) {
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) {
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(dead, &status, 0), dead);
    TempDir dir;
    const std::string deadName = "records.txt.saving." + std::to_string(dead) + ".3";
    const std::string kept[] = {
        "records.txt.saving.1.0",  // the first process lives as long as the system
        "records.txt.saving." + std::to_string(::getppid()) + ".7",
        "other.txt.saving." + std::to_string(dead) + ".0",
        "records.txt.saving.12x.0",
    };
    dir.write(deadName, "half of a sa");
    for (const std::string& name : kept) {
        dir.write(name, "someone's");
    }
    const fs::path path = dir.path() / "records.txt";
    EXPECT_EQ(replaceFileContent(path.string(), "new\n"), std::nullopt);
    EXPECT_EQ(fileText(path), "new\n");
    EXPECT_FALSE(fs::exists(dir.path() / deadName));
    for (const std::string& name : kept) {
        EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
    }
}

// Two processes save the same file over and over while a third reads it: every save is
// told landed, and every read finds one whole save, never an empty or a half-written file
// (191 reads in 2,000 were empty when both writers used one temporary name).
TEST(FileReplace, TwoWritersAndAReaderSeeOnlyWholeFiles) {
    constexpr int kSavesEach = 300;
    TempDir dir;
    const std::string path = (dir.path() / "records.txt").string();
    const auto content = [](int writer, int save) {
        return "writer " + std::to_string(writer) + " save " + std::to_string(save) + "\n" +
               std::string(4096 + save, 'x') + "\nend\n";
    };
    ASSERT_EQ(replaceFileContent(path, content(0, 0)), std::nullopt);
    pid_t writers[2];
    for (int writer = 0; writer < 2; ++writer) {
        writers[writer] = ::fork();
        ASSERT_GE(writers[writer], 0);
        if (writers[writer] == 0) {
            int failed = 0;
            for (int save = 0; save < kSavesEach; ++save) {
                failed += replaceFileContent(path, content(writer, save)).has_value();
            }
            ::_exit(failed == 0 ? 0 : 1);
        }
    }
    // Reads until both writers are done; each read must be one whole save.
    int reads = 0;
    int torn = 0;
    int finished = 0;
    int status[2] = {};
    while (finished < 2) {
        const std::string read = fileText(path);
        ++reads;
        const std::size_t line = read.find('\n');
        const std::size_t space = read.rfind(' ', line);
        const int writer = read.starts_with("writer 1") ? 1 : 0;
        const int save = line == std::string::npos ? -1 : std::atoi(read.c_str() + space + 1);
        torn += !read.starts_with("writer ") || read != content(writer, save);
        for (int w = 0; w < 2; ++w) {
            if (writers[w] > 0 && ::waitpid(writers[w], &status[w], WNOHANG) == writers[w]) {
                writers[w] = 0;
                ++finished;
            }
        }
    }
    for (const int s : status) {
        EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << "a save was told failed";
    }
    EXPECT_EQ(torn, 0) << "in " << reads << " reads";
    const std::string last = fileText(path);
    EXPECT_TRUE(last == content(0, kSavesEach - 1) || last == content(1, kSavesEach - 1));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
