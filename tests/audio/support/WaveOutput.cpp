/*
 * Runs command-line tools through a pipe and reads numbers out of the text they print. One half
 * sets up a WAV file for OpenAL Soft to mix into and waits for it to grow; the other half has sox
 * measure such a file. The path must be asked for before the library first reads its environment,
 * because that is where the file is named.
 */
#include "audio/support/WaveOutput.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <thread>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A stream from popen must be closed with pclose, which also waits for the command to end. The
// unique_ptr skips it when popen returned null.
struct PipeCloser {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

// What the command wrote to its standard output and standard error together.
std::string outputOf(const std::string& command) {
    // The redirection matters because sox's stat effect reports on standard error, while the pipe
    // carries only standard output.
    const std::unique_ptr<std::FILE, PipeCloser> pipe(popen((command + " 2>&1").c_str(), "r"));
    std::string text;
    if (!pipe) {
        return text;
    }
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) {
        text += buffer.data();
    }
    return text;
}

// The label is part of a regular expression, so its special characters must come escaped. Text
// without the label, such as sox's complaint about an unreadable file, gives -1.
double valueAfter(const std::string& text, const std::string& label) {
    std::smatch match;
    if (std::regex_search(text, match, std::regex(label + R"(:\s+([-0-9.e+]+))"))) {
        return std::stod(match[1].str());
    }
    return -1.0;
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

const fs::path& WaveOutput::file() {
    // Both statics are set up once, in this order, and destroyed in reverse, so the folder
    // outlives every use of the path until the process exits.
    static const TempDir folder;
    static const fs::path wav = [] {
        const std::string config =
            folder.write("alsoft.conf", configText(folder.path() / "out.wav"));
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", config.c_str(), 1);
        return folder.path() / "out.wav";
    }();
    return wav;
}

void WaveOutput::waitUntilWritten(double seconds) {
    // Two channels of 4-byte samples make 352800 bytes a second, so two seconds are there at
    // 705600 bytes.
    constexpr double kBytesPerSecond = 44100.0 * 2 * 4;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit) {
        // A file that does not exist yet sets the error and is simply polled again. Running out of
        // time returns like success, so callers must judge by what they measure.
        std::error_code error;
        const std::uintmax_t bytes = fs::file_size(file(), error);
        if (!error && static_cast<double>(bytes) / kBytesPerSecond >= seconds) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string WaveOutput::configText(const fs::path& wav) {
    return "[wave]\nfile=" + wav.string() + "\n";
}

SoundLevels measureSound(const fs::path& wav, std::optional<int> channel, double start,
                         std::optional<double> length) {
    // sox applies effects in the order written: channel 2 from 1 s for 0.5 s becomes "remix 2 trim
    // 1.000000 0.500000 stat". A length alone still needs the start written before it, as trim
    // takes its first number as the start.
    std::string command = "sox " + quoted(wav) + " -n";
    if (channel) {
        command += " remix " + std::to_string(*channel);
    }
    if (start > 0.0 || length) {
        command += " trim " + std::to_string(start);
        if (length) {
            command += " " + std::to_string(*length);
        }
    }
    const std::string text = outputOf(command + " stat");
    return {valueAfter(text, "Maximum amplitude"), valueAfter(text, "RMS\\s+amplitude")};
}

SoundLevels measureAbove(const fs::path& wav, double hertz, double start) {
    // One sox highpass falls 12 dB an octave by default; three in a row make it 36.
    const std::string pass = " highpass " + std::to_string(hertz);
    const std::string text = outputOf("sox " + quoted(wav) + " -n trim " + std::to_string(start) +
                                      pass + pass + pass + " stat");
    return {valueAfter(text, "Maximum amplitude"), valueAfter(text, "RMS\\s+amplitude")};
}

double soundSeconds(const fs::path& wav) {
    return valueAfter(outputOf("sox " + quoted(wav) + " -n stat"), "Length \\(seconds\\)");
}
