// Alternating chains: X-chains, XY-chains and nice loops, each the shortest
// that does something, found by a breadth-first search from each candidate
// taken as false (rating_links.h has the links).
#include <array>

#include "rating_links.h"
#include "rating_techniques.h"

namespace rating {
namespace {

// What one of A, Z being true removes: every candidate that sees both.
// Returns whether it removes anything, into `step` when it does.
bool RemovedByEnds(const Board& board, int a, int z, Step* step) {
    const int cellA = CellOf(a);
    const int digitA = DigitOf(a);
    const int cellZ = CellOf(z);
    const int digitZ = DigitOf(z);
    if (digitA == digitZ) {
        if (cellA == cellZ) {
            return false;
        }
        const Cells removed = board.Where(digitA) & TABLES.peers[cellA] & TABLES.peers[cellZ];
        if (step != nullptr) {
            RemoveFrom(*step, digitA, removed);
        }
        return removed.Any();
    }
    if (cellA == cellZ) {
        const auto removed = static_cast<std::uint16_t>(board.candidates[cellA] & ~(DigitBit(digitA) | DigitBit(digitZ)));
        if (step != nullptr) {
            step->removed[cellA] = removed;
        }
        return removed != 0;
    }
    if (!SeeEachOther(cellA, cellZ)) {
        return false;
    }
    const bool fromA = (board.candidates[cellA] & DigitBit(digitZ)) != 0;
    const bool fromZ = (board.candidates[cellZ] & DigitBit(digitA)) != 0;
    if (step != nullptr) {
        if (fromA) {
            step->removed[cellA] = static_cast<std::uint16_t>(step->removed[cellA] | DigitBit(digitZ));
        }
        if (fromZ) {
            step->removed[cellZ] = static_cast<std::uint16_t>(step->removed[cellZ] | DigitBit(digitA));
        }
    }
    return fromA || fromZ;
}

// The search's marks, reset for each start by a new stamp (one a start, no
// more than CANDIDATES in all, so the stamps never wrap).
struct Marks {
    std::array<std::uint32_t, NODES> stamp{};
    std::array<std::int16_t, NODES> parent{};
    std::uint32_t current = 0;
};

// The shortest chain of `links` that removes something, over every start in
// order, ties to the first; chains of fewer than `fewest` links are left (a
// pattern found earlier in the ladder). With `sameDigit` the ends share their
// digit; with `placing`, a chain from A back to A places A.
bool FindChain(const Board& board, const Memo* memo, Step& step, Technique technique, Links links, int fewest,
               bool sameDigit, bool placing) {
    // The digits to look at: for chains of one digit, those that have changed
    // since the last look found none.
    Digits digits = 0x1FF;
    for (int digit = 1; digit <= 9 && memo != nullptr; ++digit) {
        if (memo->QuietDigit(board, technique, digit)) {
            digits = static_cast<Digits>(digits & ~DigitBit(digit));
        }
    }
    Marks marks;
    LinkGraph graph;
    MakeGraph(board, links, graph, digits);
    int best = MAX_CHAIN;  // links of the best chain so far; found when below MAX_CHAIN
    int bestStart = -1;
    int bestEnd = -1;
    std::array<std::int16_t, MAX_CHAIN> bestNodes{};
    int queue[NODES];
    int depth[NODES];
    for (int a = 0; a < CANDIDATES; ++a) {
        const int cellA = CellOf(a);
        if ((board.candidates[cellA] & DigitBit(DigitOf(a))) == 0) {
            continue;
        }
        if (links == Links::Bivalue && DigitCount(board.candidates[cellA]) != 2) {
            continue;
        }
        if ((digits & DigitBit(DigitOf(a))) == 0) {
            continue;
        }
        // A chain starts with a strong link: a start that has none is passed over.
        if (graph.first[static_cast<std::size_t>(NodeOf(a, false))] ==
            graph.first[static_cast<std::size_t>(NodeOf(a, false) + 1)]) {
            continue;
        }
        ++marks.current;
        const int start = NodeOf(a, false);
        int head = 0;
        int tail = 0;
        queue[tail] = start;
        depth[tail++] = 0;
        marks.stamp[start] = marks.current;
        marks.parent[start] = -1;
        int end = -1;
        while (head < tail && end < 0) {
            const int node = queue[head];
            const int d = depth[head++];
            if (d + 1 >= best) {
                break;  // no shorter chain from here
            }
            for (int edge = graph.first[static_cast<std::size_t>(node)];
                 edge < graph.first[static_cast<std::size_t>(node + 1)] && end < 0; ++edge) {
                const int next = graph.targets[static_cast<std::size_t>(edge)];
                if (marks.stamp[next] == marks.current) {
                    continue;
                }
                marks.stamp[next] = marks.current;
                marks.parent[next] = static_cast<std::int16_t>(node);
                queue[tail] = next;
                depth[tail++] = d + 1;
                if (!ValueOfNode(next) || d + 1 < fewest) {
                    continue;
                }
                const int z = CandidateOfNode(next);
                if (z == a) {
                    if (placing) {
                        end = next;
                    }
                    continue;
                }
                if ((!sameDigit || DigitOf(z) == DigitOf(a)) && RemovedByEnds(board, a, z, nullptr)) {
                    end = next;
                }
            }
        }
        if (end < 0) {
            continue;
        }
        int length = 0;
        for (int node = end; node >= 0; node = marks.parent[node]) {
            bestNodes[static_cast<std::size_t>(length++)] = static_cast<std::int16_t>(node);
        }
        best = length - 1;
        bestStart = a;
        bestEnd = CandidateOfNode(end);
        // In order from the start.
        for (int i = 0; i < length / 2; ++i) {
            std::swap(bestNodes[static_cast<std::size_t>(i)], bestNodes[static_cast<std::size_t>(length - 1 - i)]);
        }
        step.chainLength = length;
        for (int i = 0; i < length; ++i) {
            step.chain[i] = static_cast<std::uint16_t>(CandidateOfNode(bestNodes[static_cast<std::size_t>(i)]));
        }
    }
    if (bestStart < 0) {
        return false;
    }
    step.technique = technique;
    if (bestEnd == bestStart) {
        step.cell = static_cast<std::int8_t>(CellOf(bestStart));
        step.digit = static_cast<std::int8_t>(DigitOf(bestStart));
    } else {
        RemovedByEnds(board, bestStart, bestEnd, &step);
    }
    return true;
}

}  // namespace

bool FindXChain(const Board& board, Memo& memo, Step& step) {
    if (!FindChain(board, &memo, step, Technique::XChain, Links::OneDigit, 3, true, false)) {
        for (int digit = 1; digit <= 9; ++digit) {
            memo.FoundNothingForDigit(board, Technique::XChain, digit);
        }
        return false;
    }
    step.digits = DigitBit(DigitOf(step.chain[0]));
    return true;
}

bool FindXYChain(const Board& board, Memo& memo, Step& step) {
    if (memo.QuietPairs(board, Technique::XYChain)) {
        return false;
    }
    if (!FindChain(board, nullptr, step, Technique::XYChain, Links::Bivalue, 5, true, false)) {
        memo.FoundNothingInPairs(board, Technique::XYChain);
        return false;
    }
    return true;
}

bool FindNiceLoop(const Board& board, Memo& /*memo*/, Step& step) {
    return FindChain(board, nullptr, step, Technique::NiceLoop, Links::All, 3, false, true);
}

}  // namespace rating
