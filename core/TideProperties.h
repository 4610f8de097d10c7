#pragma once
#include <map>
#include <string>
#include <vector>

namespace Tide {

// A typed key/value table for the application's settings and defaults ("settings.xml",
// "default.xml"); filled and saved by TidePropertiesParser and TidePropertiesWriter. Five
// independent maps: one key may hold a value of every type at once. Getters without a default log
// a warning when the key is missing, so that a setting missing from the files shows in the log.
class TideProperties {
public:
    using StringVector = std::vector<std::wstring>;
    // Ordered by plain code-unit comparison: the order in which the files list the entries.
    template <typename T> using Map = std::map<std::wstring, T>;

    TideProperties();
    virtual ~TideProperties();

    virtual bool GetBoolean(const std::wstring& key, bool defaultValue) const;
    virtual bool GetBoolean(const std::wstring& key) const;
    virtual int GetInteger(const std::wstring& key, int defaultValue) const;
    virtual int GetInteger(const std::wstring& key) const;
    virtual double GetDouble(const std::wstring& key, double defaultValue) const;
    virtual double GetDouble(const std::wstring& key) const;
    virtual std::wstring GetString(const std::wstring& key, const std::wstring& defaultValue) const;
    virtual std::wstring GetString(const std::wstring& key) const;
    virtual StringVector GetStringVector(const std::wstring& key) const;

    virtual void SetBoolean(const std::wstring& key, bool value);
    virtual void SetInteger(const std::wstring& key, int value);
    virtual void SetDouble(const std::wstring& key, double value);
    virtual void SetString(const std::wstring& key, const std::wstring& value);
    virtual void SetStringVector(const std::wstring& key, const StringVector& value);

    virtual bool HasString(const std::wstring& key) const;
    virtual bool HasInteger(const std::wstring& key) const;
    virtual bool HasBoolean(const std::wstring& key) const;
    virtual bool HasDouble(const std::wstring& key) const;
    virtual bool HasStringVector(const std::wstring& key) const;

    virtual void Clear();

    // Read access for the property-file writer, which lists every entry in key order.
    const Map<StringVector>& StringVectors() const { return m_stringVectors; }
    const Map<bool>& Booleans() const { return m_booleans; }
    const Map<std::wstring>& Strings() const { return m_strings; }
    const Map<int>& Integers() const { return m_integers; }
    const Map<double>& Doubles() const { return m_doubles; }

private:
    Map<StringVector> m_stringVectors;
    Map<bool> m_booleans;
    Map<std::wstring> m_strings;
    Map<int> m_integers;
    Map<double> m_doubles;
};

} // namespace Tide
