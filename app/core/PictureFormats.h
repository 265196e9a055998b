#pragma once

namespace pixmoor {

// Start-up registration of every picture format, in the one order the program relies
// on: the platform's own formats first, then GIF, then JPEG, then PNG, WebP, AVIF and
// HEIC. Runs once however often it is called; the shutdown undoes it in reverse.
void RegisterPictureFormats();
void UnregisterPictureFormats();

// Registers at construction and unregisters at destruction, for main() and tests.
class PictureFormatsScope {
public:
    PictureFormatsScope() { RegisterPictureFormats(); }
    ~PictureFormatsScope() { UnregisterPictureFormats(); }
    PictureFormatsScope(const PictureFormatsScope&) = delete;
    PictureFormatsScope& operator=(const PictureFormatsScope&) = delete;
};

}  // namespace pixmoor
