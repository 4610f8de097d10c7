#pragma once

// Root of every engine class. Engine objects are created with new and deleted through this
// virtual destructor, whoever made them.
class KObjectBase {
public:
    virtual ~KObjectBase() = default;
};
