#include "engine/gl/KGraphicGL.h"

#include "engine/KList.h"

KGraphicGL::KGraphicGL() { KList<KGraphicGL>::instance().add(this); }

KGraphicGL::~KGraphicGL() { KList<KGraphicGL>::instance().remove(this); }
