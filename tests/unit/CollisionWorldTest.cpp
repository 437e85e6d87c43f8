/*
 * Follows contacts from Bullet's manifolds through dispatchContacts to onCollision on the scene's
 * objects. Probes that log their calls are compared with the points read straight from the
 * dispatcher; a table then calls onCollision directly to pin down what a receiver does; last, a
 * tumbling cube meets hand-made triangles and goes the whole way. The tests share the scene's
 * globals, such as instanceList, collisionWorld and player. Bullet tests a box where its collision
 * object stands, so after a move the transform has to be copied there before contacts are
 * dispatched.
 */
#include "game/CollisionWorld.h"

#include <cmath>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/ModelGpuData.h"
#include "game/Bullet.h"
#include "game/Enemy.h"
#include "game/Player.h"
#include "game/Teapot.h"
#include "game/World.h"
#include "support/FreshScene.h"

namespace {

using ContactDispatch = FreshScene;

// How many points of all manifolds there are, and how many of them penetrate, straight
// from the library.
struct PointCount {
    int all = 0;
    int penetrating = 0;
};
// Reads the manifolds that the last detection left behind, so the counts mean something only after
// dispatchContacts has run.
PointCount contactPoints() {
    PointCount count;
    btDispatcher* dispatcher = collisionWorld->getDispatcher();
    for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            ++count.all;
            // Bullet gives penetration as a negative distance. Faces that just meet have distance
            // 0 and count in all but not here.
            count.penetrating += manifold->getContactPoint(p).getDistance() < 0.0f ? 1 : 0;
        }
    }
    return count;
}

// Whether some penetrating point's way out runs more sideways than up or down.
bool anySidewaysPoint() {
    btDispatcher* dispatcher = collisionWorld->getDispatcher();
    for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // The normal has length 1, so a height below 0.7 leaves a sideways part of at least
            // about 0.71: the way out leans more than about 45 degrees from the vertical.
            if (point.getDistance() < 0.0f && std::abs(point.m_normalWorldOnB.y()) < 0.7f) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(ContactDispatch, TellsBothSidesOfEveryPenetratingPointBodyZeroFirst) {
    std::vector<ContactCall> log;
    // Overlapping by 0.5 along x: a's right face at x = 1 lies inside b, b's left face at
    // x = 0.5 inside a.
    auto* a = &instanceList.make<Probe>(log, glm::vec3{0.0f, 0.0f, 0.0f}, 1.0f);
    auto* b = &instanceList.make<Probe>(log, glm::vec3{1.5f, 0.0f, 0.0f}, 1.0f);

    dispatchContacts();

    const int points = contactPoints().penetrating;
    ASSERT_GT(points, 0);
    // Two calls for each penetrating point, one per side. The assertion also keeps the loop below,
    // which reads the log in pairs, inside its bounds.
    ASSERT_EQ(log.size(), 2u * static_cast<unsigned>(points));
    // The scene holds just two boxes, so manifold 0 is their pair. Which box Bullet made body 0 is
    // read from it, not assumed to be a.
    const btPersistentManifold* manifold =
        collisionWorld->getDispatcher()->getManifoldByIndexInternal(0);
    const auto* body0 = static_cast<const ModelInstance*>(manifold->getBody0()->getUserPointer());
    for (std::size_t i = 0; i < log.size(); i += 2) {
        const ContactCall& first = log[i];
        const ContactCall& second = log[i + 1];
        EXPECT_EQ(first.receiver, body0);
        EXPECT_EQ(first.other, second.receiver);
        EXPECT_EQ(second.other, first.receiver);
        // Each side hears its own point first.
        EXPECT_EQ(first.pointOnSelf, second.pointOnOther);
        EXPECT_EQ(first.pointOnOther, second.pointOnSelf);
    }
    for (const ContactCall& call : log) {
        // Each box reaches 1 from its centre: a's right face is at 0 + 1 = 1, b's left face at 1.5
        // - 1 = 0.5. The pairwise checks above would still pass if both sides got their two points
        // swapped; this one would not.
        const float ownFace = call.receiver == a ? 1.0f : 0.5f;
        EXPECT_NEAR(call.pointOnSelf.x, ownFace, 1e-4f);
    }
    EXPECT_NE(a, b);
}

TEST_F(ContactDispatch, TouchingBoxesGetNoCall) {
    std::vector<ContactCall> log;
    instanceList.make<Probe>(log, glm::vec3{0.0f, 0.0f, 0.0f}, 1.0f);
    // Centres 2 apart with 1 to each side: both faces lie at x = 1, with no overlap.
    instanceList.make<Probe>(log, glm::vec3{2.0f, 0.0f, 0.0f}, 1.0f);
    dispatchContacts();
    // The library does report the faces that meet, at distance 0.
    ASSERT_GT(contactPoints().all, 0);
    EXPECT_EQ(contactPoints().penetrating, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(ContactDispatch, MovedObjectsAreTestedWhereTheirTransformPutsThem) {
    std::vector<ContactCall> log;
    auto* a = &instanceList.make<Probe>(log, glm::vec3{0.0f, 0.0f, 0.0f}, 1.0f);
    // The faces start at x = 1 and x = 9. This gap of 8 makes sure that a call logged later comes
    // from the move alone.
    instanceList.make<Probe>(log, glm::vec3{10.0f, 0.0f, 0.0f}, 1.0f);
    dispatchContacts();
    EXPECT_TRUE(log.empty());

    a->transform = glm::translate(glm::mat4(1.0f), glm::vec3(9.0f, 0.0f, 0.0f));
    // Without this copy Bullet would still test the box at its old place. At x = 9 the box spans 8
    // to 10 and overlaps the other, which begins at 9, by 1.
    copyTransform(a->transform, *a->collisionObject);
    dispatchContacts();
    EXPECT_FALSE(log.empty());
}

TEST(CopyTransform, TakesTheBasisRowByRowAndTheTranslationColumn) {
    // The rotation about a skew axis makes the matrix unsymmetric, so a transposed copy would be
    // noticed. The scale of 0.33 has to arrive in the basis too.
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 3.0f)) *
                            glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0.3f, 0.5f, 0.8f)) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(0.33f));
    btCollisionObject object;
    copyTransform(model, object);
    const btTransform& t = object.getWorldTransform();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // glm indexes a matrix by column first, Bullet's basis by row first, hence the swapped
            // indices.
            EXPECT_FLOAT_EQ(t.getBasis()[row][column], model[column][row]);
        }
    }
    EXPECT_EQ(t.getOrigin(), btVector3(1.0f, 2.0f, 3.0f));
    // The same mapping as the model matrix itself.
    const glm::vec4 moved = model * glm::vec4(0.5f, -1.0f, 2.0f, 1.0f);
    // Bullet multiplies by the basis and then adds the origin, which is what the matrix does to a
    // point with w = 1.
    const btVector3 movedByBullet = t * btVector3(0.5f, -1.0f, 2.0f);
    EXPECT_NEAR(movedByBullet.x(), moved.x, 1e-5f);
    EXPECT_NEAR(movedByBullet.y(), moved.y, 1e-5f);
    EXPECT_NEAR(movedByBullet.z(), moved.z, 1e-5f);
}

}  // namespace

namespace {

// Stands for an object in the table of cases, which is written before any object exists; Cast
// turns a role into the object made for the current row.
enum class Role {
    player,
    enemy,
    otherEnemy,
    playersBullet,
    playersSecondBullet,
    enemysBullet,
    otherEnemysBullet,
    world,
    unknown,
    teapot,
};

// One of every kind of scene object, each far from the others, every cube in mid-tumble so
// that a bounce shows as a reversed direction.
struct Cast {
    explicit Cast(Material& material, std::vector<ContactCall>& log) {
        // Inside the struct the name player means the member and hides the global, so the global
        // is set separately to the same cube.
        player = &instanceList.make<Player>(&material, &instanceList, collisionWorld);
        ::player = player;
        enemy = &instanceList.make<Enemy>(0.0f, &material, &instanceList, collisionWorld,
                                          player->position);
        otherEnemy = &instanceList.make<Enemy>(0.0f, &material, &instanceList, collisionWorld,
                                               player->position);
        // The casts give the braced list a single element type, without which the loop could not
        // deduce one.
        for (Player* cube :
             {player, static_cast<Player*>(enemy), static_cast<Player*>(otherEnemy)}) {
            cube->tumbleForward(1.0f, 0.01f);
        }
        // The last argument is the shooter. The rows about own and foreign bullets rest on it: two
        // bullets belong to the player and one to each enemy.
        playersBullet = &instanceList.make<Bullet>(&cubeAsset, &material, &instanceList,
                                                   collisionWorld, player);
        playersSecondBullet = &instanceList.make<Bullet>(&cubeAsset, &material, &instanceList,
                                                         collisionWorld, player);
        enemysBullet =
            &instanceList.make<Bullet>(&cubeAsset, &material, &instanceList, collisionWorld, enemy);
        otherEnemysBullet = &instanceList.make<Bullet>(&cubeAsset, &material, &instanceList,
                                                       collisionWorld, otherEnemy);
        world = &instanceList.make<World>(
            &material, triangleMesh({{glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f),
                                      glm::vec3(0.0f, 0.0f, 1.0f)}}));
        unknown = &instanceList.make<Probe>(log, glm::vec3{500.0f, 0.0f, 0.0f}, 1.0f);
        teapot = &instanceList.make<Teapot>(&material, glm::vec3{0.0f, 11.0f, 5.0f});
    }

    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new role without a case here.
    ModelInstance* operator[](Role role) const {
        switch (role) {
            case Role::player:
                return player;
            case Role::enemy:
                return enemy;
            case Role::otherEnemy:
                return otherEnemy;
            case Role::playersBullet:
                return playersBullet;
            case Role::playersSecondBullet:
                return playersSecondBullet;
            case Role::enemysBullet:
                return enemysBullet;
            case Role::otherEnemysBullet:
                return otherEnemysBullet;
            case Role::world:
                return world;
            case Role::unknown:
                return unknown;
            case Role::teapot:
                return teapot;
        }
        return nullptr;
    }

    // Plain pointers to objects made through instanceList. The cast frees nothing, and each row of
    // the test builds its own.
    Player* player;
    Enemy* enemy;
    Enemy* otherEnemy;
    Bullet* playersBullet;
    Bullet* playersSecondBullet;
    Bullet* enemysBullet;
    Bullet* otherEnemysBullet;
    World* world;
    Probe* unknown;
    Teapot* teapot;
};

// What a receiver did with one contact.
struct Response {
    // Everything starts as false, so each constant below names only the changes it expects and the
    // rest is checked not to happen.
    bool bounced = false;
    bool marked = false;
    bool hit = false;
    bool grounded = false;
    bool complained = false;
    bool pushed = false;
};

struct ResponseCase {
    Role receiver;
    Role other;
    // From the receiver's point to the other object's: the way out of the contact (only the
    // level cares).
    glm::vec3 wayOut;
    // What the receiver alone does. A meeting that changes both sides needs two rows with the
    // roles swapped.
    Response expected;
};

constexpr Response kNothing{};
constexpr Response kBounce{.bounced = true};
constexpr Response kRemoved{.marked = true};
constexpr Response kHit{.hit = true};
constexpr Response kFloor{.grounded = true};
// A wall turns a tumble that runs into it and also moves the cube out.
constexpr Response kWall{.bounced = true, .pushed = true};
// The way out runs along with the tumble: the cube is still moved out, but turning it would send
// it back into the wall.
constexpr Response kWallBehind{.pushed = true};
// Met with a class it has no answer for, a cube still bounces and a bullet is still marked for
// removal, and both print a message.
constexpr Response kUnknownCube{.bounced = true, .complained = true};
constexpr Response kUnknownBullet{.marked = true, .complained = true};

using ContactResponses = FreshScene;

TEST_F(ContactResponses, EachClassAnswersEachOtherClass) {
    // Every cube of the cast tumbles towards +x and -z.
    const glm::vec3 kHere(0.0f);
    const glm::vec3 kUp(0.0f, 0.5f, 0.0f);
    const glm::vec3 kBack(-0.5f, 0.0f, 0.0f);
    // The sideways part, 0.5, outweighs the upward 0.3, so this counts as a wall although the
    // other point is the higher one.
    const glm::vec3 kBackAndUp(-0.5f, 0.3f, 0.0f);
    // Agrees with the tumble's +x, so rows with this way out expect no bounce.
    const glm::vec3 kAhead(0.5f, 0.0f, 0.0f);
    // Bullets and their own shooter ignore each other, in both directions. A foreign bullet
    // removes an enemy but only marks the player as hit, while the bullet itself is removed in
    // either case. Two bullets remove each other's receiver even when they share a shooter.
    const ResponseCase cases[] = {
        {Role::player, Role::enemy, kHere, kBounce},
        {Role::enemy, Role::player, kHere, kBounce},
        {Role::enemy, Role::otherEnemy, kHere, kBounce},
        // A tumble already heading away from the other cube goes on.
        {Role::player, Role::enemy, kAhead, kNothing},
        {Role::player, Role::playersBullet, kHere, kNothing},
        {Role::player, Role::enemysBullet, kHere, kHit},
        {Role::enemy, Role::enemysBullet, kHere, kNothing},
        {Role::enemy, Role::playersBullet, kHere, kRemoved},
        {Role::enemy, Role::otherEnemysBullet, kHere, kRemoved},
        {Role::player, Role::world, kUp, kFloor},
        {Role::player, Role::world, kBack, kWall},
        // Told by the direction, not by which point is higher.
        {Role::player, Role::world, kBackAndUp, kWall},
        {Role::player, Role::world, kAhead, kWallBehind},
        {Role::enemy, Role::world, kUp, kFloor},
        {Role::enemy, Role::world, kBack, kWall},
        {Role::player, Role::unknown, kHere, kUnknownCube},
        {Role::player, Role::teapot, kHere, kUnknownCube},
        {Role::playersBullet, Role::player, kHere, kNothing},
        {Role::playersBullet, Role::enemy, kHere, kRemoved},
        {Role::enemysBullet, Role::enemy, kHere, kNothing},
        {Role::enemysBullet, Role::otherEnemy, kHere, kRemoved},
        {Role::enemysBullet, Role::player, kHere, kRemoved},
        {Role::playersBullet, Role::playersSecondBullet, kHere, kRemoved},
        {Role::playersBullet, Role::enemysBullet, kHere, kRemoved},
        {Role::playersBullet, Role::world, kHere, kRemoved},
        {Role::playersBullet, Role::unknown, kHere, kUnknownBullet},
        {Role::world, Role::player, kHere, kNothing},
        {Role::world, Role::playersBullet, kHere, kNothing},
        {Role::teapot, Role::player, kHere, kNothing},
    };
    for (const ResponseCase& c : cases) {
        // Each row starts from an empty scene, since marks, hits and reversed tumbles left by the
        // row before would be read as this row's response.
        resetScene();
        std::vector<ContactCall> log;
        const Cast cast(material, log);
        ModelInstance* receiver = cast[c.receiver];
        // Enemy derives from Player, so this is set for the player and both enemies and null for
        // the rest. Tumble, position and ground are compared only for cubes.
        auto* cube = dynamic_cast<Player*>(receiver);
        const glm::vec3 direction = cube != nullptr ? cube->tumbleDirection : glm::vec3(0.0f);
        const glm::vec3 position = cube != nullptr ? cube->position : glm::vec3(0.0f);

        // Capturing starts after the cast is built, so output from the constructors cannot mix
        // with the receiver's.
        testing::internal::CaptureStdout();
        const glm::vec3 pointOnSelf(0.0f, 1.0f, 0.0f);
        // The objects really stand far apart. The receiver is handed made-up points whose
        // difference is the row's way out.
        receiver->onCollision(cast[c.other], pointOnSelf, pointOnSelf + c.wayOut);
        const std::string printed = testing::internal::GetCapturedStdout();

        Response actual;
        // Negation is exact in floating point, so plain equality will do. A direction of zero
        // would equal its own negative and look like a bounce, which is why the cubes must be
        // tumbling.
        actual.bounced = cube != nullptr && cube->tumbleDirection == -direction;
        actual.marked = receiver->isMarkedForRemoval();
        actual.hit = receiver->isHit();
        actual.grounded = cube != nullptr && cube->grounded;
        // Compares the whole output, so a message printed twice would not count as one complaint.
        actual.complained = printed == "Collision with unkown type\n";
        actual.pushed = cube != nullptr && cube->position != position;
        // Roles are printed by their position in the enum, counted from 0: "receiver 0, other 7"
        // is the player against the level. Inserting a role shifts the numbers after it.
        const auto row = ::testing::Message()
                         << "receiver " << static_cast<int>(c.receiver) << ", other "
                         << static_cast<int>(c.other) << ", way out " << c.wayOut.x << " "
                         << c.wayOut.y << " " << c.wayOut.z;
        EXPECT_EQ(actual.bounced, c.expected.bounced) << row;
        EXPECT_EQ(actual.marked, c.expected.marked) << row;
        EXPECT_EQ(actual.hit, c.expected.hit) << row;
        EXPECT_EQ(actual.grounded, c.expected.grounded) << row;
        EXPECT_EQ(actual.complained, c.expected.complained) << row << ": " << printed;
        EXPECT_EQ(actual.pushed, c.expected.pushed) << row;
        // A response only ever changes the receiver.
        EXPECT_FALSE(cast[c.other]->isMarkedForRemoval()) << row;
        EXPECT_FALSE(cast[c.other]->isHit()) << row;
    }
}

// A cube tumbling forwards, placed by hand into a level made of one triangle.
class LevelContact : public FreshScene {
protected:
    // Puts the cube in the global player and starts its tumble with yaw 0. The transform is a pure
    // translation, so the box stays upright and depths can be worked out from the position;
    // copying it makes Bullet see the cube there.
    Player* cubeAt(glm::vec3 position) {
        player = &instanceList.make<Player>(&material, &instanceList, collisionWorld);
        player->yaw = 0.0f;
        player->position = position;
        player->tumbleForward(1.0f, 0.01f);
        player->transform = glm::translate(glm::mat4(1.0f), position);
        copyTransform(player->transform, *player->collisionObject);
        return player;
    }
};

// Level triangles wind counterclockwise seen from the side they face, as the level model's do;
// the level stands one unit lower than its triangles.
TEST_F(LevelContact, FloorGroundsTheCubeAndKeepsItsTumble) {
    // One large triangle at height 0.
    instanceList.make<World>(
        &material, triangleMesh({{glm::vec3(-50.0f, 1.0f, -50.0f), glm::vec3(0.0f, 1.0f, 50.0f),
                                  glm::vec3(50.0f, 1.0f, -50.0f)}}));
    // The box reaches 1.2 from its centre, so its bottom is at 1.1 - 1.2 = -0.1, just below the
    // floor at 0.
    Player* cube = cubeAt({0.0f, 1.1f, 0.0f});
    const glm::vec3 direction = cube->tumbleDirection;

    dispatchContacts();

    EXPECT_TRUE(cube->grounded);
    EXPECT_EQ(cube->tumbleDirection, direction);
    // Standing in the floor by 0.1 is standing on it.
    EXPECT_EQ(cube->position, glm::vec3(0.0f, 1.1f, 0.0f));
}

TEST_F(LevelContact, SeamOfTheFloorIsFloor) {
    // Two halves of the floor meet at x = 0.1, just inside the face of a cube sunk 0.5 deep:
    // the shortest way out of the second half runs sideways, across the seam.
    instanceList.make<World>(
        &material, triangleMesh({{glm::vec3(-50.0f, 1.0f, -50.0f), glm::vec3(-50.0f, 1.0f, 50.0f),
                                  glm::vec3(0.1f, 1.0f, 0.0f)},
                                 {glm::vec3(0.1f, 1.0f, 0.0f), glm::vec3(50.0f, 1.0f, 50.0f),
                                  glm::vec3(50.0f, 1.0f, -50.0f)},
                                 {glm::vec3(-50.0f, 1.0f, -50.0f), glm::vec3(0.1f, 1.0f, 0.0f),
                                  glm::vec3(50.0f, 1.0f, -50.0f)},
                                 {glm::vec3(-50.0f, 1.0f, 50.0f), glm::vec3(50.0f, 1.0f, 50.0f),
                                  glm::vec3(0.1f, 1.0f, 0.0f)}}));
    // The right face is at -1 + 1.2 = 0.2, past the seam by 0.1, and the bottom at 0.7 - 1.2 =
    // -0.5. Sideways is therefore the shorter way out of the second half.
    const glm::vec3 start(-1.0f, 0.7f, 0.0f);
    Player* cube = cubeAt(start);
    cube->tumbleRight(1.0f, 0.01f);
    const glm::vec3 direction = cube->tumbleDirection;

    dispatchContacts();

    // Makes sure Bullet really reported a sideways point; without one the checks below would pass
    // without having tried the seam.
    ASSERT_TRUE(anySidewaysPoint());
    EXPECT_TRUE(cube->grounded);
    EXPECT_EQ(cube->tumbleDirection, direction);
    // No push to the side and no lift either: a depth of 0.5 is less than the 0.65 that the deep
    // landing below is left with.
    EXPECT_EQ(cube->position, start);
}

TEST_F(LevelContact, WallReversesTheTumbleOnceAndPushesTheCubeOut) {
    // The plane x = 5, facing the cube, in four triangles about the point where the cube's
    // face at 5.2 crosses it, so that several points penetrate at once.
    const glm::vec3 centre(5.0f, 1.0f, 0.0f);
    const glm::vec3 corners[] = {
        {5.0f, -49.0f, -50.0f}, {5.0f, -49.0f, 50.0f}, {5.0f, 51.0f, 50.0f}, {5.0f, 51.0f, -50.0f}};
    instanceList.make<World>(&material, triangleMesh({{corners[0], corners[1], centre},
                                                      {corners[1], corners[2], centre},
                                                      {corners[2], corners[3], centre},
                                                      {corners[3], corners[0], centre}}));
    Player* cube = cubeAt({4.0f, 0.0f, 0.0f});
    // Into the wall.
    cube->tumbling = false;
    // The tumble takes its direction from the yaw when it starts, so the yaw is set first and the
    // tumble begun by cubeAt is ended before a new one.
    cube->yaw = 90.0f;
    cube->tumbleForward(1.0f, 0.01f);
    const glm::vec3 direction = cube->tumbleDirection;

    dispatchContacts();

    // With a single point the test could not tell one answer per contact from one answer per
    // point.
    ASSERT_GT(contactPoints().penetrating, 1);
    // Reversing once for each point would cancel out whenever their number is even.
    EXPECT_EQ(cube->tumbleDirection, -direction);
    EXPECT_FALSE(cube->grounded);
    // Out by the depth, 0.2, once.
    EXPECT_NEAR(cube->position.x, 3.8f, 1e-4f);
    // The tumble's start has to move along with the push, or the two would now lie 0.2 apart.
    EXPECT_EQ(cube->tumbleStartPosition, cube->position);

    // The box has not moved yet: a second look finds the same points and answers nothing.
    dispatchContacts();
    EXPECT_EQ(cube->tumbleDirection, -direction);
    EXPECT_NEAR(cube->position.x, 3.8f, 1e-4f);
}

TEST_F(LevelContact, CubeLandedDeepIsLiftedToStandInTheFloor) {
    instanceList.make<World>(
        &material, triangleMesh({{glm::vec3(-50.0f, 1.0f, -50.0f), glm::vec3(0.0f, 1.0f, 50.0f),
                                  glm::vec3(50.0f, 1.0f, -50.0f)}}));
    // Sunk 1.0, its bottom at -1.0, as after a long fall along a jump's parabola.
    Player* cube = cubeAt({0.0f, 0.2f, 0.0f});
    // Set by hand so that the landing has a jump to end.
    cube->jumping = true;

    dispatchContacts();

    EXPECT_TRUE(cube->grounded);
    EXPECT_FALSE(cube->jumping);
    // The bottom rises from -1.0 to 0.55 - 1.2 = -0.65. The cube is lifted by 0.35, not by the
    // full depth, and still stands in the floor.
    EXPECT_NEAR(cube->position.y, 0.55f, 1e-4f);
}

}  // namespace
