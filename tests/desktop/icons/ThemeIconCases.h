#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testing_support {

// Which icon a case asks for: a glyph or the program icon, named so that the
// test's theme has it or lacks it.
enum class IconKind { ThemeGlyph, StyleGlyph, ThemeProgramIcon, BuiltInProgramIcon };

struct ThemeIconCase {
    const char* description;
    IconKind kind;
    // Writes the theme's icon cache at that path, or none when null.
    void (*writeCache)(const std::string& path) = nullptr;
};

inline void PrintTo(const ThemeIconCase& c, std::ostream* out)
{
    *out << c.description;
}

// Whatever the theme's folder holds, an icon asked for is the theme's where the
// theme has it and the fallback where it has not, drawn at the size asked for.
class ThemeIconCases : public ::testing::TestWithParam<ThemeIconCase> {};

}  // namespace testing_support
