#pragma once

#include <array>

namespace pixmoor {

// The row order of an interlaced GIF frame: rows 0, 8, 16, ... then 4, 12, ... then
// 2, 6, ... then 1, 3, ...; passes whose start row lies below the frame are skipped.
class TInterlaceOrder {
public:
    explicit TInterlaceOrder(int height) : m_height(height) {}

    // The row to fill next; called exactly height times.
    int NextRow() {
        const int row = m_row;
        m_row += Passes[m_pass].Step;
        while (m_row >= m_height && m_pass + 1 < static_cast<int>(Passes.size())) {
            ++m_pass;
            m_row = Passes[m_pass].Start;
        }
        return row;
    }

private:
    struct Pass {
        int Start;
        int Step;
    };
    static constexpr std::array<Pass, 4> Passes{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};

    int m_height;
    int m_pass = 0;
    int m_row = 0;
};

}  // namespace pixmoor
