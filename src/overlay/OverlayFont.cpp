#include "overlay/OverlayFont.h"

#include <fontconfig/fontconfig.h>
#include <stb_truetype.h>

#include <cstdint>
#include <filesystem>

#include "files/WholeFile.h"

namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kStandardPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// DejaVu Sans is some 700 KB; the largest fonts (whole scripts of CJK) stay well below this.
constexpr std::size_t kLargestFontFile = std::size_t{64} << 20;

// fontconfig always answers with some font; only the family asked for is taken.
std::optional<std::string> askFontconfig() {
    if (FcInit() == FcFalse) {
        return std::nullopt;
    }
    std::optional<std::string> file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(family)) == kFamily) {
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // Nothing else in the game uses fontconfig: its caches go now instead of staying for the
    // whole run.
    FcFini();
    return file;
}

std::uint32_t bigEndian(const std::vector<unsigned char>& data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = value << 8 | data[at + i];
    }
    return value;
}

// The rasteriser trusts the file's offsets; a single TrueType or OpenType font whose table
// directory stays inside the file is what it may be given.
bool hasSoundTableDirectory(const std::vector<unsigned char>& data) {
    constexpr std::size_t kHeader = 12;
    constexpr std::size_t kRecord = 16;
    if (data.size() < kHeader) {
        return false;
    }
    const std::uint32_t version = bigEndian(data, 0, 4);
    if (version != 0x00010000 && version != 0x74727565 && version != 0x4F54544F) {
        return false;
    }
    const std::size_t tables = bigEndian(data, 4, 2);
    if (kHeader + tables * kRecord > data.size()) {
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = kHeader + i * kRecord;
        const std::uint64_t offset = bigEndian(data, record + 8, 4);
        const std::uint64_t length = bigEndian(data, record + 12, 4);
        if (offset + length > data.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> findOverlayFont() {
    if (std::optional<std::string> file = askFontconfig()) {
        return file;
    }
    std::error_code ignored;
    if (std::filesystem::is_regular_file(kStandardPath, ignored)) {
        return kStandardPath;
    }
    return std::nullopt;
}

std::vector<unsigned char> readFontFile(const std::string& path) {
    // Read as every data file is: a FIFO in the font's place blocked start-up.
    const WholeFile file = readWholeFile(path, kLargestFontFile);
    std::vector<unsigned char> data(file.bytes.begin(), file.bytes.end());
    // ImGui asserts on a font it cannot open; the same rasteriser checks it first here.
    stbtt_fontinfo font;
    if (!hasSoundTableDirectory(data) || stbtt_InitFont(&font, data.data(), 0) == 0) {
        return {};
    }
    return data;
}
