/*
 * Builds a vertical strip of symbol objects and moves it down past local y 0, wrapping each symbol
 * from the bottom limit back to the top, until a chosen one sits at the centre. Layout has to run
 * first, because it computes the geometry the scroll relies on. StartScroll then fixes the
 * distance and each symbol's start position, and the coroutine derives every later position from
 * those and the elapsed time, so errors do not add up from frame to frame.
 */
#include "sdk/features/slot/scroll_machine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/prefab.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "sdk/core/sdk_log.h"
#include "sdk/ui/audio_manager.h"

namespace sdk {

void MachineItem::Layout(const HVAward& award, std::shared_ptr<engine::Sprite> sprite) {
    data = award;
    if (auto* image = gameObject()->GetComponent<engine::ui::Image>()) image->SetSprite(std::move(sprite));
    if (engine::Transform* t = transform()->Find("amount"))
        if (auto* text = t->gameObject()->GetComponent<engine::ui::Text>())
            text->SetText(
                award.amount > 0 ? foundation::DoubleExtensions::ToCurrencyString(award.amount, true) : "");
}

engine::AnimationCurve ScrollMachine::DefaultCurve() {
    return engine::AnimationCurve({{0, 0}, {0.12f, 0.08f}, {0.75f, 0.94f}, {1, 1}},
                                  engine::KeyInterpolation::Smooth);
}

void ScrollMachine::Layout(int index, const std::vector<HVAward>& awards) {
    curIndex = index;
    for (MachineItem* item : machineItemList)
        if (item) engine::Destroy(item->gameObject());
    machineItemList.clear();
    // Fewer than three symbols cannot cycle through the window's centre: they repeat.
    const int prizes = int(std::min(awards.size(), size_t(kReelPrizes)));
    // No prizes give no symbols, so the loop below never reaches its modulo by zero. Two prizes
    // give three symbols that show prizes 0, 1, 0.
    itemCount = prizes == 0 ? 0 : std::max(prizes, 3);
    itemHeightDis = itemSize.y + float(interval);
    topPos_y = 2 * itemHeightDis;
    bottomPos_y = -itemHeightDis * float(itemCount - 2);
    frameDis = itemHeightDis * float(itemCount);
    if (!matchineItem) {
        SdkLog::Error("Slot: reel " + std::to_string(index) + " has no symbol template");
        return;
    }
    for (int a = 0; a < itemCount; ++a) {
        engine::GameObject* go = engine::Instantiate(matchineItem, transform());
        go->SetName("scrollItem_" + std::to_string(a));
        go->SetActive(true);
        go->transform()->SetLocalScale(1.0f);
        // Symbol 0 starts one step above the centre, symbol 1 at the centre and the last one
        // exactly on bottomPos_y.
        go->rectTransform()->anchoredPosition = {0, itemHeightDis * float(1 - a)};
        MachineItem* item = go->GetComponent<MachineItem>();
        if (!item) item = go->AddComponent<MachineItem>();
        machineItemList.push_back(item);
        const size_t p = size_t(a % prizes);
        item->Layout(awards[p], p < randomSprites.size() ? randomSprites[p] : nullptr);
    }
}

float ScrollMachine::GetTotalDis() const {
    const float cycles = float(turns - 1) * frameDis;
    const std::string id = std::to_string(stopId);
    for (const MachineItem* item : machineItemList) {
        // Ids are compared as text, so a prize id written "07" would not match stop id 7.
        if (!item || item->data.id != id) continue;
        const float s = item->transform()->localPosition().y;
        if (s >= 0) return cycles + s;
        // A symbol below the centre first runs down to the bottom limit, then from the top limit,
        // two steps above the centre, down to it. With three symbols 109 apart and 5 turns, one at
        // -109 travels 4 * 327 + 0 + 218 = 1526.
        return cycles + std::abs(s - bottomPos_y) + 2 * itemHeightDis;
    }
    return float(turns) * frameDis;
}

void ScrollMachine::StartScroll(int id, std::function<void()> callback) {
    finishCallback = std::move(callback);
    stopId = id;
    // Needs the new stopId and the symbols' positions at rest, so it comes after the first and
    // before any movement.
    runDis = GetTotalDis();
    for (MachineItem* item : machineItemList)
        if (item) item->startPos = item->transform()->localPosition();
    curTime = 0;
    scrolling_ = true;
    StartCoroutine(Scroll());
}

engine::Task ScrollMachine::Scroll() {
    if (curIndex > 1) co_await engine::WaitForSeconds{float(curIndex - 1) * kStagger};
    while (curTime / scrollTime <= 1) {
        curTime += engine::Time::deltaTime();
        // The last pass overshoots the scroll time; the clamp to 1 makes it land exactly on the
        // full distance.
        SetPosition(std::min(1.0f, curTime / scrollTime));
        co_await engine::EndOfFrame{};
    }
    scrolling_ = false;
    AudioManager::Play(SoundName::GameSlotStop, 1.0f);
    if (finishCallback) {
        // The callback is moved out before the call, so it may start another scroll and set a new
        // finishCallback without destroying the function that is running.
        auto done = std::move(finishCallback);
        finishCallback = nullptr;
        done();
    }
}

void ScrollMachine::SetPosition(float t) {
    if (frameDis <= 0) return;
    const float d = curve.Evaluate(t) * runDis;
    for (MachineItem* item : machineItemList) {
        if (!item) continue;
        const float b = std::abs(item->startPos.y - bottomPos_y);
        // Until a symbol reaches the bottom limit it simply moves down; after that it re-enters at
        // the top, and the remainder drops whole cycles. With top 218, bottom -109 and cycle 327,
        // a symbol from 0 has b = 109, so at d = 150 it stands at 218 - 41 = 177.
        const float y = d >= b ? topPos_y - std::fmod(d - b, frameDis) : item->startPos.y - d;
        engine::Transform* tr = item->transform();
        tr->SetLocalPosition({tr->localPosition().x, y});
    }
}

MachineItem* ScrollMachine::CentreItem() const {
    MachineItem* best = nullptr;
    // Starting at half a step means that a symbol farther from the centre than that is never
    // chosen.
    float bestDist = itemHeightDis / 2;
    for (MachineItem* item : machineItemList) {
        if (!item) continue;
        const float dist = std::abs(item->transform()->localPosition().y);
        if (dist < bestDist) {
            bestDist = dist;
            best = item;
        }
    }
    return best;
}

}  // namespace sdk
