#pragma once

namespace pixmoor {

// Registers the picture formats the platform itself reads, in the platform's order.
void RegisterPlatformFormats();
void UnregisterPlatformFormats();

}  // namespace pixmoor
