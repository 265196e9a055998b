#pragma once

#include <memory>
#include <string>

#include "app/core/Conversion.h"
#include "cli/ConversionOptions.h"
#include "platform/Bitmap.h"

namespace pixmoor::cli {

// Refuses a source whose type no loader takes, with the message every command gives.
void RequireSourceType(const std::string& source);

// Loads SRC into the working bitmap as the wizard's conversion does. The decoder's
// warnings go to stderr; a file type that no loader takes and a source without pixels
// are errors.
void LoadWorkingBitmap(TBitmap& working, const std::string& source,
                       const TSourceOptions& options = {});

// What a command prints and checks while SRC converts: warnings as LoadWorkingBitmap
// prints them, the same refusal of a source without pixels, and whether a GIF source is
// transparent. Also hears what the avatar gave up to meet a byte limit.
class TCommandConversion : public TConversionProgress {
public:
    explicit TCommandConversion(std::string source) : m_source(std::move(source)) {}
    void GifSourceLoaded(bool transparent) override { m_gifTransparent = transparent; }
    void Warning(const std::string& message) override;
    void SourceLoaded(int width, int height) override;
    // Something the user should know about the file written, such as what a byte limit
    // made the avatar or its animation give up; printed as one line.
    virtual void Notice(const std::string& message);

    bool GifTransparent() const { return m_gifTransparent; }
    const std::string& Source() const { return m_source; }

private:
    std::string m_source;
    bool m_gifTransparent = false;
};

// The wizard's conversion of SRC into an avatar within the limits (and loaded as they
// say), refused as
// LoadWorkingBitmap refuses.
std::unique_ptr<TBitmap> ConvertAvatar(const std::string& source, const Limits& limits,
                                       TCommandConversion& progress);

}  // namespace pixmoor::cli
