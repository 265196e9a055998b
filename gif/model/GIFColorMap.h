#pragma once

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

protected:
    virtual void ReportWarning(std::uint8_t severity, const std::string& message) const = 0;
    // Drops whatever the owner cached from the old entries.
    virtual void ColorsChanged() = 0;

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

protected:
    void ReportWarning(std::uint8_t severity, const std::string& message) const override;
    void ColorsChanged() override;

private:
    TGIFHeader& m_header;
};

// A frame's table; a change drops the frame's palette.
class TGIFLocalColorMap : public TGIFColorMap {
public:
    explicit TGIFLocalColorMap(TGIFSubImage& frame) : m_frame(frame) {}
    std::string_view ClassName() const override { return "TGIFLocalColorMap"; }
    TGIFSubImage& Frame() const { return m_frame; }

protected:
    void ReportWarning(std::uint8_t severity, const std::string& message) const override;
    void ColorsChanged() override;

private:
    TGIFSubImage& m_frame;
};

}  // namespace pixmoor
