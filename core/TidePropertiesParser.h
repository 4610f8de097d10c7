#pragma once
#include <string>
#include <vector>

namespace Tide {

class TideProperties;
class XMLParser;

// Fills a TideProperties table from a property file. The form follows the name alone: an "xml"
// extension (any case) means the XML form with the root "Properties", anything else the binary
// form that starts with the bytes "skbp". Values read before the first error stay in the table;
// only that first error is kept and logged.
//
// Use: construct on the stack, SetProperties, one Parse call, read the result.
class TidePropertiesParser {
public:
    TidePropertiesParser();
    virtual ~TidePropertiesParser();
    virtual TideProperties* GetProperties() const { return m_properties; }
    virtual void SetProperties(TideProperties* properties) { m_properties = properties; }

    // A missing file is a warning, not a failure of the parser (HasFailed stays false).
    bool ParsePropertiesFile(const std::wstring& fileName);
    bool ParsePropertiesFileBinary(const std::wstring& fileName);

    // Records the first error of a parse with the line and file of the XML being read.
    void Fail(const std::wstring& message);
    bool HasFailed() const { return m_failed; }
    std::wstring GetErrorText() const { return m_errorText; }

private:
    void ParseDocument();
    bool ParseProperties();
    bool ParseSingleElement(std::wstring& text);
    bool ParseStringArray(std::vector<std::wstring>& items);
    bool StoreValue(const std::wstring& type, const std::wstring& key);

    XMLParser* m_parser = nullptr;
    std::wstring m_errorText;
    bool m_failed = false;
    TideProperties* m_properties = nullptr;
};

} // namespace Tide
