// libwebp's and libwebpdemux's functions as pixmoor-cli calls them, to decode and to encode
// (the header's inline functions call the *Internal ones with the ABI version): each loads
// its library on the first call into it (TLazyLibrary) instead of the loader at start.
// Built hidden, like jpeg/LazyLibJpeg.cpp.

// The headers mark the functions exported unless told otherwise; here they are the
// program's own, and hidden.
#define WEBP_EXTERN extern
#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>

#include "platform/LazyLibrary.h"

namespace {

// Both objects are constexpr, so they are constant-initialized and usable even from other files'
// static constructors; each file name carries its library's major ABI version.
constexpr pixmoor::TLazyLibrary LibWebP{"libwebp.so.7", "WebP pictures"};
constexpr pixmoor::TLazyLibrary LibWebPDemux{"libwebpdemux.so.2", "WebP pictures"};

}  // namespace

using pixmoor::LazyFunction;

extern "C" {

// Each wrapper gives LazyFunction itself as the template argument and its own name as the symbol
// to find, so the string must spell the library's export exactly. The header's inline
// WebPInitDecoderConfig arrives here with the ABI version it was compiled with, and that version
// is passed on untouched so libwebp can refuse a mismatched struct layout by returning 0.
int WebPInitDecoderConfigInternal(WebPDecoderConfig* config, int version) {
    return LazyFunction<WebPInitDecoderConfigInternal>(LibWebP, "WebPInitDecoderConfigInternal")(
        config, version);
}

// The header's inline WebPGetFeatures lands here; IsWebPAnimation and TWebPAnimation read the size
// and the animation flag through it before any decode.
VP8StatusCode WebPGetFeaturesInternal(const uint8_t* data, size_t data_size,
                                      WebPBitstreamFeatures* features, int version) {
    return LazyFunction<WebPGetFeaturesInternal>(LibWebP, "WebPGetFeaturesInternal")(
        data, data_size, features, version);
}

VP8StatusCode WebPDecode(const uint8_t* data, size_t data_size, WebPDecoderConfig* config) {
    return LazyFunction<WebPDecode>(LibWebP, "WebPDecode")(data, data_size, config);
}

// Encoding starts here: the header's WebPConfigInit and WebPPictureInit forward to this wrapper
// and the next with the encoder's ABI version.
int WebPConfigInitInternal(WebPConfig* config, WebPPreset preset, float quality, int version) {
    return LazyFunction<WebPConfigInitInternal>(LibWebP, "WebPConfigInitInternal")(
        config, preset, quality, version);
}

int WebPPictureInitInternal(WebPPicture* picture, int version) {
    return LazyFunction<WebPPictureInitInternal>(LibWebP, "WebPPictureInitInternal")(picture,
                                                                                     version);
}

int WebPPictureImportRGBA(WebPPicture* picture, const uint8_t* rgba, int stride) {
    return LazyFunction<WebPPictureImportRGBA>(LibWebP, "WebPPictureImportRGBA")(picture, rgba,
                                                                                 stride);
}

int WebPEncode(const WebPConfig* config, WebPPicture* picture) {
    return LazyFunction<WebPEncode>(LibWebP, "WebPEncode")(config, picture);
}

void WebPPictureFree(WebPPicture* picture) {
    LazyFunction<WebPPictureFree>(LibWebP, "WebPPictureFree")(picture);
}

void WebPMemoryWriterInit(WebPMemoryWriter* writer) {
    LazyFunction<WebPMemoryWriterInit>(LibWebP, "WebPMemoryWriterInit")(writer);
}

// A caller that sets a picture's writer to WebPMemoryWrite stores this wrapper's address, so the
// encoder calls back into it and it forwards to the library's own function.
int WebPMemoryWrite(const uint8_t* data, size_t data_size, const WebPPicture* picture) {
    return LazyFunction<WebPMemoryWrite>(LibWebP, "WebPMemoryWrite")(data, data_size, picture);
}

void WebPMemoryWriterClear(WebPMemoryWriter* writer) {
    LazyFunction<WebPMemoryWriterClear>(LibWebP, "WebPMemoryWriterClear")(writer);
}

// From here on the symbols come from the demux library; TWebPAnimation reports a false return from
// this options init as a version mismatch.
int WebPAnimDecoderOptionsInitInternal(WebPAnimDecoderOptions* options, int version) {
    return LazyFunction<WebPAnimDecoderOptionsInitInternal>(
        LibWebPDemux, "WebPAnimDecoderOptionsInitInternal")(options, version);
}

WebPAnimDecoder* WebPAnimDecoderNewInternal(const WebPData* data,
                                            const WebPAnimDecoderOptions* options, int version) {
    return LazyFunction<WebPAnimDecoderNewInternal>(LibWebPDemux, "WebPAnimDecoderNewInternal")(
        data, options, version);
}

int WebPAnimDecoderGetInfo(const WebPAnimDecoder* decoder, WebPAnimInfo* info) {
    return LazyFunction<WebPAnimDecoderGetInfo>(LibWebPDemux, "WebPAnimDecoderGetInfo")(decoder,
                                                                                        info);
}

int WebPAnimDecoderGetNext(WebPAnimDecoder* decoder, uint8_t** buffer, int* timestamp) {
    return LazyFunction<WebPAnimDecoderGetNext>(LibWebPDemux, "WebPAnimDecoderGetNext")(
        decoder, buffer, timestamp);
}

int WebPAnimDecoderHasMoreFrames(const WebPAnimDecoder* decoder) {
    return LazyFunction<WebPAnimDecoderHasMoreFrames>(LibWebPDemux,
                                                      "WebPAnimDecoderHasMoreFrames")(decoder);
}

// TWebPAnimation's unique_ptr deleter calls this, and a unique_ptr never runs its deleter on null,
// so only a live decoder arrives.
void WebPAnimDecoderDelete(WebPAnimDecoder* decoder) {
    LazyFunction<WebPAnimDecoderDelete>(LibWebPDemux, "WebPAnimDecoderDelete")(decoder);
}

}  // extern "C"
