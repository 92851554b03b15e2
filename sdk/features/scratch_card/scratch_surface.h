// The scratchable copy of a card's cover: clearing brush dabs, counting the cleared share of the
// cover's opaque pixels as it goes, and marking only the painted area for the next upload.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/texture.h"

namespace sdk {

/// Pixel work of the scratch card's cover, without the widget around it.
class ScratchSurface {
public:
    /// Copies the cover into the working texture (made at the first cover's size, remade when a
    /// cover of another size comes) and counts its opaque pixels as the whole.
    void Init(const engine::Texture& cover);
    /// Clears the opaque pixels within radius of (x, y): cover-centred pixels, y up. Returns how
    /// many it cleared; the touched rectangle waits for the next upload.
    int EraseAt(float x, float y, int radius);
    /// The same for every point of a stroke at once (points outside the cover are skipped): each
    /// pixel is visited once however much the dabs overlap.
    int EraseStroke(std::span<const engine::Vec2> points, int radius);
    /// Whether (x, y) lies strictly inside the cover (cover-centred pixels).
    bool Inside(float x, float y) const;
    /// Cleared share of the opaque pixels in percent, rounded to 2 decimals (100 for a cover with nothing
    /// opaque).
    double Percent() const;

    /// The working copy the cover widget shows.
    const std::shared_ptr<engine::Texture>& texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Opaque pixels of the cover and how many of them are cleared.
    long opaque() const { return opaque_; }
    long cleared() const { return cleared_; }

    /// The points of a stroke's curve: `segments` + 1 points from mid to end with start as the
    /// control point (the quadratic Bezier the finger's last three points describe).
    static std::vector<engine::Vec2> Beizier(engine::Vec2 start, engine::Vec2 mid, engine::Vec2 end,
                                             int segments);

    /// Columns start..end (cover-centred, inclusive) of cover row `row`: a stroke's unit of clearing.
    struct Run {
        int row, start, end;
    };

private:
    std::shared_ptr<engine::Texture> texture_;
    int width_ = 0, height_ = 0;
    // One bit per pixel, set while its alpha is not 0: counting a dab reads a few words a row, and
    // runs with nothing left to clear are skipped.
    std::vector<uint64_t> opaqueBits_;
    int wordsPerRow_ = 0;
    long opaque_ = 0, cleared_ = 0;
    // Work lists kept between calls, so a drag event allocates nothing: the stroke's dabs, the run
    // each row gathers from them before it is cleared, and the runs a later span stood apart from.
    std::vector<engine::Vec2> dabs_;
    std::vector<int> runStart_, runEnd_;
    std::vector<Run> loneRuns_;
};

}  // namespace sdk
