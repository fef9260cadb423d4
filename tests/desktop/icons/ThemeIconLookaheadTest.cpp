#include "desktop/icons/ThemeIconLookahead.h"

#include "desktop/icons/ProgramIcon.h"
#include "desktop/icons/ThemeIcon.h"

#include "IconCacheBytes.h"
#include "TempDirectory.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

using testing_support::TempDirectory;

const QColor themeColour(12, 34, 56);
const QString themedName = QStringLiteral("boomprobe-test-glyph");
const QString missingName = QStringLiteral("boomprobe-no-such-icon");

QImage imageOf(const QIcon& icon, int size)
{
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Whether the fixture theme has a current icon cache: with one, a name it
// lacks is known to be missing without the theme's index being read.
enum class Cache { None, Current };

// A desktop icon theme of the test's own, holding one 16-pixel icon, made the
// theme for the test's duration.
class FixtureTheme {
public:
    explicit FixtureTheme(Cache cache = Cache::None) : paths_(QIcon::themeSearchPaths()), name_(QIcon::themeName())
    {
        folder_.writeFile("probe/index.theme", "[Icon Theme]\nName=Probe\nDirectories=16x16/actions\n\n"
                                               "[16x16/actions]\nSize=16\nType=Fixed\n");
        folder_.makeDirectory("probe/16x16/actions");
        QImage glyph(16, 16, QImage::Format_ARGB32);
        glyph.fill(themeColour);
        glyph.save(QString::fromStdString(folder_.file("probe/16x16/actions/" + themedName.toStdString() + ".png")));
        // Written last, so that it is not older than the folders it lists.
        if (cache == Cache::Current)
            testing_support::IconCacheBytes{.folders = {"16x16/actions"}, .icons = {{themedName.toStdString(), {0}}}}
                .write(folder_.file("probe/icon-theme.cache"));
        QIcon::setThemeSearchPaths({QString::fromStdString(folder_.path())});
        QIcon::setThemeName(QStringLiteral("probe"));
    }
    ~FixtureTheme()
    {
        QIcon::setThemeSearchPaths(paths_);
        QIcon::setThemeName(name_);
    }
    FixtureTheme(const FixtureTheme&) = delete;
    FixtureTheme& operator=(const FixtureTheme&) = delete;

    std::string file(const std::string& relative) const { return folder_.file(relative); }

private:
    TempDirectory folder_;
    QStringList paths_;
    QString name_;
};

// When, against the lookahead's life, an icon is asked for and then first used.
enum class Moment {
    NoLookahead,          // as the tests and dialogs opened later ask
    UsedWhileRunning,     // the first use finishes the lookahead
    UsedAfterFinish,      // as the programs do: finished before the window is shown
    UsedAfterItIsGone,    // the icon outlives the lookahead
    AskedAfterFinish,     // looked up where it is asked for
};

enum class Kind { ThemeGlyph, StyleGlyph, ThemeProgramIcon, BuiltInProgramIcon };

struct Case {
    const char* description;
    Moment moment;
    Kind kind;
    Cache cache = Cache::None;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.description;
}

QIcon ask(Kind kind, const QWidget* widget)
{
    switch (kind) {
    case Kind::ThemeGlyph:
        return desktop::themeIcon(themedName, QStyle::SP_DialogOkButton, widget);
    case Kind::StyleGlyph:
        return desktop::themeIcon(missingName, QStyle::SP_DialogOkButton, widget);
    case Kind::ThemeProgramIcon:
        return desktop::programIcon(themedName, QStringLiteral(":/test-program-icon"), QStringLiteral("Boomerun.png"));
    case Kind::BuiltInProgramIcon:
        return desktop::programIcon(missingName, QStringLiteral(":/test-program-icon"), QStringLiteral("Boomerun.png"));
    }
    return {};
}

class ThemeIconLookaheadCases : public ::testing::TestWithParam<Case> {};

// Whenever the icon is asked for and used, it is the theme's where the theme
// has it and the fallback where it has not, drawn at the size asked for.
TEST_P(ThemeIconLookaheadCases, GivesTheThemeIconOrTheFallback)
{
    const Case& c = GetParam();
    FixtureTheme theme(c.cache);
    QWidget widget;
    auto lookahead = c.moment == Moment::NoLookahead ? nullptr : std::make_unique<desktop::ThemeIconLookahead>();
    if (c.moment == Moment::AskedAfterFinish)
        lookahead->finish();
    const QIcon icon = ask(c.kind, &widget);
    if (c.moment == Moment::UsedAfterFinish)
        lookahead->finish();
    if (c.moment == Moment::UsedAfterItIsGone)
        lookahead.reset();

    ASSERT_FALSE(icon.isNull());
    switch (c.kind) {
    case Kind::ThemeGlyph:
    case Kind::ThemeProgramIcon:
        EXPECT_EQ(icon.name(), themedName);
        EXPECT_EQ(imageOf(icon, 16).pixelColor(8, 8), themeColour);
        break;
    case Kind::StyleGlyph:
        EXPECT_TRUE(icon.name().isEmpty());
        EXPECT_EQ(icon.actualSize(QSize(16, 16)), QSize(16, 16));
        EXPECT_EQ(imageOf(icon, 16), imageOf(widget.style()->standardIcon(QStyle::SP_DialogOkButton), 16));
        break;
    case Kind::BuiltInProgramIcon:
        EXPECT_TRUE(icon.name().isEmpty());
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(48, 48)}));
        EXPECT_EQ(imageOf(icon, 48), imageOf(QIcon(QStringLiteral(":/test-program-icon/48/Boomerun.png")), 48));
        break;
    }
    // A copy made before or after the first use gives the same.
    EXPECT_EQ(imageOf(QIcon(icon), 16), imageOf(icon, 16));
}

INSTANTIATE_TEST_SUITE_P(
    ThemeIconLookahead, ThemeIconLookaheadCases,
    ::testing::Values(Case{"theme glyph, no lookahead", Moment::NoLookahead, Kind::ThemeGlyph},
                      Case{"theme glyph, used while running", Moment::UsedWhileRunning, Kind::ThemeGlyph},
                      Case{"theme glyph, used after finish", Moment::UsedAfterFinish, Kind::ThemeGlyph},
                      Case{"theme glyph, used after it is gone", Moment::UsedAfterItIsGone, Kind::ThemeGlyph},
                      Case{"theme glyph, asked after finish", Moment::AskedAfterFinish, Kind::ThemeGlyph},
                      Case{"style glyph, no lookahead", Moment::NoLookahead, Kind::StyleGlyph},
                      Case{"style glyph, used while running", Moment::UsedWhileRunning, Kind::StyleGlyph},
                      Case{"style glyph, used after finish", Moment::UsedAfterFinish, Kind::StyleGlyph},
                      Case{"style glyph, used after it is gone", Moment::UsedAfterItIsGone, Kind::StyleGlyph},
                      Case{"style glyph, asked after finish", Moment::AskedAfterFinish, Kind::StyleGlyph},
                      Case{"theme program icon, used after finish", Moment::UsedAfterFinish, Kind::ThemeProgramIcon},
                      Case{"theme program icon, used while running", Moment::UsedWhileRunning,
                           Kind::ThemeProgramIcon},
                      Case{"built-in program icon, no lookahead", Moment::NoLookahead, Kind::BuiltInProgramIcon},
                      Case{"built-in program icon, used after finish", Moment::UsedAfterFinish,
                           Kind::BuiltInProgramIcon},
                      Case{"built-in program icon, used after it is gone", Moment::UsedAfterItIsGone,
                           Kind::BuiltInProgramIcon},
                      // With a current cache the names the theme lacks are settled
                      // without its index, and the built-in images are read ahead.
                      Case{"cached theme glyph, used after finish", Moment::UsedAfterFinish, Kind::ThemeGlyph,
                           Cache::Current},
                      Case{"cached style glyph, used while running", Moment::UsedWhileRunning, Kind::StyleGlyph,
                           Cache::Current},
                      Case{"cached style glyph, used after finish", Moment::UsedAfterFinish, Kind::StyleGlyph,
                           Cache::Current},
                      Case{"cached theme program icon, used after finish", Moment::UsedAfterFinish,
                           Kind::ThemeProgramIcon, Cache::Current},
                      Case{"cached built-in program icon, used while running", Moment::UsedWhileRunning,
                           Kind::BuiltInProgramIcon, Cache::Current},
                      Case{"cached built-in program icon, used after finish", Moment::UsedAfterFinish,
                           Kind::BuiltInProgramIcon, Cache::Current},
                      Case{"cached built-in program icon, used after it is gone", Moment::UsedAfterItIsGone,
                           Kind::BuiltInProgramIcon, Cache::Current}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

// The fallback is made for the widget that asked, or, when that widget is gone
// by the time the icon is first used, for the application.
TEST(ThemeIconLookahead, TheFallbackOutlivesTheWidgetItWasMadeFor)
{
    FixtureTheme theme;
    desktop::ThemeIconLookahead lookahead;
    auto widget = std::make_unique<QWidget>();
    const QIcon icon = desktop::themeIcon(missingName, QStyle::SP_DialogCloseButton, widget.get());
    widget.reset();
    lookahead.finish();
    EXPECT_EQ(imageOf(icon, 16), imageOf(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton), 16));
}

// The window's thread asks and goes on building while the theme is read
// elsewhere. The theme's icon cache here is a pipe: whoever reads the theme
// waits on it until the test opens the other end, so a look-up made on the
// asking thread would hold that thread until the guard below lets it go.
TEST(ThemeIconLookahead, AskingDoesNotWaitForTheLookUp)
{
    FixtureTheme theme;
    const std::string cache = theme.file("probe/icon-theme.cache");
    // Made last, so that the cache is not older than its folder and is read.
    ASSERT_EQ(::mkfifo(cache.c_str(), 0600), 0);

    desktop::ThemeIconLookahead lookahead;
    std::promise<void> asked;
    std::future<void> askedYet = asked.get_future();
    bool guardLetItGo = false;
    std::thread guard([&] {
        if (askedYet.wait_for(std::chrono::seconds(20)) == std::future_status::ready)
            return;
        guardLetItGo = true;
        const int end = ::open(cache.c_str(), O_WRONLY);
        if (end >= 0)
            ::close(end);
    });
    const QIcon icon = desktop::themeIcon(themedName, QStyle::SP_DialogOkButton);
    asked.set_value();
    guard.join();
    EXPECT_FALSE(guardLetItGo) << "the look-up ran on the asking thread";

    // The look-up is waiting on the pipe; an empty cache lets it go on without one.
    if (!guardLetItGo) {
        const int end = ::open(cache.c_str(), O_WRONLY);
        ASSERT_GE(end, 0);
        ::close(end);
    }
    lookahead.finish();
    EXPECT_EQ(imageOf(icon, 16).pixelColor(8, 8), themeColour);
}

}  // namespace
