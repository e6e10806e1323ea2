// Internal to the engine: the counter's depth-first search on its nodes
// (counter_node.h), the walk that each of the searches of counter_schedule.h
// takes with its own way of branching. Defined here, inline, for its one user,
// counter_schedule.cpp, which is compiled with it as one: out of line, the
// generator's random walks took a quarter of a percent more instructions.
#pragma once

#include <cstdint>

#include "counter_branching.h"
#include "counter_matching.h"
#include "counter_node.h"
#include "counter_propagation.h"
#include "counter_schedule.h"

namespace counter {

// A depth-first search from a root on a stack of its own, which stops when its
// budget is spent and can go on later from where it stopped: the quick search
// goes on so from turn to turn, since begun again from the root it would take
// its earlier nodes again the same way, its choice not learning. The careful
// search begins again from the root at each turn, its choice following the
// contradictions counted so far (`search.weights`, which both update).
class Walk {
public:
    // How a walk chooses its branches (counter_branching.h): the quick choice
    // all the way; the quick choice and later the weighted one (Weighted
    // below); or the careful choice. In a count whose root is not sparse
    // (`search.bandWays`), the quick choice is a band's way (ChooseBandWay);
    // elsewhere, and in the generator's walk, a cell's digits (ChooseQuickly).
    enum class Branching { Quick, QuickThenWeighted, Careful };

    // With `matching`, every node's changed units are matched too
    // (counter_matching.h).
    Walk(Search& search, Branching branching, bool matching)
        : search_(search), branching_(branching), matching_(matching) {}

    // Begins again from `root`, with nothing found.
    void Reset(const Node& root);

    int found() const { return found_; }

    // Goes on until the whole tree is searched, or the limit is reached (true),
    // or `nodes` more nodes have been taken (false).
    bool Resume(std::int64_t nodes);

private:
    struct Frame {
        Node node;
        Choice choices[9];
        int count;
        int next;
    };

    // Whether the walk's next branch is the weighted choice, in a walk that
    // allows it: once it has found a solution (the rest of its tree is to be
    // searched out), or in the `budgets.weighted` nodes after its first
    // `budgets.quick`. The generator's walk, which draws its branches at
    // random and stops at its first solution, never branches so.
    bool Weighted() const;

    void Found(const Node& node);

    // Makes frame `depth` (whose node is `node`) the one whose choices come next.
    void Enter(const Node& node, int depth);

    Search& search_;
    const Branching branching_;
    const bool matching_;
    // Each level places a digit: an open node is at depth 80 at most, and its
    // child in the frame after it.
    Frame frames_[82];
    int depth_ = -1;
    int found_ = 0;
    std::int64_t taken_ = 0;
};

inline void Walk::Reset(const Node& root) {
    depth_ = -1;
    found_ = 0;
    taken_ = 0;
    if (Solved(root)) {
        Found(root);
        return;
    }
    Enter(root, 0);
}

inline bool Walk::Resume(std::int64_t nodes) {
    const std::int64_t until = taken_ + nodes;
    while (depth_ >= 0 && found_ < search_.limit) {
        Frame& frame = frames_[depth_];
        if (frame.next == frame.count) {
            --depth_;
            continue;
        }
        if (taken_ >= until) {
            return false;
        }
        const Choice choice = frame.choices[frame.next++];
        Node& child = frames_[depth_ + 1].node;
        child = frame.node;
        // A band's way cuts the digit's places down; a cell's digit puts
        // it there.
        if ((choice.cell & WAY) != 0) {
            child.places[choice.index] &= choice.cell;  // bit 31 of a word is 0
            child.dirty |= Word{1} << choice.index;
            child.stale |= Word{1} << choice.index;
        } else {
            Put(child, choice.index, choice.cell);
        }
        if (!Propagate(child) || (matching_ && !UnitsMatch(child, UnitsChanged(frame.node, child)))) {
            Blame(search_.weights, child.conflict);
        } else if (Solved(child)) {
            Found(child);
        } else {
            Enter(child, depth_ + 1);
        }
    }
    return true;
}

inline bool Walk::Weighted() const {
    const Budgets& budgets = search_.budgets;
    return branching_ == Branching::QuickThenWeighted && search_.random == nullptr &&
           (found_ > 0 || (taken_ > budgets.quick && taken_ <= budgets.quick + budgets.weighted));
}

inline void Walk::Found(const Node& node) {
    if (found_ == 0 && search_.solution != nullptr) {
        WriteSolution(node, *search_.solution);
    }
    ++found_;
}

inline void Walk::Enter(const Node& node, int depth) {
    Frame& frame = frames_[depth];
    if (&frame.node != &node) {
        frame.node = node;
    }
    ++taken_;
    if (branching_ == Branching::Careful) {
        frame.count = ChooseCarefully(frame.node, search_.weights, frame.choices);
    } else if (Weighted()) {
        frame.count = ChooseWeighted(frame.node, search_.weights, frame.choices);
    } else if (search_.random == nullptr && search_.bandWays) {
        frame.count = ChooseBandWay(frame.node, frame.choices);
    } else {
        frame.count = ChooseQuickly(frame.node, frame.choices);
    }
    if (search_.random != nullptr) {
        search_.random->Shuffle(frame.choices, frame.count);
    }
    frame.next = 0;
    depth_ = depth;
}

}  // namespace counter
