#pragma once

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>

namespace desktop {

// Looks the desktop theme's icons up on a second thread while the window that
// asks for them is being built. The first look-up in a theme reads its index
// (hicolor's lists some 650 folders) and, where the theme's icon cache is out
// of date, checks thousands of paths; on the window's own thread that would
// all come before its first paint.
//
// While a lookahead is running, an icon asked for by name is handed back at
// once and looked up on the lookahead's thread; the first time any such icon
// is used, the lookahead is finished (every look-up asked for is complete)
// and the icon becomes the theme's, or the fallback where the theme has none.
// Finish it before the window is first shown, so that no frame is drawn
// without its icons. Once finished, icons are looked up where they are asked
// for, as without a lookahead.
//
// A name that no theme can have (ThemeIconAbsence proves it from the themes'
// icon caches) is settled without Qt's loader, which would otherwise read the
// whole index of every theme it visits.
//
// Nothing else may use the icon theme while the lookahead runs: the theme's
// loader is not made for two threads. Start it after the application object,
// and build the window in between.
class ThemeIconLookahead {
public:
    // Whether the theme's index is read here even where no icon asked for
    // needs it. A style that asks the theme for its own glyphs as it draws
    // the first frame (Fusion does, for its dialog glyphs) would otherwise
    // read it during that frame.
    enum class ThemeIndex { whenNeeded, always };

    explicit ThemeIconLookahead(ThemeIndex index = ThemeIndex::whenNeeded);
    ~ThemeIconLookahead();
    ThemeIconLookahead(const ThemeIconLookahead&) = delete;
    ThemeIconLookahead& operator=(const ThemeIconLookahead&) = delete;

    // Returns once every icon asked for has been looked up.
    void finish();

    // The theme's icon of that name, or else fallback(): looked up on the
    // running lookahead's thread, or here and now when none is running.
    // readAhead, when given, runs on that thread where the theme has no such
    // icon, before the fallback is made: for reading the fallback's files.
    static QIcon iconOr(const QString& name, std::function<QIcon()> fallback, std::function<void()> readAhead = {});

    struct Lookups;

private:
    std::shared_ptr<Lookups> lookups_;
};

}  // namespace desktop
