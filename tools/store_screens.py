"""The skin store of content/scenes/game.json (preview, pages, tiles and buttons), its
tile template content/ui/store_element.json (also the reward box's tile), and the
menu's ways into the store and the box. make_screens.py places them."""
import make_screens as ms

GREEN = [0.36, 0.8, 0.45, 1]
LIGHT = [0.8, 0.84, 0.92, 1]
TILE = [0.26, 0.29, 0.36, 1]
ALERT = [0.95, 0.3, 0.25, 1]
BACKDROP = [0.12, 0.13, 0.16, 1]
PAGES = [("Buildings", "BUILDINGS", "building"), ("Fighters", "FIGHTERS", "fighter"), ("Colors", "COLOURS", "color")]
TILE_SIZE = 210
CELL = 230


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def image(name, sprite, anchor, pos, size, color=ms.WHITE, aspect=True, extra=None):
    return {"name": name, "components": [ms.rect(anchor, anchor, pos, size),
                                         {"type": "UIImage", "sprite": sprite, "color": color,
                                          "preserveAspect": aspect}] + (extra or [])}


def pulse():
    return {"type": "TweenUIElementAnimation", "_scale": 1.06, "_duration": 0.55}


def button(name, label, pos, size, color, font, anchor=(0.5, 0), animated=False, label_name=None):
    b = {"name": name, "components": [ms.rect(anchor, anchor, pos, size),
                                      {"type": "UIImage", "sprite": "ui/button", "color": color, "imageType": "Sliced",
                                       "raycastTarget": True},
                                      {"type": "UIButton"}] + ([pulse()] if animated else []),
         "children": [ms.text(label_name or name + "Label", label, (0.5, 0.5), (0, 0), size, font, ms.INK)]}
    return b


def store_element():
    """One skin tile: a gold frame while selected, the skin's pictures, its marks and price."""
    c = (0.5, 0.5)
    fighters = [image("FighterIcon%d" % i, "fighter/round", c, ((i - 1) * 56, -6), (52, 52)) for i in range(3)]
    colors = [image("ColorIcon%d" % i, "ui/circle", c, ((i - 1) * 58, 54), (50, 50), aspect=False) for i in range(3)]
    inner = {"name": "Inner", "components": [ms.rect((0, 0), (1, 1), (0, 0), (-16, -16)),
                                             {"type": "UIImage", "sprite": "ui/panel", "color": TILE,
                                              "imageType": "Sliced"}],
             "children": [
                 {"name": "BuildingGroup", "components": [ms.full()],
                  "children": [image("BuildingIcon0", "building/keep", c, (0, 10), (132, 132))]},
                 {"name": "ColorGroup", "components": [ms.full()], "children": colors},
                 {"name": "FighterGroup", "components": [ms.full()], "children": fighters},
                 ms.text("Cost", "", (0.5, 0), (0, 26), (190, 44), 34, ms.ACCENT),
                 image("Current", "ui/check", (0, 1), (34, -34), (46, 46), GREEN),
                 image("Locker", "ui/lock", (1, 1), (-34, -34), (46, 46), ms.WHITE)]}
    p = "Inner/"
    element = {"type": "UIStoreElement", "_buildingIcon0": ref(p + "BuildingGroup/BuildingIcon0", "UIImage"),
               "_buildingGroup": ref(p + "BuildingGroup"), "_fighterGroup": ref(p + "FighterGroup"),
               "_colorGroup": ref(p + "ColorGroup"), "_selectAsCurrent": ref(p + "Current"),
               "_selection": ref("Selection", "UIImage"), "_locker": ref(p + "Locker"),
               "_costText": ref(p + "Cost", "UIText")}
    for i in range(3):
        element["_fighterIcon%d" % i] = ref(p + "FighterGroup/FighterIcon%d" % i, "UIImage")
        element["_colorIcon%d" % i] = ref(p + "ColorGroup/ColorIcon%d" % i, "UIImage")
    return {"name": "StoreElement",
            "components": [ms.rect((0.5, 1), (0.5, 1), (0, 0), (TILE_SIZE, TILE_SIZE)),
                           {"type": "UIImage", "sprite": "ui/panel", "color": [0.2, 0.22, 0.28, 1],
                            "imageType": "Sliced", "raycastTarget": True},
                           {"type": "UIButton"}, element],
            "children": [{"name": "Selection", "components": [ms.full(),
                                                              {"type": "UIImage", "sprite": "ui/panel",
                                                               "color": [0.98, 0.76, 0.22, 0], "imageType": "Sliced"}]},
                         inner]}


def previewer(path):
    p = path + "/Preview/"
    c = (0.5, 0.5)
    areas = [{"name": side + "Country", "components": [ms.rect(c, c, (x, 0), (440, 330)),
                                                        {"type": "UIImage", "sprite": "ui/panel", "color": ms.WHITE,
                                                         "imageType": "Sliced"},
                                                        {"type": "UICountryPreviewer"}]}
             for side, x in (("Left", -240), ("Right", 240))]
    buildings = [image(side + "Building", "building/keep", c, (x, 0), (190, 190)) for side, x in (("Left", -240), ("Right", 240))]
    fighters = [image("PreviewFighter%d" % i, "fighter/round", c, (-240, 0), (64, 64)) for i in range(3)]
    component = {"type": "UIPreviewer", "_leftBuilding": ref(p + "LeftBuilding", "UIImage"),
                 "_rightBuilding": ref(p + "RightBuilding", "UIImage"),
                 "_leftCountry": ref(p + "LeftCountry", "UICountryPreviewer"),
                 "_rightCountry": ref(p + "RightCountry", "UICountryPreviewer")}
    for i in range(3):
        component["_fighter%d" % i] = ref(p + "PreviewFighter%d" % i, "UIImage")
    return {"name": "Preview", "components": [ms.rect((0.5, 1), (0.5, 1), (0, -420), (1000, 400)),
                                              {"type": "UIImage", "sprite": "ui/panel", "color": [0.08, 0.09, 0.12, 1],
                                               "imageType": "Sliced"}, component],
            "children": areas + buildings + fighters}


def page_button(path, index, name, label):
    p = path + "/Page" + name
    alert = image("Page" + name + "Alert", "ui/circle", (1, 1), (-18, -18), (40, 40), ALERT, False)
    return {"name": "Page" + name,
            "components": [ms.rect((0.5, 1), (0.5, 1), ((index - 1) * 330, -710), (316, 100)),
                           {"type": "UIImage", "sprite": "ui/button", "color": ms.WHITE, "imageType": "Sliced",
                            "raycastTarget": True},
                           {"type": "UIButton"},
                           {"type": "UIPageButton", "_pageIndex": index, "_alert": ref(p + "/Page" + name + "Alert"),
                            "_selectedColor": ms.ACCENT, "_notSelectedColor": [0.55, 0.58, 0.66, 1]},
                           {"type": "UIButtonLeaf", "_scaleFactor": 1.08, "_scaleDuration": 0.2}],
            "children": [ms.text("Page" + name + "Label", label, (0.5, 0.5), (0, 0), (300, 90), 46, ms.INK), alert]}


def store(balance):
    path = "UI/Store/Column"
    p = path + "/"
    pages = [page_button(path, i, name, label) for i, (name, label, _) in enumerate(PAGES)]
    content = {"name": "StoreContent", "components": [ms.rect((0.5, 1), (0.5, 1), (0, -780), (4 * CELL, 2 * CELL),
                                                              (0.5, 1))]}
    owned = dict(ms.text("StoreOwned", "OWNED", (0.5, 0), (0, 340), (600, 110), 64, GREEN), active=False)
    body = [
        balance(path),
        ms.text("StoreTitle", "STORE", (0.5, 1), (0, -70), (380, 110), 84, ms.ACCENT),
        ms.button("StoreClose", "", None, (1, 1), (-80, -70), (110, 110), [1, 1, 1, 0.9], "ui/close", False),
        previewer(path),
    ] + pages + [
        content,
        dict(button("StoreBuy", "", (-230, 340), (420, 150), ms.ACCENT, 64, label_name="StorePrice"), active=False),
        dict(button("StoreWatchAndBuy", "GET: AD", (230, 340), (420, 150), LIGHT, 56, animated=True), active=False),
        owned,
        ms.text("FreeSoftCaption", "Free coins for an ad", (0.5, 0), (0, 230), (700, 60), 40, LIGHT, False),
        button("StoreAddSoft", "<sprite=0>+", (0, 120), (520, 120), GREEN, 56, label_name="StoreAddSoftAmount"),
    ]
    pages_refs = [ref(p + "Page" + name, "UIPageButton") for name, _, _ in PAGES]
    filters = [{"groups": [group], "availability": "NoMatter"} for _, _, group in PAGES]
    background = {"name": "Backdrop", "components": [ms.full(), {"type": "UIImage", "sprite": "ui/white",
                                                                 "color": BACKDROP, "raycastTarget": True}]}
    return ms.view("Store", [background, ms.column("Column", body)],
                   [{"type": "UIStore", "_pageButtons": pages_refs, "_filters": filters,
                     "_content": ref(p + "StoreContent"), "_elementPrefab": {"asset": "../ui/store_element.json"},
                     "_fillingDelay": 0.1, "_addCurrencyText": ref(p + "StoreAddSoft/StoreAddSoftAmount", "UIText"),
                     "_previewer": ref(p + "Preview", "UIPreviewer"),
                     "_buyButton": ref(p + "StoreBuy", "UIButton"),
                     "_watchAndBuyButton": ref(p + "StoreWatchAndBuy", "UIButton"),
                     "_addSoftButton": ref(p + "StoreAddSoft", "UIButton"),
                     "_closeButton": ref(p + "StoreClose", "UIButton"),
                     "_priceText": ref(p + "StoreBuy/StorePrice", "UIText"),
                     "_ownedText": ref(p + "StoreOwned"),
                     "_columns": 4, "_cellSize": [CELL, CELL]}], active=False)


def store_button():
    """The menu's way into the store, marked while an owned skin waits for its unlock."""
    mark = dict(image("StoreMark", "ui/circle", (1, 1), (-14, -14), (36, 36), ALERT, False), active=False)
    b = ms.button("StoreButton", "STORE", None, (0, 1), (450, -60), (210, 84), LIGHT,
                  binding={"type": "UIGoToNodeButton", "_node": "Store"}, font=44)
    b["components"].append({"type": "UIStoreButton", "_mark": ref("UI/Menu/StoreButton/StoreMark")})
    b["children"].append(mark)
    return b


def graph_nodes():
    return ["Store"]


def graph_transitions():
    # The store's close sends "SkinChanged": the map behind the menu is rebuilt in the looks chosen.
    return [{"from": "Store", "event": "SkinChanged", "to": "Menu"}]
