#include "demo/SceneHash.h"

#include <bit>
#include <cinttypes>
#include <cstdio>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "game/GameState.h"
#include "game/InstanceList.h"
#include "game/ModelInstance.h"
#include "game/Player.h"

namespace {

// FNV-1a, 64 bits: small, and stable across compilers and runs, unlike std::hash.
class Fingerprint {
public:
    void add(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            state = (state ^ ((value >> (8 * i)) & 0xffu)) * kPrime;
        }
    }
    void add(bool value) { add(value ? 1u : 0u, 1); }
    void add(int value) { add(static_cast<std::uint32_t>(value), 4); }
    void add(float value) { add(std::bit_cast<std::uint32_t>(value), 4); }
    void add(double value) { add(std::bit_cast<std::uint64_t>(value), 8); }
    void add(const glm::vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const glm::mat4& m) {
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                add(m[column][row]);
            }
        }
    }

    std::uint64_t value() const { return state; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001b3u;
    std::uint64_t state = 0xcbf29ce484222325u;
};

void addPlayer(Fingerprint& print, const Player& p) {
    print.add(p.position);
    print.add(p.yaw);
    print.add(p.pitch);
    print.add(p.rollAngles);
    print.add(p.tumbling);
    print.add(p.jumping);
    print.add(p.isHit());
    print.add(p.lastShotTime);
}

}  // namespace

std::uint64_t sceneHash() {
    Fingerprint print;
    for (const ModelInstance* object : instanceList) {
        print.add(static_cast<int>(object->role()));
        // The transform holds the orientation and, for most objects, the position; the
        // player's own position is kept apart from it.
        print.add(object->getPosition());
        print.add(object->transform);
    }
    print.add(gameState.playStarted);
    print.add(gameState.won);
    print.add(gameState.gameOver);
    print.add(gameState.killCount);
    print.add(gameState.enemyCount);
    print.add(gameState.endTime);
    print.add(gameState.celebrationClock);
    // Only a Waves game has a wave: a Classic game's fingerprint stays what it always was.
    if (gameState.waves.wave > 0) {
        print.add(gameState.waves.wave);
        print.add(gameState.waves.score);
        print.add(gameState.waves.kills);
        print.add(gameState.waves.livesGained);
    }
    if (player != nullptr) {
        addPlayer(print, *player);
    }
    return print.value();
}

std::string_view gameOutcome() {
    if (gameState.won) {
        return "won";
    }
    return gameState.gameOver ? "lost" : "playing";
}

std::string gameEndLine(std::string_view what, std::int64_t frames) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, sceneHash());
    std::string line = std::string(what) + " end: frames " + std::to_string(frames) + ", kills " +
                       std::to_string(gameState.killCount) + ", outcome " +
                       std::string(gameOutcome());
    // A Waves game says how far it went; a Classic game's line stays as it always was.
    if (gameState.waves.wave > 0) {
        line += ", wave " + std::to_string(gameState.waves.wave) + ", score " +
                std::to_string(gameState.waves.score);
    }
    return line + ", state " + hash;
}
