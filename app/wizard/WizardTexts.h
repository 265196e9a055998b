#pragma once

namespace pixmoor::texts {

// The wizard's own texts that its handlers put on the controls.
inline constexpr const char* NextCaption = "&Next >>";
inline constexpr const char* NextHint = "Move to the next page";
inline constexpr int NextHelpContext = 1019;
inline constexpr const char* SaveCaption = "&Save";
// Followed by the extensions of the output formats.
inline constexpr const char* SaveHintStart =
    "Save your Avatar to disk. Avatars should be saved as file type ";
inline constexpr int SaveHelpContext = 1028;
inline constexpr int SizeLimitHelpContext = 1034;
inline constexpr int ShowAsSavedHelpContext = 1035;
inline constexpr int BackgroundHelpContext = 1042;
// The Square box and the square chosen on the preview page share their help topic.
inline constexpr int SquareHelpContext = 1041;
inline constexpr const char* SquareHint =
    "Make a square Avatar of the middle of the picture; move the square on the next page";
inline constexpr const char* CropHint =
    "Drag the square to choose what your Avatar shows; the mouse wheel makes it smaller or "
    "larger";
inline constexpr const char* QualityLabel = "Quality: %d%%";
inline constexpr const char* LimitsHint =
    "Maximum allowable Height and Width of your Avatars.\n"
    "Check your Forum rules before setting these limits.\n"
    "The defaults are Width: 102 pixels. Height: 102 pixels.";

inline constexpr const char* ClipboardUnavailable = "Cannot open clipboard";
inline constexpr const char* NoPictureOnClipboard = "The clipboard holds no picture";

}  // namespace pixmoor::texts
