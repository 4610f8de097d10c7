/*
 * Creates windows, pictures and batches for the chosen renderer and names the window class.
 * createKWindow records the renderer in g_rendererType, and createKGraphic and createKBatch read
 * it, so a window has to be made first unless makers are installed. findRunningInstance likewise
 * stores the class name that getWindowClassName hands out, so it must run before a window asks for
 * the name.
 */
#include "engine/KFactories.h"

#include "engine/KLog.h"
#include "engine/d3d/KBatchD3D.h"
#include "engine/d3d/KBatchD3D9.h"
#include "engine/d3d/KGraphicD3D.h"
#include "engine/d3d/KGraphicD3D9.h"
#include "engine/d3d/KWindowD3D.h"
#include "engine/d3d/KWindowD3D9.h"
#include "engine/gl/KBatchGL.h"
#include "engine/gl/KGraphicGL.h"
#include "engine/gl/KWindowGL.h"
#include "platform/SingleInstance.h"
#include "platform/TextCodec.h"

#include <new>

namespace {
int g_rendererType = K_RENDERER_NONE;
std::wstring g_instanceClassName;
bool g_instanceClassNamed = false;
KGraphicMaker g_graphicMaker = nullptr;
KBatchMaker g_batchMaker = nullptr;
constexpr size_t kMaxClassName = 255;
constexpr size_t kMaxId = 255;
} // namespace

KWindow* createKWindow(int type) {
    switch (type) {
    case K_RENDERER_OPENGL:
        // Recorded before the window exists and kept even if the allocation yields null; a later
        // call with another valid type replaces it.
        g_rendererType = type;
        return new (std::nothrow) KWindowGL(true);
    case K_RENDERER_D3D8:
        g_rendererType = type;
        return new (std::nothrow) KWindowD3D;
    case K_RENDERER_D3D9:
        g_rendererType = type;
        return new (std::nothrow) KWindowD3D9;
    default:
        // An unknown type leaves the earlier choice in force.
        return nullptr;
    }
}

void setPictureMakers(KGraphicMaker graphicMaker, KBatchMaker batchMaker) {
    g_graphicMaker = graphicMaker;
    g_batchMaker = batchMaker;
}

KGraphic* createKGraphic() {
    if (g_graphicMaker) return g_graphicMaker();
    switch (g_rendererType) {
    case K_RENDERER_OPENGL:
        return new (std::nothrow) KGraphicGL;
    case K_RENDERER_D3D9:
        return new (std::nothrow) KGraphicD3D9;
    case K_RENDERER_D3D8:
        return new (std::nothrow) KGraphicD3D;
    default:
        return nullptr;
    }
}

KBatch* createKBatch() {
    if (g_batchMaker) return g_batchMaker();
    switch (g_rendererType) {
    case K_RENDERER_OPENGL:
        return new (std::nothrow) KBatchGL;
    case K_RENDERER_D3D9:
        return new (std::nothrow) KBatchD3D9;
    case K_RENDERER_D3D8:
        return new (std::nothrow) KBatchD3D;
    default:
        return nullptr;
    }
}

int getRendererType() { return g_rendererType; }

bool findRunningInstance(const char* id) {
    std::string narrow(id ? id : "");
    if (narrow.size() > kMaxId) narrow.resize(kMaxId);
    // Ids are ASCII: one wide unit per byte.
    std::wstring wide;
    // The unsigned type keeps bytes from 128 up from being sign-extended into other units.
    for (unsigned char c : narrow) wide.push_back(wchar_t(c));
    std::wstring name = L"__zevez_wclass_" + wide + L"__";
    // The fixed parts take 17 units, so an id over 238 loses part of the ending, and ids that
    // share their first 240 characters get the same name.
    if (name.size() > kMaxClassName) name.resize(kMaxClassName);
    g_instanceClassName = name;
    g_instanceClassNamed = true;
    return platform::SingleInstance::claimOrSignal(platform::TextCodec::toUtf8(name));
}

std::wstring getWindowClassName() {
    return g_instanceClassNamed ? g_instanceClassName : std::wstring(L"__zevez_default_wclass_");
}

bool isInstanceClassNamed() { return g_instanceClassNamed; }
