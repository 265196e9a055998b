#pragma once

namespace pixmoor {

// Makes GIF a picture format ("gif", "GIF Image", class TGIFImage) with its clipboard
// format "GIF Image", samples the display
// depth into PaletteDisplay and installs the rendering layer behind the document model.
// Runs once however often it is called; the unregistration undoes it, also once.
void RegisterGIFFormat();
void UnregisterGIFFormat();

// True when the display sampled at registration shows 8 bits per pixel or fewer, where
// frames are rendered dithered to the colour cube by default.
bool PaletteDisplay();

}  // namespace pixmoor
