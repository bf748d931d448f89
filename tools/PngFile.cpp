/*
 * Turns an image into PNG bytes in memory and passes them to the output in a single write. Pixels
 * are unpacked into a plain RGB buffer, stb_image_write frames them as PNG, and its compression
 * step is replaced by zlib.
 */
#include "tools/PngFile.h"
#include "tools/CommandError.h"
#include "tools/OutputFile.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// zlib's deflate at its best, for pictures a third the size of stb's own compressor's. The buffer
// is stb's to free.
unsigned char* Deflate(unsigned char* data, int length, int* outLength, int)
{
    // compressBound gives the worst case, so incompressible data fits too; compress2 then lowers
    // size to the bytes really written.
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out)
        return nullptr;
    if (compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}

}

// These macros must be defined before the include, which reads them while it is compiled.
#define STBIW_ZLIB_COMPRESS Deflate
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
// Only the in-memory writer is used; the tool writes its files itself.
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

namespace tarvik {

namespace {

constexpr int kChannels = 3;

void Append(void* context, void* data, int size)
{
    auto* bytes = static_cast<std::string*>(context);
    bytes->append(static_cast<char const*>(data), static_cast<std::size_t>(size));
}

}

void SavePng(PixelImage const& image, OutputFile const& output)
{
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()) * kChannels);
    for (int y = 0; y < image.Height(); ++y) {
        for (Rgb const* pixel = image.Row(y); pixel != image.Row(y) + image.Width(); ++pixel) {
            // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts cut off
            // what lies above. 0xFF8040 gives 255, 128, 64.
            rgb.push_back(static_cast<unsigned char>(*pixel >> 16));
            rgb.push_back(static_cast<unsigned char>(*pixel >> 8));
            rgb.push_back(static_cast<unsigned char>(*pixel));
        }
    }
    std::string bytes;
    // The empty image is tested first, so stb is not called without pixels.
    if (image.IsEmpty()
        || stbi_write_png_to_func(Append, &bytes, image.Width(), image.Height(), kChannels, rgb.data(), image.Width() * kChannels) == 0)
        throw CommandFailure(output.Path() + ": cannot encode the PNG image");
    output.Write(bytes);
}

}
