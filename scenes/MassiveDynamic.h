#pragma once
#include "framework/BaseGameObj.h"

#include <map>
#include <string>

namespace Tide {

// The default receiver of a dynamic hidden-object scene's catcher uses: it hands the catcher's name
// to every receiver registered with it, in the order of their keys. Receivers are not owned.
class MassiveDynamic : public BaseGameObj {
public:
    explicit MassiveDynamic(ObjScene* scene);

    virtual void OnCatcherUsed(const std::string& catcherName);

    // A receiver under `key`; a later one of the same key replaces it. Null forgets the key.
    void SetReceiver(const std::string& key, MassiveDynamic* receiver);
    size_t GetReceiverCount() const { return m_receivers.size(); }

private:
    std::map<std::string, MassiveDynamic*> m_receivers;
};

} // namespace Tide
