#pragma once

#include <array>
#include <cstdint>

namespace pixmoor {

// The LZW coder's string table: 8192 slots of 32 bits (32 KB) with open addressing and
// linear probing, in place of a 4096 x 256 table. A slot holds key shl 12 OR code, where
// the 20-bit key is prefix shl 8 OR pixel; a slot whose top 20 bits are all ones is
// empty. The table never holds more than 4095 codes, so it is never more than half
// full. Where a key lands changes nothing in the codes written, only how fast they are
// found: a power of two keeps the hash a multiply and a shift, and the next probe a
// neighbour in the same cache line.
class THashTable {
public:
    static constexpr int SlotBits = 13;
    static constexpr int SlotCount = 1 << SlotBits;

    THashTable() { MakeEmpty(); }

    void MakeEmpty() { m_slots.fill(EmptySlot); }

    // Where the key lives, or the empty slot where it would go. Looking up and inserting
    // probe alike and nothing is ever removed, so one probe serves both.
    int SlotOf(std::uint32_t key) const {
        int slot = Hash(key);
        while (m_slots[Index(slot)] != EmptySlot && m_slots[Index(slot)] >> CodeBits != key) {
            slot = NextProbe(slot);
        }
        return slot;
    }
    // The code kept in the slot, or -1 when it is empty.
    int CodeAt(int slot) const {
        const std::uint32_t value = m_slots[Index(slot)];
        return value == EmptySlot ? -1 : static_cast<int>(value & CodeMask);
    }
    // Fills an empty slot that SlotOf gave for the key.
    void Store(int slot, std::uint32_t key, int code) {
        m_slots[Index(slot)] = key << CodeBits | static_cast<std::uint32_t>(code);
    }

    // Fibonacci hashing: the multiply spreads the pixel byte over the top bits.
    static int Hash(std::uint32_t key) {
        return static_cast<int>((key * 2654435761u) >> (32 - SlotBits));
    }
    static int NextProbe(int slot) { return (slot + 1) & (SlotCount - 1); }

private:
    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }

    static constexpr int CodeBits = 12;
    static constexpr std::uint32_t CodeMask = (1u << CodeBits) - 1;
    // Keys stay below 0xFFFFF (prefixes are below 4095), so an empty slot never
    // matches one.
    static constexpr std::uint32_t EmptySlot = 0xFFFFFFFF;

    std::array<std::uint32_t, SlotCount> m_slots;
};

}  // namespace pixmoor
