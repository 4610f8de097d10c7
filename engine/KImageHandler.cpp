/*
 * Maps a format code to a new codec object that the caller must delete; codes without a case,
 * K_IMAGE_UNKNOWN among them, give null, which KImage::decode and encode report as failure.
 */
#include "engine/KImageHandler.h"

#include "engine/KImage.h"
#include "engine/KImageHandlerBmp.h"
#include "engine/KImageHandlerGif.h"
#include "engine/KImageHandlerJpg.h"
#include "engine/KImageHandlerPng.h"
#include "engine/KImageHandlerTga.h"

KImageHandler* KImageHandler::create(int format) {
    switch (format) {
    case K_IMAGE_BMP: return new KImageHandlerBmp;
    case K_IMAGE_JPG: return new KImageHandlerJpg;
    case K_IMAGE_TGA: return new KImageHandlerTga;
    case K_IMAGE_PNG: return new KImageHandlerPng;
    case K_IMAGE_GIF: return new KImageHandlerGif;
    default: return nullptr;
    }
}
