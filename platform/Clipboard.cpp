/*
 * Keeps a process-wide, mutex-guarded table of registered format names and of the MIME types for
 * each format number. Clipboard reads and writes are handed to QtGraphics with those MIME types
 * attached. Registering a format or adding a MIME type touches only the table. Only the functions
 * that read or write clipboard content call QtGraphics.
 */
#include "platform/Clipboard.h"

#include <algorithm>
#include <mutex>

#include "platform/Exceptions.h"
#include "platform/QtGraphics.h"

namespace pixmoor {

namespace {

// Registered formats count up from here, as named formats always have.
constexpr TClipboardFormat FirstNamedFormat = 0xC000;
// A registration that would give a number above this raises ERangeError, which leaves room for
// 0x4000 names.
constexpr TClipboardFormat LastFormat = 0xFFFF;

// Registering a format is bookkeeping only, so that a program that registers the
// formats it knows (as every start does) never loads the clipboard's Qt machinery.
struct TNamedFormats {
    std::mutex Lock;
    std::vector<std::string> Names;
    TClipboardMimeTypes MimeTypes;
};

// This is a function-local static, so it is built on first use, even when that use comes from
// another file's static initialisation.
TNamedFormats& NamedFormats() {
    static TNamedFormats formats;
    return formats;
}

// Returns a copy taken under the lock, so the caller can use it after the lock is released. A
// format with no entry yields an empty list.
std::vector<std::string> MimeTypesOf(TClipboardFormat format) {
    TNamedFormats& formats = NamedFormats();
    const std::lock_guard lock(formats.Lock);
    const auto found = formats.MimeTypes.find(format);
    return found != formats.MimeTypes.end() ? found->second : std::vector<std::string>{};
}

}  // namespace

TClipboardFormat RegisterClipboardFormat(const std::string& name) {
    TNamedFormats& formats = NamedFormats();
    const std::lock_guard lock(formats.Lock);
    const auto found = std::find(formats.Names.begin(), formats.Names.end(), name);
    // A name that is found gives its position. A new name gives the current count, which becomes
    // its slot after push_back; for example, the third distinct name gets 0xC002.
    const auto index = static_cast<TClipboardFormat>(found - formats.Names.begin());
    if (found != formats.Names.end()) {
        return FirstNamedFormat + index;
    }
    if (FirstNamedFormat + index > LastFormat) {
        throw ERangeError();
    }
    formats.Names.push_back(name);
    // Each new name starts with the one default MIME type; further types are added later with
    // AddClipboardMimeType.
    formats.MimeTypes[FirstNamedFormat + index] = {"application/x-qt-windows-mime;value=\"" + name +
                                                   "\""};
    return FirstNamedFormat + index;
}

void AddClipboardMimeType(TClipboardFormat format, const std::string& mimeType) {
    TNamedFormats& formats = NamedFormats();
    const std::lock_guard lock(formats.Lock);
    // Appends without checking, so any number, registered or not, can gain types, and adding the
    // same type twice lists it twice.
    formats.MimeTypes[format].push_back(mimeType);
}

bool SetClipboardContent(const TClipboardContent& content) {
    TClipboardMimeTypes mimeTypes;
    for (const auto& entry : content.Data) {
        // Collects the MIME types for each data entry under the lock, one format at a time, before
        // handing the content to QtGraphics.
        mimeTypes[entry.first] = MimeTypesOf(entry.first);
    }
    return QtGraphics().SetClipboardContent(content, mimeTypes);
}

bool ClipboardHasFormat(TClipboardFormat format) {
    // CF_BITMAP is asked about as an image. Every other format is found through its MIME types, so
    // a format with no types never reports data.
    return format == CF_BITMAP ? QtGraphics().ClipboardHasImage()
                               : QtGraphics().ClipboardHasAny(MimeTypesOf(format));
}

std::optional<std::vector<std::uint8_t>> ClipboardData(TClipboardFormat format) {
    return QtGraphics().ClipboardData(MimeTypesOf(format));
}

std::optional<TBitmap> ClipboardBitmap() {
    return QtGraphics().ClipboardBitmap();
}

}  // namespace pixmoor
