#include "e2e/support/SanitizerReport.h"

#include <cstddef>
#include <map>
#include <regex>
#include <sstream>

namespace {

// A stack frame line: "    #3 0x55d0c2 in Program::Program(...) ../src/assets/Program.cpp:21".
const std::regex kFrame(R"(^\s*#\d+ 0x[0-9a-f]+ in (.*) (\S+)$)");
const std::regex kLeak(R"(^(Direct|Indirect) leak of (\d+) byte\(s\) in (\d+) object\(s\))");
// Our sources, wherever the debug information puts the build's root.
const std::regex kOurFile(R"((^|/)(src|tests)/[^/]+/[^:]+:\d+)");
// Frames of ours shown per finding: where it happened and the callers that tell which path.
constexpr std::size_t kFramesShown = 3;

bool isOurs(const std::string& location) {
    return location.find("libsanitizer") == std::string::npos && location.rfind("/usr/", 0) != 0 &&
           std::regex_search(location, kOurFile);
}

std::string shortLocation(const std::string& location) {
    std::smatch match;
    std::regex_search(location, match, kOurFile);
    return location.substr(static_cast<std::size_t>(match.position(0)) +
                           (match[1].length() > 0 ? 1 : 0));
}

// "buildProgram", not "buildProgram(char const*, char const*)": the place is in the file name.
std::string shortFunction(const std::string& function) {
    const std::size_t parameters = function.find('(');
    if (function.rfind("operator", 0) == 0 || parameters == std::string::npos) {
        return function;
    }
    return function.substr(0, parameters);
}

// The frames of ours in a stack, innermost first.
std::vector<std::string> ourFrames(const std::vector<std::string>& stack) {
    std::vector<std::string> frames;
    for (const std::string& line : stack) {
        std::smatch match;
        if (std::regex_match(line, match, kFrame) && isOurs(match[2].str())) {
            frames.push_back(shortFunction(match[1]) + " " + shortLocation(match[2]));
        }
    }
    return frames;
}

// "Program::Program src/assets/Program.cpp:21 < makeProgram src/... < ...".
std::string describe(const std::vector<std::string>& frames) {
    if (frames.empty()) {
        return "no frame of ours";
    }
    std::string text;
    for (std::size_t i = 0; i < frames.size() && i < kFramesShown; ++i) {
        text += (i == 0 ? "" : " < ") + frames[i];
    }
    return frames.size() > kFramesShown ? text + " < ..." : text;
}

// Leaks allocated at the same frame of ours, whoever called it.
struct LeakGroup {
    long bytes = 0;
    long objects = 0;
    bool direct = false;
    std::string firstStack;
};

}  // namespace

std::vector<std::string> sanitizerFindings(const std::string& errors) {
    std::vector<std::string> lines;
    {
        std::istringstream in(errors);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
    }
    // The stack that follows a header, up to the next blank line.
    const auto stackAfter = [&lines](std::size_t header) {
        std::vector<std::string> stack;
        for (std::size_t i = header + 1; i < lines.size() && !lines[i].empty(); ++i) {
            stack.push_back(lines[i]);
        }
        return stack;
    };
    std::vector<std::string> findings;
    std::map<std::string, LeakGroup> leaks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t error = line.find("ERROR: ");
        std::smatch match;
        if (std::regex_search(line, match, kLeak)) {
            const std::vector<std::string> frames = ourFrames(stackAfter(i));
            LeakGroup& group = leaks[frames.empty() ? std::string() : frames.front()];
            group.bytes += std::stol(match[2]);
            group.objects += std::stol(match[3]);
            group.direct = group.direct || match[1] == "Direct";
            if (group.firstStack.empty()) {
                group.firstStack = describe(frames);
            }
        } else if (line.find("ERROR: AddressSanitizer") != std::string::npos ||
                   line.find("runtime error:") != std::string::npos) {
            // The stack of an error follows its "READ of size" or description line.
            const std::size_t from = error != std::string::npos ? error + 7 : 0;
            findings.push_back(line.substr(from) + " at " + describe(ourFrames(stackAfter(i))));
        } else if (error != std::string::npos && line.rfind("==", 0) == 0 &&
                   line.find("ERROR: LeakSanitizer") == std::string::npos) {
            findings.push_back(line.substr(error + 7));
        }
    }
    // Direct leaks first: the indirect ones are held by them and go with them.
    for (const bool direct : {true, false}) {
        for (const auto& [site, group] : leaks) {
            if (group.direct == direct) {
                findings.push_back(std::string(direct ? "leak" : "indirect leak") + " of " +
                                   std::to_string(group.bytes) + " bytes in " +
                                   std::to_string(group.objects) + " objects from " +
                                   group.firstStack);
            }
        }
    }
    return findings;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}
