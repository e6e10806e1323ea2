// The rating solver's steps as lines of text (steps.h).
#include "steps.h"

#include <string_view>

namespace {

using rating::Step;
using rating::Technique;

// A line is built here first, then copied whole into the steps' text when it
// fits; no line comes near this.
using Line = TextBuffer<4096>;

void AppendCell(Line& line, int cell) {
    line.Append('r');
    line.Append(static_cast<char>('1' + cell / 9));
    line.Append('c');
    line.Append(static_cast<char>('1' + cell % 9));
}

void AppendUnit(Line& line, int unit) {
    line.Append(unit < 9 ? "row " : unit < 18 ? "column " : "box ");
    line.Append(static_cast<char>('1' + unit % 9));
}

void AppendDigits(Line& line, unsigned digits) {
    bool first = true;
    for (int digit = 1; digit <= 9; ++digit) {
        if ((digits >> (digit - 1) & 1) != 0) {
            if (!first) {
                line.Append(',');
            }
            line.Append(static_cast<char>('0' + digit));
            first = false;
        }
    }
}

// Lines 0-8 of a kind: "rows 2,7".
void AppendLines(Line& line, std::uint16_t lines, bool columns) {
    line.Append(columns ? "columns " : "rows ");
    bool first = true;
    for (int i = 0; i < 9; ++i) {
        if ((lines >> i & 1) != 0) {
            if (!first) {
                line.Append(',');
            }
            line.Append(static_cast<char>('1' + i));
            first = false;
        }
    }
}

void AppendCells(Line& line, const std::int8_t* cells, int count) {
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            line.Append(',');
        }
        AppendCell(line, cells[i]);
    }
}

// "r5c1 (2,4)"
void AppendCellWithDigits(Line& line, int cell, unsigned digits) {
    AppendCell(line, cell);
    line.Append(" (");
    AppendDigits(line, digits);
    line.Append(')');
}

// A candidate: "3r1c1".
void AppendCandidate(Line& line, int candidate) {
    line.Append(static_cast<char>('1' + candidate % 9));
    AppendCell(line, candidate / 9);
}

// A chain's candidates, its links marked: "=" strong, "-" weak, in turn from
// a strong one. With `cellsOnly`, the cells alone (a chain of one digit).
void AppendChain(Line& line, const Step& step, bool cellsOnly) {
    for (int i = 0; i < step.chainLength; ++i) {
        if (i > 0) {
            line.Append(i % 2 == 1 ? '=' : '-');
        }
        if (cellsOnly) {
            AppendCell(line, step.chain[i] / 9);
        } else {
            AppendCandidate(line, step.chain[i]);
        }
    }
}

// " => r4c5=7" or " => r1c1<>3, r1c9<>3,7".
void AppendEffect(Line& line, const Step& step) {
    line.Append(" => ");
    if (step.cell >= 0) {
        AppendCell(line, step.cell);
        line.Append('=');
        line.Append(static_cast<char>('0' + step.digit));
        return;
    }
    bool first = true;
    for (int cell = 0; cell < 81; ++cell) {
        if (step.removed[cell] == 0) {
            continue;
        }
        if (!first) {
            line.Append(", ");
        }
        AppendCell(line, cell);
        line.Append("<>");
        AppendDigits(line, step.removed[cell]);
        first = false;
    }
}

// What the step rests on, after "name: ".
void AppendBasis(Line& line, const Step& step) {
    switch (step.technique) {
    case Technique::FullHouse:
    case Technique::NakedSingle:
    case Technique::HiddenSingle:
        AppendCell(line, step.cell);
        line.Append('=');
        line.Append(static_cast<char>('0' + step.digit));
        if (step.units[0] >= 0) {
            line.Append(" (");
            AppendUnit(line, step.units[0]);
            line.Append(')');
        }
        return;
    case Technique::LockedPair:
    case Technique::LockedTriple:
        AppendDigits(line, step.digits);
        line.Append(" in ");
        AppendCells(line, step.cells, step.cellCount);
        line.Append(" (");
        AppendUnit(line, step.units[0]);
        line.Append(", ");
        AppendUnit(line, step.units[1]);
        line.Append(')');
        return;
    case Technique::Pointing:
    case Technique::Claiming:
        AppendDigits(line, step.digits);
        line.Append(" in ");
        AppendUnit(line, step.units[0]);
        line.Append(" only in ");
        AppendUnit(line, step.units[1]);
        return;
    case Technique::NakedPair:
    case Technique::NakedTriple:
    case Technique::NakedQuad:
    case Technique::HiddenPair:
    case Technique::HiddenTriple:
    case Technique::HiddenQuad: {
        const bool hidden = step.technique == Technique::HiddenPair || step.technique == Technique::HiddenTriple ||
                            step.technique == Technique::HiddenQuad;
        AppendDigits(line, step.digits);
        line.Append(hidden ? " only in " : " in ");
        AppendCells(line, step.cells, step.cellCount);
        line.Append(" (");
        AppendUnit(line, step.units[0]);
        line.Append(')');
        return;
    }
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish:
        AppendDigits(line, step.digits);
        line.Append(" in ");
        AppendLines(line, step.baseLines, step.columns);
        line.Append(", ");
        AppendLines(line, step.coverLines, !step.columns);
        return;
    case Technique::Skyscraper:
    case Technique::TwoStringKite:
    case Technique::TurbotFish:
        AppendDigits(line, step.digits);
        line.Append(" in ");
        for (int i = 0; i < step.cellCount; ++i) {
            if (i > 0) {
                line.Append(i % 2 == 1 ? '=' : '-');
            }
            AppendCell(line, step.cells[i]);
        }
        return;
    case Technique::WWing:
        AppendDigits(line, step.digits);
        line.Append(" in ");
        AppendCells(line, step.cells, 2);
        line.Append(", ");
        line.Append(static_cast<char>('0' + step.linkDigit));
        line.Append(" in ");
        AppendCell(line, step.cells[2]);
        line.Append('=');
        AppendCell(line, step.cells[3]);
        return;
    case Technique::XYWing:
    case Technique::XYZWing:
        for (int i = 0; i < step.cellCount; ++i) {
            if (i > 0) {
                line.Append(", ");
            }
            AppendCellWithDigits(line, step.cells[i], step.cellDigits[i]);
        }
        return;
    case Technique::SimpleColours: {
        AppendDigits(line, step.digits);
        line.Append(" in ");
        for (int i = 0; i < step.chainLength; ++i) {
            line.Append(i == 0 ? "" : i == step.split ? " / " : ",");
            AppendCell(line, step.chain[i] / 9);
        }
        if (step.wrap) {
            line.Append(" (the first colour sees itself)");
        }
        return;
    }
    case Technique::XChain:
        AppendDigits(line, step.digits);
        line.Append(" in ");
        AppendChain(line, step, true);
        return;
    case Technique::XYChain:
    case Technique::NiceLoop:
        AppendChain(line, step, false);
        return;
    case Technique::ForcingChain:
    case Technique::ForcingNet:
        switch (step.forcing) {
        case rating::Forcing::Contradiction:
            AppendCell(line, step.premiseCell);
            line.Append('=');
            line.Append(static_cast<char>('0' + step.premiseDigit));
            line.Append(" leads to a contradiction");
            if (step.technique == Technique::ForcingChain) {
                line.Append(" (");
                AppendCandidate(line, step.chain[0]);
                line.Append(" both true and false)");
            }
            return;
        case rating::Forcing::Cell:
            line.Append("whichever of ");
            AppendDigits(line, step.digits);
            line.Append(" is in ");
            AppendCell(line, step.premiseCell);
            return;
        case rating::Forcing::Unit:
            line.Append("wherever ");
            line.Append(static_cast<char>('0' + step.premiseDigit));
            line.Append(" is in ");
            AppendUnit(line, step.premiseUnit);
            return;
        }
        return;
    }
}

constexpr std::string_view LEFT_OUT = "#   ... the rest of the steps left out: they would not fit\n";

// Appends `line` when it fits with room left for the line that says the rest
// are left out; else that line, and nothing after it.
void AppendLine(StepsText& steps, const Line& line) {
    if (steps.cut) {
        return;
    }
    if (steps.text.Room() >= line.Used() + LEFT_OUT.size()) {
        steps.text.Append(line.View());
    } else {
        steps.text.Append(LEFT_OUT);
        steps.cut = true;
    }
}

}  // namespace

void AppendStep(StepsText& text, int number, const Step& step) {
    Line line;
    line.Append('#');
    for (int width = number < 10 ? 3 : number < 100 ? 2 : number < 1000 ? 1 : 0; width > 0; --width) {
        line.Append(' ');
    }
    line.AppendNumber(static_cast<std::uint64_t>(number));
    line.Append(". ");
    line.Append(rating::Describe(step.technique).words);
    line.Append(": ");
    AppendBasis(line, step);
    if (step.technique > Technique::HiddenSingle) {
        AppendEffect(line, step);
    }
    line.Append('\n');
    AppendLine(text, line);
}

void AppendStepsEnd(StepsText& text, const rating::Rating& rating, int solutions) {
    Line line;
    line.Append("#   ");
    if (rating.finished) {
        line.Append("rated ");
        line.Append(rating::NameOf(rating.level));
        line.Append(", score ");
        line.AppendNumber(static_cast<std::uint64_t>(rating.score));
        line.Append(", in ");
        line.AppendNumber(static_cast<std::uint64_t>(rating.steps));
        line.Append(" steps; the hardest: ");
        line.Append(rating::Describe(rating.hardest).name);  // as the --rate column names it
    } else {
        int open = 0;
        for (const char c : rating.solution) {
            open += c == '0' ? 1 : 0;
        }
        line.Append("stuck after ");
        line.AppendNumber(static_cast<std::uint64_t>(rating.steps));
        line.Append(rating.steps == 1 ? " step, " : " steps, ");
        line.AppendNumber(static_cast<std::uint64_t>(open));
        line.Append(open == 1 ? " cell open: " : " cells open: ");
        line.Append(solutions == 0   ? "the puzzle has no solution"
                    : solutions == 1 ? "beyond what the ladder of techniques can do (the puzzle has one solution)"
                                     : "the puzzle has more than one solution");
    }
    line.Append('\n');
    AppendLine(text, line);
}
