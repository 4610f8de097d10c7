#pragma once
#include "core/TideProperties.h"
#include "core/TidePropertiesParser.h"
#include "core/TidePropertiesWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testsupport {

// Writes a settings or defaults file holding what `fill` puts into an empty store.
inline void writeSettingsFile(const std::wstring& path,
                              const std::function<void(Tide::TideProperties&)>& fill) {
    Tide::TideProperties properties;
    fill(properties);
    Tide::TidePropertiesWriter writer;
    writer.SetProperties(&properties);
    ASSERT_TRUE(writer.WritePropertiesFile(path));
}

// What a settings file holds; empty when it is missing.
inline Tide::TideProperties readSettingsFile(const std::wstring& path) {
    Tide::TideProperties properties;
    Tide::TidePropertiesParser parser;
    parser.SetProperties(&properties);
    parser.ParsePropertiesFile(path);
    return properties;
}

} // namespace testsupport
