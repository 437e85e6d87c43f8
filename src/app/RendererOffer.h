#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// Keeps the answer, so the offer never comes back. A file that cannot be written only means
// the offer comes again at the next start; the returned line says so, for the player to
// read once ("Renderer offer: could not keep the answer in FILE: why; ..."), and is none when
// the answer was kept.
std::optional<std::string> keepRendererOfferAnswer(const std::filesystem::path& answerFile,
                                                   bool accepted);
