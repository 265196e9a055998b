// TJPEGImage beside the same work done straight through libjpeg in this program: decoding
// harvesters.jpeg (1165 x 859) and encoding that picture at quality 90. The binding should
// cost nothing measurable on top of the library.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/PeerRatio.h"
#include "jpeg/JPEGImage.h"
#include "jpeg/LibJpeg.h"
#include "platform/Stream.h"

namespace {

using pixmoor::TBitmap;
using pixmoor::TJPEGImage;
using pixmoor::TMemoryStream;

const std::vector<std::uint8_t>& Harvesters() {
    static const std::vector<std::uint8_t> bytes = [] {
        TMemoryStream file;
        file.LoadFromFile(PIXMOOR_FIXTURES "/wuffs/harvesters.jpeg");
        return file.Bytes();
    }();
    return bytes;
}

const TBitmap& HarvestersBitmap() {
    static const TBitmap bitmap = [] {
        TMemoryStream stream(Harvesters());
        TJPEGImage jpeg;
        jpeg.LoadFromStream(stream);
        return jpeg.Bitmap();
    }();
    return bitmap;
}

void BindingDecode(benchmark::State& state) {
    for (auto _ : state) {
        TMemoryStream stream(Harvesters());
        TJPEGImage jpeg;
        jpeg.LoadFromStream(stream);
        benchmark::DoNotOptimize(jpeg.Bitmap().ScanLine(0));
    }
}

// The wizard's road: the working bitmap takes a copy of the decoded picture.
void BindingDecodeIntoWorkingBitmap(benchmark::State& state) {
    for (auto _ : state) {
        TMemoryStream stream(Harvesters());
        TJPEGImage jpeg;
        jpeg.LoadFromStream(stream);
        TBitmap working;
        working.Assign(jpeg);
        benchmark::DoNotOptimize(working.ScanLine(0));
    }
}

// The same decode without the binding: the library's memory source, the library's
// standard error handler, rows into one plain buffer that nothing fills beforehand.
void DirectDecode(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = Harvesters();
    for (auto _ : state) {
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        info.do_block_smoothing = TRUE;
        info.dct_method = JDCT_FLOAT;
        info.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&info);
        const std::size_t rowBytes = (info.output_width * 3 + 3) & ~std::size_t{3};
        const auto pixels =
            std::make_unique_for_overwrite<JSAMPLE[]>(rowBytes * info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.get() + info.output_scanline * rowBytes;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.get());
    }
}

void BindingEncode(benchmark::State& state) {
    const TBitmap& bitmap = HarvestersBitmap();
    for (auto _ : state) {
        TJPEGImage jpeg;
        jpeg.Assign(bitmap);
        TMemoryStream stream;
        jpeg.SaveToStream(stream);
        benchmark::DoNotOptimize(stream.Memory());
    }
}

void DirectEncode(benchmark::State& state) {
    TBitmap bitmap = HarvestersBitmap();
    for (auto _ : state) {
        jpeg_compress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        unsigned char* output = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&info, &output, &size);
        info.image_width = static_cast<JDIMENSION>(bitmap.Width());
        info.image_height = static_cast<JDIMENSION>(bitmap.Height());
        info.input_components = 3;
        info.in_color_space = JCS_EXT_BGR;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 90, TRUE);
        info.dct_method = JDCT_FLOAT;
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            JSAMPROW row = bitmap.ScanLine(static_cast<int>(info.next_scanline));
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
        benchmark::DoNotOptimize(output);
        std::free(output);
    }
}

BENCHMARK(BindingDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BindingDecodeIntoWorkingBitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BindingEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectEncode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Keep freed megabytes in the heap. Otherwise glibc hands the bitmaps back to the
    // system after each round and both sides mostly measure the kernel's page faults
    // (very costly in a VM), not the decoding and encoding.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    return pixmoor::bench::RunWithRatios(
        argc, argv,
        {{"decode (the binding's own bitmap)", "BindingDecode", "DirectDecode"},
         {"decode into the working bitmap", "BindingDecodeIntoWorkingBitmap", "DirectDecode"},
         {"encode", "BindingEncode", "DirectEncode"}});
}
