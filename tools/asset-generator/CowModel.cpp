#include <algorithm>
#include <vector>

#include <glm/common.hpp>

#include "CowTexture.h"
#include "Models.h"

// A low-poly cow built from boxes and lofts, facing +x: body, neck, head, muzzle, eyes, ears,
// horns, four legs with hooves, udder with teats, and a tail with a tuft. Parts overlap where
// they join; the hidden faces inside cost nothing worth saving. Dimensions are in the units
// of the level, before the final centring.

namespace {

using namespace cowTexture;

struct Bounds {
    glm::vec3 min;
    glm::vec3 max;
};

Bounds boundsOf(const std::vector<glm::vec3>& first, const std::vector<glm::vec3>& second) {
    Bounds b{first[0], first[0]};
    for (const auto* ring : {&first, &second}) {
        for (const glm::vec3& p : *ring) {
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
    }
    return b;
}

// Hide patches at the common scale; `offset` picks which part of the pattern a part shows.
UvMapping hide(const Bounds& b, const glm::vec2& offset) {
    return scaledUv(b.min, b.max, kHide, {kHideUnitsAcross, kHideUnitsHigh}, offset);
}

UvMapping plain(const Bounds& b, const UvRect& region) {
    return stretchedUv(b.min, b.max, region);
}

void addHidePart(Mesh& cow, const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b,
                 const glm::vec2& offset) {
    cow.addLoft(a, b, hide(boundsOf(a, b), offset));
}

void addPlainBox(Mesh& cow, const glm::vec3& min, const glm::vec3& max, const UvRect& region) {
    cow.addBox(min, max, plain({min, max}, region));
}

void addBodyAndHead(Mesh& cow) {
    addHidePart(cow, chamferedRingX(-3.0f, -0.9f, 1.5f, -1.35f, 1.35f, 0.45f),
                chamferedRingX(2.6f, -0.9f, 1.5f, -1.35f, 1.35f, 0.45f), {0.0f, 0.0f});
    addHidePart(cow, chamferedRingX(2.3f, 0.3f, 1.8f, -0.65f, 0.65f, 0.2f),
                chamferedRingX(3.3f, 0.4f, 1.9f, -0.65f, 0.65f, 0.2f), {1.0f, 0.5f});
    // The head narrows a little towards the muzzle.
    addHidePart(cow, chamferedRingX(3.0f, 0.5f, 2.1f, -0.8f, 0.8f, 0.2f),
                chamferedRingX(4.4f, 0.45f, 1.9f, -0.7f, 0.7f, 0.15f), {3.5f, 1.2f});
}

// The muzzle is pink all round, with nostrils on its front face only.
void addMuzzle(Mesh& cow) {
    const Bounds b{{4.35f, 0.4f, -0.72f}, {5.1f, 1.35f, 0.72f}};
    const UvMapping sides = plain(b, kPink);
    const UvMapping front = plain(b, kNose);
    cow.addBox(b.min, b.max, [=](const glm::vec3& p, const glm::vec3& n) {
        return n.x > 0.5f ? front(p, n) : sides(p, n);
    });
}

void addFaceDetails(Mesh& cow) {
    for (const float side : {-1.0f, 1.0f}) {
        // Eyes stand slightly proud of the head's sides.
        const float eyeZ = side * 0.73f;
        addPlainBox(cow, {3.8f, 1.45f, std::min(eyeZ, eyeZ + side * 0.1f) - 0.07f},
                    {4.1f, 1.72f, std::max(eyeZ, eyeZ + side * 0.1f) + 0.07f}, kBlack);
        // Ears stick out sideways behind the horns.
        const float earInner = side * 0.7f;
        const float earOuter = side * 1.45f;
        cow.addBox({3.15f, 1.7f, std::min(earInner, earOuter)},
                   {3.5f, 1.98f, std::max(earInner, earOuter)},
                   hide({{3.15f, 1.7f, std::min(earInner, earOuter)},
                         {3.5f, 1.98f, std::max(earInner, earOuter)}},
                        {0.2f, 3.0f}));
        // Horns taper from the crown upwards and outwards.
        const std::vector<glm::vec3> base = squareRingY({3.45f, 2.0f, side * 0.42f}, 0.14f);
        const std::vector<glm::vec3> tip = squareRingY({3.4f, 2.75f, side * 0.8f}, 0.04f);
        cow.addLoft(base, tip, plain(boundsOf(base, tip), kHorn));
    }
}

void addLegs(Mesh& cow) {
    const float legXs[] = {2.0f, -2.3f};
    for (const float x : legXs) {
        for (const float z : {-0.8f, 0.8f}) {
            const std::vector<glm::vec3> top = squareRingY({x, -0.5f, z}, 0.4f);
            const std::vector<glm::vec3> bottom = squareRingY({x, -2.6f, z}, 0.32f);
            addHidePart(cow, top, bottom, {x + 3.0f, z + 1.0f});
            addPlainBox(cow, {x - 0.35f, -3.0f, z - 0.35f}, {x + 0.35f, -2.58f, z + 0.35f}, kBlack);
        }
    }
}

void addUdder(Mesh& cow) {
    addPlainBox(cow, {-1.6f, -1.25f, -0.55f}, {-0.5f, -0.8f, 0.55f}, kPink);
    for (const float x : {-1.3f, -0.8f}) {
        for (const float z : {-0.25f, 0.25f}) {
            addPlainBox(cow, {x - 0.07f, -1.5f, z - 0.07f}, {x + 0.07f, -1.2f, z + 0.07f}, kPink);
        }
    }
}

// The tail hangs from the top of the rump, slanting backwards, and ends in a black tuft.
void addTail(Mesh& cow) {
    const std::vector<glm::vec3> root = squareRingY({-2.9f, 1.2f, 0.0f}, 0.11f);
    const std::vector<glm::vec3> end = squareRingY({-3.45f, -0.5f, 0.0f}, 0.08f);
    cow.addLoft(root, end, plain(boundsOf(root, end), kBlack));
    addPlainBox(cow, {-3.68f, -1.2f, -0.18f}, {-3.28f, -0.45f, 0.18f}, kBlack);
}

}  // namespace

Mesh buildCowModel() {
    Mesh cow("cow");
    addBodyAndHead(cow);
    addMuzzle(cow);
    addFaceDetails(cow);
    addLegs(cow);
    addUdder(cow);
    addTail(cow);
    cow.translate(-(cow.boundsMin() + cow.boundsMax()) * 0.5f);
    return cow;
}
