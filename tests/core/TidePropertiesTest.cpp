/*
 * Checks a store of typed values: what its getters return and log for a missing key, and how
 * values of different types share one. The first test asks an empty store, once with a default of
 * the caller's and once without, and compares the captured log. The second fills one key with five
 * types, overwrites two of them and clears the store.
 */
#include "core/TideProperties.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Tide;
using testsupport::LogCapture;

namespace {
// Whether any logged line holds the fragment.
bool propertiesLogged(const testsupport::LogCapture& log, const std::string& fragment) {
    for (const std::string& line : log.lines())
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}
} // namespace

TEST(TideProperties, GettersWithDefaultStaySilentOthersWarnOnMissingKey) {
    TideProperties props;
    LogCapture log;
    EXPECT_EQ(props.GetInteger(L"LastUserId", -1), -1);
    EXPECT_TRUE(props.GetBoolean(L"Muted", true));
    EXPECT_EQ(props.GetDouble(L"Gamma", 1.5), 1.5);
    EXPECT_EQ(props.GetString(L"Name", L"x"), L"x");
    // Checked before the table below runs, because those calls do warn and go into the same
    // capture.
    EXPECT_FALSE(propertiesLogged(log, "Warning"));

    struct Case {
        std::function<void()> call;
        const char* line;
    };
    // The lambdas hold props by reference and run in the loop, not while the table is built, so
    // the five calls see the same empty store.
    const Case cases[] = {
        {[&] { EXPECT_EQ(props.GetInteger(L"LastUserId"), 0); },
         "Tide::TideProperties::GetInteger :Warning: LastUserId Integer Variable not found. {Default = 0;}"},
        {[&] { EXPECT_FALSE(props.GetBoolean(L"Muted")); },
         "Tide::TideProperties::GetBoolean :Warning: Muted Boolean Variable not found. {Default = false;}"},
        {[&] { EXPECT_EQ(props.GetDouble(L"Gamma"), 0.0); },
         "Tide::TideProperties::GetDouble :Warning: Gamma Double Variable not found. {Default = 0.0;}"},
        {[&] { EXPECT_EQ(props.GetString(L"Name"), L""); },
         "Tide::TideProperties::GetString :Warning: Name String Variable not found. {Default = ;}"},
        {[&] { EXPECT_TRUE(props.GetStringVector(L"List").empty()); },
         "Tide::TideProperties::GetStringVector :Warning: List String Vector not found. Default = {}"},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
    // No getter inserts the key it was asked for.
    EXPECT_FALSE(props.HasInteger(L"LastUserId") || props.HasBoolean(L"Muted") || props.HasDouble(L"Gamma") ||
                 props.HasString(L"Name") || props.HasStringVector(L"List"));
}

TEST(TideProperties, OneKeyHoldsIndependentValuesPerType) {
    TideProperties props;
    props.SetInteger(L"k", 7);
    EXPECT_FALSE(props.HasString(L"k"));
    props.SetString(L"k", L"seven");
    props.SetBoolean(L"k", true);
    props.SetDouble(L"k", 7.5);
    props.SetStringVector(L"k", {L"a", L"b"});
    EXPECT_EQ(props.GetInteger(L"k"), 7);
    EXPECT_EQ(props.GetString(L"k"), L"seven");
    EXPECT_TRUE(props.GetBoolean(L"k"));
    EXPECT_EQ(props.GetDouble(L"k"), 7.5);
    // Setting again replaces: the list becomes {c}, not {a, b, c}, and the integer below goes from
    // 7 to 8 although a default of 0 is passed.
    props.SetStringVector(L"k", {L"c"});
    EXPECT_EQ(props.GetStringVector(L"k"), std::vector<std::wstring>{L"c"});
    props.SetInteger(L"k", 8);
    EXPECT_EQ(props.GetInteger(L"k", 0), 8);

    // Clear has to empty the five types; the check fails if one of them still holds "k".
    props.Clear();
    EXPECT_FALSE(props.HasInteger(L"k") || props.HasString(L"k") || props.HasBoolean(L"k") ||
                 props.HasDouble(L"k") || props.HasStringVector(L"k"));
}
