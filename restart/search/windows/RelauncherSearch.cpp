#include "restart/search/RelauncherSearch.h"

#include "restart/search/SystemRelauncherPlaces.h"

#include <windows.h>

#include <algorithm>

namespace boomerun {

namespace {

// The default value of a program's "App Paths" key under a hive: the full
// path of the program, which Windows' own start of a program by its bare
// name uses too. Setup programs write it with or without quotes, and as
// REG_EXPAND_SZ with variables, which RegGetValue expands when asked for
// REG_SZ. Empty text when the key or the value is missing. The texts are in
// the process's code page.
std::string appPath(HKEY hive, const std::string& fileName)
{
    const std::string keyName = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + fileName;
    // The 64-bit view, where a 64-bit setup program writes, whichever this
    // process is.
    HKEY key = nullptr;
    if (::RegOpenKeyExA(hive, keyName.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return {};
    std::string value;
    DWORD size = 0;
    if (::RegGetValueA(key, nullptr, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &size) == ERROR_SUCCESS && size > 0) {
        value.assign(size, '\0');
        if (::RegGetValueA(key, nullptr, nullptr, RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS)
            value.clear();
    }
    ::RegCloseKey(key);
    value.resize(std::min(value.find('\0'), value.size()));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

// A full path of Windows: a drive letter with its separator, or a UNC path.
// The binary directory the library was built against may be a path of
// another system (a cross build's "/usr/local/bin"), which names nothing here.
bool isWindowsFullPath(const std::string& path)
{
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    const bool drive = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))
                       && path[1] == ':' && separator(path[2]);
    const bool unc = path.size() >= 3 && separator(path[0]) && separator(path[1]) && !separator(path[2]);
    return drive || unc;
}

// Joined in the style the directory is written in.
std::string withTrailingSeparator(const std::string& directory)
{
    const std::size_t last = directory.find_last_of("\\/");
    if (last == directory.size() - 1)
        return directory;
    return directory + (last == std::string::npos ? '\\' : directory[last]);
}

}  // namespace

std::string relauncherFileName()
{
    return "Boomerun.exe";
}

std::vector<RelauncherPlace> recordedProgramPlaces(const std::string& fileName)
{
    std::vector<RelauncherPlace> places;
    for (const auto& [hive, place] : {std::pair{HKEY_CURRENT_USER, "App Paths of the current user"},
                                      std::pair{HKEY_LOCAL_MACHINE, "App Paths of the machine"}}) {
        std::string path = appPath(hive, fileName);
        if (!path.empty())
            places.push_back({place, std::move(path)});
    }
    return places;
}

const char* pathSeparators()
{
    return "\\/";
}

std::vector<RelauncherPlace> systemRelauncherPlaces(const RelauncherSources& sources)
{
    std::vector<RelauncherPlace> places = sources.recordedRelaunchers;
    if (isWindowsFullPath(sources.packageBinDirectory))
        places.push_back({"the installation's binary directory",
                          withTrailingSeparator(sources.packageBinDirectory) + relauncherFileName()});
    return places;
}

}  // namespace boomerun
