#pragma once
#include "engine/KObjectBase.h"
#include "engine/KObjectListable.h"

// A picture held by the renderer (a texture or a set of tiles), made by `createKGraphic`.
class KGraphic : public KObjectBase, public KObjectListable {
public:
    ~KGraphic() override = default;
};
