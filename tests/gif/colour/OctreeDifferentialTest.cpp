// The quantizer remembers the leaf each colour reached until the tree next folds. These
// tests hold it to a textbook octree that walks the tree for every pixel, over random
// pictures of few and of many colours and every budget and depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ColourTestSupport.h"
#include "gif/colour/ColorQuantizer.h"

namespace pixmoor {
namespace {

// Every pixel walks down from the root; when the leaves exceed the budget, the most
// recently made branch node of the deepest level that has one becomes a leaf holding
// its children's sums.
class TTextbookOctree {
public:
    TTextbookOctree(int budget, int depth) : m_budget(budget), m_depth(depth) {}

    // Walks down from the root, choosing a child by one bit of each channel per level and creating
    // nodes as needed. A node made at level depth becomes a leaf, and each branch node made is
    // queued in m_unfolded for its level. The pixel is added to the first leaf reached, which may
    // be a folded node above depth. Folding then repeats until the leaves fit the budget.
    void Add(TColor color) {
        const std::array<int, 3> channels{GetRValue(color), GetGValue(color), GetBValue(color)};
        std::unique_ptr<TNode>* at = &m_root;
        for (int level = 0;; ++level) {
            if (!*at) {
                *at = std::make_unique<TNode>();
                (*at)->Leaf = level == m_depth;
                if ((*at)->Leaf) {
                    ++m_leaves;
                } else {
                    m_unfolded[static_cast<std::size_t>(level)].push_back(at->get());
                }
            }
            TNode& node = **at;
            if (node.Leaf) {
                ++node.Hits;
                for (std::size_t c = 0; c < 3; ++c) {
                    node.Sums[c] += static_cast<std::uint64_t>(channels[c]);
                }
                break;
            }
            // Level 0 reads bit 7: for (200, 30, 130) that gives red 1, green 0, blue 1, so child
            // 5.
            const int bit = 7 - level;
            const int child = ((channels[0] >> bit) & 1) << 2 | ((channels[1] >> bit) & 1) << 1 |
                              ((channels[2] >> bit) & 1);
            at = &node.Children[static_cast<std::size_t>(child)];
        }
        while (m_leaves > m_budget) {
            Fold();
        }
    }

    std::vector<TPaletteEntry> Colors() const {
        std::vector<TPaletteEntry> colors;
        Collect(m_root.get(), colors);
        return colors;
    }

private:
    struct TNode {
        bool Leaf = false;
        std::uint64_t Hits = 0;
        std::array<std::uint64_t, 3> Sums{};
        std::array<std::unique_ptr<TNode>, 8> Children;
    };

    // Starts at level depth-1 and moves up to the first level that still has an unfolded node,
    // then folds that level's newest node. Every deeper level then holds no branch node, so each
    // child is already a leaf with final sums. The leaf count drops by the number of children and
    // rises by one.
    void Fold() {
        std::size_t level = static_cast<std::size_t>(m_depth) - 1;
        while (level > 0 && m_unfolded[level].empty()) {
            --level;
        }
        TNode& node = *m_unfolded[level].back();
        m_unfolded[level].pop_back();
        for (auto& child : node.Children) {
            if (child) {
                node.Hits += child->Hits;
                for (std::size_t c = 0; c < 3; ++c) {
                    node.Sums[c] += child->Sums[c];
                }
                child.reset();
                --m_leaves;
            }
        }
        node.Leaf = true;
        ++m_leaves;
    }

    // Goes depth-first with children in index order, so entries come out in tree order. Each
    // leaf's average is truncated.
    static void Collect(const TNode* node, std::vector<TPaletteEntry>& colors) {
        if (node == nullptr) {
            return;
        }
        if (node->Leaf) {
            const auto average = [node](std::size_t c) {
                return static_cast<std::uint8_t>(node->Hits == 0 ? 0 : node->Sums[c] / node->Hits);
            };
            colors.push_back({average(0), average(1), average(2), 0});
            return;
        }
        for (const auto& child : node->Children) {
            Collect(child.get(), colors);
        }
    }

    int m_budget;
    int m_depth;
    int m_leaves = 0;
    std::unique_ptr<TNode> m_root;
    // For each level, the branch nodes not yet folded, in the order they were made.
    std::array<std::vector<TNode*>, 8> m_unfolded;
};

// A picture painted from `inks` random colours, in runs as photos and drawings have them.
std::vector<TColor> RandomPicture(std::mt19937& random, int pixels, int inks) {
    std::vector<TColor> palette;
    for (int i = 0; i < inks; ++i) {
        palette.push_back(static_cast<TColor>(random() & 0xFFFFFF));
    }
    std::vector<TColor> picture;
    while (static_cast<int>(picture.size()) < pixels) {
        const TColor ink = palette[random() % palette.size()];
        // Runs are 1 to 6 pixels long; the last run may overshoot, and the resize trims it.
        picture.insert(picture.end(), 1 + random() % 6, ink);
    }
    picture.resize(static_cast<std::size_t>(pixels));
    return picture;
}

// Compares red, green and blue only. The four-iterator equal also fails when the lengths differ.
bool SameEntries(const std::vector<TPaletteEntry>& a, const std::vector<TPaletteEntry>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const TPaletteEntry& x, const TPaletteEntry& y) {
            return x.peRed == y.peRed && x.peGreen == y.peGreen && x.peBlue == y.peBlue;
        });
}

TEST(OctreeDifferential, MatchesTheTextbookOctree) {
    // A fixed seed makes the rounds repeat exactly. Budgets and pictures draw from the same
    // generator.
    std::mt19937 random(7);
    constexpr int Width = 40;
    constexpr int Height = 30;
    for (int round = 0; round < 200; ++round) {
        // Even rounds use 1, 3, ..., 39 inks and odd rounds 2000. Depth follows round % 8, so
        // few-ink pictures meet depths 1, 3, 5 and 7, and 2000-ink pictures meet 2, 4, 6 and 8.
        const int inks = round % 2 == 0 ? 1 + round % 40 : 2000;
        const int budget = 1 + static_cast<int>(random() % 256);
        const int depth = 1 + round % 8;
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<TColor> picture = RandomPicture(random, Width * Height, inks);
        TBitmap bitmap = test::MakeBitmap24(Width, Height, picture);
        TDIBReader reader(bitmap, TPixelFormat::pf24bit);
        TColorQuantizer quantizer(budget, depth);
        quantizer.Feed(reader);
        TTextbookOctree textbook(budget, depth);
        for (const TColor color : picture) {
            textbook.Add(color);
        }
        EXPECT_TRUE(SameEntries(quantizer.Harvest(), textbook.Colors()));
    }
}

}  // namespace
}  // namespace pixmoor
