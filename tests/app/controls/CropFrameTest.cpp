// The square chosen on a picture: that where it is put, moved and resized it stays square,
// inside the picture and no smaller than its minimum.
#include <gtest/gtest.h>

#include <functional>

#include "app/controls/CropFrame.h"

namespace pixmoor {
namespace {

TEST(CropFrame, StartsWhereItIsPutAsFarAsThePictureAndTheMinimumAllow) {
    // Traced cases in a 300 x 200 picture. A 30 x 25 start keeps the shorter side, 25. A 100
    // square at 250,150 is pushed back to 200,100, that is 300-100 and 200-100. A 5 square grows
    // to the minimum of 20 and keeps its top-left corner.
    const struct {
        const char* name;
        QSize picture;
        QRect start;
        int minimumSide;
        QRect square;
        int keptMinimum;
    } cases[] = {
        {"inside", {300, 200}, {50, 0, 200, 200}, 102, {50, 0, 200, 200}, 102},
        {"not square: the shorter side", {300, 200}, {10, 20, 30, 25}, 8, {10, 20, 25, 25}, 8},
        {"larger than the picture", {300, 200}, {0, 0, 500, 500}, 20, {0, 0, 200, 200}, 20},
        {"beyond the edges", {300, 200}, {250, 150, 100, 100}, 20, {200, 100, 100, 100}, 20},
        {"below the minimum", {300, 200}, {10, 10, 5, 5}, 20, {10, 10, 20, 20}, 20},
        {"a picture smaller than the minimum", {50, 30}, {10, 0, 30, 30}, 102, {10, 0, 30, 30}, 30},
        {"a single pixel", {1, 1}, {0, 0, 1, 1}, 0, {0, 0, 1, 1}, 1},
    };
    for (const auto& c : cases) {
        const TCropFrame frame(c.picture, c.start, c.minimumSide);
        EXPECT_EQ(frame.Square(), c.square) << c.name;
        EXPECT_EQ(frame.MinimumSide(), c.keptMinimum) << c.name;
    }
}

TEST(CropFrame, MovesAndResizesWithinThePicture) {
    using Change = std::function<void(TCropFrame&)>;
    const struct {
        const char* name;
        Change change;
        QRect square;
    } cases[] = {
        {"moved by",
         [](TCropFrame& f) {
             // x goes 50+30 = 80. A y of 5 would put the bottom at 205, past 200, so y stays 0.
             f.MoveBy({30, 5});
         },
         {80, 0, 200, 200}},
        {"moved past the top left",
         [](TCropFrame& f) {
             f.MoveTo({-10, -10});
         },
         {0, 0, 200, 200}},
        {"moved past the bottom right",
         [](TCropFrame& f) {
             // Clamped to 300-200 = 100 across, and to 200-200 = 0 down.
             f.MoveTo({500, 500});
         },
         {100, 0, 200, 200}},
        {"centred on a corner",
         [](TCropFrame& f) {
             f.CentreOn({0, 0});
         },
         {0, 0, 200, 200}},
        {"smaller about its centre", [](TCropFrame& f) { f.Resize(50); }, {125, 75, 50, 50}},
        {"smaller by an odd amount", [](TCropFrame& f) { f.Resize(51); }, {124, 74, 51, 51}},
        {"no smaller than the minimum", [](TCropFrame& f) { f.Resize(10); }, {140, 90, 20, 20}},
        {"no larger than the picture", [](TCropFrame& f) { f.Resize(1000); }, {50, 0, 200, 200}},
        {"larger in a corner stays inside",
         [](TCropFrame& f) {
             f.Resize(50);
             f.MoveTo({0, 0});
             // Growing about the corner square's centre, 25,25, would start at -25, so it is
             // pushed back to 0,0.
             f.Resize(100);
         },
         {0, 0, 100, 100}},
        {"smaller then centred on a point",
         [](TCropFrame& f) {
             f.Resize(40);
             // Centring at 280,10 gives 260,-10; y is pushed to 0, while 260+40 = 300 fits
             // exactly.
             f.CentreOn({280, 10});
         },
         {260, 0, 40, 40}},
    };
    for (const auto& c : cases) {
        // Every case starts from a fresh 200 square at 50,0 in a 300 x 200 picture, with a minimum
        // of 20, so changes never accumulate between cases.
        TCropFrame frame({300, 200}, {50, 0, 200, 200}, 20);
        c.change(frame);
        EXPECT_EQ(frame.Square(), c.square) << c.name;
    }
}

}  // namespace
}  // namespace pixmoor
