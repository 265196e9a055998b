#pragma once

#include <string>
#include <vector>

#include "platform/ClipboardFormat.h"
#include "platform/Graphic.h"

namespace pixmoor {

struct TFileFormat {
    std::string Extension;  // lower case, without the dot
    std::string Description;
    const TGraphicClass* GraphicClass = nullptr;
};

// The process-wide list of picture file formats in registration order. Lookups run from
// the latest registration backwards, so a later registration of an extension wins.
void RegisterFileFormat(const std::string& extension, const std::string& description,
                        const TGraphicClass& graphicClass);
// Forgets the class's file formats and its clipboard formats.
void UnregisterGraphicClass(const TGraphicClass& graphicClass);
const std::vector<TFileFormat>& RegisteredFileFormats();

// The format registered for an extension (any letter case, no dot), or null.
const TFileFormat* FindFileFormat(const std::string& extension);
// The class registered for an extension (any letter case, no dot), or null.
const TGraphicClass* FindGraphicClass(const std::string& extension);

// The class that loads pictures from a clipboard format; a later registration of the
// format wins. Null for a format no class registered.
void RegisterClipboardGraphicClass(TClipboardFormat format, const TGraphicClass& graphicClass);
const TGraphicClass* FindClipboardGraphicClass(TClipboardFormat format);

// The open dialog's filter: "All (*.a;*.b)|*.a;*.b|" first when there is more than one
// format, then "Description (*.ext)|*.ext" per format, latest registration first.
std::string GraphicFilter();
// One format's part of a dialog's filter: "Description (*.ext)|*.ext".
std::string FilterEntry(const std::string& description, const std::string& extension);

}  // namespace pixmoor
