#pragma once

namespace pixmoor {

// The one place where the layers are wired together at start-up, for both programs and
// for every test that needs the whole picture machinery. It registers every picture
// format, in the one order the program relies on: the platform's own formats first, then
// GIF, then JPEG, then PNG, WebP, AVIF and HEIC. Registering GIF also installs the
// rendering layer behind the GIF document model (drawing, copying into bitmaps, the
// painters) and its clipboard format; the colour layer is then installed as the model's
// importer of bitmaps and other graphics. The model itself knows neither layer: it reaches
// them only through those installed hooks. Runs once however often it is called; the
// shutdown undoes it in reverse.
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
