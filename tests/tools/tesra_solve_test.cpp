// tesra-solve as a user runs it: the built program on files and on standard
// input, checked on its standard output, its messages and its exit status.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Bank puzzles 0, 1 and 24 and their solutions.
const std::string P0 = "000600070001200000300075040407000100900030007003000609010980006000002500080001000";
const std::string S0 = "245619873871243965396875241467598132928136457153724689514987326739462518682351794";
const std::string P1 = ".8.41..235...7694..3....1..21....83.3..6.2..5.64....79..8....9..5312...497..54.6.";
const std::string S1 = "789415623521376948436298157215947836397682415864531279148763592653129784972854361";
const std::string P24 = "5..4...6...9...8..64..2.........1..82.8...5.17..5.........9..84..3...6...6...3..2";
const std::string S24 = "581479263329156847647328159956731428238964571714582936172695384893247615465813792";
// A puzzle that the singles cannot start on, and the same with '0' for '.'.
const std::string HARD = "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..";
const std::string HARD0 = "100007090030020008009600500005300900010080002600004000300000010040000007007000300";

std::string Solved(const std::string& solution) {
    return solution + "\tsolved\n";
}

std::string Unsolved(const std::string& puzzle) {
    return puzzle + "\tunsolved\n";
}

std::string WithCell(std::string line, std::size_t index, char c) {
    line[index] = c;
    return line;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// A scratch folder per test, removed afterwards.
class TesraSolve : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tesra-solve-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(m_dir / "unreadable.txt", fs::perms::owner_all, ignored);
        fs::remove_all(m_dir, ignored);
    }

    fs::path File(const std::string& name, const std::string& content) {
        WriteFile(m_dir / name, content);
        return m_dir / name;
    }

    // Runs tesra-solve with `args`, `input` on standard input.
    Result Run(const std::vector<std::string>& args, const std::string& input = "") {
        const fs::path in = File("stdin.txt", input);
        const fs::path out = m_dir / "stdout.txt";
        const fs::path err = m_dir / "stderr.txt";

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

        std::vector<std::string> words = {TESRA_SOLVE_PATH};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);

        Result result;
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, TESRA_SOLVE_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << "cannot start " << TESRA_SOLVE_PATH;
        if (spawned != 0) {
            return result;
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        EXPECT_TRUE(WIFEXITED(status)) << "tesra-solve did not exit normally, status " << status;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = ReadFile(out);
        result.err = ReadFile(err);
        return result;
    }

    fs::path m_dir;
};

// One run on standard input. `err` is a piece the messages must contain, or ""
// when there must be none.
struct StdinCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

// Names the case in failure messages.
void PrintTo(const StdinCase& c, std::ostream* os) {
    *os << c.name;
}

class TesraSolveStdin : public TesraSolve, public testing::WithParamInterface<StdinCase> {};

TEST_P(TesraSolveStdin, WritesResultsMessagesAndStatus) {
    const StdinCase& c = GetParam();
    const Result r = Run(c.args, c.input);
    EXPECT_EQ(r.out, c.out);
    if (c.err.empty()) {
        EXPECT_EQ(r.err, "");
    } else {
        EXPECT_NE(r.err.find(c.err), std::string::npos) << "stderr: " << r.err;
    }
    EXPECT_EQ(r.status, c.status);
}

const std::string NO_MESSAGE;

INSTANTIATE_TEST_SUITE_P(
    Lines, TesraSolveStdin,
    testing::Values(
        StdinCase{"Solved", {}, P1 + "\n", Solved(S1), NO_MESSAGE, 0},
        StdinCase{"SeveralSolved", {}, P0 + "\n" + P1 + "\n" + P24 + "\n",
                  Solved(S0) + Solved(S1) + Solved(S24), NO_MESSAGE, 0},
        StdinCase{"EmptyBoardUnsolved", {}, std::string(81, '.') + "\n",
                  Unsolved(std::string(81, '0')), NO_MESSAGE, 1},
        StdinCase{"UnsolvedGivesPuzzleBack", {}, HARD + "\n", Unsolved(HARD0), NO_MESSAGE, 1},
        StdinCase{"SolvedAndUnsolved", {}, HARD + "\n" + P1 + "\n", Unsolved(HARD0) + Solved(S1),
                  NO_MESSAGE, 1},
        StdinCase{"TrailingWhiteSpaceAndCarriageReturn", {}, P1 + " \t\r\n" + P0 + "\r\n",
                  Solved(S1) + Solved(S0), NO_MESSAGE, 0},
        StdinCase{"LastLineWithoutNewline", {}, P1, Solved(S1), NO_MESSAGE, 0},
        StdinCase{"CommentsAndBlankLinesSkipped", {}, "# puzzles\n\n \t \r\n" + P1 + "\n#" + HARD + "\n",
                  Solved(S1), NO_MESSAGE, 0},
        StdinCase{"EmptyInput", {}, "", "", NO_MESSAGE, 0},
        StdinCase{"DashMeansStandardInput", {"-"}, P1 + "\n", Solved(S1), NO_MESSAGE, 0},
        StdinCase{"TraceCountsPerPass", {"--trace"}, P0 + "\n" + P1 + "\n" + P24 + "\n",
                  S0 + "\tsolved\t44,64,81,81\n" + S1 + "\tsolved\t81,81\n" + S24 +
                      "\tsolved\t32,42,54,62,79,81,81\n",
                  NO_MESSAGE, 0},
        StdinCase{"TraceOfAnUnsolvedPuzzle", {"--trace"}, std::string(81, '0') + "\n",
                  std::string(81, '0') + "\tunsolved\t0\n", NO_MESSAGE, 1},
        // Malformed lines: nothing on standard output for them, a message naming
        // standard input and the physical line, and the other lines still solved.
        StdinCase{"ShortLine", {}, "# one\n" + P1.substr(0, 80) + "\n" + P1 + "\n", Solved(S1),
                  "tesra-solve: (standard input):2: only 80 characters", 2},
        StdinCase{"ExtraCharacter", {}, P1 + "5\n", "",
                  "(standard input):1: unexpected '5' at column 82 after the 81 characters", 2},
        StdinCase{"TextAfterTrailingSpace", {}, P1 + "   # note\n", "",
                  "(standard input):1: unexpected '#' at column 85", 2},
        StdinCase{"BadCharacter", {}, WithCell(P1, 9, 'x') + "\n", "",
                  "(standard input):1: unexpected 'x' at column 10", 2},
        StdinCase{"SpaceInsideThePuzzle", {}, "\n" + WithCell(P1, 4, ' ') + "\n", "",
                  "(standard input):2: unexpected space at column 5", 2},
        StdinCase{"NulByte", {}, WithCell(P1, 2, '\0') + "\n", "",
                  "(standard input):1: unexpected byte 0x00 at column 3", 2},
        StdinCase{"IndentedHashIsNoComment", {}, "  # note\n", "",
                  "(standard input):1: unexpected space at column 1", 2},
        // Exit status 2 wins over 1.
        StdinCase{"MalformedWinsOverUnsolved", {}, HARD + "\nnot a puzzle\n", Unsolved(HARD0),
                  "(standard input):2: unexpected 'n' at column 1", 2},
        StdinCase{"UnknownOption", {"--frobnicate"}, P1 + "\n", "", "unknown option '--frobnicate'", 2},
        StdinCase{"UnknownShortOption", {"-x", "--trace"}, P1 + "\n", "", "unknown option '-x'", 2}),
    [](const testing::TestParamInfo<StdinCase>& test) { return test.param.name; });

// The help names every option as the manual page does, and the setter's pipeline.
TEST_F(TesraSolve, HelpExplainsUsageOnStandardOutput) {
    const Result r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: tesra-solve [--trace] [--count] [FILE...]\n"
                          "       tesra-solve --generate N [--seed S] [--symmetric]\n", 0),
              0u)
        << r.out;
    for (const char* piece : {"  --trace ", "  --count ", "  --generate N ", "  --seed S ",
                              "  --symmetric ", "  --version ", "  --help ", "  -- ",
                              "tesra-solve --generate 100 --symmetric > new.txt\n",
                              "tesra-solve --count --trace new.txt\n", "Exit status"}) {
        EXPECT_NE(r.out.find(piece), std::string::npos) << "no \"" << piece << "\" in\n" << r.out;
    }
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_EQ(r.err, "");
}

// One version, the project's, with nothing around it.
TEST_F(TesraSolve, VersionIsTheProjectVersion) {
    const Result r = Run({"--version"});
    EXPECT_EQ(r.out, std::string("tesra-solve ") + TESRA_PROJECT_VERSION + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// Line numbers start again at 1 in each file; files are read in the order named
// and standard input is not read when files are named.
TEST_F(TesraSolve, NamesTheFileAndItsOwnLineNumber) {
    const fs::path a = File("a.txt", "# first\n" + P1 + "\n123\n");
    const fs::path b = File("b.txt", P0 + "\r\n12 34\r\n");
    const Result r = Run({a.string(), b.string()}, P24 + "\n");
    EXPECT_EQ(r.out, Solved(S1) + Solved(S0));
    EXPECT_EQ(r.err, "tesra-solve: " + a.string() + ":3: only 3 characters; a puzzle line holds "
                     "exactly 81 characters from 1-9, 0 and '.'\n"
                     "tesra-solve: " + b.string() + ":2: unexpected space at column 3; a puzzle "
                     "line holds exactly 81 characters from 1-9, 0 and '.'\n");
    EXPECT_EQ(r.status, 2);
}

struct BadFileCase {
    const char* name;
    const char* file;     // created by the set-up, or missing
    const char* message;  // what follows "tesra-solve: <path>: "
};

// Names the case in failure messages.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class TesraSolveBadFile : public TesraSolve, public testing::WithParamInterface<BadFileCase> {};

// A file that cannot be read is reported, and the files around it are processed.
TEST_P(TesraSolveBadFile, IsReportedAndTheOthersAreStillSolved) {
    const BadFileCase& c = GetParam();
    fs::create_directory(m_dir / "folder");
    const fs::path before = File("before.txt", P0 + "\n");
    const fs::path after = File("after.txt", P1 + "\n");
    const fs::path bad = m_dir / c.file;
    const Result r = Run({before.string(), bad.string(), after.string()});
    EXPECT_EQ(r.out, Solved(S0) + Solved(S1));
    EXPECT_EQ(r.err, "tesra-solve: " + bad.string() + ": " + c.message + "\n");
    EXPECT_EQ(r.status, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TesraSolveBadFile,
    testing::Values(BadFileCase{"Missing", "missing.txt", "cannot open: No such file or directory"},
                    BadFileCase{"Directory", "folder", "cannot read: Is a directory"}),
    [](const testing::TestParamInfo<BadFileCase>& test) { return test.param.name; });

// A file that opens but cannot be read (the kernel refuses reads of a process's own
// memory at address 0, for root too) is reported, and the files after it still run.
TEST_F(TesraSolve, ReportsAFileThatCannotBeRead) {
    const fs::path good = File("good.txt", P1 + "\n");
    const Result r = Run({"/proc/self/mem", good.string()});
    EXPECT_EQ(r.out, Solved(S1));
    EXPECT_EQ(r.err, "tesra-solve: /proc/self/mem: cannot read: Input/output error\n");
    EXPECT_EQ(r.status, 2);
}

// A line of millions of characters is judged like any other, and a valid puzzle
// may carry any amount of trailing white space.
TEST_F(TesraSolve, HandlesVeryLongLines) {
    const std::string longLine(3'000'000, '1');
    const std::string longTail = P24 + std::string(1'000'000, ' ') + "\r";
    const fs::path file = File("long.txt", P1 + "\n" + longLine + "\n" + longTail + "\n" + P0 + "\n");
    const Result r = Run({file.string()});
    EXPECT_EQ(r.out, Solved(S1) + Solved(S24) + Solved(S0));
    EXPECT_EQ(r.err, "tesra-solve: " + file.string() +
                         ":2: unexpected '1' at column 82 after the 81 characters of the puzzle\n");
    EXPECT_EQ(r.status, 2);
}

// Thousands of lines of uneven length, so that lines straddle the program's read
// blocks at every offset; every result must come out, in order.
TEST_F(TesraSolve, SolvesEveryLineOfALargeInput) {
    std::string input;
    std::string expected;
    for (int i = 0; i < 6000; ++i) {
        input += P1 + std::string(static_cast<std::size_t>(i % 7), ' ') + (i % 3 == 0 ? "\r\n" : "\n");
        expected += Solved(S1);
        if (i % 5 == 0) {
            input += "# comment " + std::to_string(i) + "\n";
        }
        if (i % 11 == 0) {
            input += P0 + "\n";
            expected += Solved(S0);
        }
    }
    const Result r = Run({}, input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out == expected) << "output differs from the expected " << expected.size()
                                   << " bytes; got " << r.out.size();
}

}  // namespace
