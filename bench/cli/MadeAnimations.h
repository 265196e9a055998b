#pragma once

#include <string>

namespace pixmoor::bench {

// A photographic pan: a 400 x 300 window sliding across the harvesters photo in 30 steps,
// each frame with its own octree colour table, as a camera pan is usually saved.
void WritePan(const std::string& file);

// A cartoon with transparency: a ball bouncing and a square sliding on a transparent
// 200 x 200 screen, 24 frames from a 16-colour table, every frame the whole screen with
// its background transparent and disposal 2, so each frame clears itself away.
void WriteCartoon(const std::string& file);

}  // namespace pixmoor::bench
