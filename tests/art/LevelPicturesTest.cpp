// The shipped levels' pictures tell the truth about play. Every piece stands
// out from every play background (the background follows the player's
// progress, so a level replayed later is seen on a later world's background;
// walls, which are meant to stay quiet, need only stand out from their own
// world's), every solid box is drawn exactly over its collider, and the
// pictures added to make pieces read carry nothing that takes part in play.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art/SpriteLibrary.h"
#include "content/BGManager.h"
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

// Every shipped level's root object, with its number.
std::vector<std::pair<int, json>> ShippedLevels() {
    std::vector<std::pair<int, json>> levels;
    for (int n = 1; n <= kelvadi::UserEmpty::maxLevel; ++n) {
        const std::filesystem::path file = std::filesystem::path(KELVADI_ASSET_DIR) / "Levels" /
                                           ("Level_" + std::to_string(n) + ".json");
        if (!std::filesystem::exists(file)) continue;
        std::ifstream in(file);
        levels.emplace_back(n, json::parse(in).at("root"));
    }
    EXPECT_FALSE(levels.empty()) << "no shipped level found under " << KELVADI_ASSET_DIR;
    return levels;
}

void ExpectDrawnOverCollider(int level, const json& object) {
    const json* picture = nullptr;
    const json* box = nullptr;
    static const json kNone = json::array();
    for (const json& c : object.contains("components") ? object.at("components") : kNone) {
        if (c.value("type", "") == "SpriteRenderer") picture = &c;
        if (c.value("type", "") == "BoxCollider2D" && !c.value("isTrigger", false)) box = &c;
    }
    if (picture && box && picture->contains("size")) {
        const auto sprite = kelvadi::SpriteLibrary::Draw(picture->value("sprite", ""));
        if (sprite) {
            const std::array<float, 2> size{picture->at("size")[0], picture->at("size")[1]};
            const std::array<float, 2> pivot{sprite->pivot.x, sprite->pivot.y};
            const json offset = box->value("offset", json::array({0, 0}));
            for (int axis = 0; axis < 2; ++axis) {
                const float drawnCentre =
                    (0.5f - pivot[static_cast<size_t>(axis)]) * size[static_cast<size_t>(axis)];
                EXPECT_NEAR(drawnCentre, offset[axis].get<float>(), 1e-3f)
                    << "level " << level << ": " << object.value("name", "?")
                    << " is drawn off its collider along " << (axis ? "y" : "x");
                EXPECT_NEAR(size[static_cast<size_t>(axis)], box->at("size")[axis].get<float>(),
                            1e-3f)
                    << "level " << level << ": " << object.value("name", "?");
            }
        }
    }
    for (const json& child : object.value("children", json::array()))
        ExpectDrawnOverCollider(level, child);
}

// The pictures the level builder adds (tracks, orbits, exit chevrons, pit
// walls, marks) sit on the Effect layer and must never change play.
void ExpectEffectsOnlyDrawn(int level, const json& object) {
    static const json kNone = json::array();
    if (object.value("layer", "") == "Effect") {
        for (const json& c : object.contains("components") ? object.at("components") : kNone) {
            const std::string type = c.value("type", "");
            EXPECT_TRUE(type.find("Collider") == std::string::npos && type != "Rigidbody2D" &&
                        type != "HingeJoint2D" && type != "ItemController")
                << "level " << level << ": the picture " << object.value("name", "?")
                << " carries a " << type;
        }
    }
    for (const json& child : object.contains("children") ? object.at("children") : kNone)
        ExpectEffectsOnlyDrawn(level, child);
}

}  // namespace

TEST(LevelPictures, PicturesOnTheEffectLayerCarryNothingThatPlays) {
    for (const auto& [n, root] : ShippedLevels()) ExpectEffectsOnlyDrawn(n, root);
}

TEST(LevelPictures, EverySolidBoxIsDrawnExactlyOverItsCollider) {
    for (const auto& [n, root] : ShippedLevels()) ExpectDrawnOverCollider(n, root);
}

TEST(LevelPictures, EveryPieceStandsOutFromEveryBackgroundAndEveryWallFromItsWorlds) {
    // Distances in CIELAB: about 2 is the least a viewer notices side by
    // side; pieces must be told apart at a glance, walls only seen.
    constexpr double kPieceDistance = 20;
    constexpr double kWallDistance = 10;
    const std::array<std::vector<Lab>, 3> backgrounds{BackgroundSamples(0), BackgroundSamples(1),
                                                      BackgroundSamples(2)};
    for (const auto& [n, root] : ShippedLevels()) {
        std::vector<Tint> tints;
        CollectTints(root, tints);
        // A level's walls are painted for the background it is first played
        // on: the one its unlocking brings.
        const int world = kelvadi::BGManager::BackgroundIndex(n, kelvadi::UserEmpty::maxLevel);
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
}
