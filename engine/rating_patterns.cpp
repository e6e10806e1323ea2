// Single-digit patterns: the turbot fish family (skyscraper, 2-string kite,
// turbot fish), two strong links joined by a weak one, and simple colours.
#include "rating_techniques.h"

namespace rating {
namespace {

// A strong link of a digit: a unit where it has just two places.
struct StrongLink {
    int unit;
    int ends[2];
};

// The strong links of `digit`, units in order; how many.
int StrongLinksOf(const Board& board, int digit, StrongLink links[UNITS]) {
    int count = 0;
    for (int unit = 0; unit < UNITS; ++unit) {
        Cells places = board.Where(digit) & TABLES.unit[unit];
        if (places.Pair()) {
            const int first = places.TakeFirst();
            links[count++] = {unit, {first, places.First()}};
        }
    }
    return count;
}

bool IsRow(int unit) {
    return unit < 9;
}
bool IsColumn(int unit) {
    return unit >= 9 && unit < 18;
}

// Which of the family the chain far1 = near1 - near2 = far2 is, its strong
// links in units `first` and `second`.
Technique KindOf(int first, int second, int near1, int near2) {
    const bool rows = IsRow(first) && IsRow(second);
    const bool columns = IsColumn(first) && IsColumn(second);
    if ((rows && ColumnOf(near1) == ColumnOf(near2)) || (columns && RowOf(near1) == RowOf(near2))) {
        return Technique::Skyscraper;
    }
    const bool crossed = (IsRow(first) && IsColumn(second)) || (IsColumn(first) && IsRow(second));
    if (crossed && BoxOf(near1) == BoxOf(near2)) {
        return Technique::TwoStringKite;
    }
    return Technique::TurbotFish;
}

bool FindTurbotKind(const Board& board, Memo& memo, Step& step, Technique kind) {
    for (int digit = 1; digit <= 9; ++digit) {
        if (memo.QuietDigit(board, kind, digit)) {
            continue;
        }
        StrongLink links[UNITS];
        const int count = StrongLinksOf(board, digit, links);
        // Each pair of links once (the chain read backwards is the same one),
        // each way round.
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                for (int e = 0; e < 2; ++e) {
                    for (int f = 0; f < 2; ++f) {
                        const int near1 = links[i].ends[e];
                        const int near2 = links[j].ends[f];
                        if (near1 == near2 || !SeeEachOther(near1, near2)) {
                            continue;
                        }
                        const int far1 = links[i].ends[1 - e];
                        const int far2 = links[j].ends[1 - f];
                        if (far1 == near2 || far1 == far2 || near1 == far2 ||
                            KindOf(links[i].unit, links[j].unit, near1, near2) != kind) {
                            continue;
                        }
                        Cells removed = board.Where(digit) & TABLES.peers[far1] & TABLES.peers[far2];
                        removed.Remove(near1);
                        removed.Remove(near2);
                        if (!removed.Any()) {
                            continue;
                        }
                        step.technique = kind;
                        step.digits = DigitBit(digit);
                        step.units[0] = static_cast<std::int8_t>(links[i].unit);
                        step.units[1] = static_cast<std::int8_t>(links[j].unit);
                        for (const int cell : {far1, near1, near2, far2}) {
                            step.cells[step.cellCount++] = static_cast<std::int8_t>(cell);
                        }
                        RemoveFrom(step, digit, removed);
                        return true;
                    }
                }
            }
        }
        memo.FoundNothingForDigit(board, kind, digit);
    }
    return false;
}

std::uint16_t CandidateOf(int cell, int digit) {
    return static_cast<std::uint16_t>(cell * 9 + digit - 1);
}

}  // namespace

bool FindSkyscraper(const Board& board, Memo& memo, Step& step) {
    return FindTurbotKind(board, memo, step, Technique::Skyscraper);
}
bool FindTwoStringKite(const Board& board, Memo& memo, Step& step) {
    return FindTurbotKind(board, memo, step, Technique::TwoStringKite);
}
bool FindTurbotFish(const Board& board, Memo& memo, Step& step) {
    return FindTurbotKind(board, memo, step, Technique::TurbotFish);
}

bool FindSimpleColours(const Board& board, Memo& memo, Step& step) {
    for (int digit = 1; digit <= 9; ++digit) {
        if (memo.QuietDigit(board, Technique::SimpleColours, digit)) {
            continue;
        }
        StrongLink links[UNITS];
        const int count = StrongLinksOf(board, digit, links);
        Cells linked;
        for (int i = 0; i < count; ++i) {
            linked.Add(links[i].ends[0]);
            linked.Add(links[i].ends[1]);
        }
        // Each cluster of cells joined by strong links, coloured from its
        // first cell: colours[0] holds it and the cells an even number of links
        // away, colours[1] those an odd number away.
        Cells coloured;
        for (Cells starts = linked; starts.Any();) {
            const int start = starts.TakeFirst();
            if (coloured.Has(start)) {
                continue;
            }
            Cells colours[2];
            colours[0].Add(start);
            int queue[81];
            int head = 0;
            int tail = 0;
            queue[tail++] = start;
            while (head < tail) {
                const int cell = queue[head++];
                const int colour = colours[0].Has(cell) ? 0 : 1;
                for (int i = 0; i < count; ++i) {
                    for (int e = 0; e < 2; ++e) {
                        const int other = links[i].ends[1 - e];
                        if (links[i].ends[e] == cell && !colours[0].Has(other) && !colours[1].Has(other)) {
                            colours[1 - colour].Add(other);
                            queue[tail++] = other;
                        }
                    }
                }
            }
            coloured = coloured | colours[0] | colours[1];
            // A wrap: a colour that sees itself is false; else a trap: the
            // cells outside that see both colours.
            int wrapped = -1;
            for (int colour = 0; colour < 2 && wrapped < 0; ++colour) {
                for (Cells left = colours[colour]; left.Any();) {
                    if ((TABLES.peers[left.TakeFirst()] & colours[colour]).Any()) {
                        wrapped = colour;
                        break;
                    }
                }
            }
            Cells removed;
            if (wrapped >= 0) {
                removed = colours[wrapped];
            } else {
                for (Cells left = board.Where(digit).Without(colours[0] | colours[1]); left.Any();) {
                    const int cell = left.TakeFirst();
                    if ((TABLES.peers[cell] & colours[0]).Any() && (TABLES.peers[cell] & colours[1]).Any()) {
                        removed.Add(cell);
                    }
                }
            }
            if (!removed.Any()) {
                continue;
            }
            step.technique = Technique::SimpleColours;
            step.digits = DigitBit(digit);
            step.wrap = wrapped >= 0;
            const int first = wrapped >= 0 ? wrapped : 0;
            for (const int colour : {first, 1 - first}) {
                for (Cells left = colours[colour]; left.Any() && step.chainLength < MAX_CHAIN;) {
                    step.chain[step.chainLength++] = CandidateOf(left.TakeFirst(), digit);
                }
                if (colour == first) {
                    step.split = step.chainLength;
                }
            }
            RemoveFrom(step, digit, removed);
            return true;
        }
        memo.FoundNothingForDigit(board, Technique::SimpleColours, digit);
    }
    return false;
}

}  // namespace rating
