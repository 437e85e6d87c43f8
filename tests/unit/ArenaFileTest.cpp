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

std::string text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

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
    };
    for (const BrokenArena& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string path = writeTestArena(dir, c.extra);
        const ArenaReading reading = readAndCheckArena(path);
        EXPECT_FALSE(reading.arena);
        ASSERT_FALSE(reading.faults.empty());
        EXPECT_EQ(reading.faults.front().rfind(path + c.fault, 0), 0u) << reading.faults.front();
    }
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
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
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
    const ArenaReading reading = readAndCheckArena(writeTestArena(dir, "title=First\n"));
    ASSERT_TRUE(reading.arena) << reading.faults.front();
    const Arena& a = *reading.arena;
    EXPECT_EQ(a.name, "yard");
    EXPECT_EQ(a.title, "First");
    EXPECT_EQ(a.modelFile, (dir.path() / "yard.obj").string());
    EXPECT_FALSE(a.cowPlace);
    EXPECT_FALSE(a.quadrants);
    EXPECT_EQ(a.color, glm::vec3(255.0f));
    EXPECT_EQ(a.lightReach, 100.0f);
}

}  // namespace
