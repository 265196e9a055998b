#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gif/colour/DIBReader.h"
#include "platform/Palette.h"

namespace pixmoor {

// One node of the colour tree. A leaf (Terminal) stands for one palette colour and
// counts the pixels that fell into it; a branch node owns up to eight children.
struct TOctreeNode {
    bool Terminal = false;
    // 64 bits: a picture of more than 2^24 bright pixels would overflow 32-bit sums.
    std::uint64_t Hits = 0;
    std::uint64_t RedTotal = 0;
    std::uint64_t GreenTotal = 0;
    std::uint64_t BlueTotal = 0;
    // The next unfolded branch node of the same level, in the quantizer's level list.
    TOctreeNode* LevelLink = nullptr;
    std::array<std::unique_ptr<TOctreeNode>, 8> Branch;
};

// Octree colour quantizer: counts a picture's colours in a tree whose leaves are at
// most Budget palette colours. Whenever a pixel pushes the leaf count over the budget,
// the deepest most recently created branch node is folded into a leaf, so memory stays
// bounded for any picture.
class TColorQuantizer {
public:
    // Raises GIFException unless 1 <= budget <= 256 and 1 <= depth <= 8.
    TColorQuantizer(int budget, int depth);

    // Adds every pixel of the reader's picture, which must be read at 24 bits, row by
    // row from the top.
    void Feed(TDIBReader& reader);
    // The leaf colours in tree order (children 0..7, depth first), each the average of
    // its pixels rounded down.
    std::vector<TPaletteEntry> Harvest() const;

    int Leaves() const { return m_leaves; }

private:
    void Insert(const std::uint8_t* bgr);
    TOctreeNode& FindLeaf(std::uint32_t path);
    std::unique_ptr<TOctreeNode> NewNode(int level);
    void FoldOne();

    std::unique_ptr<TOctreeNode> m_root;
    int m_leaves = 0;
    // The leaf of the previous pixel's path: neighbours often share a colour. A fold may
    // delete the leaf, so it forgets it.
    TOctreeNode* m_lastLeaf = nullptr;
    std::uint32_t m_lastPath = 0;
    std::array<TOctreeNode*, 8> m_levelLists{};
    int m_budget;
    int m_depth;
};

}  // namespace pixmoor
