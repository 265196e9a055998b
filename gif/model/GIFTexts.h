/*
 * Gathers fixed message texts in one place so every part reports the same wording. Shown code
 * passes them to ReportWarning for problems it can recover from, such as a bad trailer, and to
 * RaiseGIFError for ones that stop decoding, such as a looping code table.
 */
#pragma once

// Messages of the GIF document model, reader and writer, for errors and warnings alike.
namespace pixmoor::giftexts {

// Used as a warning when a data sub-block holds fewer bytes than its length byte promised.
inline constexpr const char* PrematureEnd = "Premature end of data";
inline constexpr const char* ColorTableOverflow = "Color table overflow";
inline constexpr const char* InvalidColorIndex = "Invalid color index";
inline constexpr const char* ColorTableEmpty = "Color table is empty";
inline constexpr const char* ImageEmpty = "Image is empty";
inline constexpr const char* InvalidPixelCoordinates = "Invalid pixel coordinates";
inline constexpr const char* WidthTooSmall = "Image width too small for contained frames";
inline constexpr const char* HeightTooSmall = "Image height too small for contained frames";
inline constexpr const char* ExceedsScreen = "Image exceeds Logical Screen size";
inline constexpr const char* UnsupportedVersion = "Unsupported GIF version";
inline constexpr const char* InvalidSignature = "Invalid GIF signature";
inline constexpr const char* UnknownExtensionType = "Unknown extension type";
inline constexpr const char* InvalidExtensionIntroducer = "Invalid extension introducer";
inline constexpr const char* ExtensionLabelMismatch =
    "Internal error: Extension Instance does not match Extension Label";
inline constexpr const char* UnsupportedAppBlockSize =
    "Unsupported Application Extension block size";
inline constexpr const char* InvalidData = "Invalid GIF data";
// Raised when an LZW chain points back at itself or runs longer than the table can hold, which can
// only be a loop.
inline constexpr const char* CircularTableEntry = "Circular decoder table entry";
inline constexpr const char* UnknownBlockType = "Unknown GIF block type";
// The trailer's load warns with this when the byte it reads is not the trailer byte.
inline constexpr const char* InvalidTrailer = "Invalid Image trailer";
// Warned when a code is wanted after the Block Terminator, but no unread bits are left.
inline constexpr const char* BitBufferUnderrun = "Decoder bit buffer under-run";
inline constexpr const char* ColorNotInTable = "Color not in color table";
inline constexpr const char* InvalidStreamOperation = "Invalid stream operation";
inline constexpr const char* NoColorTable = "No global or local color table defined";
// Our own: codes wider than the pixel code table, documents too big to hold, and frames
// far larger than the data left in the file could ever fill.
inline constexpr const char* UnsupportedCodeSize = "Unsupported LZW minimum code size";
inline constexpr const char* ImageTooLarge = "Image too large";
inline constexpr const char* ImageDataTooShort =
    "Image data too short for the frame size: the file ends long before the frame is filled";
// A printf-style format: it takes one int, the index that was out of range.
inline constexpr const char* ListIndexError = "List index out of bounds (%d)";
inline constexpr const char* NoRenderer = "GIF rendering is not available";
inline constexpr const char* NoImporter = "GIF import is not available";
// Import and optimizer.
inline constexpr const char* ObjectNotSupported = "Object type not supported for operation";
inline constexpr const char* InvalidReductionMethod = "Invalid reduction method";
// Our own: a reduction that gave no picture, and frame delays that no longer fit.
inline constexpr const char* ReductionGaveNoImage =
    "Color reduction produced no image: the reduction method has no colors to reduce to";
// 65535 is the largest value a 16-bit delay field can hold.
inline constexpr const char* DelayTooLong =
    "Frame delay too long: the merged delay exceeds 65535 hundredths of a second";

// Progress captions rather than errors; they have no placeholders.
inline constexpr const char* Loading = "Loading...";
inline constexpr const char* Saving = "Saving...";
inline constexpr const char* Converting = "Converting...";
inline constexpr const char* Copying = "Copying...";
inline constexpr const char* Optimizing = "Optimizing...";

}  // namespace pixmoor::giftexts
