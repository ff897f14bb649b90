// libFuzzer target for level files: reads the input as a level file the way
// the game does (reader, template loader, level validator) and, with
// KELVADI_FUZZ_PLAY set, plays one shot on every file the validator accepts.
// A crash, a sanitizer report or a hang (libFuzzer's -timeout) is a fault:
// a file is either refused with a message or played to a verdict.
//
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
//     -DKELVADI_BUILD_FUZZERS=ON -DKELVADI_BUILD_TESTS=OFF -DKELVADI_BUILD_BENCH=OFF
//   cmake --build build/fuzz --target kelvadi-fuzz-level
//   build/fuzz/tools/kelvadi-fuzz-level -timeout=10 corpus/ assets/Levels/
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/GameComponents.h"
#include "app/ShotSession.h"
#include "content/LevelValidator.h"
#include "data/GameLayers.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataDocument.h"
#include "platform/resources/TemplateLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::ComponentRegistry* registry = [] {
        engine::Log::SetEnabled(false);
        kelvadi::GameLayers::Register();
        auto* r = new engine::ComponentRegistry;
        kelvadi::RegisterGameComponents(*r);
        return r;
    }();
    static const bool play = std::getenv("KELVADI_FUZZ_PLAY") != nullptr;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto loaded =
        engine::TemplateLoader::Load(engine::DataDocument::FromText(text, "fuzz.json"), *registry);
    if (!loaded) return 0;
    if (!kelvadi::LevelValidator::Validate(**loaded, "fuzz.json").empty() || !play) return 0;

    const auto file = std::filesystem::temp_directory_path() /
                      ("kelvadi-fuzz-" + std::to_string(getpid()) + ".json");
    std::ofstream(file, std::ios::binary) << text;
    kelvadi::ShotSession session(file, 1, KELVADI_ASSET_DIR);
    session.timeLimit = 20;
    std::string error;
    (void)session.Play(0, 1, error);
    return 0;
}
