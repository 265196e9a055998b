/*
 * Keeps one module handle in a function-local static, built on first use; PhotoCodecs gets the
 * codecs through it, and UsePhotoCodecs hands it codecs that are linked in.
 */
#include "formats/PhotoCodecs.h"

#include "platform/ProgramModule.h"

namespace pixmoor {

namespace {

TModuleInterface<TPhotoCodecs>& Module() {
    static TModuleInterface<TPhotoCodecs> module("pixmoor-photocodecs", "PixmoorPhotoCodecs",
                                                 "AVIF and HEIC pictures");
    return module;
}

}  // namespace

TPhotoCodecs& PhotoCodecs() {
    return Module().Get();
}

void UsePhotoCodecs(TPhotoCodecs& codecs) {
    Module().Use(codecs);
}

}  // namespace pixmoor
