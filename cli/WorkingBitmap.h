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
// prints them, notes about the saved file, the same refusal of a source without pixels, and whether
// a GIF source is transparent.
class TCommandConversion : public TConversionProgress {
public:
    explicit TCommandConversion(std::string source) : m_source(std::move(source)) {}
    void GifSourceLoaded(bool transparent) override { m_gifTransparent = transparent; }
    void Warning(const std::string& message) override;
    // What the save gave up for a byte limit ("16 colours to fit 3000 bytes"): one line on
    // stderr naming the source.
    virtual void Note(const std::string& message);
    void SourceLoaded(int width, int height) override;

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
