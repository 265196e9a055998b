#pragma once

#include <cstdint>

#include "gif/model/GIFEncoder.h"

namespace pixmoor {

// A coder that never builds a string table. It sends runs of equal pixels through the
// strings a decoder adds by itself: after a clear, the pixel and then the codes B, B + 1,
// ... make the decoder hold runs of 2, 3, ... of that pixel at B, B + 1, .... It counts
// the codes it sends so that its code width grows exactly when the decoder's does, and
// clears before the decoder's table could fill up.
class TRLEEncoder final : public TGIFEncoder {
public:
    // Codes needed to send count equal pixels from a fresh table with runs of at most n.
    static int TriangleCost(int count, int n);
    static int IntegerSquareRoot(int x);

protected:
    void Clear() override;
    void EncodeBody() override;

private:
    void EmitPlain(int code);
    void OpenWindow();
    void CloseWindow();
    void FlushRun(int count);
    void FlushAfterClear(int count);
    void FlushByCost(int count);
    void FlushWithRuns(int count);
    int RunCode(int length) const { return m_baseCode + length - 2; }

    int m_maxCodes = 0;
    int m_initialBumpThreshold = 0;
    int m_initialClearThreshold = 0;
    int m_runPixel = -1;
    int m_runTableMax = 0;
    int m_runTablePixel = 0;
    int m_codesSinceClear = 0;
    int m_clearThreshold = 0;
    int m_bumpThreshold = 0;
};

}  // namespace pixmoor
