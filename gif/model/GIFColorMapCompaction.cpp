// Compaction of colour tables by use: the part of the colour tables that counts and
// renumbers the pixels of the frames using them.
#include <algorithm>
#include <numeric>
#include <vector>

#include "gif/model/ColorUseSort.h"
#include "gif/model/GIFColorMap.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFSubImage.h"

namespace pixmoor {

namespace {

// Pixels whose index lies beyond the table (a damaged file) are not counted.
void CountFramePixels(const TGIFSubImage& frame, std::span<std::int32_t> counts) {
    const std::uint8_t* pixels = frame.PixelData();
    for (std::size_t at = 0; at < frame.DataSize(); ++at) {
        if (pixels[at] < counts.size()) {
            ++counts[pixels[at]];
        }
    }
}

void RemapFrame(TGIFSubImage& frame, const TColorMapping& map) {
    std::uint8_t* pixels = frame.PixelData();
    for (std::size_t at = 0; at < frame.DataSize(); ++at) {
        pixels[at] = map[pixels[at]];
    }
    TGIFGraphicControlExtension* control = frame.ControlExtension();
    if (frame.HasTransparency() && control != nullptr) {
        control->SetTransparentIndex(map[control->TransparentIndex()]);
    }
}

template <typename Action>
void ForFramesUsing(const TGIFGlobalColorMap& table, Action action) {
    const TGIFImage* document = table.Header().OwnerImage();
    if (document == nullptr) {
        return;
    }
    for (int index = 0; index < document->Frames().ItemCount(); ++index) {
        TGIFSubImage& frame = document->Frames().ItemAt(index);
        if (&frame.ActiveColors() == &table) {
            action(frame);
        }
    }
}

}  // namespace

bool TGIFColorMap::CompactByUse() {
    if (m_count <= 1) {
        return false;
    }
    m_sorted = true;
    std::vector<std::int32_t> counts(static_cast<std::size_t>(m_count), 0);
    CountColorUse(counts);
    std::vector<TColorUse> uses(counts.size());
    for (std::size_t index = 0; index < uses.size(); ++index) {
        uses[index] = {counts[index], static_cast<std::int32_t>(index)};
    }
    SortByUse(uses);
    const bool unchanged = std::ranges::all_of(
        uses, [&uses](const TColorUse& use) { return use.OldIndex == &use - uses.data(); });
    if (unchanged) {
        return true;
    }
    // Indices beyond the table keep their values.
    TColorMapping map{};
    std::iota(map.begin(), map.end(), 0);
    for (std::size_t position = 0; position < uses.size(); ++position) {
        map[static_cast<std::size_t>(uses[position].OldIndex)] =
            static_cast<std::uint8_t>(position);
    }
    RemapFramePixels(map);
    const std::vector<TGIFColor> old = m_entries;
    for (std::size_t position = 0; position < uses.size(); ++position) {
        m_entries[position] = old[static_cast<std::size_t>(uses[position].OldIndex)];
    }
    const auto firstUnused =
        std::ranges::find_if(uses, [](const TColorUse& use) { return use.Count == 0; });
    m_count = static_cast<int>(firstUnused - uses.begin());
    ColorsChanged();
    return true;
}

bool TGIFGlobalColorMap::CompactColors() {
    const TGIFImage* document = m_header.OwnerImage();
    return document != nullptr && !document->IsEmpty() && CompactByUse();
}

void TGIFGlobalColorMap::CountColorUse(std::span<std::int32_t> counts) const {
    ForFramesUsing(*this, [counts](TGIFSubImage& frame) { CountFramePixels(frame, counts); });
}

void TGIFGlobalColorMap::RemapFramePixels(const TColorMapping& map) {
    ForFramesUsing(*this, [&map](TGIFSubImage& frame) { RemapFrame(frame, map); });
}

void TGIFLocalColorMap::CountColorUse(std::span<std::int32_t> counts) const {
    CountFramePixels(m_frame, counts);
}

void TGIFLocalColorMap::RemapFramePixels(const TColorMapping& map) {
    RemapFrame(m_frame, map);
}

}  // namespace pixmoor
