// tesra-solve: solves 9x9 Sudoku puzzles, given as lines or grids, with the
// engine's singles solver, counts their solutions and finds them, rates how hard
// they are for a person, and makes new puzzles that the singles solver
// finishes, or of a rating, for batch use by people who set or check puzzles.
//
// It streams: input is read in fixed-size blocks and PuzzleReader judges each
// line as it arrives, so a line of any length costs no memory beyond the block;
// output goes through one fixed buffer, and generating N puzzles keeps one
// puzzle at a time. Nothing is allocated per line or per puzzle.
//
// Its rooms:
//   options.h        the command line and the help
//   solving.h        reading sources, solving, counting and rating, the result lines
//   puzzle_reader.h  the puzzles and malformed lines of a byte stream
//   steps.h          --steps and the rating's columns
//   generating.h     --generate
//   ordered_work.h   worker threads whose results are taken in order (--jobs)
//   output.h         standard output's buffer, and the messages
//   translation.h    the help and the messages in the user's language
//   text_buffer.h    the fixed buffers that lines and messages are built in
//   descriptors.h    reads and writes that wait on non-blocking descriptors
#include "generating.h"
#include "options.h"
#include "output.h"
#include "solving.h"

int main(int argc, char** argv) {
    Options options;
    const int ended = ReadOptions(argc, argv, options);
    if (ended >= 0) {
        return ended;
    }
    // The file names are argv[1] onwards now.
    const int status = options.generate ? GeneratePuzzles(options.generating)
                                        : SolveFiles(options.solving, options.files, argv + 1);
    FlushOutput();
    return status;
}
