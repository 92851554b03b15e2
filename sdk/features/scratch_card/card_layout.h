// The nine pictures under a scratch card's cover: three of the card's winning picture and six
// different grey ones, placed at random.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/io/texture.h"

namespace engine {
class Animation;
namespace ui {
class Image;
class Material;
}  // namespace ui
}  // namespace engine

namespace sdk {

/// One picture spot of a card.
class CardItem : public engine::Component {
public:
    const char* TypeName() const override { return "CardItem"; }
    /// Picture index shown (-1 before the first layout).
    int cardId = -1;
    /// Shows picture cardId; losing pictures get the grey material, the winning one none.
    void SetIcon(int id, const std::shared_ptr<engine::Sprite>& sprite,
                 const std::shared_ptr<engine::ui::Material>& grayMat);
    /// The pulse of a revealed winning picture.
    void PlayAni();
    void StopAni();
    /// The image of the child "cardIcon" (found on first use).
    engine::ui::Image* cardIcon();

private:
    engine::ui::Image* cardIcon_ = nullptr;
    engine::Animation* ani_ = nullptr;
};

/// The nine spots of a card.
class CardLayout : public engine::Component {
public:
    const char* TypeName() const override { return "CardLayout"; }
    /// The eight pictures a card index selects its winning one from.
    std::vector<std::shared_ptr<engine::Sprite>> randomImages;
    std::vector<CardItem*> items;
    std::shared_ptr<engine::ui::Material> grayMat;
    /// The winning picture of the current layout.
    int awardId = 0;
    /// Spot index to picture index.
    std::map<int, int> cardDic;

    /// Lays out awardId three times and six other pictures, never two alike.
    void Layout(int awardId);
    /// Pulses the winning pictures, stops the others.
    void PlayAwardCardAni();
    void ResetLayout();
};

}  // namespace sdk
