#include "engine/gl/KBatchGL.h"

#include "engine/KList.h"

KBatchGL::KBatchGL() { KList<KBatchGL>::instance().add(this); }

KBatchGL::~KBatchGL() { KList<KBatchGL>::instance().remove(this); }
