/*
 * Turns the "key = value" lines of an arena file into an Arena, or into a list of faults.
 * readArenaFile first collects the lines by key, then walks the kKeyReaders table, where each key
 * has its parser and perhaps a fallback, and reads the numbered spawn areas last. Parsers return a
 * Fault instead of throwing, so one reading can gather several. They may leave a half-read value
 * behind, which is why the Arena is handed out only when the fault list is empty.
 * readAndCheckArena goes on to open the model and check the arena against it.
 */
#include "game/ArenaFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string_view>

#include "assets/AssetPath.h"
#include "assets/ImageCheck.h"
#include "assets/ModelImport.h"
#include "errors/DataError.h"
#include "files/ConfigFile.h"
#include "files/PrintableText.h"
#include "files/TextFile.h"
#include "game/ArenaCheck.h"

namespace {

// Far more than any arena anyone writes by hand; larger is not an arena file.
constexpr std::size_t kLargestArenaFile = 1 << 20;
// No coordinate lies farther out: the camera's far plane could not show it anyway.
constexpr double kFarthest = 10000.0;
// isKnownKey and readSpawnAreas both count up to this, so "spawn9" is refused as an unknown key
// rather than passed over.
constexpr int kMostSpawnAreas = 8;
// A spawn area narrower than this on x or z drops the enemies so close together that they
// land on each other and destroy themselves: a game won without a shot.
constexpr int kNarrowestSpawnArea = 3;
// Some hundred times the largest shipped level. Importing the model is part of every start,
// on any arena, so a larger file would slow every game's start by seconds.
constexpr std::size_t kLargestArenaModelFile = std::size_t{8} << 20;
// Words a file may give in place of a value: this one turns off the quadrant rule or the cow, and
// "surface" leaves the texture path empty.
constexpr std::string_view kNone = "none";
constexpr std::string_view kSurface = "surface";

using Fault = std::optional<std::string>;

// Stream formatting drops trailing zeros, so a bound reads "10000" in a message where
// std::to_string would give "10000.000000".
std::string shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Space-separated numbers, exactly `count` of them, each finite and from `lowest` to
// `highest`; whole numbers only when `whole` is set.
Fault readNumbers(std::string_view text, std::size_t count, double lowest, double highest,
                  double* out, bool whole = false) {
    std::istringstream words{std::string(text)};
    std::string word;
    std::size_t read = 0;
    while (words >> word) {
        // Tested before the word is parsed, so `out` is never written past its `count` places. A
        // fourth word where three are due is refused even if it is no number.
        if (read == count) {
            return "\"" + std::string(text) + "\" holds more than " + std::to_string(count) +
                   (count == 1 ? " number" : " numbers");
        }
        double value = 0.0;
        const char* const last = word.data() + word.size();
        const auto result = std::from_chars(word.data(), last, value);
        // from_chars takes no leading "+" and stops at the first character it cannot use: "+5"
        // fails outright, and "5,3" fails because ",3" is left over.
        if (result.ec == std::errc::invalid_argument || result.ptr != last) {
            return "\"" + word + "\" is not a number";
        }
        // "1e999" is too large for a double, while "inf" and "nan" parse without an error and are
        // caught by isfinite.
        if (result.ec == std::errc::result_out_of_range || !std::isfinite(value)) {
            return word + " is not a finite number";
        }
        if (whole && std::floor(value) != value) {
            return word + " is not a whole number";
        }
        // Both ends are allowed. NaN would slip through, as its comparisons are all false, so the
        // finite test has to come first.
        if (value < lowest || value > highest) {
            return word + " is out of range [" + shown(lowest) + ", " + shown(highest) + "]";
        }
        out[read++] = value;
    }
    if (read < count) {
        return "\"" + std::string(text) + "\" holds " + std::to_string(read) + " of its " +
               std::to_string(count) + (count == 1 ? " number" : " numbers");
    }
    return std::nullopt;
}

// `into` is written even when there is a fault, and then holds 0, so the fault must be looked at
// before the value is used.
Fault readFloat(std::string_view text, double lowest, double highest, float& into) {
    double value = 0.0;
    Fault fault = readNumbers(text, 1, lowest, highest, &value);
    into = static_cast<float>(value);
    return fault;
}

// A fault midway still stores what was read: "1 2 x" leaves (1, 2, 0).
Fault readPoint(std::string_view text, glm::vec3& into) {
    double xyz[3] = {};
    Fault fault = readNumbers(text, 3, -kFarthest, kFarthest, xyz);
    into = glm::vec3(static_cast<float>(xyz[0]), static_cast<float>(xyz[1]),
                     static_cast<float>(xyz[2]));
    return fault;
}

Fault readColor(std::string_view text, glm::vec3& into) {
    double rgb[3] = {};
    Fault fault = readNumbers(text, 3, 0.0, 255.0, rgb);
    into = glm::vec3(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]),
                     static_cast<float>(rgb[2]));
    return fault;
}

// One line of UTF-8 text, measured in characters, not bytes ("é" is one).
Fault readText(std::string_view text, std::size_t longest, std::string& into) {
    const std::optional<std::size_t> characters = textCharacters(text);
    if (!characters) {
        // The excerpt is cut at 40 bytes, which may split a character; printableText turns the
        // torn bytes into '?'.
        return "not one line of UTF-8 text (\"" + printableText(text.substr(0, 40)) + "\")";
    }
    if (*characters > longest) {
        return "longer than " + std::to_string(longest) + " characters";
    }
    into = std::string(text);
    return std::nullopt;
}

// A music track under "Assets/". Only its name is checked here: music the sound layer cannot
// play (missing, a FIFO, too long) is told there, and the game plays on in silence.
Fault readTrackName(std::string_view text, std::string& into) {
    const std::filesystem::path track(text);
    if (text.empty() || track.is_absolute()) {
        return "not a path under " + assetPath("");
    }
    into = std::string(text);
    return std::nullopt;
}

// A texture under "Assets/": a file that decodes as an image the game can load.
Fault readTexture(std::string_view text, std::string& into) {
    std::error_code ignored;
    const std::string path = assetPath(std::string(text));
    // With an error code is_regular_file answers false for a path it cannot examine instead of
    // throwing, and textureFault is asked only about regular files.
    if (text.empty() || !std::filesystem::is_regular_file(path, ignored)) {
        return "no file " + path;
    }
    if (Fault fault = textureFault(path)) {
        return fault;
    }
    into = std::string(text);
    return std::nullopt;
}

// `relative` seen from `folder` (which ends in "/" or is empty). Leading "../" take folders
// off the end of `folder` rather than stay in the path, so the meadow's model keeps the path
// it is named by in every message ("Assets/Models/world2.obj").
std::string besideFile(std::string folder, std::string_view relative) {
    // From "Assets/Arenas/", "../Models/world2.obj" takes off "Arenas/" and gives
    // "Assets/Models/world2.obj". A folder of "/" or "" has nothing to take off, so there the
    // "../" stays in the path.
    while (relative.starts_with("../") && folder.size() > 1) {
        // The search starts before the folder's closing slash, or it would find that slash and
        // take nothing off.
        const std::size_t slash = folder.rfind('/', folder.size() - 2);
        const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
        const std::string_view last = std::string_view(folder).substr(begin);
        // A folder that itself ends in "../" cannot be shortened: "../" with "../a.obj" must stay
        // "../../a.obj", and erasing would give "a.obj".
        if (last == "../" || last == "./") {
            break;
        }
        folder.erase(begin);
        relative.remove_prefix(3);
    }
    return folder + std::string(relative);
}

// Only the path is worked out here. Whether the file exists and holds a usable model is found when
// readAndCheckArena opens it.
Fault readModel(std::string_view text, const std::string& folder, std::string& into) {
    if (text.empty() || text.front() == '/') {
        return "\"" + std::string(text) + "\" is no path relative to the arena file";
    }
    into = besideFile(folder, text);
    return std::nullopt;
}

// "-47 -47 46 46 40" is minX, minZ, maxX, maxZ and height. The corners must be whole and the
// height need not be, hence two calls of readNumbers.
Fault readSpawnArea(std::string_view text, Arena& arena) {
    // Four whole corners, then the height.
    std::istringstream words{std::string(text)};
    std::string corners;
    std::string word;
    // The count is tested before the next word is taken, so the fifth word stays in the stream for
    // getline. Surplus words also land in `height`, where readNumbers refuses them.
    for (int i = 0; i < 4 && words >> word; ++i) {
        corners += word + ' ';
    }
    std::string height;
    std::getline(words, height);
    double v[5] = {};
    if (Fault fault = readNumbers(corners, 4, -kFarthest, kFarthest, v, true)) {
        return fault;
    }
    if (Fault fault = readNumbers(height, 1, -kFarthest, kFarthest, v + 4)) {
        return fault;
    }
    // The casts to int are exact, since the corners were read as whole numbers within 10000 of 0.
    SpawnArea area{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                   static_cast<int>(v[3]), static_cast<float>(v[4])};
    if (area.minX > area.maxX || area.minZ > area.maxZ) {
        return "the lowest corner (" + std::to_string(area.minX) + ", " +
               std::to_string(area.minZ) + ") comes after the highest";
    }
    // An area from 0 to 3 is wide enough, with four whole places on that side; 0 to 2 is refused.
    if (area.maxX - area.minX < kNarrowestSpawnArea ||
        area.maxZ - area.minZ < kNarrowestSpawnArea) {
        return "narrower than " + std::to_string(kNarrowestSpawnArea) +
               " units; enemies dropped so close together land on each other";
    }
    arena.spawnAreas.push_back(area);
    return std::nullopt;
}

// "7 40" gives a gap of 7 and a depth of 40, a band from 7 to 46 units beyond z = 0.
Fault readQuadrants(std::string_view text, Arena& arena) {
    if (text == kNone) {
        arena.quadrants.reset();
        return std::nullopt;
    }
    double v[2] = {};
    if (Fault fault = readNumbers(text, 2, 0.0, kFarthest, v, true)) {
        return fault;
    }
    // The depth is already whole and not negative, so below 1 means 0, and a band from gap to gap
    // + depth - 1 would be empty.
    if (v[1] < 1.0) {
        return "a depth of 0 leaves no place to appear";
    }
    arena.quadrants = QuadrantRule{static_cast<int>(v[0]), static_cast<int>(v[1])};
    return std::nullopt;
}

Fault readCow(std::string_view text, Arena& arena) {
    if (text == kNone) {
        arena.cowPlace.reset();
        return std::nullopt;
    }
    glm::vec3 place;
    Fault fault = readPoint(text, place);
    arena.cowPlace = place;
    return fault;
}

// One row of the key table. isKnownKey and readArenaFile both walk the table, so a new key needs
// only its row. An empty fallback text, as the description has, differs from no fallback: the
// first makes the key optional, the second makes its absence a fault.
struct KeyReader {
    std::string_view key;
    // What an absent key reads as; none for a key every arena must give.
    std::optional<std::string_view> fallback;
    // A plain function pointer, so the readers in the table may capture nothing; what they need
    // comes in as arguments.
    Fault (*read)(std::string_view value, const std::string& folder, Arena& arena);
};

// Every key but the spawn areas (readSpawnAreas), in the order the values are read.
const KeyReader kKeyReaders[] = {
    {"title",
     {},
     [](std::string_view v, const std::string&, Arena& a) -> Fault {
         // An empty title needs its own refusal, because readText counts no characters in it and
         // would accept it, as it does for the description.
         return v.empty() ? Fault("an arena needs a title") : readText(v, 40, a.title);
     }},
    {"description", "",
     [](std::string_view v, const std::string&, Arena& a) {
         return readText(v, 200, a.description);
     }},
    {"model",
     {},
     [](std::string_view v, const std::string& folder, Arena& a) {
         // The model is the one key that uses the folder, as its path is relative to the arena
         // file.
         return readModel(v, folder, a.modelFile);
     }},
    {"modelPlace", "0 0 0",
     [](std::string_view v, const std::string&, Arena& a) { return readPoint(v, a.modelPlace); }},
    {"color", "255 255 255",
     [](std::string_view v, const std::string&, Arena& a) { return readColor(v, a.color); }},
    {"texture", kSurface,
     [](std::string_view v, const std::string&, Arena& a) -> Fault {
         a.texture.clear();
         // The empty path is how an Arena says that the complexTexture setting chooses the
         // surface.
         return v == kSurface ? std::nullopt : readTexture(v, a.texture);
     }},
    {"start",
     {},
     [](std::string_view v, const std::string&, Arena& a) { return readPoint(v, a.start); }},
    {"startYaw", "0",
     [](std::string_view v, const std::string&, Arena& a) {
         return readFloat(v, -360.0, 360.0, a.startYaw);
     }},
    {"quadrants", kNone,
     [](std::string_view v, const std::string&, Arena& a) { return readQuadrants(v, a); }},
    {"bulletRange", "100",
     [](std::string_view v, const std::string&, Arena& a) {
         return readFloat(v, 10.0, 1000.0, a.bulletRange);
     }},
    {"lightStart", "0 0 0",
     [](std::string_view v, const std::string&, Arena& a) { return readPoint(v, a.lightStart); }},
    {"lightReach", "100",
     [](std::string_view v, const std::string&, Arena& a) {
         return readFloat(v, 1.0, 1000.0, a.lightReach);
     }},
    {"ambient", "0.5",
     [](std::string_view v, const std::string&, Arena& a) {
         return readFloat(v, 0.0, 1.0, a.ambient);
     }},
    {"enemyGlow", "0",
     [](std::string_view v, const std::string&, Arena& a) {
         return readFloat(v, 0.0, 1.0, a.enemyGlow);
     }},
    {"playerGlow", "0",
     [](std::string_view v, const std::string&, Arena& a) {
         return readFloat(v, 0.0, 1.0, a.playerGlow);
     }},
    {"farPlane", "300",
     [](std::string_view v, const std::string&, Arena& a) {
         return readFloat(v, 10.0, kFarthest, a.farPlane);
     }},
    {"occlusionTile", "0",
     [](std::string_view v, const std::string&, Arena& a) -> Fault {
         if (Fault fault = readFloat(v, 0.0, 1000.0, a.occlusionTile)) {
             return fault;
         }
         // The range above has to start at 0 for "no tiles", so it lets 0.5 through; this closes
         // the space between 0 and 1.
         if (a.occlusionTile > 0.0f && a.occlusionTile < 1.0f) {
             return Fault("a tile is at least 1 unit wide, or 0 for none");
         }
         return std::nullopt;
     }},
    {"cow", kNone, [](std::string_view v, const std::string&, Arena& a) { return readCow(v, a); }},
    {"sky", "225 209 244",
     [](std::string_view v, const std::string&, Arena& a) { return readColor(v, a.sky); }},
    {"music", "Sound/music.ogg",
     [](std::string_view v, const std::string&, Arena& a) { return readTrackName(v, a.music); }},
    {"percussion", "Sound/percussion.ogg",
     [](std::string_view v, const std::string&, Arena& a) {
         return readTrackName(v, a.percussion);
     }},
};

bool isKnownKey(std::string_view key) {
    for (const KeyReader& reader : kKeyReaders) {
        if (reader.key == key) {
            return true;
        }
    }
    for (int n = 1; n <= kMostSpawnAreas; ++n) {
        if (spawnKey(n) == key) {
            return true;
        }
    }
    return false;
}

// The line travels with the value so that a fault in the value can name it, and so that it can be
// kept in the arena's source.
struct Entry {
    std::string value;
    int line;
};

// Gathers the faults in the order they are found, each worded by arenaFault with the file's name
// in front. An empty list is what lets a reading succeed.
class FaultList {
public:
    explicit FaultList(std::string file) : file(std::move(file)) {}
    void add(int line, std::string_view key, std::string_view what) {
        faults.push_back(arenaFault(file, line, key, what));
    }
    std::string file;
    std::vector<std::string> faults;
};

// The lines of the file by key, the first occurrence of each; unknown keys and lines without
// "=" are faults.
std::map<std::string, Entry, std::less<>> entriesOf(const std::string& text, FaultList& faults,
                                                    int& lineCount) {
    std::map<std::string, Entry, std::less<>> entries;
    std::istringstream lines(text);
    std::string line;
    // The count ends one past the last line, at 4 for a file of three lines. Keys the file lacks
    // are reported at that line.
    for (lineCount = 1; std::getline(lines, line); ++lineCount) {
        const std::optional<std::string> key = configLineKey(line);
        if (!key || key->empty()) {
            continue;
        }
        // The line is split at its first "=", so a value may hold another.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            faults.add(lineCount, *key, "no \"=\"");
        } else if (!isKnownKey(*key)) {
            faults.add(lineCount, *key, "unknown key");
        } else {
            // emplace leaves an entry that is already there, so of two "title" lines the second is
            // dropped without a fault.
            entries.emplace(*key, Entry{trimWhitespace(line.substr(equals + 1)), lineCount});
        }
    }
    return entries;
}

// The keys must run from spawn1 without a gap, because spawnAreas[i] is taken for spawn i + 1
// wherever a later check names an area's key.
void readSpawnAreas(const std::map<std::string, Entry, std::less<>>& entries, int endLine,
                    Arena& arena, FaultList& faults) {
    // A new Arena already holds the meadow's area, which would otherwise stay in front of the
    // file's own.
    arena.spawnAreas.clear();
    bool gap = false;
    for (int n = 1; n <= kMostSpawnAreas; ++n) {
        const std::string key = spawnKey(n);
        const auto found = entries.find(key);
        if (found == entries.end()) {
            gap = true;
            if (n == 1) {
                faults.add(endLine, key, "missing; every arena needs a spawn area");
            }
            continue;
        }
        arena.source.lines[key] = found->second.line;
        if (gap) {
            faults.add(found->second.line, key, "follows no " + spawnKey(n - 1));
        } else if (Fault fault = readSpawnArea(found->second.value, arena)) {
            faults.add(found->second.line, key, *fault);
            // A refused area adds nothing to the list, so an area read after it would sit at the
            // wrong index.
            gap = true;
        }
    }
}

// The far side's band of z of the quadrant rule must lie in every area, or an enemy could
// appear where the area does not reach.
void checkQuadrantBand(const Arena& arena, FaultList& faults) {
    if (!arena.quadrants) {
        return;
    }
    const int nearest = arena.quadrants->gap;
    const int farthest = nearest + arena.quadrants->depth - 1;
    for (std::size_t i = 0; i < arena.spawnAreas.size(); ++i) {
        const SpawnArea& area = arena.spawnAreas[i];
        // With gap 7 and depth 40 the band is 7 to 46, so an area must reach from -46 or below to
        // 46 or above: -47 to 46 passes, -40 to 46 does not.
        if (area.minZ > -farthest || area.maxZ < farthest) {
            faults.add(arena.source.lines.at("quadrants"), "quadrants",
                       "z from " + std::to_string(nearest) + " to " + std::to_string(farthest) +
                           " on both sides of 0 leaves " + spawnKey(static_cast<int>(i) + 1));
        }
    }
}

// Keeps the closing slash, as besideFile needs: "Assets/Arenas/meadow.arena" gives
// "Assets/Arenas/", and a bare file name gives "".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ArenaReading readArenaFile(const std::string& path) {
    const TextFile file = readTextFile(path, kLargestArenaFile);
    if (!file.problem.empty()) {
        return {std::nullopt, {path + ": not read (" + file.problem + ")"}};
    }
    FaultList faults(path);
    int endLine = 1;
    const auto entries = entriesOf(file.text, faults, endLine);
    // It starts with the meadow's values, but the table's fallbacks replace them for absent keys:
    // a file without "color" gets 255 255 255, not the meadow's 192 158 233.
    Arena arena;
    arena.name = std::filesystem::path(path).stem().string();
    arena.source = ArenaSource{path, {}};
    const std::string folder = folderOf(path);
    for (const KeyReader& reader : kKeyReaders) {
        const auto found = entries.find(reader.key);
        if (found == entries.end() && !reader.fallback) {
            faults.add(endLine, reader.key, "missing; every arena needs it");
            continue;
        }
        // The view borrows its text from `entries` or from the table, so `entries` must stay alive
        // and unchanged through the loop.
        const std::string_view value =
            found != entries.end() ? found->second.value : *reader.fallback;
        const int line = found != entries.end() ? found->second.line : endLine;
        // Recorded for absent keys too, with the end line, and before the value is read. The
        // lookups with at("quadrants") and at("model") depend on it and would throw without it.
        arena.source.lines[std::string(reader.key)] = line;
        if (Fault fault = reader.read(value, folder, arena)) {
            faults.add(line, reader.key, *fault);
        }
    }
    readSpawnAreas(entries, endLine, arena, faults);
    // After a fault the rule or the areas may be half read, and checking them against each other
    // would report faults that are not in the file.
    if (faults.faults.empty()) {
        checkQuadrantBand(arena, faults);
    }
    if (!faults.faults.empty()) {
        return {std::nullopt, std::move(faults.faults)};
    }
    return {std::move(arena), {}};
}

// The result holds either an arena or at least one fault, not both; ArenaCatalogue::find counts on
// that. A file that cannot be read as an arena returns before its model is opened.
ArenaReading readAndCheckArena(const std::string& path) {
    ArenaReading reading = readArenaFile(path);
    if (!reading.arena) {
        return reading;
    }
    try {
        const ModelFile model(reading.arena->modelFile, kLargestArenaModelFile);
        reading.faults = checkArenaModel(*reading.arena, model.mesh());
    } catch (const DataError& error) {
        std::string message = error.what();
        // A fault is a single line and faultMessage adds the line's end itself; a newline left
        // here would be shown as '?' by arenaFault.
        while (!message.empty() && message.back() == '\n') {
            message.pop_back();
        }
        reading.faults.push_back(
            arenaFault(path, reading.arena->source.lines.at("model"), "model", message));
    }
    // Done last, as the handler above still needs the arena for the line of its model key.
    if (!reading.faults.empty()) {
        reading.arena.reset();
    }
    return reading;
}
