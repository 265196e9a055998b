#pragma once

// clang-format off
// jpeglib.h needs size_t and FILE declared before it, and jerror.h needs jpeglib.h.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

static_assert(JPEG_LIB_VERSION == 62, "the binding is written against the jpeg62 API");
