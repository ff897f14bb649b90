#pragma once
// How alike two levels look: their objects' kinds and places, read from the
// level files, compared as they stand, mirrored (x to -x) and shifted. The
// arena's frame (side walls, roof and the floor's exit outside the
// playfield) is left out, and so is whatever sits in the same place in
// most of the levels compared, so that what every level shares does not
// make every pair alike.
#include <string>
#include <vector>

namespace kelvadi::solver {

// A score at least this high is a near-copy.
constexpr double kNearCopySimilarity = 0.85;

struct LevelPiece {
    std::string kind;  // "target", "mirror+turning", "star", "wall", "exit", "sling", ...
    float x = 0, y = 0;
    float length = 0, thickness = 0;  // the longer and the shorter side
    float angle = 0;                  // degrees: the long side's direction, or the launch's
    bool Elongated() const { return length > 1.5f * thickness; }
};

struct LevelLayout {
    std::string file;
    int level = 0;
    std::vector<LevelPiece> pieces;
};

// The pieces of a level file; false with `error` naming the file when it
// cannot be read.
bool ReadLayout(const std::string& file, int level, LevelLayout& layout, std::string& error);

// Drops the pieces of walls, exits and the slingshot that sit in the same
// place in more than half of ten or more layouts.
void DropSharedPieces(std::vector<LevelLayout>& layouts);

// In [0, 1]: 1 for the same layout, mirrored or shifted as a whole.
double Similarity(const LevelLayout& a, const LevelLayout& b);

// For each layout, the index of the most similar other one and the score
// (-1 and 0 when there is no other).
struct MostSimilar {
    int index = -1;
    double score = 0;
};
std::vector<MostSimilar> MostSimilarLayouts(const std::vector<LevelLayout>& layouts);

}  // namespace kelvadi::solver
