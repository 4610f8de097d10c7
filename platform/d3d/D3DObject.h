#pragma once

namespace platform::d3d {

// Every object of the device layer is counted: the one who creates or is handed an object owns
// one reference and gives it back with release(); the object goes with its last reference.
class D3DObject {
public:
    D3DObject(const D3DObject&) = delete;
    D3DObject& operator=(const D3DObject&) = delete;

    unsigned addRef() { return ++m_references; }
    // The references left; 0 means the object is gone.
    unsigned release() {
        const unsigned left = --m_references;
        if (left == 0) delete this;
        return left;
    }

protected:
    D3DObject() = default;
    virtual ~D3DObject() = default;

private:
    unsigned m_references = 1;
};

// Releases *object when it is set and clears it.
template <class T> void releaseAndClear(T*& object) {
    if (object) object->release();
    object = nullptr;
}

} // namespace platform::d3d
