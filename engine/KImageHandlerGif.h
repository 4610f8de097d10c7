#pragma once
#include "engine/KImageHandler.h"

#include <cstdint>

// Reader of GIF pictures: the first image of the file, drawn on its logical screen (enlarged when
// the image reaches past it), always opaque. GIF cannot be written.
//
// The LZW decoder's state and its code tables live in the object rather than on the stack: they
// take about 24 KiB, more than a decoding thread should have to spare.
class KImageHandlerGif : public KImageHandler {
public:
    bool decode(const unsigned char* bytes, size_t count, KImage* image) override;
    bool encode(const KImage* image, unsigned char** bytes, size_t* count, int quality) override;

private:
    static constexpr int kMaxCodes = 4096;
    static constexpr int kMaxCodeBits = 12;

    // Unpacks the LZW stream at `m_data` into the frame; logs and stops at the first error.
    void decodeLzw(uint32_t* canvas, int canvasWidth, int left, int top, int frameWidth, int frameHeight,
                   bool interlaced, const uint32_t* palette);
    // Next code of the current size, least significant bit first; -1 when the data runs out.
    int readCode();
    // Next byte of the sub-block chain; -1 when the data runs out.
    int readDataByte();

    bool m_endOrError = false;
    int m_initCodeSize = 0;
    int m_clearCode = 0;
    uint32_t m_bitAccumulator = 0;
    int m_bitCount = 0;
    int m_codeSize = 0;
    int m_codeMask = 0;
    int m_blockLeft = 0;
    const unsigned char* m_data = nullptr;
    const unsigned char* m_dataEnd = nullptr;
    int m_prefix[kMaxCodes] = {};
    uint8_t m_suffix[kMaxCodes] = {};
    uint8_t m_stack[kMaxCodes] = {};
};
