#include "desktop/icons/ThemeIcon.h"

#include "TempDirectory.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QProxyStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::TempDirectory;

// A name no icon theme has, so the style's icon is the one given.
const QString noSuchName = QStringLiteral("boomprobe-no-such-icon");

// The application's style, noting whether any image was read from it.
class WatchedStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        read = true;
        return QProxyStyle::standardIcon(which, option, widget);
    }

    QPixmap standardPixmap(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        read = true;
        return QProxyStyle::standardPixmap(which, option, widget);
    }

    mutable bool read = false;
};

QImage imageOf(const QIcon& icon, int size, QIcon::Mode mode)
{
    return icon.pixmap(QSize(size, size), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Sets a desktop icon theme for one test and puts the previous one back.
class ThemeGuard {
public:
    ThemeGuard(const QString& searchPath, const QString& name)
        : paths_(QIcon::themeSearchPaths()), name_(QIcon::themeName())
    {
        QIcon::setThemeSearchPaths({searchPath});
        QIcon::setThemeName(name);
    }
    ~ThemeGuard()
    {
        QIcon::setThemeSearchPaths(paths_);
        QIcon::setThemeName(name_);
    }
    ThemeGuard(const ThemeGuard&) = delete;
    ThemeGuard& operator=(const ThemeGuard&) = delete;

private:
    QStringList paths_;
    QString name_;
};

// A window that makes its icons pays for none of them until one is drawn, and
// then gets it at the size it asked for.
TEST(ThemeIcon, NothingIsReadUntilAnIconIsDrawn)
{
    WatchedStyle style;
    QWidget widget;
    widget.setStyle(&style);

    const QIcon icon = desktop::themeIcon(noSuchName, QStyle::SP_DialogOkButton, &widget);
    EXPECT_FALSE(style.read);

    for (const int size : {16, 48, 32}) {
        EXPECT_EQ(icon.actualSize(QSize(size, size)), QSize(size, size));
        EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size));
    }
    EXPECT_TRUE(style.read);
    EXPECT_FALSE(icon.isNull());
}

class ThemeIconGlyphs : public ::testing::TestWithParam<QStyle::StandardPixmap> {};

// Each glyph the programs draw looks exactly as the style's own icon looks, at
// every size and in every state, the size laid out included.
TEST_P(ThemeIconGlyphs, DrawsAsTheStyleIconDoes)
{
    const QStyle::StandardPixmap which = GetParam();
    const QStyle* style = QApplication::style();
    const int sizes[] = {16, 24, 32, 48};
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active};
    // The style's icon measures a size by its image once it has read it, so
    // each pair is drawn in step.
    const auto compare = [](const QIcon& drawn, const QIcon& expected, int size, QIcon::Mode mode, const char* when) {
        SCOPED_TRACE(testing::Message() << when << " at " << size << " in state " << mode);
        EXPECT_EQ(drawn.actualSize(QSize(size, size), mode), expected.actualSize(QSize(size, size), mode));
        EXPECT_EQ(imageOf(drawn, size, mode), imageOf(expected, size, mode));
    };
    // Drawn for the first time at each size and state...
    for (const int size : sizes)
        for (const QIcon::Mode mode : modes)
            compare(desktop::themeIcon(noSuchName, which), style->standardIcon(which), size, mode, "first drawn");
    // ...and again and again, as by the buttons that share one icon: the
    // style's icon may draw differently once it has been drawn.
    const QIcon drawn = desktop::themeIcon(noSuchName, which);
    const QIcon expected = style->standardIcon(which);
    for (int round = 1; round <= 2; ++round)
        for (const QIcon::Mode mode : modes)
            for (const int size : sizes)
                compare(drawn, expected, size, mode, "drawn again");
    // The sizes offered are the style's; a size's image is measured only once
    // it has been read, so both are read at the largest size first.
    const QSize largest(128, 128);
    EXPECT_EQ(drawn.pixmap(largest).size(), expected.pixmap(largest).size());
    EXPECT_EQ(drawn.availableSizes(), expected.availableSizes());
    EXPECT_FALSE(desktop::themeIcon(noSuchName, which).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    ThemeIcon, ThemeIconGlyphs,
    ::testing::Values(QStyle::SP_BrowserReload, QStyle::SP_DialogApplyButton, QStyle::SP_FileDialogContentsView,
                      QStyle::SP_DialogCloseButton, QStyle::SP_FileDialogInfoView, QStyle::SP_DialogHelpButton,
                      QStyle::SP_MediaPlay, QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton,
                      QStyle::SP_DialogSaveButton, QStyle::SP_DirOpenIcon, QStyle::SP_DirClosedIcon,
                      QStyle::SP_DriveHDIcon, QStyle::SP_FileIcon, QStyle::SP_ArrowForward));

TEST(ThemeIcon, TheDesktopThemeComesFirst)
{
    TempDirectory icons;
    icons.writeFile("probe/index.theme",
                    "[Icon Theme]\nName=Probe\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
    icons.makeDirectory("probe/16x16/actions");
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(QColor(12, 34, 56));
    ASSERT_TRUE(glyph.save(QString::fromStdString(icons.file("probe/16x16/actions/boomprobe-test-glyph.png"))));
    ThemeGuard theme(QString::fromStdString(icons.path()), QStringLiteral("probe"));

    const QIcon themed = desktop::themeIcon(QStringLiteral("boomprobe-test-glyph"), QStyle::SP_DialogOkButton);
    EXPECT_EQ(themed.name(), QStringLiteral("boomprobe-test-glyph"));
    EXPECT_EQ(imageOf(themed, 16, QIcon::Normal).pixel(8, 8), QColor(12, 34, 56).rgb());

    // A name the theme lacks falls back to the style.
    const QIcon fallback = desktop::themeIcon(noSuchName, QStyle::SP_DialogOkButton);
    EXPECT_TRUE(fallback.name().isEmpty());
    EXPECT_EQ(imageOf(fallback, 16, QIcon::Normal),
              imageOf(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton), 16, QIcon::Normal));
}

TEST(ThemeIcon, OutlivesTheWidgetItWasMadeFor)
{
    WatchedStyle style;
    auto widget = std::make_unique<QWidget>();
    widget->setStyle(&style);
    const QIcon icon = desktop::themeIcon(noSuchName, QStyle::SP_DialogCloseButton, widget.get());
    widget.reset();

    // Drawn after the widget is gone, it takes the application's style.
    EXPECT_EQ(imageOf(icon, 16, QIcon::Normal),
              imageOf(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton), 16, QIcon::Normal));
    EXPECT_FALSE(style.read);
}

}  // namespace
