// One card of the scratch card stack: its cover, its nine pictures and its prize line.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/io/texture.h"

namespace engine::ui {
class HorizontalOrVerticalLayoutGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace sdk {

class CardLayout;
class EraseMask;

/// On each of the two card objects.
class ScratcherCard : public engine::Component {
public:
    const char* TypeName() const override { return "ScratcherCard"; }

    CardLayout* cardLayout = nullptr;
    EraseMask* scratchers = nullptr;
    /// The prize line: coin icon and amount.
    engine::ui::HorizontalOrVerticalLayoutGroup* winLayout = nullptr;
    engine::ui::Image* coinIcon = nullptr;
    engine::ui::Text* leftCount = nullptr;
    /// Cover texture per card index.
    std::vector<std::shared_ptr<engine::Texture>> cards;
    int cardId = 0;
    bool isAwardCard = false;

    /// A fresh cover of card index cardIndex; the front card also shows the next prize and its
    /// pictures. Indices outside the cover list wrap around it.
    void Layout(int cardIndex, bool isCurrentCard);
    void SetCurCardEraseLock(bool lock);
    void PlayCardAwardAni();
    /// Adds the three handlers to the cover.
    void BindEraseEvent(std::function<void()> start, std::function<void()> end,
                        std::function<void(double)> progress);
};

}  // namespace sdk
