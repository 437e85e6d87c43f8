/*
 * Checks a single particle in two stages: what its constructor draws from std::rand, and what
 * update then does to position, travel and model matrix. upcomingDraws supplies the numbers that
 * the constructor is about to receive, so the expected fields can be computed by hand. The update
 * tests overwrite the drawn fields with chosen values instead.
 */
#include "particles/Particle.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/Material.h"
#include "assets/ModelGpuData.h"
#include "unit/support/RandomDraws.h"

namespace {

// Maps a draw to a direction component between -1 and 0.98 in steps of 0.02. A draw of 125 leaves
// 25, which gives (25 - 50) / 50 = -0.5.
float directionFrom(int draw) {
    return static_cast<float>((draw % 100) - 50) / 50.0f;
}

// The modulus bounds the size: 20 allows 0 to 0.19, and 40 allows 0 to 0.39.
struct DrawCase {
    unsigned seed;
    int sizeModulus;
};

class ParticleDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ParticleDrawTest, DrawsSizeThenDirectionXYZThenSpeedAndNothingMore) {
    const DrawCase c = GetParam();
    // Five draws belong to the particle; the sixth is kept to show where the sequence stands
    // afterwards.
    const std::vector<int> r = upcomingDraws(c.seed, 6);
    Material material;
    ModelGpuData asset;

    const Particle p(glm::vec3(1.0f, 2.0f, 3.0f), &material, &asset, c.sizeModulus);

    const float size = static_cast<float>(r[0] % c.sizeModulus) / 100.0f;
    EXPECT_FLOAT_EQ(p.size, size);
    EXPECT_FLOAT_EQ(p.direction.x, directionFrom(r[1]));
    EXPECT_FLOAT_EQ(p.direction.y, directionFrom(r[2]));
    EXPECT_FLOAT_EQ(p.direction.z, directionFrom(r[3]));
    EXPECT_FLOAT_EQ(p.speed, static_cast<float>(r[4] % 25 + 25));
    // Exactly five draws: the next value is the sixth of the sequence.
    EXPECT_EQ(std::rand(), r[5]);

    EXPECT_EQ(p.asset, &asset);
    EXPECT_EQ(p.material, &material);
    EXPECT_EQ(p.position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(p.travel, 0.0f);
    // Until the first update the model is only the scale, still at the origin.
    EXPECT_EQ(p.model, glm::scale(glm::mat4(1.0f), glm::vec3(size)));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ParticleDrawTest,
                         ::testing::Values(DrawCase{1, 20}, DrawCase{1, 40}, DrawCase{42, 20},
                                           DrawCase{2024, 40}));

TEST(ParticleTest, EveryDrawnValueLiesOnItsGrid) {
    std::srand(5);
    Material material;
    for (int i = 0; i < 2000; ++i) {
        const Particle p(glm::vec3(0.0f), &material, &cubeAsset, 40);
        const float hundredths = p.size * 100.0f;
        // A size such as 0.29 has no exact float form, so the grid is checked with the small
        // tolerance of EXPECT_FLOAT_EQ.
        EXPECT_FLOAT_EQ(hundredths, std::round(hundredths));
        EXPECT_GE(p.size, 0.0f);
        EXPECT_LE(p.size, 0.39f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(p.direction[axis], -1.0f);
            EXPECT_LE(p.direction[axis], 0.98f);
        }
        EXPECT_GE(p.speed, 25.0f);
        EXPECT_LE(p.speed, 49.0f);
    }
}

TEST(ParticleTest, UpdateFliesStraightAndBuildsTranslationThenScale) {
    std::srand(3);
    Material material;
    Particle p(glm::vec3(1.0f, 2.0f, 3.0f), &material, &cubeAsset, 40);
    // These values and the time step are exact in binary, so the position and the matrix can be
    // compared without tolerance. Along x the step is 0.5 * 30 * 0.5 = 7.5.
    p.direction = glm::vec3(0.5f, -1.0f, 0.25f);
    p.speed = 30.0f;
    p.size = 0.25f;

    p.update(0.5f);

    const glm::vec3 expected(1.0f + 7.5f, 2.0f - 15.0f, 3.0f + 3.75f);
    EXPECT_EQ(p.position, expected);
    // Travel counts 3 * speed * dt, here 45, whatever the direction's length, so it is not the
    // distance actually flown.
    EXPECT_FLOAT_EQ(p.travel, 0.5f * 3.0f * 30.0f);
    // The first three columns carry the scale; the translation column is not scaled.
    const glm::mat4 model{0.25f, 0.0f,   0.0f,  0.0f,  //
                          0.0f,  0.25f,  0.0f,  0.0f,  //
                          0.0f,  0.0f,   0.25f, 0.0f,  //
                          8.5f,  -13.0f, 6.75f, 1.0f};
    EXPECT_EQ(p.model, model);

    // Constant speed, no gravity or drag: a second step adds the same again.
    p.update(0.5f);
    EXPECT_EQ(p.position, expected + glm::vec3(7.5f, -15.0f, 3.75f));
    EXPECT_FLOAT_EQ(p.travel, 90.0f);
}

TEST(ParticleTest, SizeZeroCollapsesToThePosition) {
    std::srand(3);
    Material material;
    Particle p(glm::vec3(4.0f, 5.0f, 6.0f), &material, &cubeAsset, 20);
    p.size = 0.0f;
    // An update over no time still matters: it puts the position into the model, which the
    // constructor leaves at the origin.
    p.update(0.0f);
    EXPECT_EQ(p.model * glm::vec4(1.0f, 1.0f, 1.0f, 1.0f), glm::vec4(4.0f, 5.0f, 6.0f, 1.0f));
}

}  // namespace
