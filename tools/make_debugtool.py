#!/usr/bin/env python3
"""Writes the developer debug tool's content: its scene (bars, full panel, performance
overlay), the widget templates, the bot debugger's templates and the switch that puts
the tool into a build (content/config/debugtool.json; delete it, or set "_include" to
false, for a player's build).

Canvas units are the game's 1080 x 1920 portrait board, y up from the bottom-left corner.
"""
import json
import os

WHITE = [1, 1, 1, 1]
DIM = [0.78, 0.82, 0.9, 1]
INK = [0.08, 0.09, 0.12, 1]
ACCENT = [0.36, 0.68, 1, 1]
BAR = [0.07, 0.08, 0.11, 0.9]
PANEL = [0.07, 0.08, 0.11, 0.94]
ROW = [0.16, 0.18, 0.24, 0.96]
WIDGET = [0.22, 0.25, 0.32, 1]
DANGER = [0.86, 0.3, 0.26, 1]

ROOT = "DebugTool"
BAR_HEIGHT = 150
VERTICAL_BAR_WIDTH = 340
PANEL_HEIGHT = 1080
BOT_PANEL_HEIGHT = 700  # leaves most of the map in view under the bot debugger
HEADER_HEIGHT = 110
TABS = ["Controls", "Bot", "Overlay", "Window"]


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def stretch(left=0, right=0, bottom=0, top=0):
    return rect((0, 0), (1, 1), ((left - right) / 2, (bottom - top) / 2), (-(left + right), -(bottom + top)))


def image(color, sprite="ui/panel", raycast=False, sliced=True, ppu=3):
    c = {"type": "UIImage", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sliced:
        c.update({"imageType": "Sliced", "pixelsPerUnitMultiplier": ppu})
    return c


def text(value, size, color=WHITE, align="MiddleCenter", bold=False, auto=False):
    c = {"type": "UIText", "text": value, "fontSize": size, "color": color, "alignment": align, "bold": bold,
         "outlineWidth": 0.06, "outlineColor": [0, 0, 0, 0.7]}
    if auto:
        c.update({"autoSize": True, "fontSizeMin": 16})
    return c


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def label(name, value, rect_component, size=30, color=WHITE, align="MiddleLeft", bold=False):
    return obj(name, [rect_component, text(value, size, color, align, bold, True)])


def button(name, caption, rect_component, extra, color=ACCENT, size=30):
    return obj(name, [rect_component, image(color, "ui/button", True, True, 2), {"type": "UIButton"}] + extra,
               [label("Label", caption, stretch(8, 8, 4, 4), size, INK, "MiddleCenter", True)])


def toggle_box(name, path, rect_component, extra=None, caption=None):
    """A check box; the UIToggle sits on the whole row so the row is the touch target."""
    children = [obj("Box", [rect((0, 0.5), (0, 0.5), (14, 0), (64, 64), (0, 0.5)), image(WIDGET, "ui/button", False, True, 2)],
                    [obj("Check", [stretch(8, 8, 8, 8), image(ACCENT, "ui/check", False, False)])])]
    if caption:
        children.append(label("Label", caption, stretch(96, 8, 0, 0), 30))
    return obj(name, [rect_component, image(ROW, "ui/panel", True),
                      {"type": "UIToggle", "graphic": ref(path + "/Box/Check")}] + (extra or []), children)


def dropdown(name, path, rect_component):
    return obj(name, [rect_component, image(WIDGET, "ui/button", True, True, 2),
                      {"type": "UIDropdown", "captionText": ref(path + "/Caption", "UIText"), "itemHeight": 64,
                       "fontSize": 30}],
               [label("Caption", "", stretch(16, 16, 0, 0), 30, WHITE, "MiddleLeft", True)])


# ---- widget templates (stretched into their slot by the code; LayoutElement asks for room)

def button_widget():
    return obj("Button Widget", [stretch(), {"type": "LayoutElement", "preferredWidth": 230, "preferredHeight": 100},
                                 image(ACCENT, "ui/button", True, True, 2), {"type": "UIButton"},
                                 {"type": "ButtonWidget", "_descriptionText": ref("Label", "UIText")}],
               [label("Label", "Button", stretch(10, 10, 6, 6), 32, INK, "MiddleCenter", True)])


def toggle_widget():
    return obj("Toggle Widget", [stretch(), {"type": "LayoutElement", "preferredWidth": 300, "preferredHeight": 100},
                                 image(WIDGET, "ui/panel", True),
                                 {"type": "UIToggle", "graphic": ref("Box/Check")},
                                 {"type": "ToggleWidget", "_descriptionText": ref("Label", "UIText"),
                                  "_toggle": ref("", "UIToggle")}],
               [obj("Box", [rect((1, 0.5), (1, 0.5), (-14, 0), (64, 64), (1, 0.5)), image(ROW, "ui/button", False, True, 2)],
                    [obj("Check", [stretch(8, 8, 8, 8), image(ACCENT, "ui/check", False, False)])]),
                label("Label", "Toggle", stretch(16, 90, 4, 4), 30)])


def range_widget():
    return obj("Range Widget", [stretch(), {"type": "LayoutElement", "preferredWidth": 420, "preferredHeight": 130},
                                image(WIDGET, "ui/panel", True),
                                {"type": "RangeWidget", "_descriptionText": ref("Label", "UIText"),
                                 "_valueText": ref("Value", "UIText"), "_minText": ref("Min", "UIText"),
                                 "_maxText": ref("Max", "UIText"), "_slider": ref("Slider", "UISlider")}],
               [label("Label", "Range", rect((0, 1), (1, 1), (16, -6), (-130, 46), (0, 1)), 30),
                label("Value", "0.00", rect((1, 1), (1, 1), (-16, -6), (120, 46), (1, 1)), 30, ACCENT, "MiddleRight", True),
                obj("Slider", [rect((0, 0.5), (1, 0.5), (0, -4), (-40, 30)), image([1, 1, 1, 0.18], "ui/bar", True, True, 1),
                               {"type": "UISlider", "fillRect": ref("Slider/Fill", "RectTransform")}],
                    [obj("Fill", [stretch(), image(ACCENT, "ui/bar", False, True, 1)])]),
                label("Min", "0.00", rect((0, 0), (0, 0), (16, 6), (150, 32), (0, 0)), 22, DIM),
                label("Max", "1.00", rect((1, 0), (1, 0), (-16, 6), (150, 32), (1, 0)), 22, DIM, "MiddleRight")])


def widget_wrapper():
    return obj("Wrapper", [rect((0, 1), (1, 1), (0, 0), (0, 130), (0.5, 1)), image(ROW, "ui/panel"),
                           {"type": "WidgetWrapper", "_parent": ref("Slot"), "_toggle": ref("OnMain", "UIToggle")}],
               [obj("Slot", [stretch(16, 236, 16, 16)]),
                toggle_box("OnMain", "OnMain", rect((1, 0.5), (1, 0.5), (-16, 0), (204, 90), (1, 0.5)),
                           caption="on bar")])


def command_row():
    return obj("Command", [rect((0, 1), (1, 1)), image(ROW, "ui/panel", True), {"type": "UIButton"}],
               [obj("Text", [stretch(14, 14, 4, 4), text("", 22, WHITE, "MiddleLeft", False, True)])])


# ---- bot debugger templates (world space)

def bot_debugger():
    return obj("Bot Debugger", [{"type": "BotV3Debugger", "_target": {"asset": "bot_target.json"},
                                 "_source": {"asset": "bot_source.json"},
                                 "_visualSegment": {"asset": "bot_segment.json"},
                                 "_buildingDebug": {"asset": "bot_building.json"}}])


def marker(name, color, scale):
    return {"name": name, "transform": {"scale": [scale, scale, 1]},
            "components": [{"type": "SpriteRenderer", "sprite": "ring", "color": color, "sortingOrder": 52}]}


def bot_building():
    return {"name": "Building Debug", "components": [{"type": "BuildingDebug", "_text": ref("Label", "TextLabel")}],
            "children": [{"name": "Label", "transform": {"position": [0, -1.25, 0]},
                          "components": [{"type": "TextLabel", "text": "", "fontSize": 0.2, "color": [1, 1, 0.85, 1],
                                          "outlineWidth": 0.12, "outlineColor": [0, 0, 0, 0.9], "sortingOrder": 61}]}]}


def bot_segment():
    return {"name": "Segment",
            "components": [{"type": "SpriteRenderer", "sprite": "ui/white", "color": [1, 1, 1, 0.55], "sortingOrder": 55},
                           {"type": "VisualSegment", "_sprite": ref("", "SpriteRenderer"), "_text": ref("Amount", "TextLabel")}],
            "children": [{"name": "Amount", "components": [{"type": "TextLabel", "text": "", "fontSize": 0.18,
                                                           "outlineWidth": 0.15, "sortingOrder": 62}]}]}


# ---- the tool's scene

def bar(name, horizontal, reversed_, anchor_min, anchor_max, pivot, size, handle_rect, handle_label):
    path = f"{name}/View"
    scroll = obj("Scroll", [stretch(12, 12, 12, 12) if horizontal else stretch(12, 12, 12, 12), {"type": "RectMask"},
                            {"type": "UIScrollRect", "content": ref(path + "/Scroll/Content", "RectTransform"),
                             "horizontal": horizontal, "vertical": not horizontal},
                            {"type": "ScrollRectSnapping"}],
                 [obj("Content", [rect((0, 1), (0, 1), pivot=(0, 1))])])
    handle = obj("Handle", [handle_rect, image(ACCENT, "ui/button", False, True, 2), {"type": "UIPointerArea"},
                            {"type": "SwitchScreenModeButton"}, {"type": "DragHandler"}],
                 [label("Label", handle_label, stretch(4, 4, 2, 2), 26, INK, "MiddleCenter", True)])
    view = obj("View", [stretch(), image(BAR, "ui/panel", True), {"type": "UIPointerArea"}, {"type": "DragHandler"}],
               [scroll, handle])
    return obj(name, [rect(anchor_min, anchor_max, (0, 0), size, pivot),
                      {"type": "MainView", "_content": ref(path + "/Scroll/Content", "RectTransform"),
                       "_orientation": "Hor" if horizontal else "Vert", "_fullView": ref("FullView", "FullView"),
                       "_isReversed": reversed_, "_scrollRect": ref(path + "/Scroll", "UIScrollRect")}], [view])


def bars():
    return [
        bar("UpBar", True, False, (0, 1), (1, 1), (0.5, 1), (0, BAR_HEIGHT),
            rect((1, 0), (1, 0), (-20, 0), (180, 56), (1, 1)), "DEBUG"),
        bar("DownBar", True, True, (0, 0), (1, 0), (0.5, 0), (0, BAR_HEIGHT),
            rect((1, 1), (1, 1), (-20, 0), (180, 56), (1, 0)), "DEBUG"),
        bar("LeftBar", False, False, (0, 0.5), (0, 0.5), (0, 0.5), (VERTICAL_BAR_WIDTH, 1300),
            rect((1, 0.5), (1, 0.5), (0, 0), (60, 200), (0, 0.5)), "D\nB\nG"),
        bar("RightBar", False, True, (1, 0.5), (1, 0.5), (1, 0.5), (VERTICAL_BAR_WIDTH, 1300),
            rect((0, 0.5), (0, 0.5), (0, 0), (60, 200), (1, 0.5)), "D\nB\nG"),
    ]


def header():
    tab_width = 200
    tabs = [button(t, t.upper(), rect((0, 0.5), (0, 0.5), (20 + i * (tab_width + 12), 0), (tab_width, 80), (0, 0.5)),
                   [{"type": "SwitchPanelButton", "_panelName": t}], ACCENT, 28) for i, t in enumerate(TABS)]
    close = obj("Close", [rect((1, 0.5), (1, 0.5), (-24, 0), (80, 80), (1, 0.5)), image(WHITE, "ui/close", True, False),
                          {"type": "UIButton"}, {"type": "CloseFullScreenButton"}])
    return obj("Header", [rect((0, 1), (1, 1), (0, 0), (0, HEADER_HEIGHT), (0.5, 1))],
               [obj("Tabs", [stretch()], tabs), close])


def panel_area(name, components, children):
    return obj(name, [stretch(16, 16, 16, HEADER_HEIGHT + 8)] + components, children)


def controls_panel():
    path = "FullView/Panel/Controls/Scroll"
    return panel_area("Controls", [], [
        obj("Scroll", [stretch(), {"type": "RectMask"},
                       {"type": "UIScrollRect", "content": ref(path + "/Content", "RectTransform"), "vertical": True},
                       {"type": "ScrollViewLoader"}],
            [obj("Content", [rect((0, 1), (0, 1), pivot=(0, 1))])])])


def bot_panel():
    p = "FullView/Panel/Bot"
    row_top = lambda y, h: rect((0, 1), (1, 1), (0, -y), (0, h), (0.5, 1))
    return panel_area("Bot", [{"type": "BotDebugView", "_sideText": ref(p + "/Sides/Side", "UIText"),
                               "_prevSide": ref(p + "/Sides/Prev", "UIButton"),
                               "_nextSide": ref(p + "/Sides/Next", "UIButton"),
                               "_stepSlider": ref(p + "/Steps/Slider", "UISlider"),
                               "_stepText": ref(p + "/Steps/Value", "UIText"),
                               "_summaryText": ref(p + "/Summary", "UIText"),
                               "_listContent": ref(p + "/List/Content", "RectTransform"),
                               "_listScroll": ref(p + "/List", "UIScrollRect"),
                               "_rowTemplate": {"asset": "../debugtool/command_row.json"}, "_rowHeight": 100}], [
        obj("Sides", [row_top(0, 80)], [
            button("Prev", "<", rect((0, 0.5), (0, 0.5), (0, 0), (100, 76), (0, 0.5)), []),
            label("Side", "", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (400, 76)), 36, WHITE, "MiddleCenter", True),
            button("Next", ">", rect((1, 0.5), (1, 0.5), (0, 0), (100, 76), (1, 0.5)), [])]),
        obj("Steps", [row_top(90, 70)], [
            label("Caption", "Steps", rect((0, 0.5), (0, 0.5), (0, 0), (120, 60), (0, 0.5)), 28, DIM),
            obj("Slider", [rect((0, 0.5), (1, 0.5), (-30, 0), (-420, 30)), image([1, 1, 1, 0.18], "ui/bar", True, True, 1),
                           {"type": "UISlider", "fillRect": ref(p + "/Steps/Slider/Fill", "RectTransform"),
                            "wholeNumbers": True}],
                [obj("Fill", [stretch(), image(ACCENT, "ui/bar", False, True, 1)])]),
            label("Value", "every step", rect((1, 0.5), (1, 0.5), (0, 0), (200, 60), (1, 0.5)), 28, ACCENT, "MiddleRight")]),
        label("Summary", "", row_top(170, 50), 26, DIM),
        obj("List", [stretch(0, 0, 0, 230), {"type": "RectMask"},
                     {"type": "UIScrollRect", "content": ref(p + "/List/Content", "RectTransform"), "vertical": True}],
            [obj("Content", [rect((0, 1), (0, 1), pivot=(0, 1))])]),
    ])


def overlay_panel():
    p = "FullView/Panel/Overlay"
    rows = []
    entries = [("Enabled", "toggle"), ("Background", "toggle"), ("Fps", "Frame rate"), ("Ram", "Memory"),
               ("Audio", "Audio"), ("Device", "Device"), ("ModulePos", "Modules at"), ("DevicePos", "Device at")]
    for i, (name, caption) in enumerate(entries):
        top = rect((0, 1), (1, 1), (0, -i * 92), (0, 82), (0.5, 1))
        if caption == "toggle":
            rows.append(toggle_box(name, f"{p}/{name}", top, caption="Overlay on" if name == "Enabled" else "Dark backing"))
        else:
            rows.append(obj(name, [top, image(ROW, "ui/panel")], [
                label("Label", caption, rect((0, 0.5), (0, 0.5), (20, 0), (300, 70), (0, 0.5)), 30),
                dropdown("Dropdown", f"{p}/{name}/Dropdown", rect((1, 0.5), (1, 0.5), (-12, 0), (440, 68), (1, 0.5)))]))
    rows.append(obj("Icon", [rect((1, 0), (1, 0), (-10, 10), (300, 50), (1, 0)),
                             text("overlay ready", 24, ACCENT, "MiddleRight")]))
    return panel_area("Overlay", [], rows)


def window_panel():
    placements = ["Up", "Down", "Left", "Right"]
    p = "FullView/Panel/Window"
    rows = [label("Caption", "Bar placement", rect((0, 1), (1, 1), (10, 0), (0, 60), (0, 1)), 30, DIM)]
    for i, name in enumerate(placements):
        rows.append(toggle_box(name, f"{p}/{name}", rect((0, 1), (0.5, 1), (0, -70 - i * 92), (-20, 82), (0, 1)),
                               [{"type": "PlacingSwitcherToggle", "_placingType": name}], caption=name))
    rows.append(obj("Hint", [rect((0.5, 1), (1, 1), (0, -70), (-20, 360), (0, 1)),
                             text("F1 or a long press on the top-left corner opens and closes this tool. "
                                  "Tap the bar's handle to fold it away, hold it to open this panel.",
                                  26, DIM, "UpperLeft", False)]))
    rows[-1]["components"][1]["wordWrap"] = True
    rows.append(button("Wipe", "WIPE ALL DATA AND QUIT", rect((0.5, 0), (0.5, 0), (0, 30), (640, 100), (0.5, 0)),
                       [{"type": "WipeAllDataAndQuit"}], DANGER, 32))
    return panel_area("Window", [], rows)


def full_view():
    panels = [{"Panel": ref(f"FullView/Panel/{t}"), "Button": ref(f"FullView/Panel/Header/Tabs/{t}", "UIButton"),
               "Height": BOT_PANEL_HEIGHT if t == "Bot" else 0} for t in TABS]
    return obj("FullView", [rect((0, 0), (1, 0), (0, 0), (0, PANEL_HEIGHT), (0.5, 0)),
                            {"type": "FullView", "_wrapperPrefab": {"asset": "../debugtool/widget_wrapper.json"},
                             "_content": ref("FullView/Panel/Controls/Scroll/Content", "RectTransform"),
                             "_scrollRect": ref("FullView/Panel/Controls/Scroll", "UIScrollRect"),
                             "_panels": panels}],
               [obj("Panel", [rect((0, 0), (1, 1), pivot=(0.5, 0)), image(PANEL, "ui/panel", True)],
                    [header(), controls_panel(), bot_panel(), overlay_panel(), window_panel()], active=False)])


def performance():
    p = "FullView/Panel/Overlay"
    return obj("Performance", [stretch(),
                               {"type": "PerfOverlayBridge", "_useOverlay": True,
                                "_fpsDropDown": ref(p + "/Fps/Dropdown", "UIDropdown"),
                                "_ramDropDown": ref(p + "/Ram/Dropdown", "UIDropdown"),
                                "_audioDropDown": ref(p + "/Audio/Dropdown", "UIDropdown"),
                                "_advanceDropDown": ref(p + "/Device/Dropdown", "UIDropdown"),
                                "_modulePosDropDown": ref(p + "/ModulePos/Dropdown", "UIDropdown"),
                                "_advancePosDropDown": ref(p + "/DevicePos/Dropdown", "UIDropdown"),
                                "_enableMode": ref(p + "/Enabled", "UIToggle"),
                                "_backgroundMode": ref(p + "/Background", "UIToggle"),
                                "_overlayIcon": ref(p + "/Icon")}],
               [obj("Overlay", [stretch(), {"type": "Canvas", "referenceResolution": [1080, 1920], "sortingOrder": 60},
                                {"type": "PerfOverlay", "_topMargin": 230}], active=False)])


def scene():
    return obj(ROOT, [{"type": "Canvas", "referenceResolution": [1080, 1920], "sortingOrder": 50},
                      {"type": "DebugTool", "_togglePrefab": {"asset": "../debugtool/toggle_widget.json"},
                       "_rangePrefab": {"asset": "../debugtool/range_widget.json"},
                       "_buttonPrefab": {"asset": "../debugtool/button_widget.json"},
                       "_fullView": ref("FullView", "FullView")},
                      {"type": "DebugToolAttributesLoader"},
                      {"type": "Window", "_upMainView": ref("UpBar", "MainView"),
                       "_downMainView": ref("DownBar", "MainView"), "_leftMainView": ref("LeftBar", "MainView"),
                       "_rightMainView": ref("RightBar", "MainView"), "_fullView": ref("FullView", "FullView"),
                       "_placingByDefault": "Up", "_screenModeByDefault": "Minimal"},
                      {"type": "CommonBinder", "_buttons": [
                          {"Events": [{"event": "ToMenu"}], "Info": {"Description": "To menu"}, "IsOnMain": False},
                          {"Events": [{"target": "Game", "member": "ReloadCurrent"}, {"event": "ToMenu"}],
                           "Info": {"Description": "Reload to menu"}, "IsOnMain": False}]},
                      {"type": "DebugToolOpener", "_key": "F1"},
                      {"type": "GameSpeed"}],
               bars() + [full_view(), performance()])


def write(root, relative, data):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "content")
    write(root, "config/debugtool.json",
          {"comment": "Puts the developer debug tool into this build (F1 or a long press on the top-left corner "
                      "opens it). A player's build leaves the file out or sets _include to false.",
           "_include": True, "_scene": {"asset": "../scenes/debugtool.json"},
           "_botDebugger": {"asset": "../debugtool/bot_debugger.json"}})
    write(root, "scenes/debugtool.json", scene())
    write(root, "debugtool/button_widget.json", button_widget())
    write(root, "debugtool/toggle_widget.json", toggle_widget())
    write(root, "debugtool/range_widget.json", range_widget())
    write(root, "debugtool/widget_wrapper.json", widget_wrapper())
    write(root, "debugtool/command_row.json", command_row())
    write(root, "debugtool/bot_debugger.json", bot_debugger())
    write(root, "debugtool/bot_target.json", marker("Target", [1, 0.3, 0.3, 0.9], 2.6))
    write(root, "debugtool/bot_source.json", marker("Source", [0.3, 1, 0.45, 0.9], 2.3))
    write(root, "debugtool/bot_building.json", bot_building())
    write(root, "debugtool/bot_segment.json", bot_segment())


if __name__ == "__main__":
    main()
