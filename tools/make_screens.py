#!/usr/bin/env python3
"""Writes content/scenes/boot.json (the loading screen and its loader) and
content/scenes/game.json (the game scene's input, screens, HUD and tutorial).

Canvas units are a 1080 x 1920 portrait board, y up from the bottom-left corner.
"""
import json
import os

import progression_screens

WHITE = [1, 1, 1, 1]
INK = [0.08, 0.09, 0.12, 1]
ACCENT = [0.98, 0.76, 0.22, 1]


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def full():
    return rect((0, 0), (1, 1))


def column(name, children):
    # The reference width, centred and full height: the whole screen at 9:16, the
    # board's width on a wider screen (the battle camera frames the same width).
    return {"name": name, "components": [rect((0.5, 0), (0.5, 1), (0, 0), (1080, 0))], "children": children}


def text(name, value, anchor, pos, size, font, color=WHITE, bold=True, extra=None):
    components = [rect(anchor, anchor, pos, size),
                  {"type": "UIText", "text": value, "fontSize": font, "bold": bold, "color": color,
                   "alignment": "MiddleCenter", "outlineWidth": 0.06, "outlineColor": [0, 0, 0, 0.8]}]
    components += extra or []
    return {"name": name, "components": components}


def button(name, label, event, anchor, pos, size=(560, 170), color=ACCENT, sprite="ui/button", binding=None,
           font=78):
    """A button raising a UI event, or with `binding` (a component) doing something else; with
    binding False the screen's own component listens to the button."""
    action = binding if binding is not None else {"type": "UIEventButton", "_event": event}
    actions = [action] if action else []
    image_type = "Sliced" if sprite == "ui/button" else "Simple"
    return {"name": name,
            "components": [rect(anchor, anchor, pos, size),
                           {"type": "UIImage", "sprite": sprite, "color": color, "imageType": image_type,
                            "raycastTarget": True},
                           {"type": "UIButton"}] + actions,
            "children": [text(name + "Label", label, (0.5, 0.5), (0, 0), size, font, INK)] if label else []}


def view(name, children, extra=None, active=True, keep_listening=False):
    components = [full(), {"type": "CanvasGroup"}, {"type": "UIView", "fade": True, "scale": not keep_listening,
                                                    "showDuration": 0.25, "hideDuration": 0.2,
                                                    "deactivateWhenHidden": not keep_listening}]
    components += extra or []
    return {"name": name, "active": active, "components": components, "children": children}


def panel(title, title_color, subtitle, button_label, binding=None):
    return [
        # The board goes dark behind the panel; nothing of it shows through the text.
        {"name": "Shade", "components": [full(), {"type": "UIImage", "sprite": "ui/white", "color": [0, 0, 0, 0.82]}]},
        {"name": "Panel", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 60), (900, 760)),
                                         {"type": "UIImage", "sprite": "ui/panel", "color": [0.16, 0.18, 0.24, 1],
                                          "imageType": "Sliced"}],
         "children": [text("Title", title, (0.5, 1), (0, -150), (820, 160), 120, title_color),
                      text("Subtitle", subtitle, (0.5, 0.5), (0, 30), (820, 200), 52, WHITE, False),
                      button("Continue", button_label, "ToMenu", (0.5, 0), (0, 150), binding=binding)]},
    ]


def menu():
    return view("Menu", [
        text("Title", "TARVO", (0.5, 1), (0, -190), (1000, 200), 150, ACCENT),
        text("Level", "Level: 1", (0.5, 1), (0, -350), (1000, 110), 70, WHITE, True, [{"type": "UILevel"}]),
        text("Battles", "Battle 1", (0.5, 1), (0, -440), (1000, 80), 44, [0.85, 0.88, 0.95, 1], False,
             [{"type": "UILevelNumSetter", "_string": "Battle"}]),
        button("Play", "PLAY", "FindOpponent", (0.5, 0), (0, 92), (520, 120)),
    ] + progression_screens.menu_extras() + [
        button("SettingsButton", "", None, (1, 1), (-90, -90), (120, 120), [1, 1, 1, 0.9], "ui/gear",
               {"type": "UIShowViewButton", "_view": {"ref": "UI/Settings", "component": "UIView"}}),
    ])


def countdown():
    return view("Countdown", [
        text("Hint", "Drag from your buildings to send fighters.\nTake every enemy building to win.",
             (0.5, 0), (0, 200), (1000, 200), 44, [0.85, 0.88, 0.95, 1], False),
        text("Waiting", "", (0.5, 1), (0, -200), (1000, 120), 64, WHITE, True,
             [{"type": "UIWaitForPlayersTextAnimation",
               "_text": {"ref": "UI/Countdown/Waiting", "component": "UIText"}}]),
        # The level's name while the match gets ready: the menu has no room left above the board.
        text("LevelTitle", "", (0.5, 1), (0, -320), (1000, 100), 64, ACCENT, True, [{"type": "UILevelTitle"}]),
        {"name": "Timer", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 120), (800, 400)),
                                         {"type": "UIText", "text": "", "fontSize": 260, "bold": True,
                                          "color": ACCENT, "alignment": "MiddleCenter", "outlineWidth": 0.05,
                                          "outlineColor": [0, 0, 0, 0.8]}]},
    ], [{"type": "UICountdown", "_text": {"ref": "UI/Countdown/Timer", "component": "UIText"},
         "_timerView": {"ref": "UI/Countdown/Timer"}}], active=False)


def battle():
    return view("Battle", [column("Column", [
        {"name": "Forces", "components": [rect((0, 1), (1, 1), (0, -70), (-220, 56)),
                                          {"type": "HorizontalLayoutGroup", "spacing": 4, "childControlWidth": True,
                                           "childControlHeight": True, "childForceExpandHeight": True},
                                          {"type": "UIProgressBar", "_fillerPrefab": {"asset": "../ui/forces_segment.json"}}]},
        text("EnemiesLeft", "", (0.5, 1), (0, -160), (900, 90), 48, WHITE, True),
        {"name": "EnemiesBar", "components": [rect((0.5, 1), (0.5, 1), (0, -215), (520, 18)),
                                              {"type": "UIImage", "sprite": "ui/bar", "color": [1, 1, 1, 0.2],
                                               "imageType": "Sliced"},
                                              {"type": "UISlider", "fillRect": {"ref": "UI/Battle/Column/EnemiesBar/Fill",
                                                                                "component": "RectTransform"}}],
         "children": [{"name": "Fill", "components": [full(), {"type": "UIImage", "sprite": "ui/bar",
                                                               "color": [0.95, 0.42, 0.3, 1], "imageType": "Sliced"}]}]},
        # Both ask first (MatchPause): a pause, or the question whether to leave.
        button("PauseButton", "", "PauseRequest", (0, 1), (70, -70), (110, 110), [1, 1, 1, 0.9], "ui/pause"),
        button("Leave", "", "LeaveRequest", (1, 1), (-70, -70), (110, 110), [1, 1, 1, 0.9], "ui/close"),
    ])], [{"type": "UIPlayersLeftBalance", "_label": {"ref": "UI/Battle/Column/EnemiesLeft", "component": "UIText"},
           "_slider": {"ref": "UI/Battle/Column/EnemiesBar", "component": "UISlider"}}], keep_listening=True)


SHADE = {"name": "Shade", "components": [full(), {"type": "UIImage", "sprite": "ui/white", "color": [0, 0, 0, 0.6],
                                                 "raycastTarget": True}]}
PANEL_COLOR = [0.16, 0.18, 0.24, 0.97]
GREEN = [0.36, 0.8, 0.45, 1]
DIM = [0.55, 0.58, 0.66, 1]


def dialog(size, children, pos=(0, 40)):
    return {"name": "Panel", "components": [rect((0.5, 0.5), (0.5, 0.5), pos, size),
                                            {"type": "UIImage", "sprite": "ui/panel", "color": PANEL_COLOR,
                                             "imageType": "Sliced"}],
            "children": children}


def speed_row(y):
    # The game speed switch: x2 when on.
    row = toggle_row("Speed", "Game speed", y)
    on, off = row[1]["children"]
    on["components"][1]["text"], off["components"][1]["text"] = "x2", "x1"
    off["components"][1]["color"] = WHITE
    return row


def toggle_row(name, label, y):
    """A labelled on/off switch of the settings screen (its button flips it)."""
    path = "UI/Settings/Panel/" + name + "Toggle"
    switch = {"name": name + "Toggle",
              "components": [rect((1, 1), (1, 1), (-180, y), (220, 110)),
                             {"type": "UIImage", "sprite": "ui/button", "color": [0.26, 0.29, 0.36, 1],
                              "imageType": "Sliced", "raycastTarget": True},
                             {"type": "UIButton"},
                             {"type": "UISettingToggle", "_onToggle": {"ref": path + "/" + name + "On"},
                              "_offToggle": {"ref": path + "/" + name + "Off"}}],
              "children": [text(name + "On", "ON", (0.5, 0.5), (0, 0), (200, 100), 52, GREEN),
                           dict(text(name + "Off", "OFF", (0.5, 0.5), (0, 0), (200, 100), 52, DIM), active=False)]}
    caption = text(name + "Label", label, (0, 1), (260, y), (420, 110), 56, WHITE, False)
    caption["components"][1]["alignment"] = "MiddleLeft"
    return [caption, switch]


def pause_screen():
    body = [text("PauseTitle", "PAUSED", (0.5, 1), (0, -120), (800, 140), 110, ACCENT),
            button("Resume", "RESUME", "ResumeRequest", (0.5, 1), (0, -320), (600, 150)),
            button("PauseSettings", "SETTINGS", None, (0.5, 1), (0, -500), (600, 150), [0.8, 0.84, 0.92, 1],
                   binding={"type": "UIShowViewButton", "_view": {"ref": "UI/Settings", "component": "UIView"}}),
            button("PauseLeave", "LEAVE", "LeaveRequest", (0.5, 1), (0, -680), (600, 150), [0.95, 0.42, 0.3, 1])]
    return view("Pause", [SHADE, dialog((820, 860), body)], active=False)


def leave_confirm():
    body = [text("LeaveTitle", "LEAVE THE BATTLE?", (0.5, 1), (0, -120), (860, 130), 80, ACCENT),
            text("BreakCost", "", (0.5, 1), (0, -300), (800, 200), 50, WHITE, False, [{"type": "UIBreakCost"}]),
            button("ConfirmLeave", "LEAVE", "LeaveConfirmed", (0.5, 0), (-205, 130), (370, 150),
                   [0.95, 0.42, 0.3, 1]),
            button("CancelLeave", "STAY", "LeaveCancelled", (0.5, 0), (205, 130), (370, 150))]
    return view("LeaveConfirm", [SHADE, dialog((900, 640), body)], active=False)


def settings():
    p = "UI/Settings/Panel/"
    rows = toggle_row("Sound", "Sound", -230) + toggle_row("Music", "Music", -360) + \
        toggle_row("Vibration", "Vibration", -490) + speed_row(-620)
    body = [text("SettingsTitle", "SETTINGS", (0.5, 1), (0, -110), (800, 120), 90, ACCENT)] + rows + [
        button("RateUsButton", "RATE US", None, (0.5, 0), (0, 340), (560, 140), ACCENT,
               binding=False, font=64),
        button("PrivacyButton", "PRIVACY", None, (0.5, 0), (0, 185), (560, 140), [0.8, 0.84, 0.92, 1],
               binding=False, font=64),
        text("Version", "v", (0.5, 0), (0, 65), (600, 70), 40, DIM, False),
        button("Close", "", None, (1, 1), (-70, -70), (90, 90), [1, 1, 1, 0.9], "ui/close",
               {"type": "UIShowViewButton", "_view": {"ref": "UI/Settings", "component": "UIView"}, "_show": False}),
    ]
    return view("Settings", [SHADE, dialog((900, 1170), body, (0, 80))],
                [{"type": "UISettings",
                  "_soundSetting": {"ref": p + "SoundToggle", "component": "UISettingToggle"},
                  "_musicSetting": {"ref": p + "MusicToggle", "component": "UISettingToggle"},
                  "_vibroSettings": {"ref": p + "VibrationToggle", "component": "UISettingToggle"},
                  "_speedSetting": {"ref": p + "SpeedToggle", "component": "UISettingToggle"},
                  "_rateUsButton": {"ref": p + "RateUsButton"},
                  "_privacyButton": {"ref": p + "PrivacyButton"},
                  "_versionText": {"ref": p + "Version", "component": "UIText"}}], active=False)


def privacy():
    p = "UI/Privacy/Panel/"
    body = [
        text("PrivacyTitle", "YOUR PRIVACY", (0.5, 1), (0, -110), (820, 120), 80, ACCENT),
        dict(text("PrivacyText", "Tarvo shows ads to stay free. With your consent the ads can be chosen "
                          "for you; without it you still see ads, only less fitting ones. "
                          "Nothing else about you is collected.",
                  (0.5, 1), (0, -400), (780, 400), 46, WHITE, False)),
        button("PrivacyPolicy", "Privacy policy", None, (0.5, 0), (-200, 330), (360, 110), [0.8, 0.84, 0.92, 1],
               binding=False, font=40),
        button("Terms", "Terms of use", None, (0.5, 0), (200, 330), (360, 110), [0.8, 0.84, 0.92, 1],
               binding=False, font=40),
        button("Accept", "ACCEPT", None, (0.5, 0), (0, 150), (560, 160), ACCENT,
               binding=False),
        button("Back", "", None, (1, 1), (-70, -70), (90, 90), [1, 1, 1, 0.9], "ui/close",
               False),
    ]
    body[1]["components"][1]["wordWrap"] = True
    return view("Privacy", [SHADE, dialog((900, 1100), body)],
                [{"type": "UIPrivacyView", "_backButton": {"ref": p + "Back"}, "_acceptButton": {"ref": p + "Accept"},
                  "_privacyButton": {"ref": p + "PrivacyPolicy"}, "_termButton": {"ref": p + "Terms"}}],
                keep_listening=True)


def rate_us():
    p = "UI/RateUs/Panel/"
    stars = [button("Star%d" % i, "", None, (0.5, 0.5), ((i - 3) * 150, 40), (130, 130), [1, 1, 1, 0.25],
                    "ui/star", False) for i in range(1, 6)]
    body = [
        text("RateUsTitle", "ENJOYING TARVO?", (0.5, 1), (0, -110), (820, 120), 76, ACCENT),
        text("Question", "Tap the stars to rate the game.", (0.5, 1), (0, -220), (820, 80), 44, WHITE, False),
    ] + stars + [
        {"name": "Rating", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, -80), (700, 16)),
                                          {"type": "UIImage", "sprite": "ui/bar", "color": [1, 1, 1, 0.15],
                                           "imageType": "Sliced"},
                                          {"type": "UISlider", "minValue": 0, "maxValue": 5, "wholeNumbers": False,
                                           "fillRect": {"ref": p + "Rating/Fill", "component": "RectTransform"}}],
         "children": [{"name": "Fill", "components": [full(), {"type": "UIImage", "sprite": "ui/bar",
                                                               "color": ACCENT, "imageType": "Sliced"}]}]},
        button("Rate", "RATE", None, (0.5, 0), (0, 270), (520, 150), ACCENT,
               binding=False),
        button("NotNow", "Not now", None, (0.5, 0), (0, 110), (400, 100), [0.8, 0.84, 0.92, 1],
               binding=False, font=44),
    ]
    return view("RateUs", [SHADE, dialog((900, 900), body)],
                [{"type": "UIRateUs", "_rateButton": {"ref": p + "Rate", "component": "UIButton"},
                  "_closeButton": {"ref": p + "NotNow", "component": "UIButton"},
                  "_stars": [{"ref": p + "Star%d" % i, "component": "UIButton"} for i in range(1, 6)]}],
                keep_listening=True)


def banner():
    """The banner ad's strip at the bottom; the screens above make room for it."""
    strip = {"name": "Banner", "components": [rect((0, 0), (1, 0), (0, 0), (0, 150), (0.5, 0)), {"type": "CanvasGroup"},
                                              {"type": "UIView", "fade": False, "scale": False, "showDuration": 0,
                                               "hideDuration": 0, "deactivateWhenHidden": False}],
             "children": [{"name": "Strip", "components": [full(), {"type": "UIImage", "sprite": "ui/white",
                                                                     "color": [1, 1, 1, 1], "raycastTarget": True}]},
                          text("BannerBadge", "AD", (0, 0.5), (90, 0), (110, 70), 40, [0.95, 0.55, 0.2, 1]),
                          text("BannerText", "Local test banner: your game here", (0.5, 0.5), (40, 0), (800, 90), 44,
                               INK, False)]}
    strip["children"][2]["components"][1]["outlineWidth"] = 0
    strip["components"].append({"type": "AdBannerView",
                                "_background": {"ref": "UI/Banner/Strip", "component": "UIImage"},
                                "_leaveRoom": [{"ref": "UI/" + n, "component": "RectTransform"}
                                               for n in ["Menu", "Countdown", "Battle", "Win", "Lose", "Fillbox", "Offline", "Store", "Settings",
                                                         "Privacy", "RateUs"]]})
    return strip


def ad_card():
    """A shown ad of the local network: covers the whole game, counts down, then offers its close button."""
    p = "UI/AdCard/"
    children = [
        {"name": "Backdrop", "components": [full(), {"type": "UIImage", "sprite": "ui/white",
                                                     "color": [0.05, 0.06, 0.09, 1], "raycastTarget": True}]},
        {"name": "Poster", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 80), (820, 900)),
                                          {"type": "UIImage", "sprite": "ui/panel", "color": [0.2, 0.36, 0.62, 1],
                                           "imageType": "Sliced"}],
         "children": [text("AdBadge", "AD", (0, 1), (90, -70), (120, 80), 48, [0.95, 0.55, 0.2, 1]),
                      text("AdKind", "ADVERTISEMENT", (0.5, 1), (0, -200), (760, 100), 64, WHITE),
                      text("AdTitle", "Tarvo Local Ads", (0.5, 0.5), (0, 40), (700, 160), 80, ACCENT),
                      {"name": "AdPicture", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, -140), (200, 200)),
                                                           {"type": "UIImage", "sprite": "ui/gift",
                                                            "color": [1, 1, 1, 0.9], "preserveAspect": True}]},
                      text("AdHint", "", (0.5, 0), (0, 110), (720, 100), 38, WHITE, False)]},
        text("AdCountdown", "", (0.5, 0), (0, 260), (800, 110), 60, WHITE),
        dict(button("AdClose", "", None, (1, 1), (-80, -80), (110, 110), [1, 1, 1, 0.95], "ui/close",
                    False), active=False),
    ]
    return view("AdCard", children,
                [{"type": "AdCardView", "_kindText": {"ref": p + "Poster/AdKind", "component": "UIText"},
                  "_countdownText": {"ref": p + "AdCountdown", "component": "UIText"},
                  "_hintText": {"ref": p + "Poster/AdHint", "component": "UIText"},
                  "_closeButton": {"ref": p + "AdClose", "component": "UIButton"}}],
                keep_listening=True)


def screens():
    graph = {"type": "ScreenGraph", "start": "Menu",
             "nodes": [{"name": n, "view": n} for n in ["Menu", "Countdown", "Battle", "Pause", "LeaveConfirm",
                                                        "Win", "Lose"] +
                       progression_screens.graph_nodes()],
             "transitions": [{"from": "Menu", "event": "Loaded", "to": "Countdown"},
                             {"from": "*", "event": "Started", "to": "Battle"},
                             {"from": "Battle", "event": "Win", "to": "Win"},
                             {"from": "Battle", "event": "Lose", "to": "Lose"},
                             {"from": "Battle", "event": "Break", "to": "Menu"},
                             # Pause and the leave question (MatchPause raises these).
                             {"from": "Battle", "event": "Paused", "to": "Pause"},
                             {"from": "LeaveConfirm", "event": "Paused", "to": "Pause"},
                             {"from": "Pause", "event": "Resumed", "to": "Battle"},
                             {"from": "LeaveConfirm", "event": "Resumed", "to": "Battle"},
                             {"from": "Battle", "event": "AskLeave", "to": "LeaveConfirm"},
                             {"from": "Pause", "event": "AskLeave", "to": "LeaveConfirm"},
                             {"from": "Pause", "event": "Break", "to": "Menu"},
                             {"from": "LeaveConfirm", "event": "Break", "to": "Menu"},
                             {"from": "*", "event": "ToMenu", "to": "Menu"}] +
                            progression_screens.graph_transitions()}
    blocker = {"type": "InterstitialBlocker", "_placement": "break",
               "_button": {"ref": "UI/Menu/Play", "component": "UIButton"}}
    pause = {"type": "MatchPause", "_closeOnResume": [{"ref": "UI/Settings", "component": "UIView"}]}
    return {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]},
                                         {"type": "UIEventSystem"}, graph, blocker, pause],
            "children": [menu(), countdown(), battle(), pause_screen(), leave_confirm(),
                         progression_screens.win(), progression_screens.lose(), progression_screens.fillbox(),
                         progression_screens.offline(), progression_screens.store(),
                         settings(), rate_us(), privacy(), banner(), ad_card()]}


def boot():
    # Shown from the first frame until the first level exists, then it fades away.
    loading = {"name": "Loading", "components": [
        full(), {"type": "CanvasGroup"},
        {"type": "UIView", "fade": True, "scale": False, "showDuration": 0.25, "hideDuration": 0.45},
        {"type": "UIImage", "sprite": "ui/white", "color": [0.12, 0.13, 0.16, 1], "raycastTarget": True}],
        "children": [
            text("Title", "TARVO", (0.5, 0.5), (0, 260), (1000, 220), 170, ACCENT),
            text("Tagline", "Take every enemy building.", (0.5, 0.5), (0, 110), (1000, 90), 48,
                 [0.85, 0.88, 0.95, 1], False),
            {"name": "Bar", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, -80), (640, 40)),
                                           {"type": "UIImage", "sprite": "ui/bar", "color": [1, 1, 1, 0.15],
                                            "imageType": "Sliced"}],
             "children": [{"name": "Fill", "components": [
                 full(), {"type": "UIImage", "sprite": "ui/bar", "color": ACCENT, "imageType": "Filled",
                          "fillMethod": "Horizontal", "fillAmount": 0}]}]},
            text("Version", "", (0.5, 0), (0, 90), (600, 60), 34, [0.6, 0.63, 0.7, 1], False)]}
    return {"name": "BootScene", "components": [
        {"type": "GameLoader", "_loadOnStart": True, "_mainScene": "MainScene",
         "_loadingScreen": [{"ref": "Canvas/Loading", "component": "UIView"}],
         "_bar": {"ref": "Canvas/Loading/Bar/Fill", "component": "UIImage"},
         "_versionText": {"ref": "Canvas/Loading/Version", "component": "UIText"}}],
        "children": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920],
                                                        "sortingOrder": 100}],
                      "children": [loading]}]}


def tutorial():
    # The pointing hand of the first matches; UIFirstLevelHandler switches it on.
    return {"name": "Tutorial", "active": False,
            "components": [{"type": "SimpleTutorial", "_handPrefab": {"asset": "../ui/tutorial_hand.json"}}]}


def write(root, path, data):
    with open(os.path.join(root, path), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "content")
    scene = {"name": "GameScene",
             "components": [{"type": "UIFirstLevelHandler", "_objectsToHideOnFirstLevel": [],
                             "_objectsToShowOnFirstLevel": [{"ref": "Tutorial"}, {"ref": "UI/Countdown/Hint"}]}],
             "children": [
                 {"name": "Input", "components": [{"type": "InputManager"},
                                                  {"type": "TargetArrow",
                                                   "_arrowTemplate": {"asset": "../ui/arrow.json"}}]},
                 tutorial(), screens()]}
    write(root, "scenes/game.json", scene)
    write(root, "scenes/boot.json", boot())
    progression_screens.write_templates(lambda path, data: write(root, path, data))
    hand = {"name": "TutorialHand", "components": [
        {"type": "SpriteRenderer", "sprite": "hand", "size": [1.5, 1.5], "sortingOrder": 20}]}
    write(root, "ui/tutorial_hand.json", hand)
    segment = {"name": "Segment", "components": [
        rect((0, 0), (1, 1)), {"type": "UIImage", "sprite": "ui/bar", "imageType": "Sliced"},
        {"type": "LayoutElement", "flexibleWidth": 1}, {"type": "UIPlayerUnitsFiller"}]}
    with open(os.path.join(root, "ui", "forces_segment.json"), "w") as f:
        json.dump(segment, f, indent=1)
        f.write("\n")
    arrow = {"name": "Arrow", "transform": {"scale": [0.5, 0.22, 1]},
             "components": [{"type": "SpriteRenderer", "sprite": "arrow", "sortingOrder": 8,
                             "color": [1, 1, 1, 0.9]}]}
    with open(os.path.join(root, "ui", "arrow.json"), "w") as f:
        json.dump(arrow, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
