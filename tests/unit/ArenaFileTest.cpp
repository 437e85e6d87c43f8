/*
 * Exercises the reading and checking of arena files, from the shipped meadow's values to the
 * wording and order of faults. Several tests write a small yard into a temporary directory, put
 * lines of their own ahead of its keys so that these win, and compare what comes back.
 * readArenaFile alone serves the files that already fail at reading; the others go through
 * readAndCheckArena. Paths under Assets are relative, so the tests need the working directory that
 * holds that folder.
 */
#include "game/ArenaFile.h"

#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DataErrorText.h"
#include "support/TempDir.h"
#include "support/TestArena.h"

namespace {

// Streams print whole floats bare, as "0 -1 0", where std::to_string would add six decimals; the
// other overloads rely on the same to match the table's plain texts.
std::string text(glm::vec3 v) {
    std::ostringstream out;
    out << v.x << ' ' << v.y << ' ' << v.z;
    return out.str();
}

std::string text(const SpawnArea& a) {
    std::ostringstream out;
    out << a.minX << ' ' << a.minZ << ' ' << a.maxX << ' ' << a.maxZ << ' ' << a.height;
    return out.str();
}

// Counts copies of part, not bytes, so a character of several bytes stays whole: 41 copies of a
// two-byte one give 82 bytes.
std::string repeated(const std::string& part, int times) {
    std::string whole;
    for (int i = 0; i < times; ++i) {
        whole += part;
    }
    return whole;
}

std::string text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The value read is kept as text so that numbers, colours and optionals compare alike; the key
// just labels a failure.
struct MeadowValue {
    const char* key;
    std::string read;
    const char* today;
};

// Every value the meadow's file gives, against the constant the game held before arenas were
// files.
TEST(ArenaFile, MeadowHoldsEveryValueTheGameUsedToHold) {
    const ArenaReading reading = readAndCheckArena("Assets/Arenas/meadow.arena");
    ASSERT_TRUE(reading.arena) << reading.faults.front();
    const Arena& a = *reading.arena;
    const MeadowValue values[] = {
        {"name", a.name, "meadow"},
        {"model", a.modelFile, "Assets/Models/world2.obj"},
        {"modelPlace", text(a.modelPlace), "0 -1 0"},
        {"color", text(a.color), "192 158 233"},
        {"texture", a.texture, ""},
        {"start", text(a.start), "-40 20 40"},
        {"startYaw", text(a.startYaw), "135"},
        {"spawn areas", std::to_string(a.spawnAreas.size()), "1"},
        {"spawn1", text(a.spawnAreas.front()), "-47 -47 46 46 40"},
        {"quadrants",
         a.quadrants ? std::to_string(a.quadrants->gap) + " " + std::to_string(a.quadrants->depth)
                     : "none",
         "7 40"},
        {"bulletRange", text(a.bulletRange), "100"},
        {"lightStart", text(a.lightStart), "0 0 0"},
        {"lightReach", text(a.lightReach), "100"},
        {"farPlane", text(a.farPlane), "300"},
        {"cow", a.cowPlace ? text(*a.cowPlace) : "none", "0 11 5"},
        {"sky", text(a.sky), "225 209 244"},
        {"music", a.music, "Sound/music.ogg"},
    };
    for (const MeadowValue& value : values) {
        EXPECT_EQ(value.read, value.today) << value.key;
    }
    // The record the game starts with before reading any file is the meadow too.
    Arena withoutSource = a;
    // A default Arena was read from no file, so the source is put back to its default before the
    // two are compared.
    withoutSource.source = ArenaSource{};
    EXPECT_EQ(withoutSource, Arena{});
}

struct BrokenArena {
    const char* name;
    std::string extra;  // lines before the test arena's own, whose keys they replace
    std::string fault;  // after the file's path
};

TEST(ArenaFile, EachFaultIsNamedWithItsLineAndKey) {
    const BrokenArena cases[] = {
        {"unknown key", "colour=1 2 3\n", ":1: colour: unknown key"},
        {"no equals sign", "# fine\nstart -10 3 -10\n", ":2: start -10 3 -10: no \"=\""},
        {"not a number", "startYaw=east\n", ":1: startYaw: \"east\" is not a number"},
        {"NaN coordinate", "start=nan 3 0\n", ":1: start: nan is not a finite number"},
        {"1e39 coordinate", "start=1e39 3 0\n", ":1: start: 1e39 is out of range [-10000, 10000]"},
        {"beyond a double", "start=1e999 3 0\n", ":1: start: 1e999 is not a finite number"},
        {"out of range", "bulletRange=5\n", ":1: bulletRange: 5 is out of range [10, 1000]"},
        {"colour out of range", "sky=0 0 256\n", ":1: sky: 256 is out of range [0, 255]"},
        {"two numbers for three", "start=1 2\n", ":1: start: \"1 2\" holds 2 of its 3 numbers"},
        {"half a corner", "spawn1=-15.5 10 -12 15 6\n", ":1: spawn1: -15.5 is not a whole number"},
        {"corners reversed", "spawn1=15 10 -12 15 6\n",
         ":1: spawn1: the lowest corner (15, 10) comes after the highest"},
        {"spawn areas with a gap", "spawn3=0 0 1 1 5\n", ":1: spawn3: follows no spawn2"},
        {"missing texture", "texture=Texture/none.png\n",
         ":1: texture: no file Assets/Texture/none.png"},
        {"absolute model", "model=/tmp/yard.obj\n",
         ":1: model: \"/tmp/yard.obj\" is no path relative to the arena file"},
        {"model not importable", "model=missing.obj\n", ":1: model: Unable to import model "},
        {"start outside the model", "start=50 3 0\n",
         ":1: start: outside the model's bounds: x -20 to 20, z -20 to 20"},
        {"start inside the floor", "start=0 -3 0\n",
         ":1: start: inside the level at (0, 0), height -3"},
        {"start inside the wall", "start=6 1 0\n",
         ":1: start: inside the level at (6, 0), height 1"},
        {"spawn area outside the model", "spawn1=-15 10 30 15 6\n",
         ":1: spawn1: outside the model's bounds"},
        {"spawn area inside a wall", "spawn1=4 0 8 5 2\n",
         ":1: spawn1: inside the level at (5, 0), height 2"},
        {"quadrants beyond the area", "quadrants=7 40\n",
         ":1: quadrants: z from 7 to 46 on both sides of 0 leaves spawn1"},
        // Enemies dropped on one point landed on each other: Classic won without a shot.
        {"one-point spawn area", "spawn1=0 0 0 0 6\n", ":1: spawn1: narrower than 3 units"},
        {"spawn area two units deep", "spawn1=-15 10 -12 12 6\n",
         ":1: spawn1: narrower than 3 units"},
        // A title is one line of characters, never bytes a terminal acts on.
        {"41 characters of title", "title=" + repeated("\xC3\xA9", 41) + "\n",
         ":1: title: longer than 40 characters"},
        {"escape in a title", "title=\x1B[31mRed\n",
         ":1: title: not one line of UTF-8 text (\"?[31mRed\")"},
        {"half a character in a title", "title=caf\xC3\n",
         ":1: title: not one line of UTF-8 text (\"caf?\")"},
        // A binary file's bytes are never echoed as they are.
        {"control bytes in a key", "\x1B]0;x\x07=1\n", ":1: ?]0;x?: unknown key"},
        {"sound as a texture", "texture=Sound/jump.ogg\n",
         ":1: texture: Assets/Sound/jump.ogg is not an image the game can read"},
    };
    for (const BrokenArena& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string path = writeTestArena(dir, c.extra);
        const ArenaReading reading = readAndCheckArena(path);
        EXPECT_FALSE(reading.arena);
        // front() below needs an entry; a failure here ends the whole test, so later cases go
        // unrun.
        ASSERT_FALSE(reading.faults.empty());
        // rfind with position 0 tests for a prefix, so a case may leave the end of a message open,
        // as after "Unable to import model ". Further faults in the list are not looked at.
        EXPECT_EQ(reading.faults.front().rfind(path + c.fault, 0), 0u) << reading.faults.front();
    }
}

// The yard's model with every line of `kind` ("v", "vt", "f") given to `change`.
std::string yardModelWith(const std::string& kind, std::string (*change)(const std::string&)) {
    std::istringstream lines(testArenaModelText());
    std::string text;
    for (std::string line; std::getline(lines, line);) {
        // The added space keeps "v" from matching the "vt" line. change gets the line without its
        // newline, which is put back here.
        text += (line.starts_with(kind + " ") ? change(line) : line) + "\n";
    }
    return text;
}

struct UnholdableModel {
    const char* name;
    std::string model;  // written as other.obj
    std::string extra;
    std::string fault;
};

// What the game could not hold is refused with the model's line, before the model is probed:
// a level 23,170 units wide drawn in tiles overflowed the tiles' plan and ended the game.
TEST(ArenaFile, AModelTheGameCannotHoldIsRefused) {
    // Stretches x and z a hundredfold and keeps the height: the floor from -20 to 20 becomes -2000
    // to 2000, which is 4000 across against the limit of 2048.
    const auto scaled = [](const std::string& line) {
        std::istringstream words(line.substr(2));
        float x = 0, y = 0, z = 0;
        words >> x >> y >> z;
        return "v " + std::to_string(x * 100) + ' ' + std::to_string(y) + ' ' +
               std::to_string(z * 100);
    };
    std::string manyFaces = testArenaModelText();
    // The yard has 6 quads of 2 triangles, 12 faces, so the total is 100012. The added faces reuse
    // the first three vertices and the one texture coordinate.
    for (int i = 0; i < 100000; ++i) {
        manyFaces += "f 1/1 2/1 3/1\n";
    }
    // The floor's edge at 20, moved by 9990, reaches 10010 and so passes 10000. The "#" before 8
    // MiB of spaces makes a comment line one byte over that size.
    const UnholdableModel cases[] = {
        {"no texture coordinates",
         yardModelWith("f",
                       [](const std::string& line) {
                           // Removes "/1" from every corner, so "f 1/1 2/1 3/1" becomes "f 1 2 3";
                           // the vt line stays in the file but no face refers to it.
                           std::string plain = line;
                           for (std::size_t at; (at = plain.find("/1")) != std::string::npos;) {
                               plain.erase(at, 2);
                           }
                           return plain;
                       }),
         "", ":1: model: the model has no texture coordinates"},
        {"a hundred thousand faces and more", manyFaces, "",
         ":1: model: the model has 100012 faces; a level has at most 100000"},
        {"4000 units across, drawn in tiles", yardModelWith("v", +scaled), "occlusionTile=8\n",
         ":1: model: the model is 4000 units across; a level drawn in tiles (occlusionTile) is "
         "at most 2048"},
        {"placed beyond the far plane's reach", testArenaModelText(), "modelPlace=9990 -1 0\n",
         ":1: model: the placed model reaches 10010 units from the origin; at most 10000"},
        {"a file of 8 MiB and more", "#" + std::string(8 << 20, ' '), "",
         ":1: model: Unable to import model "},
        // The importer leaks what it built of the first group (the sanitizer build's
        // suppressions name it); the arena is refused like any other broken model.
        {"a face past the vertices in a second group",
         "v 0 0 0\nv 1 0 0\nv 0 0 1\ng a\nf 1 2 3\ng b\ns 1\nf 1 2 3 4 5\n", "",
         ":1: model: Unable to import model "},
    };
    for (const UnholdableModel& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        dir.write("other.obj", c.model);
        const std::string path = writeTestArena(dir, "model=other.obj\n" + c.extra);
        const ArenaReading reading = readAndCheckArena(path);
        EXPECT_FALSE(reading.arena);
        ASSERT_FALSE(reading.faults.empty());
        EXPECT_EQ(reading.faults.front().rfind(path + c.fault, 0), 0u) << reading.faults.front();
    }
}

// A texture is decoded before the arena is offered; its size is read from its header, so a
// 20000-pixel square is refused without decoding a pixel.
TEST(ArenaFile, ATextureTooLargeIsRefusedByItsHeader) {
    const TempDir dir;
    // A PNG's signature and header chunk: 5000 x 5000, 8-bit RGB.
    const std::string png =
        std::string("\x89PNG\r\n\x1A\n", 8) +
        std::string("\0\0\0\x0DIHDR\0\0\x13\x88\0\0\x13\x88\x08\x02\0\0\0", 21) +
        std::string(4, '\0');
    // The header literal is given with its length because it holds zero bytes, at the first of
    // which a plain conversion would stop. No pixel data follows, so the size in the expected
    // fault can come from nowhere but the header.
    const std::string image = dir.write("huge.png", png);
    // A texture is named relative to Assets, not to the arena file as a model is, so the way from
    // there to the temporary directory is worked out.
    const std::string fromAssets =
        std::filesystem::relative(image, std::filesystem::absolute("Assets")).string();
    const std::string path = writeTestArena(dir, "texture=" + fromAssets + "\n");
    const ArenaReading reading = readAndCheckArena(path);
    EXPECT_FALSE(reading.arena);
    ASSERT_EQ(reading.faults.size(), 1u);
    EXPECT_NE(
        reading.faults.front().find(":1: texture: Assets/" + fromAssets +
                                    " is 5000 x 5000 pixels; a texture is at most 4096 a side"),
        std::string::npos)
        << reading.faults.front();
}

// "é" is two bytes and one character: forty of them make a title of forty characters.
TEST(ArenaFile, ATitleIsMeasuredInCharacters) {
    const TempDir dir;
    // This is 80 bytes, so a limit of 40 counted in bytes would refuse it; the table of faults
    // above has 41 of the same character refused.
    const std::string title = repeated("\xC3\xA9", 40);
    const ArenaReading reading = readAndCheckArena(writeTestArena(dir, "title=" + title + "\n"));
    ASSERT_TRUE(reading.arena) << reading.faults.front();
    EXPECT_EQ(reading.arena->title, title);
}

TEST(ArenaFile, AnEmptyFileNamesEveryKeyItMisses) {
    const TempDir dir;
    const std::string path = dir.write("empty.arena", "");
    const ArenaReading reading = readArenaFile(path);
    EXPECT_FALSE(reading.arena);
    const std::vector<std::string> expected{
        path + ":1: title: missing; every arena needs it",
        path + ":1: model: missing; every arena needs it",
        path + ":1: start: missing; every arena needs it",
        path + ":1: spawn1: missing; every arena needs a spawn area",
    };
    EXPECT_EQ(reading.faults, expected);
}

TEST(ArenaFile, WhatIsNoTextFileIsNotRead) {
    const TempDir dir;
    const std::string folder = (dir.path() / "folder.arena").string();
    std::filesystem::create_directory(folder);
    const std::string fifo = (dir.path() / "fifo.arena").string();
    // Opening a FIFO to read normally blocks until a writer comes, and none does here: a reader
    // that opened it that way would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // One byte above the limit of 1048576, which is 1 << 20.
    const std::string large = dir.write("large.arena", std::string((1 << 20) + 1, '#'));
    const std::pair<std::string, std::string> cases[] = {
        {folder, folder + ": not read (Is a directory)"},
        {fifo, fifo + ": not read (not a regular file)"},
        {large, large + ": not read (larger than 1048576 bytes)"},
        {dir.path() / "none.arena",
         (dir.path() / "none.arena").string() + ": not read (No such file or directory)"},
    };
    for (const auto& [path, fault] : cases) {
        const ArenaReading reading = readArenaFile(path);
        EXPECT_FALSE(reading.arena);
        EXPECT_EQ(reading.faults, std::vector<std::string>{fault});
    }
}

TEST(ArenaFile, TheFirstOccurrenceWinsAndOptionalKeysTakeTheirDefaults) {
    const TempDir dir;
    // The yard's own title=Test yard follows the added line and has to lose to it.
    const ArenaReading reading = readAndCheckArena(writeTestArena(dir, "title=First\n"));
    ASSERT_TRUE(reading.arena) << reading.faults.front();
    const Arena& a = *reading.arena;
    // The name comes from the file name yard.arena; none of the keys written here sets it.
    EXPECT_EQ(a.name, "yard");
    EXPECT_EQ(a.title, "First");
    EXPECT_EQ(a.modelFile, (dir.path() / "yard.obj").string());
    EXPECT_FALSE(a.cowPlace);
    EXPECT_FALSE(a.quadrants);
    EXPECT_EQ(a.color, glm::vec3(255.0f));
    EXPECT_EQ(a.lightReach, 100.0f);
}

}  // namespace
