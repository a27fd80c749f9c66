/*
 * Guards two things that speeding up spline queries could break: the exact bits of points and
 * tangents, and the nearest-point answers SplineComponent reuses. The first is checked by hashing
 * many queries over generated paths into one number. The second uses a small scene, a spline
 * object under a parent, and compares the component's answers for a world point with those
 * SplinePath computes directly for the same point in local space. Results are compared as bit
 * patterns, so even a change in rounding fails.
 */
#include "platform/spline/SplineComponent.h"
#include "platform/spline/SplinePath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace Platform {
namespace {

// Digest of point and tangent bits over a family of paths.
inline std::uint64_t QueryDigest()
{
    std::uint64_t hash = 1469598103934665603ull;
    // Feeds in the raw bits of each coordinate, lowest byte first, with an exclusive-or and then a
    // multiply that wraps at 64 bits. Order matters to the result, so swapping two calls changes
    // the digest even if the values are the same.
    auto mix = [&hash](const glm::vec3& v) {
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t bits = std::bit_cast<std::uint32_t>(v[k]);
            for (int b = 0; b < 4; ++b) {
                hash ^= (bits >> (8 * b)) & 0xffu;
                hash *= 1099511628211ull;
            }
        }
    };
    for (int pathIndex = 0; pathIndex < 12; ++pathIndex) {
        std::vector<glm::vec3> points;
        // The formulas vary the paths without random numbers: indices 0, 1, 2, 3 and 4 give 2, 7,
        // 12, 17 and 5 points. The scale cycles through 0.1, 1, 10 and 100.
        const int count = 2 + (pathIndex * 5) % 17;
        const float scale = std::pow(10.0f, static_cast<float>(pathIndex % 4) - 1.0f);
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i);
            points.emplace_back(scale * (3.0f * t + 40.0f * std::sin(0.7f * t + static_cast<float>(pathIndex))),
                                scale * std::cos(1.3f * t), scale * (25.0f * t + 5.0f * std::cos(0.4f * t * t)));
        }
        // Paths 1, 4, 7 and 10 are closed, the rest open.
        const Platform::SplinePath path(points, pathIndex % 3 == 1);
        const float length = path.Length();
        // Runs from 1% of the length before the start to 1% past the end, so clamping on open
        // paths and wrapping on closed ones are part of the digest.
        for (int k = -20; k <= 2020; ++k) {
            const float d = length * static_cast<float>(k) / 2000.0f;
            mix(path.PointAtDistance(d));
            mix(path.TangentAtDistance(d));
        }
    }
    return hash;
}

// Every point and tangent, bit for bit, as the arc-length search gave them before it learned to stop
// once its steps settle. A change here moves every chase point and progress value of the game.
TEST(SplineQueryReuseTest, PointsAndTangentsKeepTheirExactValues)
{
    // A mismatch says that some bit changed, not which one; compare the values inside QueryDigest
    // to find it. The paths or the sampling there cannot be altered without changing this constant
    // too.
    EXPECT_EQ(QueryDigest(), 0x4f0d8bb4e5a5f8e2ull);
}

// Comparing bits is stricter than comparing floats: 0.0 and -0.0 count as different, and a NaN
// equals itself when its bits match.
std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// Member order matters: m_app is built before the constructor body creates any scene object and is
// destroyed after the pointers are gone. The fixture never deletes the objects it points to.
class NearestReuseTest : public ::testing::Test {
protected:
    NearestReuseTest()
    {
        m_parent = SceneObject::Create("Course");
        m_object = SceneObject::Create("StagePath");
        m_object->SetParent(m_parent, false);
        m_spline = m_object->AddComponent<SplineComponent>(Points());
    }

    static std::vector<glm::vec3> Points() { return {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {20, 0, 10}}; }

    TestSupport::TestApp m_app;
    SceneObject* m_parent = nullptr;
    SceneObject* m_object = nullptr;
    SplineComponent* m_spline = nullptr;
};

// A repeated question is answered from the last answer, so every input the answer depends on must
// end the reuse: after each change the component answers what the path itself computes afresh, and
// (the change being chosen to move it) no longer what it answered before.
TEST_F(NearestReuseTest, AnyChangeOfPathTransformOrPointEndsTheReuse)
{
    struct Change {
        const char* name;
        std::function<void(SplineComponent&, SceneObject& parent, glm::vec3& point)> apply;
    };
    const std::vector<Change> changes = {
        {"points replaced",
         [](SplineComponent& s, SceneObject&, glm::vec3&) {
             s.SetControlPoints({{0, 0, 0}, {5, 0, 10}, {14, 0, 14}, {20, 0, 10}});
         }},
        {"points replaced through the path",
         [](SplineComponent& s, SceneObject&, glm::vec3&) {
             // This edit and the next go through the path reference and not through the
             // component's own setters, so a reuse check tied to those setters alone would miss
             // them.
             s.Path().SetControlPoints({{0, 0, 2}, {0, 0, 10}, {10, 0, 20}, {20, 0, 10}});
         }},
        {"another path assigned",
         [](SplineComponent& s, SceneObject&, glm::vec3&) {
             // The same points moved by 1 along x: neither the number of points nor the shape
             // gives the change away.
             s.Path() = SplinePath({{1, 0, 0}, {1, 0, 10}, {11, 0, 20}, {21, 0, 10}});
         }},
        {"closed", [](SplineComponent& s, SceneObject&, glm::vec3&) { s.SetClosed(true); }},
        {"object moved",
         [](SplineComponent& s, SceneObject&, glm::vec3&) {
             s.GetTransform().SetPosition({0.5f, 0.0f, -0.25f});
         }},
        {"parent turned",
         [](SplineComponent&, SceneObject& parent, glm::vec3&) {
             // Only the parent changes here; the spline object's own local transform stays as it
             // was, yet the world point lands elsewhere in local space.
             parent.GetTransform().SetRotation(Rotation::AngleAxis(3.0f, {0.0f, 1.0f, 0.0f}));
         }},
        {"parent scaled",
         [](SplineComponent&, SceneObject& parent, glm::vec3&) {
             parent.GetTransform().SetLocalScale({1.0f, 1.0f, 1.1f});
         }},
        {"point moved", [](SplineComponent&, SceneObject&, glm::vec3& point) { point.z += 0.5f; }},
    };
    using Query = std::function<float(const SplineComponent&, const glm::vec3&)>;
    using Fresh = std::function<float(const SplinePath&, const glm::vec3&)>;
    // Pairs a component query with the same question put straight to the path. Both must use the
    // same hint, since the results are compared bit for bit.
    struct Form {
        const char* name;
        Query query;
        Fresh fresh;
    };
    const std::vector<Form> forms = {
        {"relative",
         [](const SplineComponent& s, const glm::vec3& p) { return s.NearestRelativePositionToWorldPoint(p); },
         [](const SplinePath& path, const glm::vec3& local) { return path.NearestRelativePosition(local); }},
        {"distance", [](const SplineComponent& s, const glm::vec3& p) { return s.NearestDistanceToWorldPoint(p); },
         [](const SplinePath& path, const glm::vec3& local) { return path.NearestDistance(local); }},
        {"relative with hint",
         [](const SplineComponent& s, const glm::vec3& p) { return s.NearestRelativePositionToWorldPoint(p, 0.6f); },
         [](const SplinePath& path, const glm::vec3& local) { return path.NearestRelativePosition(local, 0.6f); }},
        {"distance with hint",
         [](const SplineComponent& s, const glm::vec3& p) { return s.NearestDistanceToWorldPoint(p, 30.0f); },
         [](const SplinePath& path, const glm::vec3& local) { return path.NearestDistance(local, 30.0f); }},
    };
    for (const Form& form : forms) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(form.name) + ", " + change.name);
            // All 32 pairings of form and change share one scene, so each pass first undoes
            // whatever the previous change did. A new kind of change needs its own reset here.
            m_spline->SetControlPoints(Points());
            m_spline->SetClosed(false);
            m_spline->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            m_parent->GetTransform().SetRotation(Rotation::AngleAxis(0.0f, {0.0f, 1.0f, 0.0f}));
            m_parent->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            glm::vec3 point{12.0f, 1.0f, 6.0f};

            const float before = form.query(*m_spline, point);
            // Asking twice gives the component a chance to reuse its answer before the change; the
            // repeat must match exactly.
            EXPECT_EQ(Bits(form.query(*m_spline, point)), Bits(before));
            change.apply(*m_spline, *m_parent, point);
            const float after = form.query(*m_spline, point);
            EXPECT_EQ(Bits(after), Bits(form.fresh(m_spline->Path(), m_spline->WorldToLocal(point))));
            // Without this a change that happens to leave the answer alone would pass even if a
            // stale value came back.
            EXPECT_NE(Bits(after), Bits(before));
        }
    }
}

// Reuse is per question: asking the other forms, or with another hint, in between neither returns
// their answers nor loses this one's.
TEST_F(NearestReuseTest, InterleavedQuestionsGetTheirOwnAnswers)
{
    const glm::vec3 point{12.0f, 1.0f, 6.0f};
    // Computed once, which holds because nothing in this test moves the object or its parent.
    const glm::vec3 local = m_spline->WorldToLocal(point);
    const SplinePath& path = m_spline->Path();
    // Each round asks eight different questions, so in the second round every one returns after
    // seven others.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Bits(m_spline->NearestRelativePositionToWorldPoint(point)),
                  Bits(path.NearestRelativePosition(local)));
        EXPECT_EQ(Bits(m_spline->NearestDistanceToWorldPoint(point)), Bits(path.NearestDistance(local)));
        // A hint of 0 is a question of its own, separate from asking with no hint.
        for (const float hint : {0.0f, 0.5f, 0.9f}) {
            EXPECT_EQ(Bits(m_spline->NearestRelativePositionToWorldPoint(point, hint)),
                      Bits(path.NearestRelativePosition(local, hint)));
            // The distance form takes its hint in path units, so the relative hint is multiplied
            // by the length.
            EXPECT_EQ(Bits(m_spline->NearestDistanceToWorldPoint(point, hint * path.Length())),
                      Bits(path.NearestDistance(local, hint * path.Length())));
        }
    }
}

}
}
