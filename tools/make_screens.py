#!/usr/bin/env python3
"""Writes content/scenes/boot.json (the loading screen and its loader) and
content/scenes/game.json (the game scene's input, screens, HUD and tutorial).

Canvas units are a 1080 x 1920 portrait board, y up from the bottom-left corner.
"""
import json
import os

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


def button(name, label, event, anchor, pos, size=(560, 170), color=ACCENT, sprite="ui/button"):
    return {"name": name,
            "components": [rect(anchor, anchor, pos, size),
                           {"type": "UIImage", "sprite": sprite, "color": color, "imageType": "Sliced",
                            "raycastTarget": True},
                           {"type": "UIButton"}, {"type": "UIEventButton", "_event": event}],
            "children": [text("Label", label, (0.5, 0.5), (0, 0), size, 78, INK)] if label else []}


def view(name, children, extra=None, active=True, keep_listening=False):
    components = [full(), {"type": "CanvasGroup"}, {"type": "UIView", "fade": True, "scale": not keep_listening,
                                                    "showDuration": 0.25, "hideDuration": 0.2,
                                                    "deactivateWhenHidden": not keep_listening}]
    components += extra or []
    return {"name": name, "active": active, "components": components, "children": children}


def panel(title, title_color, subtitle, button_label):
    return [
        # The board goes dark behind the panel; nothing of it shows through the text.
        {"name": "Shade", "components": [full(), {"type": "UIImage", "sprite": "ui/white", "color": [0, 0, 0, 0.82]}]},
        {"name": "Panel", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 60), (900, 760)),
                                         {"type": "UIImage", "sprite": "ui/panel", "color": [0.16, 0.18, 0.24, 1],
                                          "imageType": "Sliced"}],
         "children": [text("Title", title, (0.5, 1), (0, -150), (820, 160), 120, title_color),
                      text("Subtitle", subtitle, (0.5, 0.5), (0, 30), (820, 200), 52, WHITE, False),
                      button("Continue", button_label, "ToMenu", (0.5, 0), (0, 150))]},
    ]


def menu():
    return view("Menu", [
        text("Title", "TARVO", (0.5, 1), (0, -190), (1000, 200), 150, ACCENT),
        text("Level", "Level: 1", (0.5, 1), (0, -350), (1000, 110), 70, WHITE, True, [{"type": "UILevel"}]),
        text("Battles", "Battle 1", (0.5, 1), (0, -440), (1000, 80), 44, [0.85, 0.88, 0.95, 1], False,
             [{"type": "UILevelNumSetter", "_string": "Battle"}]),
        button("Play", "PLAY", "FindOpponent", (0.5, 0), (0, 250)),
    ])


def countdown():
    return view("Countdown", [
        text("Hint", "Drag from your buildings to send fighters.\nTake every enemy building to win.",
             (0.5, 0), (0, 200), (1000, 200), 44, [0.85, 0.88, 0.95, 1], False),
        text("Waiting", "", (0.5, 1), (0, -200), (1000, 120), 64, WHITE, True,
             [{"type": "UIWaitForPlayersTextAnimation",
               "_text": {"ref": "UI/Countdown/Waiting", "component": "UIText"}}]),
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
        button("Leave", "", "Break", (1, 1), (-70, -70), (110, 110), [1, 1, 1, 0.9], "ui/close"),
    ])], [{"type": "UIPlayersLeftBalance", "_label": {"ref": "UI/Battle/Column/EnemiesLeft", "component": "UIText"},
           "_slider": {"ref": "UI/Battle/Column/EnemiesBar", "component": "UISlider"}}], keep_listening=True)


def screens():
    graph = {"type": "ScreenGraph", "start": "Menu",
             "nodes": [{"name": n, "view": n} for n in ["Menu", "Countdown", "Battle", "Win", "Lose"]],
             "transitions": [{"from": "Menu", "event": "Loaded", "to": "Countdown"},
                             {"from": "*", "event": "Started", "to": "Battle"},
                             {"from": "Battle", "event": "Win", "to": "Win"},
                             {"from": "Battle", "event": "Lose", "to": "Lose"},
                             {"from": "Battle", "event": "Break", "to": "Menu"},
                             {"from": "*", "event": "ToMenu", "to": "Menu"}]}
    return {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]},
                                         {"type": "UIEventSystem"}, graph],
            "children": [menu(), countdown(), battle(),
                         view("Win", panel("VICTORY", ACCENT, "Every enemy building is yours.", "CONTINUE"),
                              active=False),
                         view("Lose", panel("DEFEAT", [0.95, 0.42, 0.3, 1], "Your last building fell.",
                                            "TRY AGAIN"), active=False)]}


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
