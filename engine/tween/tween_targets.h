// What fades and colour tweens (and animation clips) drive: UI graphics, canvas groups and
// sprites implement these.
#pragma once
#include "engine/core/math.h"

namespace engine {

/// Something with an opacity: a canvas group, or anything with a colour.
class ITweenAlpha {
public:
    virtual ~ITweenAlpha() = default;
    virtual float TweenAlpha() const = 0;
    virtual void SetTweenAlpha(float alpha) = 0;
};

/// Something with a tint colour; its opacity is the colour's alpha.
class ITweenColor : public ITweenAlpha {
public:
    virtual Color TweenColor() const = 0;
    virtual void SetTweenColor(const Color& color) = 0;
    float TweenAlpha() const override { return TweenColor().a; }
    void SetTweenAlpha(float alpha) override {
        Color c = TweenColor();
        c.a = alpha;
        SetTweenColor(c);
    }
};

}  // namespace engine
