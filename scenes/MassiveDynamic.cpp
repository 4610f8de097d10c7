#include "scenes/MassiveDynamic.h"

namespace Tide {

MassiveDynamic::MassiveDynamic(ObjScene* scene) : BaseGameObj(scene) {
    mTypeTag = L"MassiveDynamic";
}

void MassiveDynamic::OnCatcherUsed(const std::string& catcherName) {
    // A copy: a receiver may change the map while it is told.
    const std::map<std::string, MassiveDynamic*> receivers = m_receivers;
    for (const auto& [key, receiver] : receivers)
        if (receiver != nullptr && receiver != this) receiver->OnCatcherUsed(catcherName);
}

void MassiveDynamic::SetReceiver(const std::string& key, MassiveDynamic* receiver) {
    if (receiver == nullptr)
        m_receivers.erase(key);
    else
        m_receivers[key] = receiver;
}

} // namespace Tide
