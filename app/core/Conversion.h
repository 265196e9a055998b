#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/BilinearResampler.h"
#include "app/core/SourceLoading.h"
#include "platform/Bitmap.h"
#include "platform/PixelBudget.h"

namespace pixmoor {

// What a running conversion tells its caller, stage by stage: the wizard moves its
// progress bar, keeps the window alive and follows a GIF source's transparency; headless
// callers listen to nothing. Every method does nothing unless overridden.
class TConversionProgress : public TResampleProgress {
public:
    // Before the source is loaded.
    virtual void LoadingStarted() {}
    // A GIF source was loaded; transparent tells whether any of its frames is.
    virtual void GifSourceLoaded(bool /*transparent*/) {}
    // Damage the decoder worked around, in its words; the conversion goes on.
    virtual void Warning(const std::string& /*message*/) {}
    // After the loading, with the size of the picture as loaded, turned upright and cropped (0 x 0
    // when no loader took the file's type). A JPEG photo shrunk by the bilinear filter is
    // never held whole: only its size is known here.
    virtual void SourceLoaded(int /*width*/, int /*height*/) {}
    // True when the caller wants UprightSourceLoaded: the conversion then holds the whole
    // picture, where it would otherwise make a large photo's avatar from the rows it reads.
    virtual bool WantsUprightSource() const { return false; }
    // Before a crop cuts it, the whole picture as loaded and turned upright, its clear
    // pixels white: for a caller that shows the picture the crop is chosen on. Always when
    // WantsUprightSource; otherwise only when the conversion holds the picture whole.
    virtual void UprightSourceLoaded(const TBitmap& /*picture*/) {}
    // After the fit rule, before any resampling.
    virtual void Fitted() {}

    void Started(int) override {}
    void RowStarting(int) override {}
    void RowDone(int) override {}
};

// How a picture that does not fit is shrunk: the bilinear filter the avatars have always
// been made with, or area averaging (smooth), which keeps fine detail from turning into
// moire when a picture shrinks to less than half its size.
enum class TShrinkFilter { Bilinear, Smooth };

// While one lives, a picture whose header states a size that fits to no pixels within the
// limits, either way up, is refused on this thread as the header is read (before its
// pixels are decoded or allocated) with the resampler's refusal of such an avatar. With a
// crop nothing is refused here: what is fitted is the part the crop keeps, which the
// header cannot tell.
class TUnfittableRefusal {
public:
    TUnfittableRefusal(int MaxWidth, int MaxHeight, const TSourceCrop& crop);

private:
    std::optional<TPictureSizeWatch> m_watch;
};

// The conversion road: the source is loaded into a working bitmap by its file-type key,
// cut to the options' crop, fitted into the limits and, when it does not fit, shrunk with
// the filter.
// Returns the avatar: the resampled bitmap at 24 bits (at 32 with alpha, for a source that
// keeps its alpha), or the working bitmap as loaded when it already fits. Returns null when no
// loader takes the file's type. Raises what the loaders, the fit rule and the resampler raise.
std::unique_ptr<TBitmap> ConvertSource(const std::string& fileName, int MaxWidth, int MaxHeight,
                                       TConversionProgress& progress,
                                       TShrinkFilter filter = TShrinkFilter::Bilinear,
                                       const TSourceOptions& options = {});

}  // namespace pixmoor
