#pragma once

#include <memory>
#include <string>

#include "app/core/SourceLoading.h"
#include "app/core/animation/AnimationReader.h"

namespace pixmoor {

// A reader for the source's animation when it has one: a GIF or WebP file of at least
// two frames with pixels. Null for every other source, which makes a still avatar. The
// GIF reader's warnings, and whether any frame of a GIF is transparent, go to the report
// when one is given. Raises what loading the file raises.
std::unique_ptr<TAnimationReader> OpenAnimation(const std::string& fileName,
                                                TSourceReport* report = nullptr);

}  // namespace pixmoor
