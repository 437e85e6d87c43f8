#include "assets/ImageCheck.h"

#include <memory>

#include <stb_image.h>

#include "files/WholeFile.h"

namespace {

// A 4096-pixel square of four channels packs into far less than this.
constexpr std::size_t kLargestTextureFile = std::size_t{64} << 20;

struct DecodedFree {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

// The decoder's own short reason ("too large", "bad IHDR len") after ours.
std::string unreadable(const std::string& path) {
    const char* const reason = stbi_failure_reason();
    return path + " is not an image the game can read" +
           (reason != nullptr ? " (" + std::string(reason) + ")" : std::string());
}

}  // namespace

std::optional<std::string> textureFault(const std::string& path) {
    const WholeFile file = readWholeFile(path, kLargestTextureFile);
    if (!file.problem.empty()) {
        return path + " cannot be read (" + file.problem + ")";
    }
    const auto* const bytes = reinterpret_cast<const stbi_uc*>(file.bytes.data());
    const auto size = static_cast<int>(file.bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes, size, &width, &height, &channels) == 0) {
        return unreadable(path);
    }
    if (width > kLargestTextureSide || height > kLargestTextureSide) {
        return path + " is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels; a texture is at most " + std::to_string(kLargestTextureSide) + " a side";
    }
    // The header alone can look right over a body that does not decode.
    const std::unique_ptr<unsigned char, DecodedFree> decoded(
        stbi_load_from_memory(bytes, size, &width, &height, &channels, 0));
    if (!decoded) {
        return unreadable(path);
    }
    return std::nullopt;
}
