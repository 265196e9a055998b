#pragma once

#include <array>
#include <cstdint>

namespace pixmoor {

// The LZW coder's string table: 8009 slots of 32 bits (about 32 KB) with open
// addressing, in place of a 4096 x 256 table. A slot holds key shl 12 OR code, where the
// 20-bit key is prefix shl 8 OR pixel; a slot whose top 20 bits are all ones is empty.
// The table never holds more than 4095 codes, so it is never more than half full.
class THashTable {
public:
    static constexpr int SlotCount = 8009;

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

    static int Hash(std::uint32_t key) { return static_cast<int>(((key >> 4) ^ key) % SlotCount); }
    static int NextProbe(int slot) {
        const int step = slot == 0 ? 1 : SlotCount - slot;
        slot -= step;
        return slot < 0 ? slot + SlotCount : slot;
    }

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
