#include "gif/model/LZWEncoder.h"

#include "gif/model/GIFException.h"
#include "gif/model/GIFFormat.h"
#include "gif/model/GIFTexts.h"

namespace pixmoor {

namespace {

// Codes 4095 and up are never given out: a clear comes first, so a decoder's table never
// needs a thirteenth bit.
constexpr int LastFreeCode = gifformat::MaxLZWCodes - 1;

}  // namespace

void TLZWEncoder::EmitCode(int code) {
    EmitAndGrow(code);
}

void TLZWEncoder::GrowCodeWidth() {
    if (m_clearFlag) {
        m_codeWidth = m_initialCodeWidth;
        m_maxCode = (1 << m_codeWidth) - 1;
        m_clearFlag = false;
    } else {
        ++m_codeWidth;
        // At 12 bits the width stays: the table fills up before it would need more.
        m_maxCode =
            m_codeWidth == gifformat::MaxLZWBits ? gifformat::MaxLZWCodes : (1 << m_codeWidth) - 1;
    }
}

void TLZWEncoder::Clear() {
    TGIFEncoder::Clear();
    m_hashTable->MakeEmpty();
    m_nextCode = m_clearCode + 2;
}

void TLZWEncoder::EncodeBody() {
    // One table serves every frame the encoder codes: a table is 32 KB, more than a small
    // frame's pixels, and Clear empties it anyway.
    if (!m_hashTable) {
        m_hashTable = std::make_unique<THashTable>();
    }
    Clear();
    bool first = true;
    WalkPixels([this, &first](std::span<const std::uint8_t> pixels) {
        if (first) {
            m_prefix = CheckedPixel(pixels[0]);
            pixels = pixels.subspan(1);
            first = false;
        }
        CodePixels(pixels);
    });
    EmitCode(m_prefix);
}

// The hot loop: prefix and max colour live in registers here, since every byte the
// writer stores could otherwise alias them.
void TLZWEncoder::CodePixels(std::span<const std::uint8_t> pixels) {
    THashTable& table = *m_hashTable;
    const int maxColor = m_maxColor;
    int prefix = m_prefix;
    for (const std::uint8_t pixel : pixels) {
        if (pixel >= maxColor) [[unlikely]] {
            RaiseGIFError(giftexts::ColorNotInTable);
        }
        const std::uint32_t key = static_cast<std::uint32_t>(prefix) << 8 | pixel;
        const int slot = table.SlotOf(key);
        const int code = table.CodeAt(slot);
        if (code >= 0) {
            prefix = code;
            continue;
        }
        EmitAndGrow(prefix);
        prefix = pixel;
        if (m_nextCode >= LastFreeCode) {
            Clear();
        } else {
            table.Store(slot, key, m_nextCode++);
        }
    }
    m_prefix = prefix;
}

}  // namespace pixmoor
