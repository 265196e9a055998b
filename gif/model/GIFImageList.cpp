/*
 * Reads and writes a document's frames. Loading skips zero padding and treats each extension
 * introducer or image separator as the start of a frame, which then reads itself from that byte
 * on. It stops at the trailer, at an unknown byte or at the end of the stream, and leaves any
 * stopping byte unread. Progress follows the frame count when saving and the stream position when
 * loading.
 */
#include "gif/model/GIFImageList.h"

#include "gif/model/GIFFormat.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFSettings.h"
#include "gif/model/GIFStreamUtils.h"
#include "gif/model/GIFTexts.h"
#include "platform/MulDiv.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

// Stray zero bytes between frames are padding some writers leave; they are skipped.
std::optional<std::uint8_t> ReadBlockStart(TStream& stream) {
    std::optional<std::uint8_t> value = ReadOptionalByte(stream);
    // Skips any run of terminator bytes. An empty optional means the stream ended.
    while (value == gifformat::BlockTerminator) {
        value = ReadOptionalByte(stream);
    }
    return value;
}

std::uint8_t PercentOfStream(TStream& stream) {
    const std::int64_t size = stream.Size();
    const std::int64_t position = stream.Position();
    // With position 250 of 1000 the result is 25. A size that is zero or less, or that does not
    // fit MulDiv's 32-bit arguments, gives 0.
    if (size <= 0 || size > INT32_MAX) {
        return 0;
    }
    const std::int32_t percent =
        MulDiv(static_cast<std::int32_t>(position), 100, static_cast<std::int32_t>(size));
    return static_cast<std::uint8_t>(std::clamp(percent, 0, 100));
}

}  // namespace

void TGIFImageList::SaveToStream(TStream& stream) {
    const int count = ItemCount();
    for (int index = 0; index < count; ++index) {
        ItemAt(index).SaveToStream(stream);
        // Progress is reported only when the list has an owning document.
        if (TGIFImage* document = OwnerImage()) {
            const std::int32_t percent = MulDiv(index + 1, 100, count);
            document->ReportProgress(*this, TProgressStage::psRunning,
                                     static_cast<std::uint8_t>(percent), false, giftexts::Saving);
        }
    }
}

void TGIFImageList::LoadFromStream(TStream& stream, TGIFImage& document) {
    std::optional<std::uint8_t> next = ReadBlockStart(stream);
    while (next && *next != gifformat::Trailer) {
        // Steps back so that a frame reads its block from the introducer, and so that an unknown
        // byte stays unread when the load returns.
        stream.Seek(-1, TSeekOrigin::soCurrent);
        if (*next != gifformat::ExtensionIntroducer && *next != gifformat::ImageSeparator) {
            // Loading stops here; frames read so far stay in the list.
            ReportWarning(1, giftexts::UnknownBlockType);
            return;
        }
        auto frame = std::make_unique<TGIFSubImage>(&document);
        frame->LoadFromStream(stream);
        Append(std::move(frame));
        // Where the stream stands costs a system call on a file; ask only for a listener.
        if (document.OnProgress) {
            document.ReportProgress(*this, TProgressStage::psRunning, PercentOfStream(stream),
                                    RenderFramesOnLoad, giftexts::Loading);
        }
        next = ReadBlockStart(stream);
    }
    if (next) {
        // Puts the trailer byte back for the caller's trailer. At the end of the stream there is
        // nothing to put back.
        stream.Seek(-1, TSeekOrigin::soCurrent);
    }
}

}  // namespace pixmoor
