#include "gif/colour/ColorQuantizer.h"

#include <array>

#include "gif/colour/ColourTexts.h"
#include "gif/model/GIFException.h"

namespace pixmoor {

namespace {

// A channel's bits spread three apart, from `offset` up: interleaved with the other two
// channels' they make a colour's path, the child index for level 0 (the channels' top
// bits, red green blue) in bits 21 to 23, level 1's below it, and so on.
constexpr std::array<std::uint32_t, 256> SpreadBits(int offset) {
    std::array<std::uint32_t, 256> spread{};
    for (std::uint32_t value = 0; value < spread.size(); ++value) {
        for (int bit = 0; bit < 8; ++bit) {
            spread[value] |= ((value >> bit) & 1u) << (3 * bit + offset);
        }
    }
    return spread;
}

constexpr auto RedSpread = SpreadBits(2);
constexpr auto GreenSpread = SpreadBits(1);
constexpr auto BlueSpread = SpreadBits(0);
constexpr int TopLevelShift = 21;

std::uint32_t PathOf(const std::uint8_t* bgr) {
    return RedSpread[bgr[2]] | GreenSpread[bgr[1]] | BlueSpread[bgr[0]];
}

void HarvestNode(const TOctreeNode& node, std::vector<TPaletteEntry>& colors) {
    if (node.Terminal) {
        const auto average = [&node](std::uint64_t total) {
            return static_cast<std::uint8_t>(node.Hits == 0 ? 0 : total / node.Hits);
        };
        colors.push_back(
            {average(node.RedTotal), average(node.GreenTotal), average(node.BlueTotal), 0});
        return;
    }
    for (const auto& child : node.Branch) {
        if (child) {
            HarvestNode(*child, colors);
        }
    }
}

}  // namespace

TColorQuantizer::TColorQuantizer(int budget, int depth) : m_budget(budget), m_depth(depth) {
    if (budget < 1 || budget > static_cast<int>(TPalette::MaxEntries) || depth < 1 ||
        depth > static_cast<int>(m_levelLists.size())) {
        throw GIFException(giftexts::InvalidOctreeSize);
    }
}

void TColorQuantizer::Feed(TDIBReader& reader) {
    if (reader.Format() != TPixelFormat::pf24bit) {
        throw GIFException(giftexts::UnsupportedPixelFormat);
    }
    const int width = reader.Target().Width();
    const int height = reader.Target().Height();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* pixel = reader.BitmapRow(y);
        for (int x = 0; x < width; ++x, pixel += 3) {
            Insert(pixel);
            while (m_leaves > m_budget) {
                FoldOne();
            }
        }
    }
}

void TColorQuantizer::Insert(const std::uint8_t* bgr) {
    const std::uint32_t path = PathOf(bgr);
    if (m_lastLeaf == nullptr || path != m_lastPath) {
        m_lastLeaf = &FindLeaf(path);
        m_lastPath = path;
    }
    TOctreeNode& leaf = *m_lastLeaf;
    ++leaf.Hits;
    leaf.RedTotal += bgr[2];
    leaf.GreenTotal += bgr[1];
    leaf.BlueTotal += bgr[0];
}

// The leaf the path leads to, made with the branch nodes above it if need be.
TOctreeNode& TColorQuantizer::FindLeaf(std::uint32_t path) {
    std::unique_ptr<TOctreeNode>* slot = &m_root;
    for (int level = 0, shift = TopLevelShift;; ++level, shift -= 3) {
        if (!*slot) {
            *slot = NewNode(level);
        }
        TOctreeNode& node = **slot;
        if (node.Terminal) {
            return node;
        }
        slot = &node.Branch[(path >> shift) & 7];
    }
}

std::unique_ptr<TOctreeNode> TColorQuantizer::NewNode(int level) {
    auto node = std::make_unique<TOctreeNode>();
    if (level == m_depth) {
        node->Terminal = true;
        ++m_leaves;
    } else {
        TOctreeNode*& head = m_levelLists[static_cast<std::size_t>(level)];
        node->LevelLink = head;
        head = node.get();
    }
    return node;
}

void TColorQuantizer::FoldOne() {
    // The deepest level with an unfolded node; its children are all leaves then. Level 0
    // always has the root while the leaves exceed a budget of at least one.
    int level = m_depth - 1;
    while (level > 0 && m_levelLists[static_cast<std::size_t>(level)] == nullptr) {
        --level;
    }
    TOctreeNode*& head = m_levelLists[static_cast<std::size_t>(level)];
    TOctreeNode& node = *head;
    head = node.LevelLink;
    node.LevelLink = nullptr;
    int children = 0;
    for (auto& child : node.Branch) {
        if (child) {
            node.Hits += child->Hits;
            node.RedTotal += child->RedTotal;
            node.GreenTotal += child->GreenTotal;
            node.BlueTotal += child->BlueTotal;
            child.reset();
            ++children;
        }
    }
    node.Terminal = true;
    m_leaves -= children - 1;
    m_lastLeaf = nullptr;
}

std::vector<TPaletteEntry> TColorQuantizer::Harvest() const {
    std::vector<TPaletteEntry> colors;
    if (m_root) {
        HarvestNode(*m_root, colors);
    }
    return colors;
}

}  // namespace pixmoor
