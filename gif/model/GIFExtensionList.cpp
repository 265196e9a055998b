/*
 * Writes a frame's extensions in list order and reads the run of extension blocks in front of a
 * frame's image. Reading looks at each next byte. An introducer starts a block: its class is found
 * from the label, an extension is created for the frame, loaded and appended. Any other byte ends
 * the run and is pushed back for the caller.
 */
#include "gif/model/GIFExtensionList.h"

#include <utility>

#include "gif/model/GIFException.h"
#include "gif/model/GIFFormat.h"
#include "gif/model/GIFStreamUtils.h"
#include "gif/model/GIFTexts.h"
#include "platform/Stream.h"

namespace pixmoor {

void TGIFExtensionList::WriteBlocks(TStream& stream) const {
    for (int index = 0; index < ItemCount(); ++index) {
        std::as_const(ItemAt(index)).WriteBlock(stream);
    }
}

void TGIFExtensionList::LoadFromStream(TStream& stream, TGIFSubImage& frame) {
    std::optional<std::uint8_t> next = ReadOptionalByte(stream);
    if (!next) {
        // An empty stream gives no extensions and nothing to push back.
        return;
    }
    while (*next != gifformat::ImageSeparator && *next != gifformat::Trailer) {
        if (*next != gifformat::ExtensionIntroducer) {
            ReportWarning(1, giftexts::InvalidExtensionIntroducer);
            break;
        }
        const TGIFExtensionClass* extensionClass = TGIFExtension::FindExtensionClass(stream);
        if (extensionClass == nullptr) {
            // An unknown label aborts the whole read, whereas a stray byte only warns.
            RaiseGIFError(giftexts::UnknownExtensionType);
        }
        // The extension's LoadFromStream expects to start at the introducer, so the cursor steps
        // back over it.
        stream.Seek(-1, TSeekOrigin::soCurrent);
        std::unique_ptr<TGIFExtension> extension = extensionClass->Create(frame);
        extension->LoadFromStream(stream);
        Append(std::move(extension));
        next = ReadOptionalByte(stream);
        if (!next) {
            // End of stream after a block: nothing extra was read, so there is no seek back.
            return;
        }
    }
    // The separator, trailer or stray byte belongs to the frame read.
    stream.Seek(-1, TSeekOrigin::soCurrent);
}

}  // namespace pixmoor
