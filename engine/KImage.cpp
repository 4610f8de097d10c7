#include "engine/KImage.h"

#include "engine/KImageHandler.h"

#include <memory>
#include <new>

KImage::~KImage() { freePixels(); }

void KImage::freePixels() {
    delete[] m_pixels;
    m_pixels = nullptr;
}

bool KImage::allocatePixels(int width, int height) {
    freePixels();
    m_width = m_height = 0;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (int64_t(width) * height > kMaxPixels) return false;
    m_pixels = new (std::nothrow) uint32_t[size_t(width) * size_t(height)];
    if (!m_pixels) return false;
    m_width = width;
    m_height = height;
    return true;
}

void KImage::adoptPixels(int width, int height, uint32_t* pixels, bool hasAlpha) {
    freePixels();
    m_pixels = pixels;
    m_width = width;
    m_height = height;
    m_hasAlpha = hasAlpha;
}

int KImage::detectFormat(const char*) { return K_IMAGE_UNKNOWN; }

bool KImage::decode(int format, const unsigned char* bytes, size_t count, KImage* image) {
    std::unique_ptr<KImageHandler> handler(KImageHandler::create(format));
    if (!handler || !image) return false;
    if (handler->decode(bytes, count, image)) return true;
    image->freePixels();
    return false;
}

bool KImage::encode(int format, const KImage* image, unsigned char** bytes, size_t* count) {
    std::unique_ptr<KImageHandler> handler(KImageHandler::create(format));
    if (!handler || !image) return false;
    return handler->encode(image, bytes, count, 94);
}

void KImage::resize(int, int) {}
