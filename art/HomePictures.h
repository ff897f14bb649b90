#pragma once
// The home screen, the play HUD and their dialogs: the pictures drawn for them, listed in
// SpriteLibrary's name table.
//
// Drawn in colour (used untinted): "home_backdrop" (the home screen behind the map),
// "home_bar_top" / "home_bar_bottom" (the home bars, rounded towards the map), "hud_bar",
// "pill" (a counter's capsule), "dialog_panel", "inset" (a sunken area inside a panel),
// "home_logo" and the icons "icon_gem" (points), "icon_share", "icon_pause", "icon_quit",
// "icon_offline", "icon_close". Drawn in grey-scale for a tint: "round_button" (a raised disc) and
// "badge" (a small counter disc). The bars, pill, panel and inset carry 9-slice borders.
#include "platform/art/Sprite.h"

namespace kelvadi::home_pictures {

engine::Sprite DrawHomeBackdrop();
engine::Sprite DrawHomeBarTop();
engine::Sprite DrawHomeBarBottom();
engine::Sprite DrawHudBar();
engine::Sprite DrawPill();
engine::Sprite DrawDialogPanel();
engine::Sprite DrawInset();
engine::Sprite DrawRoundButton();
engine::Sprite DrawBadge();
engine::Sprite DrawHomeLogo();
engine::Sprite DrawIconGem();
engine::Sprite DrawIconShare();
engine::Sprite DrawIconPause();
engine::Sprite DrawIconQuit();
engine::Sprite DrawIconOffline();
engine::Sprite DrawIconClose();

}  // namespace kelvadi::home_pictures
