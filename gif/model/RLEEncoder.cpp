/*
 * Sends each run of equal pixels either as plain pixel codes or as codes for run strings the
 * decoder builds by itself, whichever costs fewer codes. EncodeBody gathers runs and FlushRun
 * picks a way to send each one. Every code goes through EmitPlain, which counts codes since the
 * last clear, widens the code width where the decoder's widens, and clears at the current
 * threshold. OpenWindow raises that threshold while run codes go out, and CloseWindow lowers it
 * again.
 */
#include "gif/model/RLEEncoder.h"

#include "gif/model/GIFFormat.h"

namespace pixmoor {

// Newton's method, started from a power of two at or above the root; stopping also on root + 1
// ends a swing between two values. For 10: 4, then 3, then 3 again, so 3.
int TRLEEncoder::IntegerSquareRoot(int x) {
    if (x < 2) {
        return x;
    }
    int root = 1;
    for (int v = x; v > 0; v /= 4) {
        root *= 2;
    }
    for (;;) {
        const int next = (x / root + root) / 2;
        if (next == root || next == root + 1) {
            return root;
        }
        root = next;
    }
}

int TRLEEncoder::TriangleCost(int count, int n) {
    // Runs of 1, 2, ..., n pixels cost n codes and send n(n+1)/2 pixels; what is left
    // needs the k with k(k+1)/2 just reaching it.
    const int perRepeat = n * (n + 1) / 2;
    int cost = 0;
    while (count >= perRepeat) {
        cost += n;
        count -= perRepeat;
    }
    // Finds the smallest k with k(k+1)/2 >= count by nudging the root estimate down, then up. For
    // count 4 the root 2 gives 6 < 8, so k becomes 3.
    if (count > 0) {
        int k = IntegerSquareRoot(count);
        while (k * (k + 1) >= 2 * count) {
            --k;
        }
        while (k * (k + 1) < 2 * count) {
            ++k;
        }
        cost += k;
    }
    return cost;
}

void TRLEEncoder::Clear() {
    m_bumpThreshold = m_initialBumpThreshold;
    m_clearThreshold = m_initialClearThreshold;
    m_codesSinceClear = 0;
    m_runTableMax = 0;
    TGIFEncoder::Clear();
    m_codeWidth = m_initialCodeWidth;
}

void TRLEEncoder::EmitPlain(int code) {
    m_clearFlag = false;
    EmitCode(code);
    ++m_codesSinceClear;
    // Example: with clear code 256 and width 9, the first bump comes after 255 codes, when the
    // decoder's next free code reaches 512; the next threshold is then 255 + 512 = 767.
    if (m_codesSinceClear == m_bumpThreshold) {
        ++m_codeWidth;
        m_bumpThreshold += 1 << (m_codeWidth - 1);
    }
    if (m_codesSinceClear >= m_clearThreshold) {
        Clear();
    }
}

// While runs go out, the decoder's table grows by one string per code; the window lets
// it grow up to the last code before a clear.
void TRLEEncoder::OpenWindow() {
    m_clearThreshold = m_maxCodes;
}

void TRLEEncoder::CloseWindow() {
    m_clearThreshold = m_initialClearThreshold;
    if (m_codesSinceClear >= m_clearThreshold) {
        Clear();
    }
}

void TRLEEncoder::FlushAfterClear(int count) {
    OpenWindow();
    m_runTablePixel = m_runPixel;
    int n = 1;
    while (count > 0) {
        // After a clear the pixel goes first, and each later code is the decoder's next free code,
        // which it fills with the previous run plus one pixel. For 7 pixels: pixel, run 2, run 3,
        // then the last pixel, which still leaves a run of 4 in the table.
        if (n == 1) {
            m_runTableMax = 1;
            EmitPlain(m_runPixel);
            count -= 1;
        } else if (count >= n) {
            m_runTableMax = n;
            EmitPlain(RunCode(n));
            count -= n;
        } else {
            ++m_runTableMax;
            EmitPlain(count == 1 ? m_runPixel : RunCode(count));
            count = 0;
        }
        // A clear on the way starts the runs over from a single pixel.
        n = m_codesSinceClear == 0 ? 1 : n + 1;
    }
    CloseWindow();
}

void TRLEEncoder::FlushByCost(int count) {
    // The clear costs one code. For 5 pixels 1 + 3 < 5, so it clears; for 4 pixels 1 + 3 is not
    // below 4, so four plain pixels go out.
    if (1 + TriangleCost(count, m_maxCodes) < count) {
        Clear();
        FlushAfterClear(count);
        return;
    }
    for (int index = 0; index < count; ++index) {
        EmitPlain(m_runPixel);
    }
}

void TRLEEncoder::FlushWithRuns(int count) {
    int repeats = count / m_runTableMax;
    int left = count % m_runTableMax;
    int extra = left > 0 ? 1 : 0;
    // When the repeats would run past the table's limit they stop there, and the rest is costed as
    // a clear plus runs from a fresh table.
    if (m_codesSinceClear + repeats + extra > m_maxCodes) {
        repeats = m_maxCodes - m_codesSinceClear;
        left = count - repeats * m_runTableMax;
        extra = 1 + TriangleCost(left, m_maxCodes);
    }
    if (1 + TriangleCost(count, m_maxCodes) < repeats + extra) {
        Clear();
        FlushAfterClear(count);
        return;
    }
    OpenWindow();
    for (int index = 0; index < repeats; ++index) {
        EmitPlain(RunCode(m_runTableMax));
    }
    if (left > 0) {
        if (m_clearFlag) {
            FlushAfterClear(left);
        } else {
            EmitPlain(left == 1 ? m_runPixel : RunCode(left));
        }
    }
    CloseWindow();
}

void TRLEEncoder::FlushRun(int count) {
    if (count == 1) {
        EmitPlain(m_runPixel);
    } else if (m_clearFlag) {
        FlushAfterClear(count);
    } else if (m_runTableMax >= 2 && m_runTablePixel == m_runPixel) {
        FlushWithRuns(count);
    } else {
        FlushByCost(count);
    }
}

void TRLEEncoder::EncodeBody() {
    m_maxCodes = gifformat::MaxLZWCodes - 1 - m_baseCode;
    m_initialBumpThreshold = m_clearCode - 1;
    m_initialClearThreshold = m_bitsPerPixel <= 3 ? 9 : m_clearCode - 2;
    m_runPixel = -1;
    Clear();
    int count = 0;
    WalkPixels([this, &count](std::span<const std::uint8_t> pixels) {
        for (const std::uint8_t value : pixels) {
            const int pixel = CheckedPixel(value);
            if (pixel == m_runPixel) {
                ++count;
                continue;
            }
            if (count > 0) {
                FlushRun(count);
            }
            m_runPixel = pixel;
            count = 1;
        }
    });
    FlushRun(count);
}

}  // namespace pixmoor
