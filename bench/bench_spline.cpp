/*
 * Times nearest-point lookups on a generated spline path, and the construction of that path. Three
 * of the benchmarks query one shared path: two follow the same weaving drive, with and without the
 * previous answer as a hint, and the third uses scattered points. Query lists are filled before
 * the timed loops and replayed from the start when they run out. Fixed seeds feed the generators,
 * so repeated runs of one build measure the same geometry.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/spline/SplinePath.h"

using namespace Platform;

namespace {

constexpr float STAGE_LENGTH = 1000.0f;
// A truck at about 65 km/h stepped at 60 frames a second.
constexpr float FRAME_ADVANCE = 0.3f;
constexpr std::size_t QUERY_COUNT = 4096;

// A stage-like path of about a kilometre: control points 6 to 14 m apart whose heading wanders in a
// seeded random walk (with the odd hairpin-like sharp turn) and whose height rolls, as a stage does.
std::vector<glm::vec3> StagePoints(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> step(6.0f, 14.0f);
    std::uniform_real_distribution<float> turn(-0.35f, 0.35f);
    std::uniform_real_distribution<float> climb(-0.6f, 0.6f);
    // Each point is stored before the step that leaves it, so the first is the origin and the last
    // lies short of STAGE_LENGTH. Only horizontal travel counts towards that length; with steps
    // averaging 10 m this gives roughly 100 points.
    std::vector<glm::vec3> points;
    glm::vec3 at(0.0f);
    float heading = 0.0f;
    float walked = 0.0f;
    while (walked < STAGE_LENGTH) {
        points.push_back(at);
        heading += turn(random);
        // Tested after the push, so the 23rd, 46th and later multiples add 1.2 radians (about 69
        // degrees) to the random turn, always in the same direction.
        if (points.size() % 23 == 0) {
            heading += 1.2f;
        }
        const float length = step(random);
        at += glm::vec3(std::sin(heading) * length, climb(random), std::cos(heading) * length);
        walked += length;
    }
    return points;
}

const SplinePath& Stage()
{
    // Built on the first call, which the benchmarks make before their timed loops, so construction
    // stays out of the query figures.
    static const SplinePath path(StagePoints(42u));
    return path;
}

// A truck's positions along the stage, weaving up to three metres either side of the line.
std::vector<glm::vec3> MovingQueries(const SplinePath& path)
{
    std::vector<glm::vec3> queries;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (float d = 0.0f; d < path.Length(); d += FRAME_ADVANCE) {
        const glm::vec3 tangent = path.TangentAtDistance(d);
        // A vertical tangent would make the cross product zero and the normalized result NaN; the
        // points climb at most 0.6 m per 6 m or more, which keeps the line shallow.
        const glm::vec3 side = glm::normalize(glm::cross(tangent, up));
        queries.push_back(path.PointAtDistance(d) + side * (3.0f * std::sin(d * 0.05f)) + up * 0.8f);
    }
    return queries;
}

// Points anywhere over the stage's area and a little beyond, most of them far from the path.
std::vector<glm::vec3> RandomQueries(const SplinePath& path)
{
    // The inverted infinite bounds let the first sample, at distance 0, set both corners.
    glm::vec3 low(INFINITY);
    glm::vec3 high(-INFINITY);
    for (float d = 0.0f; d <= path.Length(); d += 5.0f) {
        low = glm::min(low, path.PointAtDistance(d));
        high = glm::max(high, path.PointAtDistance(d));
    }
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> x(low.x - 50.0f, high.x + 50.0f);
    std::uniform_real_distribution<float> y(low.y - 5.0f, high.y + 5.0f);
    std::uniform_real_distribution<float> z(low.z - 50.0f, high.z + 50.0f);
    std::vector<glm::vec3> queries;
    for (std::size_t i = 0; i < QUERY_COUNT; ++i) {
        // Named locals fix the draw order; as call arguments the three draws could be evaluated in
        // any order.
        const float qx = x(random);
        const float qy = y(random);
        const float qz = z(random);
        queries.emplace_back(qx, qy, qz);
    }
    return queries;
}

void BM_NearestDistanceMovingWithHint(benchmark::State& state)
{
    const SplinePath& path = Stage();
    const std::vector<glm::vec3> queries = MovingQueries(path);
    std::size_t i = 0;
    float previous = 0.0f;
    for (auto _ : state) {
        if (i == queries.size()) {
            i = 0;
            // The next query is back at the start, so a hint left from the far end would no longer
            // be near it.
            previous = 0.0f;
        }
        previous = path.NearestDistance(queries[i++], previous);
        benchmark::DoNotOptimize(previous);
    }
    state.counters["length_m"] = path.Length();
}
BENCHMARK(BM_NearestDistanceMovingWithHint);

void BM_NearestDistanceMovingWithoutHint(benchmark::State& state)
{
    const SplinePath& path = Stage();
    const std::vector<glm::vec3> queries = MovingQueries(path);
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == queries.size()) {
            i = 0;
        }
        benchmark::DoNotOptimize(path.NearestDistance(queries[i++]));
    }
}
BENCHMARK(BM_NearestDistanceMovingWithoutHint);

void BM_NearestDistanceRandom(benchmark::State& state)
{
    const SplinePath& path = Stage();
    const std::vector<glm::vec3> queries = RandomQueries(path);
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == queries.size()) {
            i = 0;
        }
        benchmark::DoNotOptimize(path.NearestDistance(queries[i++]));
    }
}
BENCHMARK(BM_NearestDistanceRandom);

void BM_BuildStagePath(benchmark::State& state)
{
    const std::vector<glm::vec3> points = StagePoints(42u);
    for (auto _ : state) {
        // The path is also destroyed in each iteration, so teardown is timed too.
        SplinePath path(points);
        benchmark::DoNotOptimize(path.Length());
    }
    state.counters["control_points"] = static_cast<double>(points.size());
}
BENCHMARK(BM_BuildStagePath)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
