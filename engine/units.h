// Internal to the engine: the 27 units (rows, columns, boxes) and the 20 peers
// of each cell as tables of cell indices, built at compile time.
#pragma once

#include <array>
#include <cstdint>

namespace units {

using CellList9 = std::array<std::uint8_t, 9>;

// Units in the order the solver scans them: rows 0-8, columns 0-8, then boxes in
// row-major order of their top-left cells. Each unit lists its cells in its own
// scan order (a row from the left, a column from the top, a box row by row).
inline constexpr int ROW_UNITS = 0;
inline constexpr int COLUMN_UNITS = 9;
inline constexpr int BOX_UNITS = 18;
inline constexpr int UNIT_COUNT = 27;

constexpr std::array<CellList9, UNIT_COUNT> MakeUnits() {
    std::array<CellList9, UNIT_COUNT> units{};
    for (int i = 0; i < 9; ++i) {
        const int top = 3 * (i / 3);
        const int left = 3 * (i % 3);
        for (int k = 0; k < 9; ++k) {
            units[ROW_UNITS + i][k] = static_cast<std::uint8_t>(9 * i + k);
            units[COLUMN_UNITS + i][k] = static_cast<std::uint8_t>(9 * k + i);
            units[BOX_UNITS + i][k] = static_cast<std::uint8_t>(9 * (top + k / 3) + left + k % 3);
        }
    }
    return units;
}

inline constexpr std::array<CellList9, UNIT_COUNT> UNITS = MakeUnits();

// The 20 other cells that share a row, column or box with a cell: 8 in its row,
// 8 in its column and the 4 of its box that share neither.
using PeerList = std::array<std::uint8_t, 20>;

constexpr std::array<PeerList, 81> MakePeers() {
    std::array<PeerList, 81> peers{};
    for (int cell = 0; cell < 81; ++cell) {
        const int row = cell / 9;
        const int col = cell % 9;
        int n = 0;
        for (int other = 0; other < 81; ++other) {
            const int r = other / 9;
            const int c = other % 9;
            const bool sameBox = r / 3 == row / 3 && c / 3 == col / 3;
            if (other != cell && (r == row || c == col || sameBox)) {
                peers[cell][n++] = static_cast<std::uint8_t>(other);
            }
        }
    }
    return peers;
}

inline constexpr std::array<PeerList, 81> PEERS = MakePeers();

}  // namespace units
