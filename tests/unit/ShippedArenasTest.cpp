// The shipped arenas hold what the meadow holds: walls and ledges stop a cube at any frame
// rate, enemies appear over floor they can stand on, and a cube reaches every floor from the
// start and back. Through the real arena reader, model import, collision world and player.
#include <algorithm>
#include <array>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "assets/AssetPath.h"
#include "assets/Material.h"
#include "assets/ModelImport.h"
#include "config/Settings.h"
#include "game/Arena.h"
#include "game/ArenaFile.h"
#include "game/Enemy.h"
#include "game/EnemySpawner.h"
#include "game/GameState.h"
#include "game/InstanceList.h"
#include "game/Level.h"
#include "game/LevelProbe.h"
#include "game/Player.h"
#include "game/SceneAssets.h"
#include "play/Game.h"
#include "support/ArenaScene.h"
#include "support/ArenaSurvey.h"
#include "support/CubeReach.h"
#include "support/ProcessState.h"
#include "support/ReachWalk.h"
#include "support/ScriptedInput.h"

namespace {

// Each arena's name and the height of its highest floor in the world: anything a cube could
// stand on higher up is the top of a wall, hedge, pillar or tower, and out of bounds.
struct ShippedArena {
    const char* name;
    float highestFloor;
};

void PrintTo(const ShippedArena& shipped, std::ostream* out) {
    *out << shipped.name;
}

const ShippedArena kShippedArenas[] = {
    {"terraces", 5.0f},
    {"hedge-maze", -1.0f},
    {"causeways", 5.5f},
    {"night-court", 1.0f},
};

std::string testNameOf(const char* name) {
    std::string text;
    bool upper = true;
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c == '-') {
            upper = true;
            continue;
        }
        text += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return text;
}

// A game on one shipped arena, with its level's probe and survey, and no enemies unless a test
// makes them.
class ArenaGame {
public:
    explicit ArenaGame(const ShippedArena& shipped)
        : highestFloor(shipped.highestFloor),
          reading(readAndCheckArena(assetPath(std::string("Arenas/") + shipped.name + ".arena"))) {
        if (!reading.arena) {
            return;
        }
        arena = *reading.arena;
        model = std::make_unique<ModelFile>(arena.modelFile);
        probe = std::make_unique<LevelProbe>(model->mesh(), arena.modelPlace);
        survey = std::make_unique<ArenaSurvey>(*probe);
        resetProcessState();
        settings.numEnemies = 0;
        startGame({&level, &cow, &playerLook, &enemyLook, importScene(arena.modelFile)});
        gameState.playStarted = true;
    }

    ~ArenaGame() {
        endGame();
        arena = Arena{};
        resetProcessState();
        // The meadow's models in their places again, as the other tests expect them.
        importScene(arena.modelFile);
    }

    std::string faults() const {
        std::string text;
        for (const std::string& fault : reading.faults) {
            text += fault + '\n';
        }
        return text;
    }

    const float highestFloor;
    const ArenaReading reading;
    std::unique_ptr<ModelFile> model;
    std::unique_ptr<LevelProbe> probe;
    std::unique_ptr<ArenaSurvey> survey;
    Material level{nullptr, glm::vec3(255.0f)};
    Material cow{nullptr, glm::vec3(255.0f)};
    Material playerLook{nullptr, glm::vec3(255.0f)};
    Material enemyLook{nullptr, glm::vec3(255.0f)};
};

}  // namespace

namespace {

class ShippedArenaTest : public ::testing::TestWithParam<ShippedArena> {};

TEST_P(ShippedArenaTest, EveryFloorIsReachedFromTheStartAndLeadsBack) {
    ArenaGame game(GetParam());
    ASSERT_TRUE(game.reading.arena) << game.faults();
    const ArenaSurvey& survey = *game.survey;
    const glm::ivec2 start = survey.nearest({arena.start.x, arena.start.z});
    ASSERT_TRUE(survey.standing(start)) << "the start has no room to stand";

    const ReachWalk reach(survey);
    const std::vector<bool> there = reach.reached(start, true);
    const std::vector<bool> back = reach.reached(start, false);
    int floors = 0;
    std::ostringstream unreached;
    std::ostringstream stuck;
    std::ostringstream escaped;
    for (int row = 0; row < survey.rowCount(); ++row) {
        for (int column = 0; column < survey.columnCount(); ++column) {
            const std::optional<float> ground = survey.standing({column, row});
            if (!ground) {
                continue;
            }
            const glm::vec2 p = survey.placeOf({column, row});
            const std::size_t i = survey.indexOf({column, row});
            if (*ground > game.highestFloor + 0.01f) {
                if (there[i]) {
                    escaped << " (" << p.x << ", " << p.y << ")";
                }
                continue;
            }
            ++floors;
            if (!there[i]) {
                unreached << " (" << p.x << ", " << p.y << ")";
            }
            if (!back[i]) {
                stuck << " (" << p.x << ", " << p.y << ")";
            }
        }
    }
    EXPECT_GT(floors, 100);
    EXPECT_EQ(unreached.str(), "") << "floor out of reach from the start";
    EXPECT_EQ(stuck.str(), "") << "floor with no way back to the start";
    EXPECT_EQ(escaped.str(), "") << "the top of a wall within reach";
}

// Where enemies appear, drawn by the game's own spawning thousands of times: over floor (not
// the top of a wall), with room under the whole of the enemy's box, nothing above it, inside
// the arena. A sample of them is then let fall, and lands on that floor.
TEST_P(ShippedArenaTest, EnemiesAppearOnlyOverFloorTheyCanStandOn) {
    constexpr int kDraws = 3000;
    constexpr int kDropped = 24;
    ArenaGame game(GetParam());
    ASSERT_TRUE(game.reading.arena) << game.faults();
    const LevelProbe& level = *game.probe;
    std::vector<Enemy*> dropped;
    std::vector<float> floors;
    for (int draw = 0; draw < kDraws && !HasFailure(); ++draw) {
        Enemy* enemy = spawnEnemy(1.0f);
        const glm::vec3 p = enemy->position;
        std::optional<float> ground;
        bool room = level.standingAt(p) == LevelProbe::Standing::open;
        for (const float dx : {-kCubeHalfWidth, 0.0f, kCubeHalfWidth}) {
            for (const float dz : {-kCubeHalfWidth, 0.0f, kCubeHalfWidth}) {
                const std::optional<LevelProbe::Hit> hit =
                    level.firstHit(p + glm::vec3(dx, 0.0f, dz), level.boundsMin().y - 1.0f);
                room = room && hit && hit->facesUp && (!ground || hit->height == *ground);
                ground = hit ? std::optional<float>(hit->height) : ground;
            }
        }
        ASSERT_TRUE(room && ground && *ground <= game.highestFloor + 0.01f)
            << "an enemy at (" << p.x << ", " << p.y << ", " << p.z << ") has no floor of its own";
        if (draw < kDropped) {
            enemy->actionDelay = 1.0e6f;
            dropped.push_back(enemy);
            floors.push_back(*ground);
        } else {
            instanceList.remove(enemy);
        }
    }
    ScriptedInput script;
    FrameStepper frames(script, 1.0);
    frames.runUntil(4.0);
    for (std::size_t i = 0; i < dropped.size(); ++i) {
        const glm::vec3 p = dropped[i]->position;
        // At rest its centre stands about one unit over the floor, as the player's does.
        EXPECT_NEAR(p.y, floors[i] + 1.0f, 0.5f) << "at (" << p.x << ", " << p.z << ")";
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Arenas, ShippedArenaTest, ::testing::ValuesIn(kShippedArenas),
                         [](const ::testing::TestParamInfo<ShippedArena>& info) {
                             return testNameOf(info.param.name);
                         });

namespace {

struct HeldKey {
    const char* name;
    int key;
};

void PrintTo(const HeldKey& held, std::ostream* out) {
    *out << held.name;
}

const HeldKey kHeldKeys[] = {
    {"W", GLFW_KEY_W}, {"A", GLFW_KEY_A}, {"S", GLFW_KEY_S}, {"D", GLFW_KEY_D}};

// How far into a wall the centre of a cube may be found: its half width less what one step
// may carry its box in before the next contact dispatch sends it back, as for the meadow.
constexpr float kWallReach = 0.5f;
constexpr float kClearance = kCubeHalfWidth - kWallReach;
// Units a cube falls per second when nothing holds it up.
constexpr float kFallSpeed = 32.0f;

// Fails the test when the cube's centre, or a point around it closer than kClearance, is
// inside the level (in a wall, under a floor) or over nothing at all (out of the arena). A
// point may lie below the top of a ledge by what the cube falls in one step (`fallStep`): a
// cube tumbling off an edge, or landing on one, sinks that far past its corner before the
// next contact dispatch lifts it or sends it out.
void expectInTheOpen(const LevelProbe& level, const Player& cube, float fallStep,
                     const std::string& where) {
    const glm::vec3 p = cube.position;
    for (const glm::vec3& offset :
         {glm::vec3(0.0f), glm::vec3(kClearance, 0.0f, 0.0f), glm::vec3(-kClearance, 0.0f, 0.0f),
          glm::vec3(0.0f, 0.0f, kClearance), glm::vec3(0.0f, 0.0f, -kClearance)}) {
        const LevelProbe::Standing standing = level.standingAt(p + offset);
        if (standing == LevelProbe::Standing::inside &&
            level.standingAt(p + offset + glm::vec3(0.0f, fallStep, 0.0f)) ==
                LevelProbe::Standing::open) {
            continue;
        }
        if (standing != LevelProbe::Standing::open) {
            ADD_FAILURE() << where << ": the cube at (" << p.x << ", " << p.y << ", " << p.z
                          << ") is "
                          << (standing == LevelProbe::Standing::inside ? "inside the level"
                                                                       : "over nothing");
            return;
        }
    }
}

class WallsAtAFrameRate : public ::testing::TestWithParam<std::tuple<ShippedArena, int, HeldKey>> {
};

// From the start and from the middle of every spawn area, a few degrees off the arena's axes,
// the key and the jump held for ten seconds: the cube meets walls and ledges, climbs what it
// can, and is never found inside one or beyond it.
TEST_P(WallsAtAFrameRate, HoldTheCubeWithJumpsAgainstThem) {
    const auto& [shipped, framesPerSecond, held] = GetParam();
    ArenaGame game(shipped);
    ASSERT_TRUE(game.reading.arena) << game.faults();
    std::vector<glm::vec3> launches{arena.start};
    for (const SpawnArea& area : arena.spawnAreas) {
        launches.push_back(
            {(area.minX + area.maxX) * 0.5f, area.height, (area.minZ + area.maxZ) * 0.5f});
    }
    double time = 1.0;
    for (std::size_t launch = 0; launch < launches.size() && !HasFailure(); ++launch) {
        player->position = launches[launch];
        player->tumbling = false;
        player->jumping = false;
        player->yaw = arena.startYaw + 7.0f + 90.0f * static_cast<float>(launch);
        ScriptedInput script;
        FrameStepper frames(script, time, 1.0 / framesPerSecond);
        // Down onto the ground first; then the keys.
        frames.runUntil(time + 2.0);
        script.hold(held.key, frames.time(), frames.time() + 10.0);
        script.hold(GLFW_KEY_SPACE, frames.time(), frames.time() + 10.0);
        const double end = frames.time() + 10.5;
        bool reversed = false;
        while (frames.time() < end && !HasFailure()) {
            const glm::vec3 heading = player->tumbleDirection;
            frames.step();
            std::ostringstream where;
            where << "launch " << launch << " at " << frames.time() << " s";
            expectInTheOpen(*game.probe, *player, kFallSpeed / framesPerSecond, where.str());
            reversed = reversed || glm::dot(player->tumbleDirection, heading) < -0.5f;
        }
        EXPECT_TRUE(reversed) << "launch " << launch << " met nothing";
        time = frames.time();
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Arenas, WallsAtAFrameRate,
                         ::testing::Combine(::testing::ValuesIn(kShippedArenas),
                                            ::testing::Values(5, 30, 60, 240),
                                            ::testing::ValuesIn(kHeldKeys)),
                         [](const ::testing::TestParamInfo<WallsAtAFrameRate::ParamType>& info) {
                             return testNameOf(std::get<0>(info.param).name) + "At" +
                                    std::to_string(std::get<1>(info.param)) + "Fps" +
                                    std::get<2>(info.param).name;
                         });
