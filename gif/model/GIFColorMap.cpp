/*
 * Holds up to 256 colour entries in a vector sized to a rounded capacity, with m_count marking how
 * many are in use. Edits that change entries clear m_sorted and call ColorsChanged. The global and
 * local kinds forward these calls, and warnings, to the owning document; both go nowhere when the
 * header or frame has no owner image. Reading, importing and assigning all start from MakeEmpty.
 */
#include "gif/model/GIFColorMap.h"

#include <algorithm>

#include "gif/model/GIFException.h"
#include "gif/model/GIFHeader.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFStreamUtils.h"
#include "gif/model/GIFSubImage.h"
#include "gif/model/GIFTexts.h"

namespace pixmoor {

namespace {

TGIFColor EntryOf(TColor color) {
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

TColor ColorOf(const TGIFColor& entry) {
    return RGB(entry.Red, entry.Green, entry.Blue);
}

}  // namespace

// Notifies only when entries existed, so emptying an empty table stays silent. The buffer itself
// is released too.
void TGIFColorMap::MakeEmpty() {
    const bool hadColors = m_count > 0;
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_count = 0;
    m_sorted = false;
    if (hadColors) {
        ColorsChanged();
    }
}

void TGIFColorMap::Reserve(int n) {
    if (n < Capacity()) {
        return;
    }
    // Capacity grows to 16 for small tables, otherwise to the next multiple of 32, capped at 256:
    // n=17 gives 32 and n=33 gives 64. A request equal to the current capacity passes the check
    // above and still resizes.
    const int capacity = n <= 16 ? 16 : std::min((n + 31) / 32 * 32, MaxColors);
    m_entries.resize(static_cast<std::size_t>(capacity));
}

void TGIFColorMap::WriteTable(TStream& stream) const {
    if (m_count == 0) {
        return;
    }
    // Padding entries are value-initialised, so they are zero (black).
    std::vector<TGIFColor> table(std::size_t{1} << TableBits());
    std::copy_n(m_entries.begin(), m_count, table.begin());
    stream.WriteBuffer(table.data(), static_cast<std::int64_t>(table.size() * sizeof(TGIFColor)));
}

void TGIFColorMap::ReadTable(TStream& stream, int n) {
    MakeEmpty();
    Reserve(n);
    // Reads n*3 bytes straight into the entries, one red, green, blue triplet each.
    ReadExact(stream, m_entries.data(), std::int64_t{n} * 3);
    m_count = n;
    ColorsChanged();
}

int TGIFColorMap::FindColor(TColor color) const {
    const TGIFColor wanted = EntryOf(color);
    const auto entries = Entries();
    // Sorted tables search from the front and unsorted ones from the back, so with duplicates the
    // two answer different indices.
    if (m_sorted) {
        const auto found = std::find(entries.begin(), entries.end(), wanted);
        return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
    }
    for (int index = m_count - 1; index >= 0; --index) {
        if (entries[static_cast<std::size_t>(index)] == wanted) {
            return index;
        }
    }
    return -1;
}

int TGIFColorMap::AddColor(TColor color) {
    if (m_count >= MaxColors) {
        RaiseGIFError(giftexts::ColorTableOverflow);
    }
    Reserve(m_count + 1);
    m_entries[static_cast<std::size_t>(m_count)] = EntryOf(color);
    ++m_count;
    m_sorted = false;
    ColorsChanged();
    return m_count - 1;
}

int TGIFColorMap::AddUniqueColor(TColor color) {
    const int index = FindColor(color);
    return index >= 0 ? index : AddColor(color);
}

void TGIFColorMap::DeleteColor(int index) {
    if (index < 0 || index >= m_count) {
        RaiseGIFError(giftexts::InvalidColorIndex);
    }
    // Later entries move down by one. Pixel indices that point past the deleted entry now name a
    // different colour unless they are renumbered.
    std::copy(m_entries.begin() + index + 1, m_entries.begin() + m_count,
              m_entries.begin() + index);
    --m_count;
    m_sorted = false;
    ColorsChanged();
}

TColor TGIFColorMap::ColorAt(int index) const {
    if (index < 0 || index >= m_count) {
        // The warning comes first. Only then does an empty table raise, because it has no entry 0
        // to fall back on.
        ReportWarning(1, giftexts::InvalidColorIndex);
        if (m_count == 0) {
            RaiseGIFError(giftexts::ColorTableEmpty);
        }
        index = 0;
    }
    return ColorOf(m_entries[static_cast<std::size_t>(index)]);
}

template <class Source, class ToColor>
void TGIFColorMap::ImportEntries(const Source& source, ToColor toColor) {
    MakeEmpty();
    // Sources longer than 256 are cut off. An empty source leaves the table empty, with no
    // notification beyond MakeEmpty's.
    const int count = static_cast<int>(std::min<std::size_t>(source.size(), MaxColors));
    if (count == 0) {
        return;
    }
    Reserve(count);
    std::transform(source.begin(), source.begin() + count, m_entries.begin(), toColor);
    m_count = count;
    ColorsChanged();
}

void TGIFColorMap::ImportPalette(const TPalette& palette) {
    ImportEntries(palette.Entries(), [](const TPaletteEntry& entry) {
        return TGIFColor{entry.peRed, entry.peGreen, entry.peBlue};
    });
}

void TGIFColorMap::ImportRGBQuads(std::span<const TRGBQuad> quads) {
    ImportEntries(quads, [](const TRGBQuad& quad) {
        return TGIFColor{quad.rgbRed, quad.rgbGreen, quad.rgbBlue};
    });
}

TPalette TGIFColorMap::CreatePaletteHandle() const {
    std::vector<TPaletteEntry> entries;
    entries.reserve(static_cast<std::size_t>(m_count));
    for (const TGIFColor& entry : Entries()) {
        entries.push_back({entry.Red, entry.Green, entry.Blue, PC_NOCOLLAPSE});
    }
    return TPalette(std::move(entries));
}

int TGIFColorMap::TableBits() const {
    return BitsForColors(m_count);
}

void TGIFColorMap::Assign(const TPersistent& source) {
    const auto* table = dynamic_cast<const TGIFColorMap*>(&source);
    if (table == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    // Self-assignment returns early, because MakeEmpty would otherwise clear the source before it
    // is copied.
    if (table == this) {
        return;
    }
    MakeEmpty();
    // The whole buffer is copied, capacity included, together with the count and the sorted flag.
    m_entries = table->m_entries;
    m_count = table->m_count;
    m_sorted = table->m_sorted;
    ColorsChanged();
}

void TGIFGlobalColorMap::ReportWarning(std::uint8_t severity, const std::string& message) const {
    if (TGIFImage* document = m_header.OwnerImage()) {
        document->ReportWarning(*this, severity, message);
    }
}

void TGIFGlobalColorMap::ColorsChanged() {
    if (TGIFImage* document = m_header.OwnerImage()) {
        document->GlobalColorsChanged();
    }
}

void TGIFLocalColorMap::ReportWarning(std::uint8_t severity, const std::string& message) const {
    if (TGIFImage* document = m_frame.OwnerImage()) {
        document->ReportWarning(*this, severity, message);
    }
}

void TGIFLocalColorMap::ColorsChanged() {
    if (TGIFImage* document = m_frame.OwnerImage()) {
        document->FrameColorsChanged(m_frame);
    }
}

}  // namespace pixmoor
