/*
 * Checks cached world matrices against ones computed anew from the local values. The fixture
 * builds a chain of three transforms and an unrelated fourth, then reads the leaf so that its
 * cache is filled before a test changes something. The tests then move, reparent or tween, and a
 * stale cache shows up as a difference from the reference.
 */
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "support/Fresh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The world matrix computed from scratch, up the parent chain.
glm::mat4 Reference(const Transform* t) {
    // Scale is applied first, then rotation, then translation; the parent's matrix goes on the
    // left, so it acts last.
    glm::mat4 m = glm::translate(glm::mat4(1), t->localPosition()) * glm::mat4_cast(t->localRotation());
    m = glm::scale(m, t->localScale());
    return t->parent() ? Reference(t->parent()) * m : m;
}

void ExpectNear(const glm::mat4& a, const glm::mat4& b) {
    // glm matrices are indexed by column first, so column 3 holds the position.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "at " << c << "," << r;
}

class TransformCache : public qel::test::Fresh {
protected:
    // root > mid > leaf, each offset and turned, read once so every cache is warm.
    void SetUp() override {
        Fresh::SetUp();
        root = GameObject::Create("root")->transform();
        mid = GameObject::Create("mid", root)->transform();
        leaf = GameObject::Create("leaf", mid)->transform();
        other = GameObject::Create("other")->transform();
        root->setLocalPosition({1, 2, 3});
        mid->setLocalPosition({0, 1, 0});
        // The quarter turn sends the leaf's offset {2, 0, 0} to {0, 0, -2}, so the leaf starts at
        // world {1, 3, 1}.
        mid->setLocalEulerAngles({0, 90, 0});
        leaf->setLocalPosition({2, 0, 0});
        other->setLocalPosition({10, 0, 0});
        other->setLocalScale({2, 2, 2});
        (void)leaf->position();
    }
    Transform *root = nullptr, *mid = nullptr, *leaf = nullptr, *other = nullptr;
};

TEST_F(TransformCache, MovingAParentMovesTheCachedChildAndChangesItsVersion) {
    const auto before = leaf->version();
    root->setLocalPosition({5, 0, 0});
    EXPECT_NE(leaf->version(), before);
    ExpectNear(leaf->localToWorldMatrix(), Reference(leaf));
    const auto after = leaf->version();
    other->setLocalPosition({0, 0, 0});
    EXPECT_EQ(leaf->version(), after) << "an unrelated move leaves it alone";
    root->setLocalPosition({6, 0, 0});
    root->setLocalPosition({7, 0, 0});  // a second write while stale still reaches the child
    // The leaf's turned offset has no x part, so the expected x is the root's last value, 7.
    EXPECT_NEAR(leaf->position().x, Reference(leaf)[3].x, 1e-4f);
}

TEST_F(TransformCache, ReparentingKeepsOrMovesThePoseAsAsked) {
    const Vector3 world = leaf->position();
    // Passing true keeps the world pose. With the new parent at x 10 and scale 2, world {1, 3, 1}
    // becomes local {-4.5, 1.5, 0.5}.
    leaf->SetParent(other, true);
    EXPECT_NEAR(glm::distance(leaf->position(), world), 0, 1e-4f);
    ExpectNear(leaf->localToWorldMatrix(), Reference(leaf));
    leaf->SetParent(mid, false);
    ExpectNear(leaf->localToWorldMatrix(), Reference(leaf));
    other->setLocalPosition({-3, 0, 0});
    ExpectNear(leaf->localToWorldMatrix(), Reference(leaf));  // no longer follows its old parent
}

TEST_F(TransformCache, FollowsATweenedParentFrameByFrame) {
    engine::DOLocalMove(root, {0, 10, 0}, 0.5f).SetEase(engine::Ease::Linear);
    // The comparison runs on every frame, so a cache that lags one frame behind the tween fails at
    // once. The 40 frames have to cover the half second, which takes a default frame of at least
    // 0.0125 s.
    for (int i = 0; i < 40; ++i) {
        engine::Engine::Frame();
        ExpectNear(leaf->localToWorldMatrix(), Reference(leaf));
    }
    EXPECT_NEAR(root->localPosition().y, 10, 1e-4f);
}

}  // namespace
