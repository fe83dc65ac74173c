#pragma once

#include <juce_graphics/juce_graphics.h>

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
 #include <sys/mman.h>
#endif

#include <cstring>

// A cleared ARGB picture whose pixels are pages of their own, given back to
// the system when the picture goes. The allocator keeps a large block it has
// freed for the next one of its size, so a window-sized picture made anew at
// every opening of the editor would stay resident between openings.
// (Header only: a new source file would regroup the library's unity batches.)
namespace mapped_image
{
#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
class PixelData : public juce::ImagePixelData
{
public:
    PixelData (int w, int h, void* mappedPages, size_t mappedBytes)
        : juce::ImagePixelData (juce::Image::ARGB, w, h), pages (mappedPages), bytes (mappedBytes)
    {
    }

    ~PixelData() override { munmap (pages, bytes); }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        sendDataChangeMessage();
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (*this));
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override
    {
        const auto offset = (size_t) x * pixelStride + (size_t) y * lineStride();
        bitmap.data = static_cast<juce::uint8*> (pages) + offset;
        bitmap.size = (size_t) height * lineStride() - offset;
        bitmap.pixelFormat = pixelFormat;
        bitmap.lineStride = (int) lineStride();
        bitmap.pixelStride = (int) pixelStride;

        if (mode != juce::Image::BitmapData::readOnly)
            sendDataChangeMessage();
    }

    Ptr clone() override
    {
        juce::Image copy (juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
        juce::Image::BitmapData out (copy, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
            std::memcpy (out.getLinePointer (y), static_cast<const juce::uint8*> (pages) + (size_t) y * lineStride(),
                         (size_t) width * pixelStride);
        return copy.getPixelData();
    }

    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

private:
    static constexpr size_t pixelStride = 4;
    size_t lineStride() const noexcept { return (size_t) width * pixelStride; }

    void* pages;
    size_t bytes;
};
#endif

inline juce::Image make (int width, int height)
{
   #if JUCE_LINUX || JUCE_BSD || JUCE_MAC
    const auto bytes = (size_t) juce::jmax (1, width) * (size_t) juce::jmax (1, height) * 4;
    // Fresh pages read as zero: the picture starts cleared.
    auto* pages = mmap (nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);

    if (pages != MAP_FAILED)
        return juce::Image (new PixelData (juce::jmax (1, width), juce::jmax (1, height), pages, bytes));
   #endif

    return juce::Image (juce::Image::ARGB, width, height, true);
}
} // namespace mapped_image
