/*
 * Keeps two process-wide registries that map file extensions and clipboard formats to graphic
 * classes, stored by pointer in vectors in registration order. Lookups search from the end, so the
 * newest entry shadows older ones with the same key. Unregistering removes every entry of a class
 * from both vectors. GraphicFilter turns the extension registry into the open dialog's filter
 * string.
 */
#include "platform/FileFormats.h"

#include <algorithm>
#include <iterator>

#include "platform/StringConvert.h"

namespace pixmoor {

namespace {

std::vector<TFileFormat>& Formats() {
    static std::vector<TFileFormat> formats;
    return formats;
}

struct TClipboardClass {
    TClipboardFormat Format;
    // Only the address of the class is kept, so the class must outlive its registration.
    const TGraphicClass* GraphicClass;
};

std::vector<TClipboardClass>& ClipboardClasses() {
    static std::vector<TClipboardClass> classes;
    return classes;
}

}  // namespace

void RegisterFileFormat(const std::string& extension, const std::string& description,
                        const TGraphicClass& graphicClass) {
    // The extension is stored in lower case so lookups ignore letter case. A duplicate extension
    // is kept and simply shadowed by the later entry.
    Formats().push_back({LowerCase(extension), description, &graphicClass});
}

void UnregisterGraphicClass(const TGraphicClass& graphicClass) {
    // Entries are matched by the class's address, not by comparing values.
    std::erase_if(Formats(),
                  [&](const TFileFormat& format) { return format.GraphicClass == &graphicClass; });
    std::erase_if(ClipboardClasses(), [&](const TClipboardClass& registered) {
        return registered.GraphicClass == &graphicClass;
    });
}

void RegisterClipboardGraphicClass(TClipboardFormat format, const TGraphicClass& graphicClass) {
    ClipboardClasses().push_back({format, &graphicClass});
}

const TGraphicClass* FindClipboardGraphicClass(TClipboardFormat format) {
    const std::vector<TClipboardClass>& classes = ClipboardClasses();
    // Searches from the newest entry backwards, so a later registration of the same format wins.
    const auto found = std::find_if(classes.rbegin(), classes.rend(),
                                    [&](const TClipboardClass& c) { return c.Format == format; });
    return found == classes.rend() ? nullptr : found->GraphicClass;
}

const std::vector<TFileFormat>& RegisteredFileFormats() {
    return Formats();
}

const TFileFormat* FindFileFormat(const std::string& extension) {
    const std::string wanted = LowerCase(extension);
    const std::vector<TFileFormat>& formats = Formats();
    const auto found = std::find_if(formats.rbegin(), formats.rend(),
                                    [&](const TFileFormat& f) { return f.Extension == wanted; });
    // The pointer points into the vector, so a later registration or unregistration can move or
    // remove the entry it refers to.
    return found == formats.rend() ? nullptr : &*found;
}

const TGraphicClass* FindGraphicClass(const std::string& extension) {
    const TFileFormat* format = FindFileFormat(extension);
    return format == nullptr ? nullptr : format->GraphicClass;
}

std::string GraphicFilter() {
    const std::vector<TFileFormat>& formats = Formats();
    std::string allMasks;
    std::string entries;
    // Newest formats come first. With bmp registered before png, this gives "All
    // (*.png;*.bmp)|*.png;*.bmp|" followed by the png entry and then the bmp entry.
    for (auto format = formats.rbegin(); format != formats.rend(); ++format) {
        const std::string mask = "*." + format->Extension;
        allMasks += (allMasks.empty() ? "" : ";") + mask;
        entries +=
            (entries.empty() ? "" : "|") + FilterEntry(format->Description, format->Extension);
    }
    // The "All" entry appears only for two or more formats; with none, the result is an empty
    // string.
    if (formats.size() > 1) {
        return "All (" + allMasks + ")|" + allMasks + "|" + entries;
    }
    return entries;
}

std::string FilterEntry(const std::string& description, const std::string& extension) {
    const std::string mask = "*." + extension;
    return description + " (" + mask + ")|" + mask;
}

}  // namespace pixmoor
