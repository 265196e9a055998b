#include "gif/colour/ColorQuantizer.h"

#include "gif/colour/ColourTexts.h"
#include "gif/model/GIFException.h"

namespace pixmoor {

namespace {

int ChildIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int level) {
    const int shift = 7 - level;
    return ((red >> shift) & 1) << 2 | ((green >> shift) & 1) << 1 | ((blue >> shift) & 1);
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
            Insert(pixel[2], pixel[1], pixel[0]);
            while (m_leaves > m_budget) {
                FoldOne();
            }
        }
    }
}

void TColorQuantizer::Insert(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    std::unique_ptr<TOctreeNode>* slot = &m_root;
    for (int level = 0;; ++level) {
        if (!*slot) {
            *slot = NewNode(level);
        }
        TOctreeNode& node = **slot;
        if (node.Terminal) {
            ++node.Hits;
            node.RedTotal += red;
            node.GreenTotal += green;
            node.BlueTotal += blue;
            return;
        }
        slot = &node.Branch[static_cast<std::size_t>(ChildIndex(red, green, blue, level))];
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
}

std::vector<TPaletteEntry> TColorQuantizer::Harvest() const {
    std::vector<TPaletteEntry> colors;
    if (m_root) {
        HarvestNode(*m_root, colors);
    }
    return colors;
}

}  // namespace pixmoor
