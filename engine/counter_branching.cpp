// The choice of the next branch in the counter's search: the quick, the
// weighted, the band's way and the careful one (counter_branching.h).
#include "counter_branching.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace counter {
namespace {

// The choices of one constraint, its places in each band.
int ChoicesOf(int digit, const Word (&places)[3], Choice* choices) {
    int count = 0;
    for (int band = 0; band < 3; ++band) {
        for (Word left = places[band]; left != 0; left &= left - 1) {
            choices[count++] = {IndexOf(digit, band), left & (0u - left)};
        }
    }
    return count;
}

// The row (0-2), column (0-8) and box (0-2) in its band of each bit of a band's word.
struct BitUnits {
    std::uint8_t row;
    std::uint8_t column;
    std::uint8_t box;
};

constexpr std::array<BitUnits, 27> MakeBitUnits() {
    std::array<BitUnits, 27> units{};
    for (int bit = 0; bit < 27; ++bit) {
        units[bit] = {static_cast<std::uint8_t>(bit / 9), static_cast<std::uint8_t>(bit % 9),
                      static_cast<std::uint8_t>(bit % 9 / 3)};
    }
    return units;
}

constexpr std::array<BitUnits, 27> BIT_UNITS = MakeBitUnits();

int ChoicesOfCell(const Node& node, int band, Word cell, Choice* choices) {
    int count = 0;
    for (int index = IndexOf(0, band); index < IndexOf(9, band); ++index) {
        if ((node.places[index] & cell) != 0) {
            choices[count++] = {index, cell};
        }
    }
    return count;
}

// The cells of a band that way `w` leaves a digit: each row's in its box.
constexpr Word CellsOfWay(int w) {
    return Word{7} << (3 * WAYS[w][0]) | Word{7} << (9 + 3 * WAYS[w][1]) | Word{7} << (18 + 3 * WAYS[w][2]);
}

// For each 3x3 pattern of the (row, box) pairs where a digit has a place (bit
// 3r + k, RowBoxPairs), the ways that fit it (bit w) and how many.
struct WayTables {
    std::uint8_t fit[512];
    std::uint8_t count[512];
};

constexpr WayTables MakeWayTables() {
    WayTables tables{};
    for (unsigned pattern = 0; pattern < 512; ++pattern) {
        unsigned fit = 0;
        for (int w = 0; w < 6; ++w) {
            if ((PairsOfWay(w) & ~pattern) == 0) {
                fit |= 1u << w;
            }
        }
        tables.fit[pattern] = static_cast<std::uint8_t>(fit);
        tables.count[pattern] = static_cast<std::uint8_t>(std::popcount(fit));
    }
    return tables;
}

constexpr WayTables WAY_TABLES = MakeWayTables();

// The open cells of a node from which ChooseBandWay takes a cell's digits
// instead of a digit's three ways or more (below): measured on the public hard
// sets, the slow grids and their neighbours, and the counter's fuzz corpus.
constexpr int OPEN_FOR_TWO_WAYS = 50;

}  // namespace

int ChooseBandWay(const Node& node, Choice* choices) {
    int bestTotal = 1 << 30;
    int bestIndex = -1;
    unsigned bestPairs = 0;
    for (int band = 0; band < 3; ++band) {
        if (node.open[band] == 0) {
            continue;
        }
        int total = 0;
        int fewest = 7;
        int index = -1;
        unsigned pairs = 0;
        for (int digit = 0; digit < 9; ++digit) {
            const unsigned p = RowBoxPairs(node.places[IndexOf(digit, band)]);
            const int ways = WAY_TABLES.count[p];
            total += ways > 1 ? ways : 0;
            if (ways > 1 && ways < fewest) {
                fewest = ways;
                index = IndexOf(digit, band);
                pairs = p;
            }
        }
        if (index >= 0 && total < bestTotal) {
            bestTotal = total;
            bestIndex = index;
            bestPairs = pairs;
        }
    }
    // On a sparse node a digit's way settles little, and a walk that takes
    // ways of three or more meets its contradictions far down: there a cell's
    // digits are the choice, from OPEN_FOR_TWO_WAYS open cells on, unless the
    // digit has two ways.
    if (bestIndex < 0 || (WAY_TABLES.count[bestPairs] > 2 && OpenCells(node) >= OPEN_FOR_TWO_WAYS)) {
        return ChooseQuickly(node, choices);
    }
    int count = 0;
    for (unsigned fit = WAY_TABLES.fit[bestPairs]; fit != 0; fit &= fit - 1) {
        choices[count++] = {bestIndex, WAY | CellsOfWay(std::countr_zero(fit))};
    }
    return count;
}

int ChooseQuickly(const Node& node, Choice* choices) {
    // Most often a cell with two digits is left: looked for first.
    for (int band = 0; band < 3; ++band) {
        Word counts[3];  // cells with more than 0, 1 and 2 digits
        bands::CountDigits(&node.places[IndexOf(0, band)], counts);
        const Word pairs = node.open[band] & counts[1] & ~counts[2];
        if (pairs != 0) {
            return ChoicesOfCell(node, band, pairs & (0u - pairs), choices);
        }
    }
    Word counts[3][10];  // [b][k]: the cells of band b with more than k digits
    for (int band = 0; band < 3; ++band) {
        bands::CountDigits(&node.places[IndexOf(0, band)], counts[band]);
    }
    int band = 0;
    Word cells = 0;
    for (int digits = 3; digits <= 9 && cells == 0; ++digits) {
        for (band = 0; band < 3 && cells == 0; ++band) {
            cells = node.open[band] & counts[band][digits - 1] & ~counts[band][digits];
        }
    }
    // An open node has a cell with two digits or more, and none with two here.
    return ChoicesOfCell(node, band - 1, cells & (0u - cells), choices);
}

int ChooseWeighted(const Node& node, const Weights& weights, Choice* choices) {
    // Compares ways / (1 + weight) as ways * (1 + other weight), exactly; the
    // left sides for two and three ways are kept for the best so far.
    std::uint64_t bestWays = 4;
    std::uint64_t bestTwo = 2;    // 2 * (1 + best weight)
    std::uint64_t bestThree = 3;  // 3 * (1 + best weight)
    int bestBand = -1;
    Word bestCell = 0;
    // The most that a cell's columns weigh, for a bound on a band's cells.
    std::uint32_t mostColumn = 0;
    for (int column = 0; column < 9; ++column) {
        mostColumn = std::max(mostColumn, weights[9 + column]);
    }
    for (int band = 0; band < 3; ++band) {
        // The weights of the band's rows and boxes, and of the columns.
        const std::uint32_t* rows = &weights[3 * band];
        const std::uint32_t* columns = &weights[9];
        const std::uint32_t* boxes = &weights[18 + 3 * band];
        // No cell of the band with two (three) ways can do better than the best
        // so far when one that weighs the most any cell of the band can weigh
        // cannot; two ways do better than three.
        const std::uint64_t most = std::uint64_t{std::max({rows[0], rows[1], rows[2]})} + mostColumn +
                                   std::max({boxes[0], boxes[1], boxes[2]});
        if (bestTwo >= bestWays * (1 + most)) {
            continue;
        }
        Word counts[4];  // [k]: cells with more than k digits
        bands::CountDigits(&node.places[IndexOf(0, band)], counts);
        for (unsigned ways = 2; ways <= 3; ++ways) {
            if (ways == 3 && bestThree >= bestWays * (1 + most)) {
                break;
            }
            for (Word cells = node.open[band] & counts[ways - 1] & ~counts[ways]; cells != 0; cells &= cells - 1) {
                const int bit = std::countr_zero(cells);
                const BitUnits& units = BIT_UNITS[bit];
                const std::uint64_t weight =
                    std::uint64_t{rows[units.row]} + columns[units.column] + boxes[units.box];
                if ((ways == 2 ? bestTwo : bestThree) < bestWays * (1 + weight)) {
                    bestWays = ways;
                    bestTwo = 2 * (1 + weight);
                    bestThree = 3 * (1 + weight);
                    bestBand = band;
                    bestCell = Word{1} << bit;
                }
            }
        }
    }
    if (bestBand < 0) {
        return ChooseQuickly(node, choices);
    }
    return ChoicesOfCell(node, bestBand, bestCell, choices);
}

// Counts a contradiction against each of the units it was found in.
void Blame(Weights& weights, Word conflict) {
    for (Word units = conflict; units != 0; units &= units - 1) {
        ++weights[std::countr_zero(units)];
    }
}

int ChooseCarefully(const Node& node, const Weights& weights, Choice* choices) {
    // Compares ways / (1 + weight) as ways * (1 + other weight), exactly.
    std::uint64_t bestWays = 10;
    std::uint64_t bestWeight = 0;
    int kind = -1;  // 0: a cell, 1: a digit's places
    int bestBand = 0;
    Word bestCell = 0;
    int bestDigit = 0;
    Word bestPlaces[3] = {0, 0, 0};
    const auto better = [&](std::uint64_t ways, std::uint64_t weight) {
        return ways * (1 + bestWeight) < bestWays * (1 + weight);
    };
    for (int band = 0; band < 3; ++band) {
        const Word open = node.open[band];
        // Each open cell's digits counted at once, then as four bit planes: a
        // count's bit 0 is whether it is odd, bit 1 whether it is 2-3 or 6-7,
        // bit 2 whether it is 4-7, bit 3 whether it is 8 or more.
        Word counts[9];  // [k]: cells with more than k digits
        bands::CountDigits(&node.places[IndexOf(0, band)], counts);
        Word ones = 0;
        for (const Word count : counts) {
            ones ^= count;
        }
        const Word twos = (counts[1] & ~counts[3]) | (counts[5] & ~counts[7]);
        const Word fours = counts[3] & ~counts[7];
        const Word eights = counts[7];
        for (Word left = open; left != 0; left &= left - 1) {
            const int bit = std::countr_zero(left);
            const int row = bit / 9;
            const int col = bit % 9;
            const std::uint64_t ways =
                (ones >> bit & 1) | (twos >> bit & 1) << 1 | (fours >> bit & 1) << 2 | (eights >> bit & 1) << 3;
            const std::uint64_t weight =
                std::uint64_t{weights[3 * band + row]} + weights[9 + col] + weights[18 + 3 * band + col / 3];
            if (better(ways, weight)) {
                bestWays = ways;
                bestWeight = weight;
                kind = 0;
                bestBand = band;
                bestCell = Word{1} << bit;
            }
        }
    }
    // A digit's places in a unit are at least two ways: the units that could do
    // better than the best so far even so. The best only gets better, so the
    // others are passed over without changing the choice.
    Word hopeful = 0;
    for (int unit = 0; unit < 27; ++unit) {
        hopeful |= Word{better(2, weights[unit])} << unit;
    }
    if (hopeful == 0) {
        return ChoicesOfCell(node, bestBand, bestCell, choices);
    }
    for (int digit = 0; digit < 9; ++digit) {
        const Word places[3] = {node.places[IndexOf(digit, 0)], node.places[IndexOf(digit, 1)],
                                node.places[IndexOf(digit, 2)]};
        const auto consider = [&](Word band0, Word band1, Word band2, int ways, int unit) {
            if (ways > 1 && better(static_cast<std::uint64_t>(ways), weights[unit])) {
                bestWays = static_cast<std::uint64_t>(ways);
                bestWeight = weights[unit];
                kind = 1;
                bestDigit = digit;
                bestPlaces[0] = band0;
                bestPlaces[1] = band1;
                bestPlaces[2] = band2;
            }
        };
        for (int band = 0; band < 3; ++band) {
            const Word word = places[band];
            const Word none = 0;
            for (int k = 0; k < 3; ++k) {
                const int row = 3 * band + k;
                if ((hopeful >> row & 1) != 0) {
                    const Word cells = word & (ROW << (9 * k));
                    consider(band == 0 ? cells : none, band == 1 ? cells : none, band == 2 ? cells : none,
                             BIT_COUNTS[cells >> (9 * k)], row);
                }
                const int box = 18 + 3 * band + k;
                if ((hopeful >> box & 1) != 0) {
                    const Word cells = word & (bands::BOX << (3 * k));
                    consider(band == 0 ? cells : none, band == 1 ? cells : none, band == 2 ? cells : none,
                             BIT_COUNTS[BoxBits(word, k)], box);
                }
            }
        }
        for (Word columns = hopeful >> 9 & 0x1FF; columns != 0; columns &= columns - 1) {
            const int column = std::countr_zero(columns);
            const Word mask = COLUMN_REPEAT << column;
            consider(places[0] & mask, places[1] & mask, places[2] & mask,
                     BIT_COUNTS[ColumnBits(places[0], places[1], places[2], column)], 9 + column);
        }
    }
    if (kind == 0) {
        return ChoicesOfCell(node, bestBand, bestCell, choices);
    }
    return ChoicesOf(bestDigit, bestPlaces, choices);
}

}  // namespace counter
