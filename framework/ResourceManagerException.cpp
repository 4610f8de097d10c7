/*
 * Copies the error text into the exception, so later manager resets cannot change it.
 */
#include "framework/ResourceManagerException.h"

namespace Tide {

ResourceManagerException::ResourceManagerException(const std::wstring& errorText) : m_errorText(errorText) {}

ResourceManagerException::~ResourceManagerException() = default;

} // namespace Tide
