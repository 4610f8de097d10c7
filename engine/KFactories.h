#pragma once
#include <string>

class KWindow;
class KGraphic;
class KBatch;

// Renderer types of the window factory.
enum KRendererType {
    K_RENDERER_NONE = -1,
    K_RENDERER_D3D8 = 0,
    K_RENDERER_OPENGL = 1,
    K_RENDERER_D3D9 = 3,
};

// Remembers `type` as the renderer when it is 0, 1 or 3 and returns a new, still closed window of
// that renderer; null for any other type. The Direct3D windows open only when the renderer setting
// asks for their device layer; otherwise their opening fails and the caller falls back to OpenGL.
KWindow* createKWindow(int type);
// A new empty picture / batch of the remembered renderer; null while none was chosen.
KGraphic* createKGraphic();
KBatch* createKBatch();
// Puts other makers of pictures and batches behind createKGraphic and createKBatch, whatever the
// renderer; null restores the renderer's own. Tests use it to record the drawing calls of the
// framework without a graphics device.
using KGraphicMaker = KGraphic* (*)();
using KBatchMaker = KBatch* (*)();
void setPictureMakers(KGraphicMaker graphicMaker, KBatchMaker batchMaker);
// The renderer type last chosen by createKWindow; -1 before the first call.
int getRendererType();

// Names this instance's window class after `id` and reports whether another running copy of the
// game uses it; that copy is asked to come to the front.
bool findRunningInstance(const char* id);
// "__zevez_wclass_<id>__" once findRunningInstance named the instance, else
// "__zevez_default_wclass_": the class the windows register under.
std::wstring getWindowClassName();
bool isInstanceClassNamed();
