// The game's state as a dialog starts with it, the random index that deals puzzles
// and picks hint cells, and what the operations share.
#include <chrono>
#include <cstdint>
#include <random>
#include <utility>

#include "game/game.h"

namespace {

// What stands in when the secure source fails: a generator seeded once from the
// clocks. Not secure, but every index stays possible, where a failed draw taken as it
// stands would make every deal puzzle 0.
std::uint32_t FallbackRandom()
{
    static std::mt19937 generator = [] {
        const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        const auto tick = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seed{static_cast<std::uint32_t>(wall), static_cast<std::uint32_t>(wall >> 32),
                           static_cast<std::uint32_t>(tick), static_cast<std::uint32_t>(tick >> 32)};
        return std::mt19937(seed);
    }();
    return static_cast<std::uint32_t>(generator());
}

}  // namespace

bool Change::Any() const
{
    return board || cellCount > 0 || counters || modeControls || clock || timer != Timer::Keep ||
           notice != Notice::None;
}

Game::Game(RandomSource random)
    : m_random(std::move(random)),
      m_selRow(-1),
      m_selCol(-1),
      m_finished(true),
      m_lastPuzzle(-1),
      m_humanMode(1),
      m_hintsLeft(0),
      m_checksLeft(0),
      m_elapsed(0)
{
    m_current.fill('0');
    m_initial.fill('0');
    m_solution.fill('0');
}

void Game::Begin()
{
    m_humanMode = 1;
    m_finished = true;
}

bool Game::IsGiven(int index) const
{
    const auto i = static_cast<std::size_t>(index);
    return m_current[i] != '0' && m_current[i] == m_initial[i];
}

// Exact in 64 bits, so that every index is equally likely up to the unavoidable 1 in
// 2^32 bias. If the source fails, the value comes from the fallback.
int Game::RandomIndex(int n)
{
    std::optional<std::uint32_t> drawn = m_random ? m_random() : std::nullopt;
    const std::uint32_t u = drawn ? *drawn : FallbackRandom();
    return static_cast<int>((static_cast<std::uint64_t>(u) * static_cast<std::uint64_t>(n)) >> 32);
}

void Game::Repaint(int row, int col, Change& change)
{
    // No operation touches more than two cells; more would take the whole board.
    if (change.cellCount < static_cast<int>(change.cells.size()))
        change.cells[static_cast<std::size_t>(change.cellCount++)] = Cell{row, col};
    else
        change.board = true;
}
