"""The progression screens of content/scenes/game.json: win, lose and the reward box
(with its progress bar), and the menu's balance. make_screens.py places them."""
import make_screens as ms
import store_screens

GREEN = [0.36, 0.8, 0.45, 1]
LIGHT = [0.8, 0.84, 0.92, 1]
SOFT_ICON = "<sprite=0>"


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def screen_button(name, label, anchor, pos, size=(560, 160), color=ms.ACCENT, font=70, active=True, pulse=False):
    """A button that the screen's own component listens to; `pulse` makes it beat while offered."""
    animation = [{"type": "TweenUIElementAnimation", "_scale": 1.06, "_duration": 0.55}] if pulse else []
    b = {"name": name, "active": active,
         "components": [ms.rect(anchor, anchor, pos, size),
                        {"type": "UIImage", "sprite": "ui/button", "color": color, "imageType": "Sliced",
                         "raycastTarget": True},
                        {"type": "UIButton"}] + animation,
         "children": [ms.text(name + "Label", label, (0.5, 0.5), (0, 0), size, font, ms.INK)]}
    return b


def counter(name, anchor, pos, size, font, fmt, color=ms.ACCENT):
    return ms.text(name, fmt.replace("{0}", "0"), anchor, pos, size, font, color, True,
                   [{"type": "DigitUIElementAnimation", "_format": fmt, "_duration": 0.5}])


def fillbox_bar(path, name="Fillbox", pos=(0, 0), anchor=(0.5, 0.5), width=640, manual=False):
    """The box's progress: a bar with dividers for three or four steps and its percentage."""
    p = path + "/" + name
    dividers = []
    for steps in (3, 4):
        marks = [{"name": "Mark%d" % i,
                  "components": [ms.rect((i / steps, 0), (i / steps, 1), (0, 0), (6, 0)),
                                 {"type": "UIImage", "sprite": "ui/white", "color": [0, 0, 0, 0.45]}]}
                 for i in range(1, steps)]
        dividers.append({"name": "Divider%d" % steps, "components": [ms.full()], "children": marks})
    bar = {"name": "Bar", "components": [ms.rect((0, 0.5), (0, 0.5), (0, 0), (width, 56), (0, 0.5)),
                                         {"type": "UIImage", "sprite": "ui/bar", "color": GREEN, "imageType": "Sliced"},
                                         {"type": "UIImageFiller"}]}
    back = {"name": "Back", "components": [ms.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (width, 56)),
                                           {"type": "UIImage", "sprite": "ui/bar", "color": [1, 1, 1, 0.18],
                                            "imageType": "Sliced"}],
            "children": [bar] + dividers}
    icon = {"name": "BoxIcon", "components": [ms.rect((0.5, 0.5), (0.5, 0.5), (-width / 2 - 60, 0), (100, 100)),
                                              {"type": "UIImage", "sprite": "ui/gift", "preserveAspect": True}]}
    percent = ms.text(name + "Percent", "0%", (0.5, 0.5), (0, 0), (300, 60), 42, ms.WHITE)
    return {"name": name, "components": [ms.rect(anchor, anchor, pos, (width, 100)),
                                         {"type": "UIFillbox", "_bar": ref(p + "/Back/Bar", "UIImageFiller"),
                                          "_text": ref(p + "/" + name + "Percent", "UIText"),
                                          "_divider3": ref(p + "/Back/Divider3"),
                                          "_divider4": ref(p + "/Back/Divider4"), "_updateManually": manual}],
            "children": [back, icon, percent]}


def menu_fillbox(path):
    """The box's progress on the menu's top row: a bar sliding in under a mask, and, once
    the box is full, a button over it that opens the box."""
    p = path + "/MenuBox"
    width = 200
    bar = {"name": "MenuBoxBar", "components": [ms.rect((0, 0.5), (0, 0.5), (width / 2, 0), (width, 36)),
                                                {"type": "UIImage", "sprite": "ui/bar", "color": GREEN,
                                                 "imageType": "Sliced"},
                                                {"type": "UIImageBar"}]}
    back = {"name": "MenuBoxBack", "components": [ms.rect((0, 0.5), (0, 0.5), (92 + width / 2, 0), (width, 36)),
                                                  {"type": "UIImage", "sprite": "ui/bar", "color": [1, 1, 1, 0.18],
                                                   "imageType": "Sliced"},
                                                  {"type": "RectMask"}],
            "children": [bar]}
    icon = {"name": "MenuBoxIcon", "components": [ms.rect((0, 0.5), (0, 0.5), (46, 0), (64, 64)),
                                                  {"type": "UIImage", "sprite": "ui/gift", "preserveAspect": True}]}
    percent = ms.text("MenuBoxPercent", "0%", (0, 0.5), (92 + width / 2, 0), (width, 40), 30, ms.WHITE)
    stars = [{"name": "MenuBoxStar%d" % i, "components": [ms.rect((0.5, 0.5), (0.5, 0.5), pos, (30, 30)),
                                                          {"type": "UIImage", "sprite": "ui/star"},
                                                          {"type": "UIStarsAnimation"}]}
             for i, pos in enumerate([(-112, 22), (110, -20)])]
    opener = screen_button("OpenBox", "OPEN", (0, 0.5), (92 + width / 2, 0), (width + 20, 64), ms.ACCENT, 38, active=False)
    opener["components"].append({"type": "RecieveFillboxButton"})
    opener["children"] += stars
    return {"name": "MenuBox", "components": [ms.rect((0, 1), (0, 1), (740, -60), (316, 84)),
                                              {"type": "UIImage", "sprite": "ui/panel", "color": [0, 0, 0, 0.35],
                                               "imageType": "Sliced"},
                                              {"type": "UIFillbox", "_slidingBar": ref(p + "/MenuBoxBack/MenuBoxBar",
                                                                                       "UIImageBar"),
                                               "_text": ref(p + "/MenuBoxPercent", "UIText"),
                                               "_openRewardButton": ref(p + "/OpenBox"), "_fillTime": 0.6}],
            "children": [icon, back, percent, opener]}


def twinkles(positions):
    return [{"name": "Twinkle%d" % i, "components": [ms.rect((0.5, 1), (0.5, 1), pos, (56, 56)),
                                                     {"type": "UIImage", "sprite": "ui/star", "color": ms.ACCENT},
                                                     {"type": "UIStarsAnimation"}]}
            for i, pos in enumerate(positions)]


def result_panel(size, children, pos=(0, 60)):
    return {"name": "Panel", "components": [ms.rect((0.5, 0.5), (0.5, 0.5), pos, size),
                                            {"type": "UIImage", "sprite": "ui/panel", "color": [0.16, 0.18, 0.24, 1],
                                             "imageType": "Sliced"}],
            "children": children}


def shade():
    return {"name": "Shade", "components": [ms.full(), {"type": "UIImage", "sprite": "ui/white",
                                                        "color": [0, 0, 0, 0.82], "raycastTarget": True}]}


def win():
    p = "UI/Win/Panel/"
    body = [
        ms.text("Title", "VICTORY", (0.5, 1), (0, -120), (820, 150), 120, ms.ACCENT),
    ] + twinkles([(-330, -80), (320, -150), (-290, -185)]) + [
        ms.text("RewardCaption", "Reward", (0.5, 1), (0, -240), (820, 70), 46, LIGHT, False),
        counter("Reward", (0.5, 1), (0, -330), (820, 120), 100, "+{0}" + SOFT_ICON),
        fillbox_bar("UI/Win/Panel", pos=(40, 90)),
        screen_button("Triple", "CLAIM X3", (0.5, 0), (0, 330), (600, 170), ms.ACCENT, 72, pulse=True),
        ms.text("TripleReward", "", (0.5, 0), (0, 220), (600, 60), 44, ms.ACCENT, True),
        screen_button("NoThanks", "No, thanks", (0.5, 0), (0, 110), (420, 100), LIGHT, 44),
        screen_button("Claim", "CONTINUE", (0.5, 0), (0, 150), (560, 160), GREEN, 72, active=False),
    ]
    return ms.view("Win", [shade(), result_panel((900, 1100), body)],
                   [{"type": "UIWin", "_rewardText": ref(p + "Reward", "DigitUIElementAnimation"),
                     "_increasedRewardText": ref(p + "TripleReward", "UIText"),
                     "_increaseRewardLabelText": ref(p + "Triple/TripleLabel", "UIText"),
                     "_increasedButton": ref(p + "Triple", "UIButton"),
                     "_noThanksButton": ref(p + "NoThanks", "UIButton"),
                     "_continueButton": ref(p + "Claim", "UIButton"),
                     "_claimText": "CLAIM"}], active=False)


def lose():
    p = "UI/Lose/Panel/"
    body = [
        ms.text("Title", "DEFEAT", (0.5, 1), (0, -140), (820, 160), 120, [0.95, 0.42, 0.3, 1]),
        ms.text("Subtitle", "Your last building fell.", (0.5, 1), (0, -270), (820, 80), 50, ms.WHITE, False),
        ms.text("ConsolationCaption", "For the fight", (0.5, 0.5), (0, 60), (820, 70), 46, LIGHT, False),
        ms.text("Consolation", "0 " + SOFT_ICON, (0.5, 0.5), (0, -30), (820, 110), 90, ms.ACCENT),
        screen_button("TryAgain", "TRY AGAIN", (0.5, 0), (0, 140), (560, 170), ms.ACCENT, 78),
    ]
    return ms.view("Lose", [shade(), result_panel((900, 860), body)],
                   [{"type": "UILose", "_continue": ref(p + "TryAgain", "UIButton"),
                     "_rewardText": ref(p + "Consolation", "UIText")}], active=False)


def fillbox():
    p = "UI/Fillbox/Panel/"
    # The drawn skin's tile hangs from the holder's top edge, centred where the gift was.
    tile = {"name": "Reward", "active": False, "transform": {"scale": [1.6, 1.6, 1]},
            "components": [ms.rect((0.5, 0.5), (0.5, 0.5), (0, 120), (store_screens.TILE_SIZE, 0), (0.5, 1))]}
    body = [
        ms.text("Title", "REWARD BOX", (0.5, 1), (0, -120), (820, 140), 100, ms.ACCENT),
        {"name": "Gift", "components": [ms.rect((0.5, 0.5), (0.5, 0.5), (0, 120), (340, 340)),
                                        {"type": "UIImage", "sprite": "ui/gift", "preserveAspect": True}]},
        tile,
        dict(ms.text("NoElements", "You own every skin.\nMore are coming!", (0.5, 0.5), (0, 120), (760, 200), 54,
                     ms.WHITE, False), active=False),
        fillbox_bar("UI/Fillbox/Panel", pos=(40, -170), manual=True),
        screen_button("Unlock", "UNLOCK: AD", (0.5, 0), (0, 280), (600, 170), ms.ACCENT, 68, active=False, pulse=True),
        screen_button("NoThanks", "No, thanks", (0.5, 0), (0, 120), (420, 100), LIGHT, 44, active=False),
        screen_button("Continue", "CONTINUE", (0.5, 0), (0, 150), (560, 160), GREEN, 72, active=False),
    ]
    return ms.view("Fillbox", [shade(), result_panel((900, 1200), body)],
                   [{"type": "UIFillboxView", "_storeElementHolder": ref(p + "Reward"),
                     "_storeElement": {"asset": "../ui/store_element.json"},
                     "_noElementsText": ref(p + "NoElements"),
                     "_giftImage": ref(p + "Gift", "UIImage"),
                     "_continueButton": ref(p + "Continue", "UIButton"),
                     "_receiveButton": ref(p + "Unlock", "UIButton"),
                     "_noThanksButton": ref(p + "NoThanks", "UIButton"),
                     "_uiFillbox": ref(p + "Fillbox", "UIFillbox")}], active=False)


def graph_nodes():
    return ["Fillbox"] + store_screens.graph_nodes()


def graph_transitions():
    return [{"from": "Win", "event": "OpenFillbox", "to": "Fillbox"},
            {"from": "Menu", "event": "OpenFillbox", "to": "Fillbox"}] + store_screens.graph_transitions()


def store():
    return store_screens.store(balance)


def write_templates(write):
    write("ui/store_element.json", store_screens.store_element())


def balance(path):
    """The soft balance: a coin and the amount, counting when it changes."""
    label = ms.text("SoftBalance", "0", (0, 0.5), (215, 0), (240, 80), 52, ms.WHITE, True,
                    [{"type": "UICurrencyUpdater", "_currencyId": "Soft", "_useColorChanging": True}])
    label["components"][1]["alignment"] = "MiddleLeft"
    return {"name": "Balance", "components": [ms.rect((0, 1), (0, 1), (175, -60), (310, 84)),
                                              {"type": "UIImage", "sprite": "ui/panel", "color": [0, 0, 0, 0.35],
                                               "imageType": "Sliced"}],
            "children": [{"name": "Coin", "components": [ms.rect((0, 0.5), (0, 0.5), (48, 0), (64, 64)),
                                                         {"type": "UIImage", "sprite": "ui/coin"}]}, label]}


UPGRADES = [("Start", "ARMY", ""), ("Spawn", "GROWTH", ""), ("Offline", "AWAY/H", "")]


def upgrade_card(path, index, kind, title, caption):
    name = kind + "Upgrade"
    p = path + "/" + name + "/"
    x = (index - 1) * 330
    buy = {"name": kind + "Buy", "components": [ms.rect((0.5, 0), (0.5, 0), (0, 34), (280, 56))],
           "children": [{"name": kind + "CoinIcon", "components": [ms.rect((0, 0.5), (0, 0.5), (50, 0), (48, 48)),
                                                                   {"type": "UIImage", "sprite": "ui/coin"}]},
                        ms.text(kind + "Cost", "0", (0.5, 0.5), (30, 0), (200, 60), 44, ms.INK)]}
    ads = dict(ms.text(kind + "Ads", "FREE (AD)", (0.5, 0), (0, 34), (280, 56), 36, ms.INK,
                       extra=[{"type": "SimpleNotifierPendulum", "_halfRotation": [0, 0, 7], "_duration": 0.25,
                               "_autoStart": False}]), active=False)
    return {"name": name,
            "components": [ms.rect((0.5, 0), (0.5, 0), (x, 262), (320, 190)),
                           {"type": "UIImage", "sprite": "ui/button", "color": ms.ACCENT, "imageType": "Sliced",
                            "raycastTarget": True},
                           {"type": "UIButton"},
                           {"type": "UIUpgradeElement", "_upgradeType": kind,
                            "_backImage": ref(p[:-1], "UIImage"), "_upgradeButton": ref(p[:-1], "UIButton"),
                            "_valueText": ref(p + kind + "Value", "UIText"),
                            "_levelText": ref(p + kind + "Level", "UIText"),
                            "_costText": ref(p + kind + "Buy/" + kind + "Cost", "UIText"),
                            "_diffText": ref(p + kind + "Gain", "UIText"),
                            "_buyTextObject": ref(p + kind + "Buy"), "_adsTextObject": ref(p + kind + "Ads"),
                            "_notifierPendulum": ref(p + kind + "Ads", "SimpleNotifierPendulum")}],
            "children": [ms.text(kind + "Title", title, (0, 1), (100, -28), (180, 44), 34, ms.INK),
                         ms.text(kind + "Level", "LVL 1", (1, 1), (-60, -28), (110, 40), 28, [0.15, 0.15, 0.2, 1],
                                 False),
                         ms.text(kind + "Value", "", (0.5, 0.5), (-45, 8), (170, 64), 52, ms.WHITE),
                         ms.text(kind + "Gain", "", (0.5, 0.5), (80, 8), (140, 56), 34, [0.1, 0.45, 0.2, 1]),
                         buy, ads]}


def upgrades(path):
    p = path + "/Upgrades"
    cards = [upgrade_card(p, i, kind, title, caption) for i, (kind, title, caption) in enumerate(UPGRADES)]
    return {"name": "Upgrades", "components": [ms.rect((0, 0), (1, 1)),
                                               {"type": "UIUpgradeElementsController", "_gamesBetweenOffers": 1}],
            "children": cards}


def menu_extras():
    return [balance("UI/Menu"), store_screens.store_button(), menu_fillbox("UI/Menu"), upgrades("UI/Menu")]


SECTIONS = [(0.0, 0.2, 2, [0.45, 0.7, 0.95, 1]), (0.2, 0.4, 3, [0.36, 0.8, 0.45, 1]), (0.4, 0.6, 5, ms.ACCENT),
            (0.6, 0.8, 3, [0.36, 0.8, 0.45, 1]), (0.8, 1.0, 2, [0.45, 0.7, 0.95, 1])]


def offline():
    """What was earned while away, with the needle over the multiplier sections."""
    p = "UI/Offline/Panel/"
    width = 700
    sections = []
    for i, (lo, hi, mult, color) in enumerate(SECTIONS):
        w = (hi - lo) * width
        sections.append({"name": "Section%d" % i,
                         "components": [ms.rect((0, 0.5), (0, 0.5), (lo * width + w / 2, 0), (w - 6, 110)),
                                        {"type": "UIImage", "sprite": "ui/button", "color": color,
                                         "imageType": "Sliced"},
                                        {"type": "Section", "_mult": mult, "_range": [lo, hi]}],
                         "children": [ms.text("Section%dMult" % i, "%dX" % mult, (0.5, 0.5), (0, 0), (w, 100), 48,
                                              ms.INK)]})
    needle = {"name": "Needle", "components": [ms.rect((0.5, 0.5), (0.5, 0.5), (-width / 2, 70), (24, 90)),
                                               {"type": "UIImage", "sprite": "ui/white", "color": ms.WHITE}]}
    game = {"name": "Game", "components": [ms.rect((0.5, 0.5), (0.5, 0.5), (0, -60), (width, 110))],
            "children": sections + [needle]}
    body = [
        ms.text("WelcomeTitle", "WELCOME BACK", (0.5, 1), (0, -110), (820, 120), 86, ms.ACCENT),
        ms.text("OfflineCaption", "While you were away", (0.5, 1), (0, -210), (820, 70), 46, LIGHT, False),
        ms.text("OfflineTime", "", (0.5, 1), (0, -290), (820, 70), 50, ms.WHITE),
        counter("OfflineReward", (0.5, 1), (0, -400), (820, 120), 96, "+{0}" + SOFT_ICON),
        game,
        screen_button("Multiply", "MULTIPLY: AD", (0.5, 0), (0, 300), (600, 160), ms.ACCENT, 66, pulse=True),
        screen_button("OfflineNoThanks", "No, thanks", (0.5, 0), (0, 120), (420, 100), LIGHT, 44),
        screen_button("OfflineContinue", "CONTINUE", (0.5, 0), (0, 150), (560, 160), GREEN, 72, active=False),
    ]
    return ms.view("Offline", [shade(), result_panel((900, 1200), body)],
                   [{"type": "UIOfflineEarning", "_game": ref(p + "Game"),
                     "_needle": ref(p + "Game/Needle", "RectTransform"),
                     "_timeText": ref(p + "OfflineTime", "UIText"),
                     "_rewardText": ref(p + "OfflineReward", "DigitUIElementAnimation"),
                     "_multButton": ref(p + "Multiply", "UIButton"),
                     "_continueButton": ref(p + "OfflineContinue", "UIButton"),
                     "_noThanksButton": ref(p + "OfflineNoThanks", "UIButton")}], keep_listening=True)
