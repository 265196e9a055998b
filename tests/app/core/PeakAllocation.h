#pragma once

#include <cstddef>

namespace pixmoor::test {

// Counts what operator new hands out in this program (PeakAllocation.cpp replaces it), so
// that a test can see the most our code held at once: the bitmaps, rows and buffers that
// a conversion makes. The JPEG library allocates with malloc and is not counted.
class TPeakAllocation {
public:
    // Starts a new count from the bytes live now.
    TPeakAllocation();
    // The most bytes live at once since the start, beyond those live at the start.
    std::size_t Peak() const;

private:
    std::size_t m_start;
};

}  // namespace pixmoor::test
