#pragma once
// The game binary's ways to run, each given the game already booted for it:
// RunGame boots the game the options ask for and hands it to one of them.
#include "app/GameOptions.h"

namespace kelvadi {

class GameBoot;
class DesktopSocialSharing;

// Boots the game and runs it in the mode the options pick. Returns the exit
// status.
int RunGame(const GameOptions& options);

// In a window (the game, or the gallery), or with --headless the same
// drawing offscreen for --screenshot.
// `sharing`, when given, saves its share pictures from the window's frames.
int RunWindow(const GameOptions& options, GameBoot& game, DesktopSocialSharing* sharing = nullptr);
// Headless frames with no picture at all, as fast as they run.
int RunHeadlessFrames(const GameOptions& options, GameBoot& game);
// The automation driver: the script of --script in the window, or with
// --headless offscreen (so that its screenshots are drawn by the same code).
int RunScript(const GameOptions& options, GameBoot& game, DesktopSocialSharing* sharing = nullptr);
// The shot driver: one scripted shot (or the level's hint), one report, and
// with --screenshot the picture when it ended.
int RunShotDriver(const GameOptions& options, GameBoot& game);

}  // namespace kelvadi
