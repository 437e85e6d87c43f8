/*
 * Emits bursts from enemies and the player into the scene's particleSystem, then checks its
 * contents and size, before and after updates. Bursts append to one store capped at kMaxParticles,
 * and update moves the particles and drops those whose travel has passed the given limit. Since
 * sizes, directions and speeds come from std::rand, the tests either seed it or work with bounds
 * that hold for any draw. Speeds are whole numbers from 25 to 49, which is what makes the travel
 * figures below predictable.
 */
#include "particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "assets/ModelGpuData.h"
#include "game/Bullet.h"
#include "game/Enemy.h"
#include "game/SceneUpdate.h"
#include "play/FrameUpdate.h"
#include "unit/support/GameScene.h"
#include "unit/support/RandomDraws.h"

namespace {

// Adds an enemy, a bullet and a single particle to the ready-made scene, whose player and
// instanceList they use.
class ParticleSystemTest : public GameScene {
protected:
    Enemy& makeEnemy() {
        return instanceList.make<Enemy>(0.0f, &pinkMaterial, &instanceList, collisionWorld,
                                        player->getPosition());
    }

    Bullet& makeBullet() {
        // The bullet is made first and launched second; the launch hands it the player's current
        // aim, position and tumble axis.
        auto* bullet = &instanceList.make<Bullet>(&cubeAsset, &playerMaterial, &instanceList,
                                                  collisionWorld, player);
        bullet->launch(player->yaw, player->pitch, player->position, player->tumbleAxis);
        return *bullet;
    }

    // One particle whose travel after `dt` is known exactly: 3 * speed * dt.
    const Particle& emitOne(const ModelInstance& source) {
        // The new particle is the last one because bursts append. The reference points into the
        // store, so copy what is needed before the store changes again.
        particleSystem.emitBurst(source.burstSource(), 1, 40);
        return particleSystem.particles().back();
    }
};

TEST_F(ParticleSystemTest, ABurstTakesPositionMaterialAndAssetAndFiveDrawsPerParticle) {
    Enemy& enemy = makeEnemy();
    // Seven particles take 35 draws, and the 36th shows afterwards that the burst took no more.
    // The enemy is made beforehand, so that nothing its creation might draw can shift the
    // sequence.
    const std::vector<int> r = upcomingDraws(17, 7 * 5 + 1);

    particleSystem.emitBurst(enemy.burstSource(), 7, 40);

    ASSERT_EQ(particleSystem.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        const Particle& p = particleSystem.particles()[i];
        EXPECT_EQ(p.position, enemy.position);
        EXPECT_EQ(p.material, &pinkMaterial);
        EXPECT_EQ(p.asset, &cubeAsset);
        // Creation order: particle i holds the (5i)th to (5i+4)th draws.
        EXPECT_FLOAT_EQ(p.size, static_cast<float>(r[5 * i] % 40) / 100.0f);
        EXPECT_FLOAT_EQ(p.speed, static_cast<float>(r[5 * i + 4] % 25 + 25));
    }
    EXPECT_EQ(std::rand(), r[35]);
}

TEST_F(ParticleSystemTest, BurstsStopAtTheFullStoreAndResumeWhenParticlesExpire) {
    const BurstSource source = player->burstSource();
    // Leaves room for three, so the burst of 10 is cut short instead of being refused or running
    // past the cap.
    const int fill = static_cast<int>(kMaxParticles) - 3;
    particleSystem.emitBurst(source, fill, 40);
    particleSystem.emitBurst(source, 10, 40);
    EXPECT_EQ(particleSystem.size(), kMaxParticles);
    particleSystem.emitBurst(source, 1, 40);
    EXPECT_EQ(particleSystem.size(), kMaxParticles);

    // With a limit of 0 any travel is too much. Even the slowest particle covers 3 * 25 * 0.1 =
    // 7.5, so the store empties and takes the next five.
    particleSystem.update(0.1f, 0);
    particleSystem.emitBurst(source, 5, 40);
    EXPECT_EQ(particleSystem.size(), 5u);
}

TEST_F(ParticleSystemTest, LaterBurstsGoToTheEnd) {
    Enemy& enemy = makeEnemy();
    particleSystem.emitBurst(enemy.burstSource(), 3, 40);
    particleSystem.emitBurst(player->burstSource(), 2, 20);
    // A burst of zero adds nothing, so the total stays at 3 + 2.
    particleSystem.emitBurst(enemy.burstSource(), 0, 40);

    ASSERT_EQ(particleSystem.size(), 5u);
    EXPECT_EQ(particleSystem.particles()[2].material, &pinkMaterial);
    EXPECT_EQ(particleSystem.particles()[3].material, &playerMaterial);
    EXPECT_EQ(particleSystem.particles()[4].position, player->position);
}

// One point at or near the limit, given relative to the travel because the speed is only known
// once the particle has been drawn.
struct ExpiryCase {
    const char* what;
    // particleTTL relative to the travel 3 * speed * dt of the first update.
    int ttlOffset;
    float dt;
    bool survives;
};

class ParticleExpiryTest : public ParticleSystemTest,
                           public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(ParticleExpiryTest, RemovedOnlyWhenTravelStrictlyExceedsTheTtl) {
    const ExpiryCase c = GetParam();
    std::srand(4);
    const float speed = emitOne(*player).speed;
    // For a speed of 30 and a dt of 1 the travel is 90: a limit of 90 keeps the particle, 89
    // removes it. For the shortest frame the product is cut to 0, which even that tiny travel
    // exceeds.
    settings.particleTTL = static_cast<int>(3.0f * speed * c.dt) + c.ttlOffset;

    particleSystem.update(c.dt, settings.particleTTL);

    EXPECT_EQ(particleSystem.size(), c.survives ? 1u : 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ParticleExpiryTest,
                         ::testing::Values(ExpiryCase{"travel equals the ttl", 0, 1.0f, true},
                                           ExpiryCase{"travel one past the ttl", -1, 1.0f, false},
                                           ExpiryCase{"ttl one past the travel", 1, 1.0f, true},
                                           ExpiryCase{"ttl 0 and no time passes", 0, 0.0f, true},
                                           ExpiryCase{"ttl 0 and the shortest frame", 0, 1e-6f,
                                                      false}));

TEST_F(ParticleSystemTest, ExpiryKeepsTheSurvivorsInCreationOrder) {
    std::srand(8);
    particleSystem.emitBurst(player->burstSource(), 40, 40);
    std::vector<glm::vec3> expectedDirections;
    settings.particleTTL = 110;
    // The survivors are worked out before the update, as the others are gone afterwards. Their
    // directions serve to recognise them, since an update leaves those unchanged.
    for (const Particle& p : particleSystem.particles()) {
        // After one second the travel is 3 * speed: speeds above 36 are gone.
        if (3.0f * p.speed <= 110.0f) {
            expectedDirections.push_back(p.direction);
        }
    }
    // Some must survive and some must expire, or the order would not be tested.
    ASSERT_GT(expectedDirections.size(), 0u);
    ASSERT_LT(expectedDirections.size(), 40u);

    particleSystem.update(1.0f, settings.particleTTL);

    ASSERT_EQ(particleSystem.size(), expectedDirections.size());
    for (std::size_t i = 0; i < expectedDirections.size(); ++i) {
        EXPECT_EQ(particleSystem.particles()[i].direction, expectedDirections[i]);
    }
}

TEST_F(ParticleSystemTest, TheSlowestParticleLivesTwoSecondsAtTtl150) {
    settings.particleTTL = 150;
    std::srand(1);
    particleSystem.emitBurst(player->burstSource(), 50, 40);
    std::size_t slow = 0;
    for (const Particle& p : particleSystem.particles()) {
        // Only a speed of 25 lasts the full two seconds; at 26 the travel would reach 3 * 26 * 2 =
        // 156, past the limit of 150.
        slow += p.speed == 25.0f ? 1 : 0;
    }
    ASSERT_GT(slow, 0u) << "the seed must give some particles the slowest speed";

    // 1/64 s frames add up exactly: after 128 frames the slowest have travelled 150.
    const float dt = 1.0f / 64.0f;
    for (int frame = 0; frame < 128; ++frame) {
        particleSystem.update(dt, settings.particleTTL);
    }
    EXPECT_EQ(particleSystem.size(), slow);
    for (const Particle& p : particleSystem.particles()) {
        EXPECT_EQ(p.speed, 25.0f);
        EXPECT_EQ(p.travel, 150.0f);
    }

    // One more frame adds 75 / 64, about 1.17, and takes the slowest over the limit.
    particleSystem.update(dt, settings.particleTTL);
    EXPECT_EQ(particleSystem.size(), 0u);
}

TEST_F(ParticleSystemTest, UpdateMovesParticlesEmittedThisFrameToo) {
    std::srand(2);
    const Particle& p = emitOne(*player);
    // Computed before the update, which changes the position p refers to. The comparison is exact,
    // so the order of the multiplications matters.
    const glm::vec3 expected = p.position + p.direction * 0.1f * p.speed;
    particleSystem.update(0.1f, settings.particleTTL);
    EXPECT_EQ(particleSystem.particles().front().position, expected);
}

}  // namespace
