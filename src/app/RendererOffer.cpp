/*
 * Decides whether a renderer name means drawing on the CPU, and remembers that the player has
 * answered the offer. The answer file's existence is the whole memory: its text is never read back
 * here, so declining silences the offer as well as accepting.
 */
#include "app/RendererOffer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <string>
#include <system_error>

bool isSoftwareRenderer(std::string_view renderer) {
    std::string lower(renderer);
    // The names below are lower case, so "SwiftShader" matches only after this. The unsigned char
    // parameter matters: std::tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "swrast",
                                                        "software rasterizer", "swiftshader"};
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view name) {
        return lower.find(name) != std::string::npos;
    });
}

std::optional<std::filesystem::path> rendererOfferFile(
    const std::optional<std::filesystem::path>& recordsFile) {
    if (!recordsFile) {
        return std::nullopt;
    }
    return recordsFile->parent_path() / "renderer-offer.txt";
}

bool rendererOfferAnswered(const std::filesystem::path& answerFile) {
    std::error_code ignored;
    return std::filesystem::exists(answerFile, ignored);
}

void keepRendererOfferAnswer(const std::filesystem::path& answerFile, bool accepted) {
    std::error_code ignored;
    std::filesystem::create_directories(answerFile.parent_path(), ignored);
    std::ofstream(answerFile) << "dynamicResolution offer " << (accepted ? "accepted" : "declined")
                              << "\n";
}

std::optional<bool> DynamicResolutionOffer::answer(bool yes, bool no) {
    // With both keys held, yes wins. Clearing the file below keeps a key still held from answering
    // again next frame.
    if (!file || !(yes || no)) {
        return std::nullopt;
    }
    keepRendererOfferAnswer(*file, yes);
    file.reset();
    return yes;
}
