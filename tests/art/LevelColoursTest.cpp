// Every piece of every shipped level stands out from every play background:
// the background follows the player's progress, so a level replayed later
// is seen on a later world's background. Walls, which are meant to stay
// quiet, need only stand out from their own world's.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art/SpriteLibrary.h"
#include "data/UserEmpty.h"

using nlohmann::json;

namespace {

struct Lab {
    double l, a, b;
};

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab ToLab(double r, double g, double b) {
    r = Linear(r), g = Linear(g), b = Linear(b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const Lab& p, const Lab& q) {
    return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

// "#RRGGBB" or "#RRGGBBAA"; false for anything else (an untinted white).
bool ParseTint(const json& colour, Lab& out) {
    if (!colour.is_string()) return false;
    const std::string s = colour;
    if (s.size() < 7 || s[0] != '#') return false;
    const auto byte = [&](int i) {
        return std::stoi(s.substr(static_cast<size_t>(i), 2), nullptr, 16);
    };
    if (s.size() >= 9 && byte(7) < 0x80) return false;  // a faint picture, not a piece
    if (byte(1) == 255 && byte(3) == 255 && byte(5) == 255) return false;
    out = ToLab(byte(1) / 255.0, byte(3) / 255.0, byte(5) / 255.0);
    return true;
}

// The colours a background shows down the play area (the rows under the
// HUD to the floor), across its middle and both sides.
std::vector<Lab> BackgroundSamples(int index) {
    const auto sprite = kelvadi::SpriteLibrary::Draw("bg_" + std::to_string(index));
    EXPECT_TRUE(sprite.has_value());
    std::vector<Lab> samples;
    if (!sprite) return samples;
    const engine::Image& image = sprite->image;
    for (int step = 0; step <= 16; ++step) {
        const int y = image.Height() * (10 + 5 * step) / 100;
        for (const int x : {image.Width() / 4, image.Width() / 2, image.Width() * 3 / 4}) {
            const engine::Rgba8 p = image.At(x, y);
            samples.push_back(ToLab(p.r / 255.0, p.g / 255.0, p.b / 255.0));
        }
    }
    return samples;
}

struct Tint {
    std::string object;
    Lab colour;
    bool wall;  // a plain "Item" with no ItemController
};

void CollectTints(const json& object, std::vector<Tint>& out) {
    bool hasItem = false, isItem = object.value("tag", "") == "Item";
    for (const json& c : object.value("components", json::array()))
        hasItem = hasItem || c.value("type", "") == "ItemController";
    if (hasItem || isItem) {
        for (const json& c : object.value("components", json::array())) {
            Lab colour;
            if (c.value("type", "") == "SpriteRenderer" &&
                ParseTint(c.value("color", json()), colour))
                out.push_back({object.value("name", "?"), colour, !hasItem});
        }
    }
    for (const json& child : object.value("children", json::array())) CollectTints(child, out);
}

}  // namespace

TEST(LevelColours, EveryPieceStandsOutFromEveryBackgroundAndEveryWallFromItsWorlds) {
    // Distances in CIELAB: about 2 is the least a viewer notices side by
    // side; pieces must be told apart at a glance, walls only seen.
    constexpr double kPieceDistance = 20;
    constexpr double kWallDistance = 10;
    const std::array<std::vector<Lab>, 3> backgrounds{BackgroundSamples(0), BackgroundSamples(1),
                                                      BackgroundSamples(2)};
    int levels = 0;
    for (int n = 1; n <= kelvadi::UserEmpty::maxLevel; ++n) {
        const std::filesystem::path file = std::filesystem::path(KELVADI_ASSET_DIR) / "Levels" /
                                           ("Level_" + std::to_string(n) + ".json");
        if (!std::filesystem::exists(file)) continue;
        ++levels;
        std::ifstream in(file);
        std::vector<Tint> tints;
        CollectTints(json::parse(in).at("root"), tints);
        // The world a level's walls are painted for: its chapter.
        const int m = kelvadi::UserEmpty::maxLevel;
        const int world = n <= m / 3 ? 0 : n <= 2 * m / 3 ? 1 : 2;
        for (const Tint& tint : tints) {
            for (int bg = 0; bg < 3; ++bg) {
                if (tint.wall && bg != world) continue;
                double nearest = 1e9;
                for (const Lab& sample : backgrounds[static_cast<size_t>(bg)])
                    nearest = std::min(nearest, Distance(tint.colour, sample));
                EXPECT_GE(nearest, tint.wall ? kWallDistance : kPieceDistance)
                    << "level " << n << ": " << tint.object << " fades into bg_" << bg;
            }
        }
    }
    EXPECT_GT(levels, 0) << "no shipped level found under " << KELVADI_ASSET_DIR;
}
