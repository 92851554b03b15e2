"""What the game and the reward SDK load or reference, and which generated files serve it.

Written into resources/ASSETS.md; gen_assets.py checks that every file named here is generated.
Entries: (what loads it, files (a "{a..b}" range expands to numbers), how it is used).
"""

NEEDS = [
    ("\"Sounds/tap\" (button click component)", ["Sounds/tap.wav"], "every button that plays the tap"),
    ("\"Sounds/bubble4\"", ["Sounds/bubble4.wav"], "plain pop of bubbles removed by the same item and at the end of a board"),
    ("\"Sounds/bubble5\"", ["Sounds/bubble5.wav"], "looped for 0.2 + 0.04 n s (bomb) and 0.3 + 0.04 n s (clear all)"),
    ("\"Sounds/bomb\"", ["Sounds/bomb.wav"], "bomb item"),
    ("\"Sounds/change\"", ["Sounds/change.wav"], "fresh item"),
    ("\"Sounds/lighting\"", ["Sounds/lighting.wav"], "same-colour item"),
    ("\"Sounds/allClear\"", ["Sounds/allClear.wav"], "clear-all item"),
    ("\"Sounds/win\"", ["Sounds/win.wav"], "win panel"),
    ("\"Sounds/revival\"", ["Sounds/revival.wav"], "revival panel (countdown.wav suits its seconds)"),
    ("\"Sounds/fail2\"", ["Sounds/fail2.wav"], "restart popup"),
    ("\"Sounds/achievementBox\"", ["Sounds/achievementBox.wav"], "achievement bar box reached"),
    ("`GameManager.bgm`", ["Sounds/bgm.wav"], "background music, looping"),
    ("`UIGame.bubbleEffects` `clip` / `effectClip`", ["Sounds/pop{1..6}.wav", "Sounds/combo{1..3}.wav"],
     "suggested `numberHit` thresholds 1, 2, 3, 5, 8, 12 for pop1..pop6; combo1..3 as `effectClip` from 5, 8 and 12"),
    ("\"SDKResConfig\" `audioConfig` by `SoundName`",
     ["Sounds/SDK/GameAward.wav", "Sounds/SDK/GameCancel.wav", "Sounds/SDK/GameEnsure.wav", "Sounds/SDK/GameScratchComplete.wav",
      "Sounds/SDK/GameScratching.wav", "Sounds/SDK/GameSettle.wav", "Sounds/SDK/GameSlotStop.wav", "Sounds/SDK/GameWheel.wav"],
     "one clip per name"),
    ("`UIGame.bubbleSkins` (`bubbles`, `explosions` per colour id)",
     ["Sprites/Bubbles/skin1/bubble_{0..5}.png", "Sprites/Bubbles/skin1/explosion_{0..5}.png",
      "Sprites/Bubbles/skin2/bubble_{0..5}.png", "Sprites/Bubbles/skin2/explosion_{0..5}.png"],
     "two skins of six colours; ids 0..4 are dealt, 5 is spare; each explosion template emits its colour's particle"),
    ("`UIGame.bgs` by `LevelData.bgIndex`", ["Sprites/Backgrounds/bg_{0..5}.png"], "stretched over the screen"),
    ("play-screen board", ["Sprites/Board/glass_back.png", "Sprites/Board/glass_frame.png", "Sprites/Board/glass_shine.png"],
     "back pane behind the bubbles, rim and shine in front"),
    ("`GameManager.bubbleBomb` (pooled burst), \"Prefabs/Particle/bubbleBomb\", \"Prefabs/Particle/Bomb\"",
     ["Sprites/Particles/burst.png", "Sprites/Particles/spark.png", "Sprites/Particles/twinkle.png", "Sprites/Particles/glow.png",
      "Sprites/Particles/dot.png"], "particle textures of the pop burst, the bomb blast and the end-of-board blast"),
    ("\"Prefabs/Particle/lighting\" (`ChainLightning.image`)", ["Sprites/Particles/lightning.png"], "stretched to (distance, 64)"),
    ("\"Prefabs/Particle/ParticleCoinFly\", \"Prefabs/UI/Fx/UICoinAnima\"", ["Sprites/Icons/coin_silver.png", "Sprites/Particles/coin_flash.png"],
     "silver coin flight"),
    ("\"Prefabs/Particle/ParticleGoldCoinFly\", \"Prefabs/UI/Fx/UIGoldCoinAnima\"", ["Sprites/Icons/coin_gold.png", "Sprites/Particles/coin_flash.png"],
     "gold coin flight"),
    ("`UIGame.animator` (\"gameRoleLogin\" and the `animClip` states)",
     ["Sprites/Character/creature_{idle,blink,happy,excited,sad}.png"], "idle with blink; happy and excited for big groups; sad on a loss"),
    ("item buttons and the held item icon", ["Sprites/UI/item_slot.png", "Sprites/Icons/item_{bomb,fresh,same,all}.png",
                                              "Sprites/Icons/aim.png", "Sprites/Icons/ad_play.png"], "bottom bar"),
    ("top bar", ["Sprites/UI/bar_panel.png", "Sprites/UI/counter_bg.png", "Sprites/Icons/pause.png",
                 "Sprites/Icons/entrance_{invite,friends_prize,daily_task}.png"], "counters and entrances"),
    ("\"Prefabs/UI/PopupBubble\", guide mask and hands", ["Sprites/UI/speech_bubble.png", "Sprites/UI/speech_tail.png", "Sprites/Icons/hand.png"],
     "guides"),
    ("`UIArchivement` (`fill`, `boxSprite`, `boxOpenedSprite`)",
     ["Sprites/UI/bar_bg.png", "Sprites/UI/bar_fill_gold.png", "Sprites/Rewards/ach_box_closed.png", "Sprites/Rewards/ach_box_open.png"],
     "achievement bar"),
    ("`UIRevival.image` (radial fill)", ["Sprites/UI/ring_bg.png", "Sprites/UI/ring_fill.png"], "five-second countdown"),
    ("`UISet`, `PopupPause` toggles and buttons",
     ["Sprites/UI/toggle_{on,off}.png", "Sprites/Icons/{music,vibration,sound}_{on,off}.png", "Sprites/Icons/{home,restart,play}.png"],
     "settings and pause"),
    ("`CoinCodes.image` (currency icons)", ["Sprites/Icons/coin_silver.png", "Sprites/Icons/coin_gold.png", "Sprites/Icons/cash_usd.png",
                                             "Sprites/Icons/cash_idr.png"], "currency 0 silver coin, currency 1 gold coin (cash)"),
    ("settlement (`playIcon`, `doubleIcon`, glow)", ["Sprites/Icons/ad_play.png", "Sprites/Icons/x2.png", "Sprites/Particles/light_rays.png",
                                                     "Sprites/Particles/glow_gold.png", "Sprites/Rewards/title_congrats.png"], "prize screen"),
    ("turntable (slice `bgImage`, `light`, pointer)", ["Sprites/Rewards/Wheel/slice_{0..3}.png", "Sprites/Rewards/Wheel/frame.png",
                                                       "Sprites/Rewards/Wheel/light.png", "Sprites/Rewards/Wheel/pointer.png",
                                                       "Sprites/Rewards/Wheel/hub.png", "Sprites/Rewards/Wheel/stand.png"],
     "slices alternate colours"),
    ("slot machine (`randomSprites`, `winObj`)", ["Sprites/Rewards/Slot/symbol_{0..8}.png", "Sprites/Rewards/Slot/frame.png",
                                                  "Sprites/Rewards/Slot/reel_bg.png", "Sprites/Rewards/Slot/lever.png",
                                                  "Sprites/Rewards/Slot/win_line.png"],
     "one symbol per prize position, nine at most; the lever beside the frame; the glow of a won line"),
    ("scratch card (`cards`, `randomImages`)", ["Sprites/Rewards/Scratch/cover_{0..7}.png", "Sprites/Rewards/Scratch/pic_{0..7}.png",
                                                "Sprites/Rewards/Scratch/card.png"], "eight covers, eight pictures"),
    ("sign-in slots (`mask`, `signed`, `signFrame`)", ["Sprites/Rewards/Signin/day.png", "Sprites/Rewards/Signin/day_mask.png",
                                                       "Sprites/Rewards/Signin/day_frame.png", "Sprites/Rewards/Signin/day7.png",
                                                       "Sprites/Rewards/Signin/day7_mask.png", "Sprites/Rewards/Signin/day7_frame.png",
                                                       "Sprites/Rewards/Signin/signed.png"], "seven days"),
    ("offline box (`GiftItem` close, open, `bg` glow)", ["Sprites/Rewards/gift_blue_closed.png", "Sprites/Rewards/gift_blue_open.png",
                                                        "Sprites/Particles/glow_gold.png"], "three boxes to pick from"),
    ("popup, bubble and float boxes", ["Sprites/Rewards/gift_closed.png", "Sprites/Rewards/gift_open.png", "Sprites/Rewards/bubble_box.png",
                                       "Sprites/Rewards/float_box.png"], "boxes that appear while popping"),
    ("\"UI/Atlas/DailyTask\" sprites by name",
     ["Sprites/UI/Atlas/DailyTask/{box_blue,box1,daily_task_entrance,giftBox,box,invate_icon,turntable_entrance,"
      "scratch_card_entrance,slot_entrance,Claim,Finished,btn_yellow,btn_grey}.png"], "daily task icons and buttons"),
    ("withdrawal (`spr_select`, `spr_unselect`, fields)", ["Sprites/UI/select_on.png", "Sprites/UI/select_off.png", "Sprites/UI/input_bg.png",
                                                           "Sprites/Icons/wallet.png"], "payout channel choice and account input"),
    ("withdrawal channel logos (`btn_ovo`, `btn_dana`, e-mail)", ["Sprites/Icons/wallet_ovo.png", "Sprites/Icons/wallet_dana.png",
                                                               "Sprites/Icons/mail.png"], "channel marks of both panels"),
    ("credit card view", ["Sprites/Rewards/credit_card.png", "Sprites/Icons/card.png"], "card picture and its entrance"),
    ("invite task (`sprite_withdraw`, `sprite_withdraw_grey`, `slider`)", ["Sprites/UI/button_gold.png", "Sprites/UI/button_grey.png",
                                                                           "Sprites/UI/bar_fill_green.png", "Sprites/Icons/invite.png"],
     "withdraw button states and progress"),
    ("invite task rows (`avatar_btn`) and empty list", ["Sprites/Icons/avatar.png", "Sprites/Icons/friends.png"],
     "an invited friend's picture; the empty list's mark"),
    ("rate prompt (`img_star`, `img_star_grey`)", ["Sprites/Icons/star.png", "Sprites/Icons/star_grey.png"], "five stars"),
    ("leaderboard rows (\"Trophy1\", \"Trophy2\", \"Trophy3\")", ["Sprites/Icons/medal_{1..3}.png", "Sprites/Icons/leaderboard.png"],
     "first three places"),
    ("novice task (`titleImgEn`, `titleImgId`, box)", ["Sprites/Rewards/novice_title_en.png", "Sprites/Rewards/novice_title_id.png",
                                                       "Sprites/Rewards/envelope_closed.png", "Sprites/Rewards/envelope_open.png"],
     "red envelope for new players"),
    ("loading overlay, toasts, modal", ["Sprites/UI/spinner.png", "Sprites/UI/toast_bg.png", "Sprites/UI/dim.png", "Sprites/UI/panel.png"],
     "shared overlays"),
    ("recycling grid viewport mask (1 x 1 texture)", ["Sprites/UI/white.png"], "invisible mask graphic"),
]

NOT_HERE = [
    ("\"Prefabs/UI/...\", \"Prefabs/Particle/...\", \"Prefabs/PopupModal\"",
     "prefab templates (JSON object trees) that place these sprites and sounds; made with the game's layouts"),
    ("\"Res/Font/NotoSerifThai-Bold\"", "the system font from the fonts-noto-core package, not a generated asset"),
    ("flow material \"_Interval\", spotlight material \"_Center\"/\"_Silder\", grey material",
     "drawing effects of the engine; they need no texture"),
]


def expand(pattern):
    """'a{1..3}b' -> a1b a2b a3b; 'a{x,y}b' -> axb ayb; several groups multiply."""
    if "{" not in pattern:
        return [pattern]
    pre, rest = pattern.split("{", 1)
    inner, post = rest.split("}", 1)
    if ".." in inner:
        lo, hi = inner.split("..")
        items = [str(i) for i in range(int(lo), int(hi) + 1)]
    else:
        items = inner.split(",")
    return [pre + i + tail for i in items for tail in expand(post)]
