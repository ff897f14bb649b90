/*
 * Builds in memory a map from resource path to JSON text, one entry per screen. The small builders
 * nest: RectAt and FullRect give a RectTransform component, Object joins components and children
 * under a name, and Label, ButtonObject and Dialog are Objects with a fixed set of components.
 * File then wraps a finished root as text, and HubScreens puts each text under the path it stands
 * in for. The builders share no state and HubScreens returns a new map on each call, so a test can
 * replace an entry before handing the map to GameHarness.
 */
#pragma once
// Small screen files for the hub's scenario tests: every object the hub
// binds, every button the flow needs, and nothing of the look. Mapped over
// the shipped Screens/ files (GameHarness's `files`), they make the flow's
// tests independent of how the real screens are drawn.
//
//   GameHarness game({.withoutPlay = true, .files = HubScreens()});
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_helpers {

namespace hub_screens {

using nlohmann::json;

inline json RectAt(float x, float y, float w = 200, float h = 120) {
    return {{"type", "RectTransform"}, {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}

// Anchors on the parent's opposite corners with a zero sizeDelta make the rectangle as large as
// its parent, whatever size that has.
inline json FullRect() {
    return {{"type", "RectTransform"},
            {"anchorMin", {0, 0}},
            {"anchorMax", {1, 1}},
            {"sizeDelta", {0, 0}}};
}

// `children` and `active` are written only when they differ from the default, so a missing
// `active` key stands for an active object. Callers build the lists with json::array because a
// bare brace list whose elements are all string-led pairs would become a JSON object instead.
inline json Object(const std::string& name, json components, json children = json::array(),
                   bool active = true) {
    json o = {{"name", name}, {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    if (!active) o["active"] = false;
    return o;
}

// raycastTarget is off so that a label takes no taps from a control it overlaps. In the play HUD
// txt_Zuna spans x -430 to -170 and btn_pause -520 to -320, so the label lies over the button's
// centre at -420.
inline json Label(const std::string& name, float x, float y) {
    return Object(name,
                  json::array({RectAt(x, y, 260, 80),
                               {{"type", "Text"}, {"text", "--"}, {"raycastTarget", false}}}));
}

// The default 200 x 120 rectangle sets the spacing: buttons at x -200 and 200 span -300 to -100
// and 100 to 300, leaving their centres clear for a tap.
inline json ButtonObject(const std::string& name, float x, float y, const std::string& action,
                         const std::string& argument = "", bool active = true) {
    json button = {{"type", "Button"}, {"action", action}};
    if (!argument.empty()) button["actionArgument"] = argument;
    return Object(name,
                  json::array({RectAt(x, y), {{"type", "UiImage"}, {"sprite", "button"}}, button}),
                  json::array(), active);
}

// A dialog root: full screen, inactive, with the dialog animator's pop; its
// id is its name, for the buttons that close it.
inline json Dialog(const std::string& name, json children) {
    // Starting inactive also keeps the dialog's buttons out of GameHarness::Tap, which looks only
    // at active objects. Names such as btn_replay occur in several screens, and with two of them
    // active Tap takes the first one the engine visits.
    json o = Object(name, json::array({FullRect(), {{"type", "DialogManager"}}}),
                    std::move(children), false);
    o["id"] = name;
    return o;
}

inline std::string File(json root) {
    return json{{"version", 1}, {"root", std::move(root)}}.dump(1);
}

// Resource path -> contents.
inline std::map<std::string, std::string> HubScreens() {
    std::map<std::string, std::string> files;
    // A json value is copied when it is put in a list, so the home and play canvases each get a
    // CanvasGroup of their own.
    json group = {{"type", "CanvasGroup"}};
    json topHome = Object(
        "topHome", json::array({RectAt(0, 0, 1080, 300)}),
        json::array({Label("list_star", -300, 0), Label("list_score", 300, 0),
                     Label("txt_level", 0, 0),
                     Object("sound", json::array({RectAt(-400, -100, 100, 100),
                                                  {{"type", "UiImage"}, {"sprite", "icon_sound"}},
                                                  {{"type", "Button"}, {"action", "Sound"}}})),
                     Object("music", json::array({RectAt(400, -100, 100, 100),
                                                  {{"type", "UiImage"}, {"sprite", "icon_music"}},
                                                  {{"type", "Button"}, {"action", "Music"}}}))}));
    // shareEathint starts inactive, so tapping it by name returns false until something activates
    // it. The empty argument is there only to reach the `active` parameter.
    json bottomHome =
        Object("bottomHome", json::array({RectAt(0, -700, 1080, 300)}),
               json::array({ButtonObject("btn_play", 0, 0, "PlayCurrentLevel"),
                            ButtonObject("shareEathint", -350, 0, "ShareEatHint", "", false),
                            ButtonObject("btn_privacy", 350, 0, "OpenPrivacy"),
                            Label("list_star", 0, -100)}));
    json mapArea = Object("mapArea", json::array({RectAt(0, 100, 1080, 1000)}));
    files["Screens/Home"] = File(Object("homeCanvas", json::array({FullRect(), group}),
                                        json::array({mapArea, topHome, bottomHome})));

    json topPlay =
        Object("topPlay", json::array({RectAt(0, 0, 1080, 200)}),
               json::array({Label("txt_levelPlay", 0, 0), Label("txt_Zuna", -300, 0),
                            Label("txt_tagert", 300, 0),
                            Object("avatar_Target",
                                   json::array({RectAt(400, 0, 60, 60),
                                                {{"type", "UiImage"}, {"raycastTarget", false}}})),
                            ButtonObject("btn_pause", -420, 0, "OpenPause")}));
    json bottomPlay = Object("bottomPlay", json::array({RectAt(0, -800, 1080, 200)}),
                             json::array({ButtonObject("btn_replay", -200, 0, "ReloadLevel"),
                                          ButtonObject("btn_home", 200, 0, "BackPlayToHome")}));
    json leftPlay = Object("leftPlay", json::array({RectAt(-400, 0, 200, 400)}));
    json wheelIcon =
        Object("wheelIcon", json::array({RectAt(400, 600, 80, 80)}), json::array(), false);
    json overlay = Object("objOverLayCanvas", json::array({FullRect()}), json::array(), false);
    files["Screens/PlayHud"] =
        File(Object("gamePlayCanvas", json::array({FullRect(), group}),
                    json::array({topPlay, bottomPlay, leftPlay, wheelIcon, overlay})));

    // `name` serves twice, as the dialog's id and as the argument of its home button:
    // loseLike("toHardHint") gives a btn_home whose BackPlayToHome carries "toHardHint". The HUD's
    // own btn_home passes no argument.
    auto loseLike = [](const std::string& name) {
        return Dialog(name,
                      json::array({ButtonObject("btn_replay", -200, 0, "ReloadLevel"),
                                   ButtonObject("btn_home", 200, 0, "BackPlayToHome", name)}));
    };
    files["Screens/LoseScreen"] = File(loseLike("loseScene"));
    files["Screens/ToHardHint"] = File(loseLike("toHardHint"));
    files["Screens/ToHardSkip"] = File(loseLike("toHardSkip"));
    files["Screens/PauseGame"] = File(
        Dialog("pauseGame",
               json::array({ButtonObject("btn_resume", 0, 200, "ClosePause"),
                            ButtonObject("btn_replay", 0, 0, "ReloadLevel"),
                            ButtonObject("btn_home", 0, -200, "BackPlayToHome", "pauseGame")})));
    files["Screens/QuitGame"] = File(Dialog(
        "quitGame", json::array({ButtonObject("btn_quit", -200, 0, "QuitGame"),
                                 ButtonObject("btn_stay", 200, 0, "CloseDialog", "quitGame")})));
    files["Screens/TermsOfServies"] = File(Dialog(
        "termsOfServies", json::array({ButtonObject("btn_accept", 0, 0, "AcceptTermsOfServies")})));
    // The argument must repeat the dialog's id letter for letter, odd spelling included; the
    // resource path is a separate key and differs in its first letter.
    files["Screens/NetwordConnect"] =
        File(Dialog("networdConnect",
                    json::array({ButtonObject("btn_ok", 0, 0, "CloseDialog", "networdConnect")})));
    files["Screens/Shop"] =
        File(Dialog("newSkin", json::array({ButtonObject("btn_close", 0, 0, "CloseShop")})));
    files["Screens/GetThreeTime"] = File(Dialog(
        "cgGetThreeTime", json::array({ButtonObject("btn_next", 0, 0, "GetFreeBall_NextLevel")})));
    return files;
}

}  // namespace hub_screens

using hub_screens::HubScreens;

}  // namespace testing_helpers
