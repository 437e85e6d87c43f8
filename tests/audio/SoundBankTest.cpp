// Sound files as the game reads them: a FIFO, a device or a file too large or too long is
// refused with a line naming it (a FIFO as the music hung the game at quit; an hour of music
// took 1.48 GB), and the shipped music still decodes whole.
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "audio/SoundBank.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Rewrites an Ogg file's last page to claim the stream ends at `samples`, with the page's
// checksum made again so the decoder trusts it: the length a file claims is only a claim.
void claimLength(const fs::path& file, std::uint64_t samples) {
    std::string bytes = fileText(file);
    const std::size_t page = bytes.rfind("OggS");
    ASSERT_NE(page, std::string::npos);
    for (int i = 0; i < 8; ++i) {
        bytes[page + 6 + i] = static_cast<char>((samples >> (8 * i)) & 0xFF);
    }
    const auto segments = static_cast<unsigned char>(bytes[page + 26]);
    std::size_t length = 27 + segments;
    for (unsigned i = 0; i < segments; ++i) {
        length += static_cast<unsigned char>(bytes[page + 27 + i]);
    }
    std::uint32_t crc = 0;
    for (int i = 0; i < 4; ++i) {
        bytes[page + 22 + i] = 0;
    }
    for (std::size_t i = page; i < page + length; ++i) {
        crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    for (int i = 0; i < 4; ++i) {
        bytes[page + 22 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct SoundFileCase {
    const char* what;
    // Makes the file in the folder and returns its path; empty when it cannot be made here.
    std::string (*make)(const fs::path& folder);
    SoundLimits limits;
    // Standard error after the path, or empty when the file decodes.
    std::string said;
};

TEST(SoundFiles, FilesThatBlockOrNeverEndAreRefusedWithTheirName) {
    const SoundFileCase cases[] = {
        {"FIFO in place of an effect",
         [](const fs::path& folder) {
             const fs::path fifo = folder / "jump.ogg";
             return ::mkfifo(fifo.c_str(), 0600) == 0 ? fifo.string() : std::string();
         },
         kEffectLimits, " is not read: not a regular file; it stays silent\n"},
        {"FIFO in place of the music",
         [](const fs::path& folder) {
             const fs::path fifo = folder / "music.ogg";
             return ::mkfifo(fifo.c_str(), 0600) == 0 ? fifo.string() : std::string();
         },
         kMusicLimits, " is not read: not a regular file; it stays silent\n"},
        {"/dev/zero as the music",
         [](const fs::path& folder) {
             fs::create_symlink("/dev/zero", folder / "music.ogg");
             return (folder / "music.ogg").string();
         },
         kMusicLimits, " is not read: not a regular file; it stays silent\n"},
        {"effect past its size",
         [](const fs::path& folder) {
             const fs::path file = folder / "win.ogg";
             fs::copy_file("Assets/Sound/win.ogg", file);
             fs::resize_file(file, (1 << 20) + 1);
             return file.string();
         },
         kEffectLimits, " is not read: larger than 1048576 bytes; it stays silent\n"},
        {"music past its length",
         [](const fs::path& folder) {
             const fs::path file = folder / "music.ogg";
             const std::string make =
                 "sox -n -r 8000 -c 1 -C -1 '" + file.string() + "' synth 301 sine 440 2>/dev/null";
             return std::system(make.c_str()) == 0 ? file.string() : std::string();
         },
         kMusicLimits, " lasts 301 s, longer than the 300 s the game plays; it stays silent\n"},
        // Its last page claiming 10 s, such a file once decoded 50 minutes into 1.26 GB.
        {"music past its length that claims less",
         [](const fs::path& folder) {
             const fs::path file = folder / "music.ogg";
             const std::string make =
                 "sox -n -r 8000 -c 1 -C -1 '" + file.string() + "' synth 301 sine 440 2>/dev/null";
             if (std::system(make.c_str()) != 0) {
                 return std::string();
             }
             claimLength(file, 10 * 8000);
             return file.string();
         },
         kMusicLimits,
         " decodes to more than the 300 s the game plays (its header claims 10 s); it stays "
         "silent\n"},
        {"the shipped music", [](const fs::path&) { return std::string("Assets/Sound/music.ogg"); },
         kMusicLimits, ""},
    };
    for (const SoundFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        const std::string path = c.make(folder.path());
        ASSERT_FALSE(path.empty()) << "the case could not be made";
        testing::internal::CaptureStderr();
        const std::optional<DecodedSound> sound = decodeSound(path, c.limits);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.said.empty()) {
            ASSERT_TRUE(sound.has_value()) << said;
            EXPECT_EQ(said, "");
            EXPECT_EQ(sound->channels, 2);
            EXPECT_EQ(sound->samples.size(), std::size_t{32 * 44100 * 2});
        } else {
            EXPECT_FALSE(sound.has_value());
            EXPECT_EQ(said, "Sound file " + path + c.said);
        }
    }
}

// Quitting sets the flag; the decoding gives up at the next piece and says nothing.
TEST(SoundFiles, DecodingStopsWhenAsked) {
    const std::atomic<bool> stop{true};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(decodeSound("Assets/Sound/music.ogg", kMusicLimits, &stop).has_value());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Each arena's percussion is one bar of its music's tempo: sixteen of them are the loop to the
// sample, so the beat started with the music stays on it round after round.
TEST(SoundFiles, EachArenasPercussionFitsItsMusicSixteenTimes) {
    for (const char* name : {"terraces", "hedge-maze", "causeways", "night-court"}) {
        SCOPED_TRACE(name);
        const std::optional<DecodedSound> music =
            decodeSound(std::string("Assets/Sound/music-") + name + ".ogg", kMusicLimits);
        const std::optional<DecodedSound> percussion =
            decodeSound(std::string("Assets/Sound/percussion-") + name + ".ogg", kEffectLimits);
        ASSERT_TRUE(music && percussion);
        EXPECT_EQ(music->rate, percussion->rate);
        EXPECT_EQ(music->samples.size(), 16 * percussion->samples.size());
    }
}

}  // namespace
