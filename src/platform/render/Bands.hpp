#pragma once
// How a picture's rows look, a band at a time, found when it is rasterised:
// a band wholly clear need not be copied, one wholly solid can be copied
// without blending; likewise the tiles (ROWS pixels square) of a band that is
// neither. Only the frame thread reads and writes it.
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace platform {

class Bands {
public:
    static constexpr int ROWS = 16;
    enum Kind : uint8_t { Unknown, Clear, Solid, Mixed };

    /// Looks at `rows` rows of `surface` from `from` (any order, any number at a time).
    void add(const SDL_Surface& surface, int from, int rows);
    std::size_t size() const { return kinds_.size(); }
    Kind kind(std::size_t band) const { return kinds_[band]; }
    /// Tiles across a band (the last may be narrower).
    std::size_t columns() const { return columns_; }
    Kind tile(std::size_t band, std::size_t column) const { return tiles_[band * columns_ + column]; }
    /// Every pixel is solid.
    bool solid() const;
    /// Some band is clear or solid: drawing it band by band saves work.
    bool worthSplitting() const;

private:
    std::vector<Kind> kinds_;
    std::vector<Kind> tiles_;  // band by band, `columns_` each
    std::size_t columns_ = 0;
};

}  // namespace platform
