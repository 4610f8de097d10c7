#pragma once
#include <string>

namespace Tide {

class TideProperties;

// Saves a TideProperties table in the form its file name selects (see TidePropertiesParser).
// The file is replaced only once the whole content is ready and safely on disk, so a failed
// write leaves the previous settings in place.
class TidePropertiesWriter {
public:
    TidePropertiesWriter();
    virtual ~TidePropertiesWriter();
    virtual const TideProperties* GetProperties() const { return m_properties; }
    virtual void SetProperties(const TideProperties* properties) { m_properties = properties; }
    virtual bool WritePropertiesFile(const std::wstring& fileName);
    virtual bool WritePropertiesFileBinary(const std::wstring& fileName);
    virtual std::wstring GetErrorText() const { return m_errorText; }
    virtual bool HasFailed() const { return m_failed; }
    // Records the first error and logs it; always false, for use in return statements.
    virtual bool Fail(const std::wstring& message);

private:
    const TideProperties* m_properties = nullptr;
    std::wstring m_errorText;
    bool m_failed = false;
};

// The magic bytes at the start of a binary property file.
constexpr unsigned char kBinaryPropertiesMagic[4] = {'s', 'k', 'b', 'p'};

// Block types of the binary form.
enum BinaryPropertyBlock : unsigned {
    kBlockStrings = 0,
    kBlockBooleans = 1,
    kBlockIntegers = 2,
    kBlockDoubles = 3,
    kBlockStringVectors = 4,
};

// Whether a property file name selects the XML form: its extension is "xml" in any case.
bool IsXmlPropertiesFileName(const std::wstring& fileName);

} // namespace Tide
