#pragma once

#include "engine/HitTest.h"

#include <array>
#include <vector>

// Where a dart lands and what that is worth: the regulation board in millimetres, the way a
// click on the board picture maps onto it and back, a throw as the aim plus a round Gaussian
// error, and the expected points of every aim point for a spread.
namespace engine {

class RandomSource;

// A point of the regulation board in millimetres from the middle of the bull, x to the right
// and y up.
struct BoardPoint {
    double x = 0;
    double y = 0;
    bool operator==(const BoardPoint&) const = default;
};

// A point of the board window, in its units (the centre at 212, 212, y down).
struct ClickPoint {
    float x = 0;
    float y = 0;
    bool operator==(const ClickPoint&) const = default;
};

// The board as the rules give it: radii of the ring edges in millimetres.
namespace regulation {
constexpr double DoubleBullRadius = 12.7 / 2;
constexpr double SingleBullRadius = 31.8 / 2;
constexpr double TrebleFrom = 99;
constexpr double TrebleTo = 107;
constexpr double DoubleFrom = 162;
constexpr double DoubleTo = 170;
}  // namespace regulation

// The area a dart at the point scores in: Ring::None beyond the double ring.
Area AreaAt(BoardPoint point);

// The click and the board measured against each other ring band by ring band, the squared
// radius linear within each band, and sector by sector, the bearing linear within each, so
// that a point keeps its area and its share of it: the double bull, the single bull, the
// inner single, treble, outer single and double rings, and the click's sectors (a little
// uneven, with narrow gaps) onto the board's 18 degrees. The band between the bull and the
// inner single where a click scores nothing lies on the wire round the single bull, a gap
// between the click's sectors on the wire between the board's. Beyond the double ring the
// board is scaled as a whole, 160 units to 170 mm, which puts the picture's number ring where
// the board's is.
BoardPoint BoardPointOfClick(ClickPoint click);
ClickPoint ClickOfBoardPoint(BoardPoint point);

// The click that scores what a dart at the point scores: the mapped point, moved the least
// needed towards the middle of the point's area where it falls on an edge or a centre line,
// where the game would find no sector.
ClickPoint LandingClick(BoardPoint point);

// The point a player aims at for the area: the middle of the treble, double or bull; for a
// single, the middle of its outer part (wider than the inner one from the outer bull out).
BoardPoint AimPointOf(const Area& area);

// Where a dart aimed at the point lands: the aim plus a round Gaussian error of spread
// sigma millimetres in each direction. Takes two draws.
BoardPoint ThrowDart(BoardPoint aim, double sigma, RandomSource& random);

// The expected points of every aim point of the board for one spread: the board's points at
// the points of a grid half a millimetre apart that covers the board out to its double ring,
// blurred by the Gaussian of the throw (cut off at four spreads) in two passes, across and
// up.
class ExpectedScoreMap {
public:
    static constexpr double CellSize = 0.5;
    static constexpr int HalfCells = 340;  // cells from the centre to the edge of the double ring
    static constexpr int Cells = 2 * HalfCells + 1;
    static constexpr double MinSigma = CellSize;  // a finer spread than the grid's is not told apart

    explicit ExpectedScoreMap(double sigma);

    double Sigma() const { return sigma_; }
    // The grid point of column i and row j, each from -HalfCells to HalfCells, and its value.
    static BoardPoint GridPoint(int i, int j) { return {i * CellSize, j * CellSize}; }
    double At(int i, int j) const { return values_[Index(i, j)]; }

    // The expected points of a dart aimed at the grid point nearest the aim.
    double ExpectedAt(BoardPoint aim) const;

    // The best aim on the board, a grid point, and its expected points: the map's maximum.
    BoardPoint BestAim() const { return bestAim_; }
    double BestExpected() const { return bestExpected_; }

private:
    static std::size_t Index(int i, int j)
    {
        return static_cast<std::size_t>(j + HalfCells) * Cells + static_cast<std::size_t>(i + HalfCells);
    }
    void FindBestAim();
    // The grid point's value summed in full rather than interpolated.
    double Exact(int i, int j) const;

    double sigma_;
    std::vector<double> kernel_;
    std::vector<float> values_;
    BoardPoint bestAim_;
    double bestExpected_ = 0;
};

}  // namespace engine
