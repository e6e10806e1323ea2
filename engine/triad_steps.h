// Internal to the engine: the triad search (triad_search.h), in steps shared by
// its forms, each a file compiled for its processors (triad_forms.h). The
// templates take the digits a vector holds: one (a Vec), two (a Pair, AVX2) or
// three (a Quad, AVX-512, its fourth part always 0). Everything has internal
// linkage, so that each form's file keeps its own copies (singles_steps.h says
// why).
//
// The band layout (bands.h): bit 9r + c of a band's word is row r of the band,
// column c. A triad of a row is three bits in a run; its first bit, 9r + 3k for
// box k, stands for the triad where a digit's triads are kept as bits. A
// band's columns are kept as bits 0-8, column c at bit c, its three bits
// (c, 9 + c, 18 + c) folded into one.
#pragma once

#include <cstdint>
#include <cstring>

#include "bands.h"
#include "digit_vectors.h"
#include "engine.h"
#include "simd.h"
#include "singles_board.h"
#include "triad_search.h"

namespace triads {
namespace {

using bands::Word;
using digit_vectors::Broadcast;
using digit_vectors::LastBands;
using digit_vectors::Load;
using digit_vectors::NextBands;
using digit_vectors::Spread;
using digit_vectors::Store;
using singles::Vec;

constexpr Word ROW = bands::ROW;
constexpr Word BAND = bands::BAND;
constexpr Word COLUMN_REPEAT = bands::COLUMN_REPEAT;
constexpr Word TRIADS = 0x1249249;           // the first bit of each triad of rows
constexpr Word FIRST_BOX = 0x40201;          // of box 0 in each row
constexpr Word ABOVE_BAND = ~BAND;           // bits 27-31
constexpr Word FIRST_COLUMNS = 0x49;         // column 0 of each stack
constexpr Word FIRST_TWO_COLUMNS = 0xDB;     // columns 0 and 1 of each stack
constexpr Word TOP_TRIADS = 0x49;            // the triads of row 0

// The vector that holds a group of digits, and the vectors of a node: digit d
// is at Node::places[Shape::Slot(d)], and the other slots are 0.
template <int DIGITS>
struct Layout;

template <>
struct Layout<1> {
    using Group = Vec;
};

#if defined(TESRA_SIMD_AVX2)
template <>
struct Layout<2> {
    using Group = digit_vectors::Pair;
};
#endif

#if defined(TESRA_SIMD_AVX512)
template <>
struct Layout<3> {
    using Group = digit_vectors::Quad;
};
#endif

template <int DIGITS>
struct Shape {
    using Group = typename Layout<DIGITS>::Group;
    static constexpr int PARTS = static_cast<int>(sizeof(Group) / sizeof(Vec));
    static constexpr int GROUPS = (9 + DIGITS - 1) / DIGITS;
    static constexpr int SLOTS = PARTS * GROUPS;
    static constexpr int Slot(int digit) { return PARTS * (digit / DIGITS) + digit % DIGITS; }
    static constexpr bool LOOKS_AGAIN = DIGITS > 1;  // at every group in every round (Rounds)
};

template <int DIGITS>
struct Node {
    Vec places[Shape<DIGITS>::SLOTS];  // each digit's places, placed cells included
    Vec open;                          // cells without a digit yet
};

// The band lanes of group `g` that hold a digit: all but the fourth part of
// a Quad, and the second part of the last Pair.
template <int DIGITS>
[[gnu::always_inline]] inline typename Shape<DIGITS>::Group RealLanes(int g) {
    using V = typename Shape<DIGITS>::Group;
    const V all = Broadcast<V>(~Word{0});
    if constexpr (DIGITS == 3) {
        return __builtin_shufflevector(all, Broadcast<V>(0), 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19);
    } else if constexpr (DIGITS == 2) {
        return g < 4 ? all : __builtin_shufflevector(all, Broadcast<V>(0), 0, 1, 2, 3, 8, 9, 10, 11);
    } else {
        return all;
    }
}

// Bit by bit, a where `mask` has it, else b.
template <typename V>
[[gnu::always_inline]] inline V Select(V mask, V a, V b) {
    return (mask & a) | (~mask & b);
}

// Turns of triad bits: at triad (r, k), the bit of triad (r, k + 1), (r, k +
// 2), (r + 1, k) or (r + 2, k), rows and boxes counted mod 3. The turns of boxes
// leave bits off the triads' first bits but none above the band; the turns of
// rows may leave some there, which the triads they meet mask off.
template <typename V>
[[gnu::always_inline]] inline V NextBox(V t) {
    return Select(Broadcast<V>(FIRST_BOX | FIRST_BOX << 3 | ABOVE_BAND), t >> 3, t << 6);
}

template <typename V>
[[gnu::always_inline]] inline V LastBox(V t) {
    return Select(Broadcast<V>(FIRST_BOX | ABOVE_BAND), t >> 6, t << 3);
}

template <typename V>
[[gnu::always_inline]] inline V NextRow(V t) {
    return t >> 9 | t << 18;
}

template <typename V>
[[gnu::always_inline]] inline V LastRow(V t) {
    return t >> 18 | t << 9;
}

// The same for the columns of a stack (bits 0-8): at column j of a stack, the
// bit of column j + 1 or j + 2 (mod 3) of the same stack, bits above 8 not to
// be read.
template <typename V>
[[gnu::always_inline]] inline V NextColumn(V c) {
    return Select(Broadcast<V>(FIRST_TWO_COLUMNS), c >> 1, c << 2);
}

template <typename V>
[[gnu::always_inline]] inline V LastColumn(V c) {
    return Select(Broadcast<V>(FIRST_COLUMNS), c >> 2, c << 1);
}

// The triads of rows that hold a place, as their first bits.
template <typename V>
[[gnu::always_inline]] inline V RowTriads(V w) {
    return (w | w >> 1 | w >> 2) & Broadcast<V>(TRIADS);
}

// The columns that hold a place in each band (bits 0-8), bits above 8 not to
// be read.
template <typename V>
[[gnu::always_inline]] inline V ColumnsOf(V w) {
    return w | w >> 9 | w >> 18;
}

// Triad bits to their three cells, and column bits (bits 0-8) to the column's
// three. Triad bits are three apart at least and the copies of the columns nine
// apart, so a product does it without a carry: one instruction where the form
// has a multiply of 32-bit lanes, two shifts and two ors where it has not
// (SSE2, and the portable form on most machines).
#if defined(TESRA_SIMD_AVX2) || defined(TESRA_SIMD_NEON)
constexpr bool MULTIPLIES = true;
#else
constexpr bool MULTIPLIES = false;
#endif

template <typename V>
[[gnu::always_inline]] inline V TriadCells(V t) {
    if constexpr (MULTIPLIES) {
        return t * Broadcast<V>(7);
    } else {
        return t | t << 1 | t << 2;
    }
}

template <typename V>
[[gnu::always_inline]] inline V ColumnCells(V c) {
    if constexpr (MULTIPLIES) {
        return c * Broadcast<V>(COLUMN_REPEAT);
    } else {
        return c | c << 9 | c << 18;
    }
}

// Where at least two of three hold a bit.
template <typename V>
[[gnu::always_inline]] inline V TwoOf(V a, V b, V c) {
    return (a & b) | (a & c) | (b & c);
}

// The whole rows of a band (in each lane) that hold a bit of `cells`.
template <typename V>
[[gnu::always_inline]] inline V RowsOf(V cells) {
    return digit_vectors::WhereAny(cells & Broadcast<V>(ROW), Broadcast<V>(ROW)) |
           digit_vectors::WhereAny(cells & Broadcast<V>(ROW << 9), Broadcast<V>(ROW << 9)) |
           digit_vectors::WhereAny(cells & Broadcast<V>(ROW << 18), Broadcast<V>(ROW << 18));
}

// Adds `x` to counts kept as levels: levels[k] holds the bits set in more than
// k of the vectors added.
template <int N, typename V>
[[gnu::always_inline]] inline void Add(V (&levels)[N], V x) {
    for (int k = N - 1; k > 0; --k) {
        levels[k] |= levels[k - 1] & x;
    }
    levels[0] |= x;
}

// The counts of `b` added to those of `a`, both as levels.
template <int N, typename V>
[[gnu::always_inline]] inline void Merge(V (&a)[N], const V (&b)[N]) {
    V sum[N];
    for (int k = 0; k < N; ++k) {
        sum[k] = a[k] | b[k];
        for (int j = 0; j < k; ++j) {
            sum[k] |= a[j] & b[k - 1 - j];
        }
    }
    for (int k = 0; k < N; ++k) {
        a[k] = sum[k];
    }
}

// The vector of half a Quad's lanes.
template <typename V>
struct HalfOf;

#if defined(TESRA_SIMD_AVX512)
template <>
struct HalfOf<digit_vectors::Quad> {
    using Type = digit_vectors::Pair;
};
#endif

// The counts of a group's parts added into one Vec.
template <int N, typename V>
[[gnu::always_inline]] inline void FoldLevels(const V (&levels)[N], Vec (&out)[N]) {
    if constexpr (sizeof(V) == sizeof(Vec)) {
        for (int k = 0; k < N; ++k) {
            out[k] = levels[k];
        }
    } else if constexpr (sizeof(V) == 2 * sizeof(Vec)) {
        Vec low[N];
        Vec high[N];
        for (int k = 0; k < N; ++k) {
            low[k] = __builtin_shufflevector(levels[k], levels[k], 0, 1, 2, 3);
            high[k] = __builtin_shufflevector(levels[k], levels[k], 4, 5, 6, 7);
        }
        Merge(low, high);
        for (int k = 0; k < N; ++k) {
            out[k] = low[k];
        }
    } else {
        using Half = typename HalfOf<V>::Type;
        Half low[N];
        Half high[N];
        for (int k = 0; k < N; ++k) {
            low[k] = __builtin_shufflevector(levels[k], levels[k], 0, 1, 2, 3, 4, 5, 6, 7);
            high[k] = __builtin_shufflevector(levels[k], levels[k], 8, 9, 10, 11, 12, 13, 14, 15);
        }
        Merge(low, high);
        FoldLevels(low, out);
    }
}

// A group's lanes added up, each lane to the same lane of one Vec.
template <typename V>
[[gnu::always_inline]] inline Vec SumParts(V v) {
    Vec sum{};
    for (int part = 0; part < static_cast<int>(sizeof(V) / sizeof(Vec)); ++part) {
        Vec x;
        std::memcpy(&x, reinterpret_cast<const char*>(&v) + sizeof(Vec) * part, sizeof x);
        sum += x;
    }
    return sum;
}

// What a round sees of the digits of one group, from their places.
template <typename V>
struct Look {
    V places;        // after the matchings of rows to boxes and of bands to columns
    V certainRows;   // triads of rows (first bits) that their row keeps alone
    V certainCells;  // certain triads of columns (bits 0-8) that their column keeps alone
    V singles;       // places alone in a certain triad of either kind
};

// Where a node turned out to have no solution: the bands (bit b) and the
// stacks (bit s) of the rows, columns, boxes, triads and cells that said so.
struct Failure {
    unsigned bands = 0;
    unsigned stacks = 0;
};

// The matchings, certain triads and hidden singles of a group's digits. Lanes
// of `real` (band b in lane b) where a row or box has no place, or a band no
// matching, are set in `broken`. (A stack without a matching is not looked
// for: the digit then loses every place in the stack, and the next round
// finds boxes without one. Measured: looking costs more than the round it
// saves.)
template <typename V>
[[gnu::always_inline]] inline Look<V> See(V w, V real, V& broken) {
    Look<V> look;
    const V zero = Broadcast<V>(0);
    // Rows to boxes: triad (r, k) takes part in some matching when the other
    // two rows can take the other two boxes, one each.
    const V t = RowTriads(w);
    const V next = NextBox(t);
    const V last = LastBox(t);
    const V kept = t & ((NextRow(next) & LastRow(last)) | (NextRow(last) & LastRow(next)));
    broken |= (kept == zero) & real;
    look.certainRows = kept & ~(NextBox(kept) | LastBox(kept));
    const V rowsMatched = w & TriadCells(kept);
    const V crowded = TwoOf(rowsMatched, rowsMatched >> 1, rowsMatched >> 2);
    V singles = rowsMatched & TriadCells(look.certainRows & ~crowded);
    // Bands to columns, in each stack: a band keeps column j when the other two
    // bands can take the stack's other two columns.
    const V c = ColumnsOf(rowsMatched);
    const V nextColumn = NextColumn(c);
    const V lastColumn = LastColumn(c);
    const V columns = c & Broadcast<V>(ROW) &
                      ((NextBands(nextColumn) & LastBands(lastColumn)) | (NextBands(lastColumn) & LastBands(nextColumn)));
    look.certainCells = columns & ~(NextBands(columns) | LastBands(columns));
    look.places = rowsMatched & ColumnCells(columns);
    const V crowdedColumns = TwoOf(look.places, look.places >> 9, look.places >> 18);
    singles |= look.places & ColumnCells(look.certainCells & ~crowdedColumns);
    look.singles = singles;
    return look;
}

enum class Progress { Broken, Changed, Settled };

// What the rounds of one propagation keep from one round to the next: each
// group's look, and which groups' places the last round changed. A digit
// whose places are as they were need not be looked at again; forms with
// several digits a vector look at every group all the same (measured: the
// branch on which group changed costs them more than it saves).
template <int DIGITS>
struct Rounds {
    using V = typename Shape<DIGITS>::Group;
    Look<V> looks[Shape<DIGITS>::GROUPS];
    bool changed[Shape<DIGITS>::GROUPS];
};

// The bands of the lanes of `lanes` that have a bit; the stacks of the
// columns (bits 0-8 of each lane) of `columns`.
inline unsigned BandsOf(Vec lanes) {
    return unsigned{lanes[0] != 0} | unsigned{lanes[1] != 0} << 1 | unsigned{lanes[2] != 0} << 2;
}

inline unsigned StacksOf(Vec columns) {
    const Word all = (columns[0] | columns[1] | columns[2]) & ROW;
    return unsigned{(all & 7) != 0} | unsigned{(all & 070) != 0} << 1 | unsigned{(all & 0700) != 0} << 2;
}

// One round on every digit. Broken: the node has no solution, and `failure`
// says where that showed.
template <int DIGITS>
[[gnu::always_inline]] inline Progress Round(Node<DIGITS>& node, Rounds<DIGITS>& rounds, Failure& failure) {
    using S = Shape<DIGITS>;
    using V = typename S::Group;
    V broken = Broadcast<V>(0);
    V places[2] = {};   // cells with one digit or more, two or more
    V rows[4] = {};     // certain triads of rows: one digit or more, ..., four or more
    V columns[4] = {};  // the same for triads of columns
    V singles[2] = {};  // hidden singles: one digit or more, two or more
#pragma GCC unroll 9
    for (int g = 0; g < S::GROUPS; ++g) {
        Look<V>& look = rounds.looks[g];
        if (Shape<DIGITS>::LOOKS_AGAIN || rounds.changed[g]) {
            look = See(Load<V>(&node.places[S::PARTS * g]), RealLanes<DIGITS>(g), broken);
        }
        Add(places, look.places);
        Add(rows, look.certainRows);
        Add(columns, look.certainCells);
        Add(singles, look.singles);
    }
    if (digit_vectors::AnyOf(broken)) {
        failure.bands = BandsOf(digit_vectors::Fold(broken));
        failure.stacks = 0;
        return Progress::Broken;
    }
    Vec cells[2];
    Vec certain[4];
    Vec certainColumns[4];
    Vec hidden[2];
    FoldLevels(places, cells);
    FoldLevels(rows, certain);
    FoldLevels(columns, certainColumns);
    FoldLevels(singles, hidden);
    const Vec open = node.open;
    // A cell without a digit, a cell that two digits must take, a triad that
    // four digits must fill.
    const Vec badCells = (Broadcast<Vec>(BAND) & ~cells[0]) | hidden[1];
    if (digit_vectors::Any(badCells | certain[3] | certainColumns[3])) {
        failure.bands = BandsOf(badCells | certain[3]);
        failure.stacks = StacksOf(ColumnsOf(badCells) | certainColumns[3]);
        return Progress::Broken;
    }
    const Vec naked = open & ~cells[1];
    const Vec taken = (hidden[0] | naked) & open;
    const Vec fullRows = certain[2];
    const Vec fullColumns = certainColumns[2];
    bool anyChanged = false;
    V clash = Broadcast<V>(0);
#pragma GCC unroll 9
    for (int g = 0; g < S::GROUPS; ++g) {
        const Look<V>& look = rounds.looks[g];
        // A triad that three digits must fill is lost to the others.
        V w = look.places & ~TriadCells(Spread<V>(fullRows) & ~look.certainRows) &
              ~ColumnCells(Spread<V>(fullColumns) & ~look.certainCells);
        // A cell taken is lost to every other digit; a digit that takes a cell
        // as its one digit left leaves the rest of that cell's row (the
        // matchings of the next round clear its box and column).
        const V own = w & Spread<V>(naked);
        w &= ~Spread<V>(taken) | look.singles | own;
        w &= ~RowsOf(own) | own;
        // Two such cells of a digit in one row. (In one box, or one column,
        // the matchings of the next round see them.)
        const V row0 = own & Broadcast<V>(ROW);
        const V row1 = own & Broadcast<V>(ROW << 9);
        const V row2 = own & Broadcast<V>(ROW << 18);
        clash |= (row0 & (row0 - 1)) | (row1 & (row1 - 1)) | (row2 & (row2 - 1));
        const V before = Load<V>(&node.places[S::PARTS * g]);
        rounds.changed[g] = digit_vectors::AnyOf(w ^ before);
        anyChanged |= rounds.changed[g];
        Store(&node.places[S::PARTS * g], w);
    }
    node.open &= ~taken;
    if (digit_vectors::AnyOf(clash)) {
        failure.bands = BandsOf(digit_vectors::Fold(clash));
        failure.stacks = 0;
        return Progress::Broken;
    }
    return anyChanged ? Progress::Changed : Progress::Settled;
}

// Rounds until one changes nothing. False when the node has no solution,
// with where that showed in `failure`.
template <int DIGITS>
[[gnu::flatten]] inline bool Propagate(Node<DIGITS>& node, Failure& failure) {
    Rounds<DIGITS> rounds{};
    for (bool& changed : rounds.changed) {
        changed = true;
    }
    for (;;) {
        const Progress progress = Round(node, rounds, failure);
        if (progress != Progress::Changed) {
            return progress == Progress::Settled;
        }
    }
}

template <int DIGITS>
inline bool Solved(const Node<DIGITS>& node) {
    return !digit_vectors::Any(node.open);
}

// A solved node that holds a solution: each cell has one digit. (The rounds
// never leave a cell with two, but a solution is checked before it counts.)
template <int DIGITS>
bool Whole(const Node<DIGITS>& node) {
    Vec counts[2] = {};
    for (int d = 0; d < 9; ++d) {
        Add(counts, node.places[Shape<DIGITS>::Slot(d)]);
    }
    return !digit_vectors::Any(counts[1] | (Broadcast<Vec>(BAND) & ~counts[0]));
}

template <int DIGITS>
void Write(const Node<DIGITS>& node, DigitGrid& grid) {
    singles::Board board{};
    for (int d = 0; d < 9; ++d) {
        board.places[d] = node.places[Shape<DIGITS>::Slot(d)];
    }
    singles::Write(board, grid);
}

// The places of a node, counted.
template <int DIGITS>
int PlacesOf(const Node<DIGITS>& node) {
    using S = Shape<DIGITS>;
    using V = typename S::Group;
    V sum = Broadcast<V>(0);
    for (int g = 0; g < S::GROUPS; ++g) {
        V v = Load<V>(&node.places[S::PARTS * g]);
        v = v - ((v >> 1) & Broadcast<V>(0x55555555));
        v = (v & Broadcast<V>(0x33333333)) + ((v >> 2) & Broadcast<V>(0x33333333));
        v = (v + (v >> 4)) & Broadcast<V>(0x0F0F0F0F);
        sum += (v + (v >> 8) + (v >> 16) + (v >> 24)) & Broadcast<V>(0x3F);
    }
    const Vec lanes = SumParts(sum);
    return static_cast<int>(lanes[0] + lanes[1] + lanes[2]);
}

// For each digit of a group, in lane b: the ways through band b in bits 0-2;
// in bits 8-13, 14-19 and 20-25 of every lane, the ways through stacks 0-2.
// (Summed over the digits, no field overflows: 54 at most.)
template <typename V>
[[gnu::always_inline]] inline V WaysOf(V w) {
    const V t = RowTriads(w);
    const V next = NextBox(t);
    const V last = LastBox(t);
    // The ways through a band as triads of its top row: row 0 in box s, and
    // rows 1 and 2 one box on (even) or one box back (odd), mod 3.
    const V even = t & NextRow(next) & LastRow(last) & Broadcast<V>(TOP_TRIADS);
    const V odd = t & NextRow(last) & LastRow(next) & Broadcast<V>(TOP_TRIADS);
    const V both = even + odd;
    const V bandWays = (both + (both >> 3) + (both >> 6)) & Broadcast<V>(7);
    // The ways through a stack as the columns that band 0 takes, bands 1 and 2
    // one column on (even) or one back (odd); every lane sees each way once.
    const V c = ColumnsOf(w);
    const V nextColumn = NextColumn(c);
    const V lastColumn = LastColumn(c);
    const V evenColumns = c & NextBands(nextColumn) & LastBands(lastColumn);
    const V oddColumns = c & NextBands(lastColumn) & LastBands(nextColumn);
    const V first = Broadcast<V>(FIRST_COLUMNS);
    const V stackWays = (evenColumns & first) + (evenColumns >> 1 & first) + (evenColumns >> 2 & first) +
                        (oddColumns & first) + (oddColumns >> 1 & first) + (oddColumns >> 2 & first);
    return bandWays | (stackWays & Broadcast<V>(7)) << 8 | (stackWays & Broadcast<V>(7 << 3)) << 11 |
           (stackWays & Broadcast<V>(7 << 6)) << 14;
}

// The ways of a digit through band (or stack) `at` as bits: 0-2 the even ways
// starting in box (column) 0-2, 3-5 the odd ones.
inline unsigned WayBits(Vec w, bool stack, int at) {
    if (!stack) {
        const Vec t = RowTriads(w);
        const Vec next = NextBox(t);
        const Vec last = LastBox(t);
        const Word even = (t & NextRow(next) & LastRow(last))[at];
        const Word odd = (t & NextRow(last) & LastRow(next))[at];
        const auto top = [](Word x) { return (x & 1) | (x >> 2 & 2) | (x >> 4 & 4); };
        return top(even) | top(odd) << 3;
    }
    const Vec c = ColumnsOf(w) & Broadcast<Vec>(ROW);
    const Vec nextColumn = NextColumn(c);
    const Vec lastColumn = LastColumn(c);
    const Word even = (c & NextBands(nextColumn) & LastBands(lastColumn))[0] >> (3 * at) & 7;
    const Word odd = (c & NextBands(lastColumn) & LastBands(nextColumn))[0] >> (3 * at) & 7;
    return even | odd << 3;
}

// The places a way keeps: for way `way` (WayBits) through band `at`, lane `at`
// keeps the three triads of the way; through stack `at`, each band keeps, of
// the stack's three columns, the one the way gives it.
inline Vec WayKeeps(bool stack, int at, int way) {
    const int start = way % 3;
    const bool even = way < 3;
    Vec keep = Broadcast<Vec>(~Word{0});
    if (!stack) {
        Word cells = 0;
        for (int r = 0; r < 3; ++r) {
            const int box = even ? (start + r) % 3 : (start + 3 - r) % 3;
            cells |= Word{7} << (9 * r + 3 * box);
        }
        keep[at] = cells;
        return keep;
    }
    const Word stackColumns = (Word{7} << (3 * at)) * COLUMN_REPEAT;
    for (int band = 0; band < 3; ++band) {
        const int column = even ? (start + band) % 3 : (start + 3 - band) % 3;
        keep[band] = ~stackColumns | (Word{1} << (3 * at + column)) * COLUMN_REPEAT;
    }
    return keep;
}

// The next branch of a node: a digit's ways through a band or a stack (bit w
// of `ways`: way w, as WayBits numbers them), or, where every band and stack
// has each digit down to one way, the digits of a cell (bit d: digit d).
struct Choice {
    bool onCell;
    int digit;
    bool stack;
    int at;        // the band or stack
    Vec cell;      // the cell, on a cell
    unsigned ways;
};

// How often the search has found a node without a solution where a band
// (0-2) or a stack (3-5) said so.
using Weights = std::uint32_t[6];

// A band's or stack's weight against the ways left in it: of two, the one
// with the fewer ways per (WEIGHED + weight), compared exactly. The
// contradictions met lead the search where more of them lie, so that it
// refutes there what it would otherwise refute again under every branch
// elsewhere; at this scale the ways count first, the weights after some
// hundreds (measured on the public hard sets: a tenth fewer rounds on Norvig's
// top 95, a twenty-fifth on the forum's sample).
constexpr std::uint64_t WEIGHED = 128;

template <int DIGITS>
Choice Choose(const Node<DIGITS>& node, const Weights& weights) {
    using S = Shape<DIGITS>;
    using V = typename S::Group;
    Vec ways[S::SLOTS];
    V sum = Broadcast<V>(0);
    for (int g = 0; g < S::GROUPS; ++g) {
        const V w = WaysOf(Load<V>(&node.places[S::PARTS * g]));
        Store(&ways[S::PARTS * g], w);
        sum += w;
    }
    const Vec totals = SumParts(sum);
    // The band or stack whose digits have the fewest ways in all, per weight,
    // of those where some digit has two or more (more than nine in all); on a
    // tie, the first: bands, then stacks.
    std::uint64_t fewest = 0;
    std::uint64_t fewestWeight = 0;
    bool stack = false;
    int at = -1;
    for (int k = 0; k < 6; ++k) {
        const std::uint64_t total = (k < 3 ? totals[k] : totals[0] >> (8 + 6 * (k - 3))) & 0x3F;
        const std::uint64_t weight = WEIGHED + weights[k];
        if (total > 9 && (at < 0 || total * fewestWeight < fewest * weight)) {
            fewest = total;
            fewestWeight = weight;
            stack = k >= 3;
            at = k % 3;
        }
    }
    if (at >= 0) {
        // Its digit with the fewest ways, two or more.
        int digit = -1;
        Word least = 7;
        for (int d = 0; d < 9; ++d) {
            const Vec w = ways[S::Slot(d)];
            const Word count = stack ? w[0] >> (8 + 6 * at) & 7 : w[at] & 7;
            if (count > 1 && count < least) {
                least = count;
                digit = d;
            }
        }
        return {false, digit, stack, at, Vec{}, WayBits(node.places[S::Slot(digit)], stack, at)};
    }
    // The first open cell with the fewest digits.
    Vec counts[9] = {};  // [k]: cells with more than k digits
    for (int d = 0; d < 9; ++d) {
        Add(counts, node.places[S::Slot(d)]);
    }
    for (int k = 1; k < 9; ++k) {
        for (int band = 0; band < 3; ++band) {
            const Word cells = node.open[band] & counts[k][band] & ~(k < 8 ? counts[k + 1][band] : 0);
            if (cells != 0) {
                Vec cell{};
                cell[band] = cells & (0u - cells);
                unsigned digits = 0;
                for (int d = 0; d < 9; ++d) {
                    digits |= unsigned{digit_vectors::Any(node.places[S::Slot(d)] & cell)} << d;
                }
                return {true, 0, false, 0, cell, digits};
            }
        }
    }
    return {true, 0, false, 0, Vec{}, 0};  // not reached: an open node has an open cell
}

// The near levels of the search, where every way of a digit is propagated
// before the search goes down one, and the way that leaves the most places
// goes first.
constexpr int ORDERED_LEVELS = 8;

template <int DIGITS>
class Search {
public:
    explicit Search(const Request& request) : request_(request) {}

    Outcome Run(const singles::Board& board) {
        using S = Shape<DIGITS>;
        Node<DIGITS> root{};
        for (int d = 0; d < 9; ++d) {
            root.places[S::Slot(d)] = board.places[d];
        }
        root.open = board.open;
        Failure failure;
        if (Propagate(root, failure)) {
            if (request_.root != nullptr) {
                for (int d = 0; d < 9; ++d) {
                    request_.root->places[d] = root.places[S::Slot(d)];
                }
                request_.root->open = root.open;
            }
            if (!Solved(root) && PlacesOf(root) > request_.mostPlaces) {
                return {false, 0, 0};
            }
            Descend(root, 0);
        }
        return {!stopped_, found_, nodes_};
    }

private:
    bool Done() const { return stopped_ || found_ >= request_.limit; }

    // One node more, if the budget allows.
    bool Spend() {
        if (nodes_ >= (found_ > 0 && request_.budgetOnceFound > request_.budget ? request_.budgetOnceFound
                                                                                  : request_.budget)) {
            stopped_ = true;
            return false;
        }
        ++nodes_;
        return true;
    }

    void Found(const Node<DIGITS>& node) {
        if (!Whole(node)) {
            return;
        }
        ++found_;
        if (found_ == 1 && request_.solution != nullptr) {
            Write(node, *request_.solution);
        }
    }

    void Descend(const Node<DIGITS>& node, int level) {
        if (Solved(node)) {
            Found(node);
        } else {
            Branch(node, level);
        }
    }

    static Node<DIGITS> Child(const Node<DIGITS>& node, const Choice& choice, int k) {
        using S = Shape<DIGITS>;
        Node<DIGITS> child = node;
        if (choice.onCell) {
            // The cell is lost to the other digits; the rounds place it.
            for (int d = 0; d < 9; ++d) {
                if (d != k) {
                    child.places[S::Slot(d)] &= ~choice.cell;
                }
            }
        } else {
            child.places[S::Slot(choice.digit)] &= WayKeeps(choice.stack, choice.at, k);
        }
        return child;
    }

    // Propagates a child; when it has no solution, counts where that showed.
    bool Holds(Node<DIGITS>& child) {
        Failure failure;
        if (Propagate(child, failure)) {
            return true;
        }
        for (int k = 0; k < 3; ++k) {
            weights_[k] += failure.bands >> k & 1u;
            weights_[3 + k] += failure.stacks >> k & 1u;
        }
        return false;
    }

    void Branch(const Node<DIGITS>& node, int level) {
        const Choice choice = Choose(node, weights_);
        if (level < ORDERED_LEVELS && !choice.onCell) {
            Node<DIGITS> children[6];
            int places[6];
            int count = 0;
            for (unsigned left = choice.ways; left != 0; left &= left - 1) {
                if (!Spend()) {
                    return;
                }
                children[count] = Child(node, choice, __builtin_ctz(left));
                if (Holds(children[count])) {
                    places[count] = PlacesOf(children[count]);
                    ++count;
                }
            }
            for (int taken = 0; taken < count; ++taken) {
                int most = -1;
                for (int k = 0; k < count; ++k) {
                    if (places[k] >= 0 && (most < 0 || places[k] > places[most])) {
                        most = k;
                    }
                }
                places[most] = -1;
                Descend(children[most], level + 1);
                if (Done()) {
                    return;
                }
            }
            return;
        }
        for (unsigned left = choice.ways; left != 0; left &= left - 1) {
            if (!Spend()) {
                return;
            }
            Node<DIGITS> child = Child(node, choice, __builtin_ctz(left));
            if (Holds(child)) {
                Descend(child, level + 1);
            }
            if (Done()) {
                return;
            }
        }
    }

    const Request request_;
    Weights weights_ = {};
    int found_ = 0;
    std::int64_t nodes_ = 0;
    bool stopped_ = false;
};

template <int DIGITS>
Outcome CountOf(const singles::Board& board, const Request& request) {
    Search<DIGITS> search(request);
    return search.Run(board);
}

template <int DIGITS>
bool PropagateOf(std::array<std::uint16_t, 81>& cells) {
    using S = Shape<DIGITS>;
    Node<DIGITS> node{};
    for (int i = 0; i < 81; ++i) {
        for (int d = 0; d < 9; ++d) {
            node.places[S::Slot(d)][i / 27] |= Word{(cells[i] >> d & 1u) != 0} << (i % 27);
        }
    }
    node.open = Broadcast<Vec>(BAND);
    Failure failure;
    if (!Propagate(node, failure)) {
        return false;
    }
    for (int i = 0; i < 81; ++i) {
        std::uint16_t digits = 0;
        for (int d = 0; d < 9; ++d) {
            digits |= static_cast<std::uint16_t>((node.places[S::Slot(d)][i / 27] >> (i % 27) & 1u) << d);
        }
        cells[i] = digits;
    }
    return true;
}

}  // namespace
}  // namespace triads
