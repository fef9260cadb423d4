// Where a setup program recorded Boomerun: the "App Paths" keys of the
// registry, read as Windows' own start of a program by its bare name reads
// them. Each case records a program name of its own, so that nothing else
// running looks at these keys.

#include "restart/search/RelauncherSearch.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using boomerun::RelauncherPlace;

const char* const appPathsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

struct RecordedValue {
    DWORD type;  // REG_SZ or REG_EXPAND_SZ; 0: no key
    const char* data;
};

struct RecordCase {
    const char* name;
    RecordedValue user;
    RecordedValue machine;
    std::vector<RelauncherPlace> places;
};

class RecordedProgramPlaces : public ::testing::TestWithParam<RecordCase> {
protected:
    void SetUp() override
    {
        ::SetEnvironmentVariableA("BOOMERUN_SEARCH_ROOT", "D:\\Tools");
        fileName = std::string("BoomerunSearch") + GetParam().name + std::to_string(::GetCurrentProcessId()) + ".exe";
        record(HKEY_CURRENT_USER, GetParam().user);
        record(HKEY_LOCAL_MACHINE, GetParam().machine);
    }

    void TearDown() override
    {
        for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
            ::RegDeleteKeyExA(hive, (appPathsKey + fileName).c_str(), KEY_WOW64_64KEY, 0);
    }

    void record(HKEY hive, const RecordedValue& value)
    {
        if (value.type == 0)
            return;
        HKEY key = nullptr;
        const LSTATUS made = ::RegCreateKeyExA(hive, (appPathsKey + fileName).c_str(), 0, nullptr, 0,
                                               KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &key, nullptr);
        if (made == ERROR_ACCESS_DENIED)
            GTEST_SKIP() << "this account may not write the machine's App Paths";
        ASSERT_EQ(made, ERROR_SUCCESS);
        const LSTATUS written = ::RegSetValueExA(key, nullptr, 0, value.type,
                                                 reinterpret_cast<const BYTE*>(value.data),
                                                 static_cast<DWORD>(std::strlen(value.data) + 1));
        ::RegCloseKey(key);
        ASSERT_EQ(written, ERROR_SUCCESS);
    }

    std::string fileName;
};

TEST_P(RecordedProgramPlaces, UserBeforeMachineAsWritten)
{
    EXPECT_EQ(boomerun::recordedProgramPlaces(fileName), GetParam().places);
}

const char* const user = "App Paths of the current user";
const char* const machine = "App Paths of the machine";
const RecordedValue none{0, ""};
// Omega and "Nihon" in UTF-8: read back byte for byte in the code page the
// process runs in.
const char* const unicodeFolder = "C:\\Users\\\xce\xa9\\\xe6\x97\xa5\xe6\x9c\xac\\Boomerun.exe";

const RecordCase recordCases[] = {
    {"Neither", none, none, {}},
    {"Both", {REG_SZ, "C:\\Users\\u\\Programs\\Boomerun\\Boomerun.exe"}, {REG_SZ, "C:\\Program Files\\Boomerun\\Boomerun.exe"},
     {{user, "C:\\Users\\u\\Programs\\Boomerun\\Boomerun.exe"}, {machine, "C:\\Program Files\\Boomerun\\Boomerun.exe"}}},
    {"MachineOnly", none, {REG_SZ, "C:\\Program Files\\Boomerun\\Boomerun.exe"},
     {{machine, "C:\\Program Files\\Boomerun\\Boomerun.exe"}}},
    {"QuotesAreNotPartOfThePath", {REG_SZ, "\"C:\\Program Files\\Boomerun\\Boomerun.exe\""}, none,
     {{user, "C:\\Program Files\\Boomerun\\Boomerun.exe"}}},
    {"VariablesAreExpanded", {REG_EXPAND_SZ, "%BOOMERUN_SEARCH_ROOT%\\Boomerun.exe"}, none,
     {{user, "D:\\Tools\\Boomerun.exe"}}},
    {"EmptyValueIsNoRecord", {REG_SZ, ""}, none, {}},
    {"LettersBeyondAscii", {REG_SZ, unicodeFolder}, none, {{user, unicodeFolder}}},
};

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordedProgramPlaces, ::testing::ValuesIn(recordCases),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

}  // namespace
