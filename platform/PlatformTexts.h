/*
 * Holds the message templates as printf-style strings that Format fills in the order of their
 * conversions; a caller must pass arguments matching each conversion.
 */
#pragma once

namespace pixmoor::texts {

// Message templates of the platform layer; callers and tests refer to them by name.
inline constexpr const char* StreamRead = "Stream read error";
inline constexpr const char* StreamWrite = "Stream write error";
inline constexpr const char* FCreateError = "Cannot create file \"%s\". %s";
inline constexpr const char* FOpenError = "Cannot open file \"%s\". %s";
// The first %s takes the source's class name and the second the target's, as TPersistent::AssignTo
// passes them.
inline constexpr const char* AssignError = "Cannot assign a %s to a %s";
inline constexpr const char* UnknownExtension = "Unknown picture file extension (.%s)";
inline constexpr const char* UnsupportedClipboardFormat = "Unsupported clipboard format";
inline constexpr const char* InvalidBitmap = "Bitmap image is not valid";
inline constexpr const char* ScanLineRange = "Scan line index out of range";
inline constexpr const char* InvalidPixelFormat = "Invalid pixel format";
// Its %d conversions take int arguments, unlike the %lld of the budget message below, whose
// callers cast to long long.
inline constexpr const char* BitmapTooLarge = "Bitmap is too large (%d x %d)";
// Our own: a picture whose stated size is over the pixel budget.
inline constexpr const char* OverPixelBudget =
    "A %lld x %lld picture has more pixels than the %lld allowed";
inline constexpr const char* ChangeIconSize = "Cannot change the size of an icon";
inline constexpr const char* InvalidIcon = "Icon image is not valid";
inline constexpr const char* InvalidMetafile = "Metafile is not valid";
inline constexpr const char* InvalidInteger = "'%s' is not a valid integer value";
inline constexpr const char* RegInvalidDataType = "Invalid data type for '%s'";
inline constexpr const char* RegSetDataFailed = "Failed to set data for '%s'";

}  // namespace pixmoor::texts
