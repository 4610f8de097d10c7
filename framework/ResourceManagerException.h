#pragma once
#include <exception>
#include <string>

namespace Tide {

// Thrown by the resource manager's throwing accessors when an id is unknown or not loaded. It
// carries the manager's error text at the time of the throw: the first error since the last
// reset, which is not always the miss that caused the throw.
class ResourceManagerException : public std::exception {
public:
    explicit ResourceManagerException(const std::wstring& errorText);
    ~ResourceManagerException() override;

    const std::wstring& GetErrorText() const { return m_errorText; }

private:
    std::wstring m_errorText;
};

} // namespace Tide
