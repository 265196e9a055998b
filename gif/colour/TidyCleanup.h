#pragma once

namespace pixmoor {

class TGIFImage;
class TTidyProgress;

// Tidy's clean-up work. A transparency flag whose index no pixel uses is cleared.
void ClearUnusedTransparency(TGIFImage& image, TTidyProgress& progress);
// A frame that restores the background or the previous picture keeps no disposal method
// when the opaque frame after it covers it entirely.
void DropNeedlessDisposal(TGIFImage& image, TTidyProgress& progress);
// Deletes comments, plain text, unknown application blocks, looping extensions that
// cannot loop anything, graphic control extensions that control nothing, and frames
// left with neither pixels nor extensions.
void RemoveNeedlessExtensions(TGIFImage& image);

}  // namespace pixmoor
