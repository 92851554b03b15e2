/*
 * Fills a card's spots at random and animates the winners. Layout draws spots one by one, giving
 * the winning picture to the first three and a different losing picture to each later one, then
 * applies the icons. The animation methods compare each item's cardId with awardId, so Layout has
 * to run before them.
 */
#include "sdk/features/scratch_card/card_layout.h"

#include "engine/core/game_object.h"
#include "engine/effects/animation.h"
#include "engine/platform/device.h"
#include "engine/ui/image.h"

namespace sdk {

namespace {
constexpr int kWinningCopies = 3;

// A position in a list of count entries, 0 to count - 2: the last entry is taken only when it is
// the only one left.
int DrawPosition(size_t count) {
    return count <= 1 ? 0 : engine::Random::Range(0, int(count) - 1);
}
}  // namespace

// Only a found image is cached; without the child each call searches again and returns null.
engine::ui::Image* CardItem::cardIcon() {
    if (!cardIcon_)
        if (engine::Transform* t = transform()->Find("cardIcon"))
            cardIcon_ = t->gameObject()->GetComponent<engine::ui::Image>();
    return cardIcon_;
}

void CardItem::SetIcon(int id, const std::shared_ptr<engine::Sprite>& sprite,
                       const std::shared_ptr<engine::ui::Material>& grayMat) {
    // Stored even when there is no image, because PlayAwardCardAni picks the winners by it.
    cardId = id;
    if (engine::ui::Image* icon = cardIcon()) {
        icon->SetSprite(sprite);
        icon->material = grayMat;
    }
}

void CardItem::PlayAni() {
    if (!ani_) ani_ = gameObject()->GetComponent<engine::Animation>();
    if (ani_) ani_->Play();
}

void CardItem::StopAni() {
    if (!ani_) ani_ = gameObject()->GetComponent<engine::Animation>();
    if (ani_) ani_->Stop();
    // The pulse can be stopped midway, so the scale is put back to full size.
    transform()->SetLocalScale({1, 1});
}

void CardLayout::Layout(int id) {
    awardId = id;
    std::vector<int> slots, pictures;
    for (int i = 0; i < int(items.size()); ++i) slots.push_back(i);
    for (int i = 0; i < int(randomImages.size()); ++i)
        if (i != id) pictures.push_back(i);
    cardDic.clear();
    while (!slots.empty()) {
        const int p = DrawPosition(slots.size());
        int picture = id;
        // cardDic's size counts the spots filled so far: 0, 1 and 2 take the winning picture,
        // later ones a losing picture. If the pool runs out, the winning one is used again: nine
        // spots with four pictures give three winners, three losers, then three more winners.
        if (int(cardDic.size()) >= kWinningCopies && !pictures.empty()) {
            const int q = DrawPosition(pictures.size());
            picture = pictures[size_t(q)];
            // Removed from the pool so that no losing picture appears twice.
            pictures.erase(pictures.begin() + q);
        }
        cardDic[slots[size_t(p)]] = picture;
        slots.erase(slots.begin() + p);
    }
    for (const auto& [slot, picture] : cardDic) {
        CardItem* item = items[size_t(slot)];
        if (!item) continue;
        // A winning id past the end of randomImages gives its spots an empty sprite.
        const auto sprite = picture < int(randomImages.size()) ? randomImages[size_t(picture)] : nullptr;
        item->SetIcon(picture, sprite, picture == id ? nullptr : grayMat);
    }
}

void CardLayout::PlayAwardCardAni() {
    for (CardItem* item : items) {
        if (!item) continue;
        if (item->cardId == awardId)
            item->PlayAni();
        else
            item->StopAni();
    }
}

void CardLayout::ResetLayout() {
    for (CardItem* item : items)
        if (item) item->StopAni();
}

}  // namespace sdk
