#include "gif/model/LZWEncoder.h"

#include "gif/model/GIFFormat.h"

namespace pixmoor {

namespace {

// Codes 4095 and up are never given out: a clear comes first, so a decoder's table never
// needs a thirteenth bit.
constexpr int LastFreeCode = gifformat::MaxLZWCodes - 1;

}  // namespace

void TLZWEncoder::EmitCode(int code) {
    PackCode(code);
    if (m_nextCode > m_maxCode || m_clearFlag) {
        if (m_clearFlag) {
            m_codeWidth = m_initialCodeWidth;
            m_maxCode = (1 << m_codeWidth) - 1;
            m_clearFlag = false;
        } else {
            ++m_codeWidth;
            // At 12 bits the width stays: the table fills up before it would need more.
            m_maxCode = m_codeWidth == gifformat::MaxLZWBits ? gifformat::MaxLZWCodes
                                                             : (1 << m_codeWidth) - 1;
        }
    }
}

void TLZWEncoder::Clear() {
    TGIFEncoder::Clear();
    m_hashTable->MakeEmpty();
    m_nextCode = m_clearCode + 2;
}

void TLZWEncoder::EncodeBody() {
    m_hashTable = std::make_unique<THashTable>();
    Clear();
    bool first = true;
    WalkPixels([this, &first](std::span<const std::uint8_t> pixels) {
        auto pixel = pixels.begin();
        if (first) {
            m_prefix = CheckedPixel(*pixel++);
            first = false;
        }
        for (; pixel != pixels.end(); ++pixel) {
            AddPixel(CheckedPixel(*pixel));
        }
    });
    EmitCode(m_prefix);
    m_hashTable.reset();
}

void TLZWEncoder::AddPixel(std::uint8_t pixel) {
    const std::uint32_t key = static_cast<std::uint32_t>(m_prefix) << 8 | pixel;
    const int slot = m_hashTable->SlotOf(key);
    const int code = m_hashTable->CodeAt(slot);
    if (code >= 0) {
        m_prefix = code;
        return;
    }
    EmitCode(m_prefix);
    m_prefix = pixel;
    if (m_nextCode >= LastFreeCode) {
        Clear();
    } else {
        m_hashTable->Store(slot, key, m_nextCode++);
    }
}

}  // namespace pixmoor
