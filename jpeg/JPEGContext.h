#pragma once

#include <cstddef>

#include "jpeg/JPEGErrorManager.h"
#include "jpeg/LibJpeg.h"

namespace pixmoor::jpeg {

// One library context (a decompressor or a compressor) with its error manager, created
// zeroed and destroyed on every path. It never moves: the library keeps pointers into it.
template <class Struct>
class TJPEGContext {
public:
    TJPEGContext() {
        InstallErrorManager(m_errors);
        m_holder.Info.err = &m_errors;
        Run([this] { Create(m_holder.Info); });
    }
    TJPEGContext(const TJPEGContext&) = delete;
    TJPEGContext& operator=(const TJPEGContext&) = delete;

    Struct& Info() { return m_holder.Info; }
    const Struct& Info() const { return m_holder.Info; }
    // The library's first warning so far, 0 for none.
    int FirstWarning() const { return m_errors.FirstWarning; }

    // Runs one bare library call; a fatal error raises EJPEG.
    template <class Call>
    void Run(Call&& call) {
        Protect(m_errors, call);
    }

    // Caps what the library itself may allocate beyond our bitmap (the coefficient and
    // quantizer buffers of a whole image); beyond it the library fails cleanly.
    void LimitMemory(std::size_t bytes) {
        m_holder.Info.mem->max_memory_to_use = static_cast<long>(bytes);
    }

private:
    static void Create(jpeg_decompress_struct& info) {
        jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
    }
    static void Create(jpeg_compress_struct& info) {
        jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof(info));
    }

    // A member of its own so that the context is destroyed even when creating it failed
    // (the constructor's body never completes then).
    struct THolder {
        Struct Info{};
        ~THolder() { jpeg_destroy(reinterpret_cast<j_common_ptr>(&Info)); }
    };

    TJPEGErrorManager m_errors;
    THolder m_holder;
};

using TDecompressor = TJPEGContext<jpeg_decompress_struct>;
using TCompressor = TJPEGContext<jpeg_compress_struct>;

}  // namespace pixmoor::jpeg
