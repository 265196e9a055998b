/*
 * Saves avatars through the output format table. The asked encoding is either written as it is or,
 * under a byte limit, handed to its format's FitToBytes with a TSizeTrial, and the chosen bytes
 * are written atomically. FittingChange and FittingNote then put into words how the chosen
 * encoding departs from the asked one.
 */
#include "app/core/AvatarSaving.h"

#include "app/core/SizeTrial.h"
#include "app/core/SourceLoading.h"
#include "platform/AtomicFile.h"
#include "platform/Format.h"

namespace pixmoor {

std::string UnsupportedTypeMessage(const std::string& key) {
    return "\"" + key + "\" Is not a supported file type";
}

std::vector<std::uint8_t> EncodeAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding) {
    return AvatarOutputFormat(encoding.Format).Encode(avatar, encoding);
}

TBitmap AvatarAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes,
                      TAvatarFormat format) {
    return AvatarOutputFormat(format).AsSaved(avatar, bytes);
}

TFittedAvatar FitAvatarToBytes(const TBitmap& avatar, const TAvatarEncoding& asked,
                               std::size_t maxBytes) {
    TSizeTrial trial(avatar, maxBytes);
    // The trial carries the limit and what Smallest reports, which the refusal names when
    // FitToBytes finds nothing.
    if (std::optional<TFittedAvatar> fitted =
            AvatarOutputFormat(asked.Format).FitToBytes(trial, asked)) {
        // Moved out of the optional, so its bytes are not copied.
        return std::move(*fitted);
    }
    throw EAvatarTooLarge(
        Format("The avatar does not fit in %zu bytes: the smallest file came "
               "to %zu bytes",
               maxBytes, trial.Smallest()));
}

TFittedAvatar ChooseAvatarEncoding(const TBitmap& avatar, const TAvatarEncoding& asked,
                                   std::optional<std::size_t> maxBytes) {
    if (maxBytes) {
        return FitAvatarToBytes(avatar, asked, *maxBytes);
    }
    return {asked, EncodeAvatar(avatar, asked)};
}

std::string FittingChange(const TAvatarEncoding& asked, const TFittedAvatar& chosen) {
    // Checked in this order: a changed AlphaQuality is named together with the quality, Colors 0
    // means only the quality moved, and otherwise the colours are named. ShownColors is named
    // rather than Colors because the octree may give fewer; asked Colors 0 and chosen Colors 16
    // with ShownColors 12 gives "12 colours".
    if (chosen.Encoding == asked) {
        return "";
    }
    if (chosen.Encoding.AlphaQuality != asked.AlphaQuality) {
        return Format("quality %d, transparency at quality %d", chosen.Encoding.Quality,
                      chosen.Encoding.AlphaQuality);
    }
    if (chosen.Encoding.Colors == 0) {
        return Format("quality %d", chosen.Encoding.Quality);
    }
    return chosen.ShownColors == 1 ? "1 colour" : Format("%d colours", chosen.ShownColors);
}

std::string FittingNote(const TAvatarEncoding& asked, const TFittedAvatar& chosen,
                        std::size_t maxBytes) {
    const std::string change = FittingChange(asked, chosen);
    // For example "quality 61" and 4000 give "quality 61 to fit 4000 bytes".
    return change.empty() ? "" : Format("%s to fit %zu bytes", change, maxBytes);
}

std::string SaveAvatarFile(const TBitmap& avatar, const std::string& fileName, int quality,
                           std::optional<std::size_t> maxBytes, TColor background) {
    const std::string key = FileTypeKey(fileName);
    const TAvatarOutputFormat* output = FindAvatarOutputFormat(key);
    if (output == nullptr) {
        throw EInvalidGraphic(UnsupportedTypeMessage(key));
    }
    // Colors 0 leaves the colour rule to the quality, and AlphaQuality keeps its full default.
    const TAvatarEncoding asked{output->Format, quality, 0, background};
    const TFittedAvatar chosen = ChooseAvatarEncoding(avatar, asked, maxBytes);
    // Reached only once encoding and fitting succeed, so EAvatarTooLarge or an encoder failure
    // leaves the existing file untouched.
    SaveFileAtomically(fileName, chosen.Bytes);
    // Without a limit the asked encoding is written unchanged, so there is nothing to note.
    return maxBytes ? FittingNote(asked, chosen, *maxBytes) : "";
}

}  // namespace pixmoor
