#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Palette.h"
#include "platform/Persistent.h"

namespace pixmoor {

class TGIFHeader;
class TGIFImage;
class TGIFSubImage;
class TStream;

// One colour table entry, in file order.
struct TGIFColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    friend bool operator==(const TGIFColor&, const TGIFColor&) = default;
};

// A blue, green, red, reserved quad as device-independent bitmaps store their colours.
struct TRGBQuad {
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
};

// Old colour index -> new colour index.
using TColorMapping = std::array<std::uint8_t, 256>;

// A GIF colour table of up to 256 entries. Colour values map to entries through their low
// three bytes (red, green, blue); marker values are not translated.
class TGIFColorMap : public TPersistent {
public:
    static constexpr int MaxColors = 256;

    TGIFColorMap() = default;
    TGIFColorMap(const TGIFColorMap&) = delete;
    TGIFColorMap& operator=(const TGIFColorMap&) = delete;
    std::string_view ClassName() const override { return "TGIFColorMap"; }

    int Count() const { return m_count; }
    int Capacity() const { return static_cast<int>(m_entries.size()); }
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted) { m_sorted = sorted; }
    std::span<const TGIFColor> Entries() const { return {m_entries.data(), std::size_t(m_count)}; }

    // Empties the table without a change notification.
    void MakeEmpty();
    // The entries, then black ones up to 2^TableBits; nothing for an empty table.
    void WriteTable(TStream& stream) const;
    // Replaces the entries with n read from the stream, without a change notification.
    void ReadTable(TStream& stream, int n);

    // Index of the exact colour, or -1. A sorted table answers its first match, an
    // unsorted one its last.
    int FindColor(TColor color) const;
    int AddColor(TColor color);
    int AddUniqueColor(TColor color);
    void DeleteColor(int index);
    // An index outside the table warns and falls back to entry 0.
    TColor ColorAt(int index) const;

    void ImportPalette(const TPalette& palette);
    void ImportRGBQuads(std::span<const TRGBQuad> quads);
    // One no-collapse entry per colour; empty (no palette) for an empty table.
    TPalette CreatePaletteHandle() const;
    int TableBits() const;

    void Assign(const TPersistent& source) override;

    // Orders the entries by how many pixels use them, most used first, renumbers those
    // pixels and drops the unused entries; marks the table sorted. A table already in
    // that order keeps all its entries, unused ones included. False, and nothing changed,
    // for a table of fewer than two entries.
    bool CompactByUse();
    // The optimizer's entry point: CompactByUse where the table has pixels to count.
    virtual bool CompactColors() = 0;

protected:
    virtual void ReportWarning(std::uint8_t severity, const std::string& message) const = 0;
    // Drops whatever the owner cached from the old entries.
    virtual void ColorsChanged() = 0;
    // Adds to counts[k] the pixels that use entry k (counts has one slot per entry).
    virtual void CountColorUse(std::span<std::int32_t> counts) const = 0;
    // Renumbers the pixels (and transparent indices) that use this table: old index k
    // becomes map[k].
    virtual void RemapFramePixels(const TColorMapping& map) = 0;

private:
    void Reserve(int n);
    // Replaces the entries with up to 256 converted from the source.
    template <class Source, class ToColor>
    void ImportEntries(const Source& source, ToColor toColor);

    std::vector<TGIFColor> m_entries;  // sized to the capacity
    int m_count = 0;
    bool m_sorted = false;
};

// The header's table; a change drops the document's palette.
class TGIFGlobalColorMap : public TGIFColorMap {
public:
    explicit TGIFGlobalColorMap(TGIFHeader& header) : m_header(header) {}
    std::string_view ClassName() const override { return "TGIFGlobalColorMap"; }
    TGIFHeader& Header() const { return m_header; }
    // Compacts only while the document has frames to count.
    bool CompactColors() override;

protected:
    void ReportWarning(std::uint8_t severity, const std::string& message) const override;
    void ColorsChanged() override;
    // The pixels of every frame that shows its colours from this table.
    void CountColorUse(std::span<std::int32_t> counts) const override;
    void RemapFramePixels(const TColorMapping& map) override;

private:
    TGIFHeader& m_header;
};

// A frame's table; a change drops the frame's palette.
class TGIFLocalColorMap : public TGIFColorMap {
public:
    explicit TGIFLocalColorMap(TGIFSubImage& frame) : m_frame(frame) {}
    std::string_view ClassName() const override { return "TGIFLocalColorMap"; }
    TGIFSubImage& Frame() const { return m_frame; }
    bool CompactColors() override { return CompactByUse(); }

protected:
    void ReportWarning(std::uint8_t severity, const std::string& message) const override;
    void ColorsChanged() override;
    // The pixels of the table's own frame.
    void CountColorUse(std::span<std::int32_t> counts) const override;
    void RemapFramePixels(const TColorMapping& map) override;

private:
    TGIFSubImage& m_frame;
};

}  // namespace pixmoor
