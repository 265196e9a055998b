#pragma once

#include <memory>
#include <string>

#include "platform/Graphic.h"

namespace pixmoor {

class TBitmap;

// Holds one graphic of any registered kind and loads files by their extension.
class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    std::string_view ClassName() const override { return "TPicture"; }

    TGraphic* Graphic() const { return m_graphic.get(); }
    // Takes a copy of the graphic (or empties the holder for null).
    void SetGraphic(const TGraphic* graphic);
    // The held bitmap; a holder with anything else is given a new empty bitmap first.
    TBitmap& Bitmap();

    int Width() const;
    int Height() const;

    // Chooses the graphic class by the file's extension among the registered formats.
    // Raises EInvalidGraphic "Unknown picture file extension (.%s)" for an unknown one;
    // on any failure the holder keeps what it had.
    void LoadFromFile(const std::string& fileName);
    // The graphic class LoadFromFile would take for the file, by its extension alone,
    // raising what LoadFromFile raises for an unknown one.
    static const TGraphicClass& GraphicClassOf(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;

    // Loads the clipboard's data in a format that a graphic class registered (FileFormats.h)
    // into a new graphic of that class. Raises EInvalidGraphic "Unsupported clipboard
    // format" for any other; on any failure the holder keeps what it had.
    void LoadFromClipboardFormat(TClipboardFormat format);
    // What the held graphic puts on the clipboard; nothing for an empty holder.
    void SaveToClipboardFormat(TClipboardContent& content) const;
    static bool SupportsClipboardFormat(TClipboardFormat format);

    void Assign(const TPersistent& source) override;

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

private:
    void Replace(std::unique_ptr<TGraphic> graphic);
    void Silence();
    void Changed();

    std::unique_ptr<TGraphic> m_graphic;
};

}  // namespace pixmoor
