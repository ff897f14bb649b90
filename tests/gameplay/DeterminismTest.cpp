// Play repeats to the bit: a fixed list of shots on shipped levels, with
// every body's position, rotation and velocity folded into one 64-bit hash
// at every fixed step, against values recorded on x86_64 with g++ (other
// machines and compilers may round differently; there the test is skipped).
//
// When a deliberate change alters play (a level, a rule, the physics), the
// hashes change with it. Re-record them:
//   KELVADI_RECORD_GOLDEN=1 build/dev/tests/kelvadi_tests --gtest_filter='Determinism.*'
// prints the table to paste over kGolden below; say in the commit why play
// changed.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/ShotSession.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// The hash of a flight, kept by the test: the game, and the hasher in it,
// are gone when the shot has been played.
struct FlightHash {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    int steps = 0;
};

// Folds the world's bodies into the hash before each fixed step (so after
// the previous one).
class StepHasher final : public engine::Component {
    KV_COMPONENT(StepHasher)
  public:
    FlightHash* out = nullptr;

    void FixedUpdate() override {
        if (!out) return;
        ++out->steps;
        std::vector<engine::Rigidbody2D*> bodies;
        engine().FindObjectsOfType(bodies);
        Fold(static_cast<uint32_t>(bodies.size()));
        for (const engine::Rigidbody2D* b : bodies) {
            const engine::Vec2 p = b->position(), v = b->velocity();
            for (const float f : {p.x, p.y, b->rotation(), v.x, v.y, b->angularVelocity()})
                Fold(std::bit_cast<uint32_t>(f));
        }
    }

  private:
    void Fold(uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            out->hash ^= (word >> (8 * i)) & 0xffu;
            out->hash *= 1099511628211ull;
        }
    }
};

struct GoldenShot {
    int level;
    std::optional<float> angle;  // none: the level's hint, played as a skip
    uint64_t hash;
    int steps;
};

// Pushes, a swung pin, pick-ups, orbiting bars, a trap and a second ball among them.
const GoldenShot kGolden[] = {
    {4, 10.000f, 0xbfeee4024a5f1ee7ull, 70},        {13, std::nullopt, 0x7bedebd49457ed69ull, 59},
    {18, std::nullopt, 0x97d9562790c8060cull, 91},  {22, std::nullopt, 0xf91cc3a88d1cdc09ull, 143},
    {25, std::nullopt, 0x71977b4ac4e1be9aull, 62},  {27, -75.750f, 0x38ebf48183cf3f5cull, 151},
    {30, std::nullopt, 0x6f7a7ec9cefe1371ull, 144},
};

GoldenShot Play(const GoldenShot& shot) {
    kelvadi::ShotSession session(
        std::string(KELVADI_ASSET_DIR) + "/Levels/Level_" + std::to_string(shot.level) + ".json",
        shot.level, KELVADI_ASSET_DIR);
    FlightHash flight;
    auto attach = [&](engine::Engine& e) {
        e.CreateGameObject("Step hasher").AddComponent<StepHasher>().out = &flight;
    };
    std::string error;
    std::optional<kelvadi::ShotResult> result;
    if (shot.angle) {
        result = session.Play(*shot.angle, 1, error, attach);
    } else {
        result = session.PlayHint(error, attach);
    }
    EXPECT_TRUE(result) << error;
    GoldenShot played = shot;
    played.hash = flight.hash;
    played.steps = flight.steps;
    return played;
}

}  // namespace

TEST(Determinism, ShotsOnShippedLevelsHashStepByStepAsRecorded) {
#if !(defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__))
    GTEST_SKIP() << "the hashes were recorded on x86_64 with g++";
#endif
    const bool record = std::getenv("KELVADI_RECORD_GOLDEN") != nullptr;
    std::string table;
    for (const GoldenShot& golden : kGolden) {
        const GoldenShot played = Play(golden);
        const std::string angle =
            golden.angle ? fmt::format("{:.3f}f", *golden.angle) : std::string("std::nullopt");
        table += fmt::format("    {{{}, {}, 0x{:016x}ull, {}}},\n", golden.level, angle,
                             played.hash, played.steps);
        if (record) continue;
        SCOPED_TRACE("level " + std::to_string(golden.level) + " " + angle);
        EXPECT_EQ(played.steps, golden.steps);
        EXPECT_EQ(played.hash, golden.hash)
            << "play changed; if on purpose, re-record (see the top of this file)";
    }
    if (record) std::printf("const GoldenShot kGolden[] = {\n%s};\n", table.c_str());
    // Twice in one process: nothing of one game leaks into the next.
    EXPECT_EQ(Play(kGolden[1]).hash, Play(kGolden[1]).hash);
}
