#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

// Whether a GL renderer string names a software rasteriser (Mesa's llvmpipe, softpipe or
// swrast, and the like): a machine that draws on its CPU.
bool isSoftwareRenderer(std::string_view renderer);

// The file in the user's data folder that keeps the player's answer to the offer of dynamic
// resolution; none without a data folder, where the offer is never made, since its answer
// could not be kept.
std::optional<std::filesystem::path> rendererOfferFile(
    const std::optional<std::filesystem::path>& recordsFile);

// Whether the player has answered the offer: its file exists.
bool rendererOfferAnswered(const std::filesystem::path& answerFile);

// Keeps the answer, so the offer never comes back; a file that cannot be written only means
// the offer comes again at the next start.
void keepRendererOfferAnswer(const std::filesystem::path& answerFile, bool accepted);

// The offer of dynamic resolution, standing from when it is made until the player answers it.
class DynamicResolutionOffer {
public:
    // The answer goes into `answerFile`.
    void make(std::filesystem::path answerFile) { file = std::move(answerFile); }
    bool standing() const { return file.has_value(); }
    // Y takes the offer and N declines it, given whether each is held down now: the answer,
    // kept in the file, once given; none while neither is held or no offer stands.
    std::optional<bool> answer(bool yes, bool no);

private:
    std::optional<std::filesystem::path> file;
};
