#include "platform/ThemeIcon.h"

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

// The application's style, counting what is read from it.
class CountingStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        ++wholeIcons;
        return QProxyStyle::standardIcon(which, option, widget);
    }

    QPixmap standardPixmap(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        ++singleImages;
        return QProxyStyle::standardPixmap(which, option, widget);
    }

    mutable int wholeIcons = 0;
    mutable int singleImages = 0;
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

TEST(ThemeIcon, TheStyleIconIsReadWhenDrawnAndOnlyAtTheSizeDrawn)
{
    CountingStyle style;
    QWidget widget;
    widget.setStyle(&style);

    const QIcon icon = platform::themeIcon(noSuchName, QStyle::SP_DialogOkButton, &widget);
    EXPECT_EQ(style.singleImages + style.wholeIcons, 0);

    EXPECT_EQ(icon.actualSize(QSize(16, 16)), QSize(16, 16));
    EXPECT_FALSE(icon.pixmap(16).isNull());
    EXPECT_EQ(style.wholeIcons, 0);
    EXPECT_EQ(style.singleImages, 1);

    // A size the single image does not have reads the whole icon, once.
    EXPECT_EQ(icon.pixmap(48).size(), QSize(48, 48));
    EXPECT_EQ(icon.pixmap(32).size(), QSize(32, 32));
    EXPECT_EQ(style.wholeIcons, 1);
    EXPECT_EQ(style.singleImages, 1);
}

// Each glyph the programs draw looks exactly as the style's own icon looks, at
// every size and in every state, the size laid out included.
TEST(ThemeIcon, DrawsAsTheStyleIconDoes)
{
    const QStyle::StandardPixmap glyphs[] = {
        QStyle::SP_BrowserReload,       QStyle::SP_DialogApplyButton,  QStyle::SP_FileDialogContentsView,
        QStyle::SP_DialogCloseButton,   QStyle::SP_FileDialogInfoView, QStyle::SP_DialogHelpButton,
        QStyle::SP_MediaPlay,           QStyle::SP_DialogOkButton,     QStyle::SP_DialogCancelButton,
        QStyle::SP_DialogSaveButton,    QStyle::SP_DirOpenIcon,        QStyle::SP_DirClosedIcon,
        QStyle::SP_DriveHDIcon,         QStyle::SP_FileIcon,           QStyle::SP_ArrowForward,
    };
    const QStyle* style = QApplication::style();
    const auto compare = [](const QIcon& drawn, const QIcon& expected, int size, QIcon::Mode mode,
                            const QString& where) {
        EXPECT_EQ(drawn.actualSize(QSize(size, size), mode), expected.actualSize(QSize(size, size), mode))
            << qPrintable(where);
        EXPECT_EQ(imageOf(drawn, size, mode), imageOf(expected, size, mode)) << qPrintable(where);
    };
    const int sizes[] = {16, 24, 32, 48};
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active};
    for (const QStyle::StandardPixmap glyph : glyphs) {
        // Drawn for the first time at each size and state...
        for (const int size : sizes) {
            for (const QIcon::Mode mode : modes) {
                compare(platform::themeIcon(noSuchName, glyph), style->standardIcon(glyph), size, mode,
                        QStringLiteral("glyph %1, first drawn at %2 in state %3").arg(glyph).arg(size).arg(mode));
            }
        }
        // ...and again and again, as by the buttons that share one icon: the
        // style's icon may draw differently once it has been drawn.
        const QIcon drawn = platform::themeIcon(noSuchName, glyph);
        const QIcon expected = style->standardIcon(glyph);
        for (int round = 1; round <= 2; ++round) {
            for (const QIcon::Mode mode : modes) {
                for (const int size : sizes) {
                    compare(drawn, expected, size, mode,
                            QStringLiteral("glyph %1, drawn at %2 in state %3, round %4")
                                .arg(glyph)
                                .arg(size)
                                .arg(mode)
                                .arg(round));
                }
            }
        }
        EXPECT_EQ(platform::themeIcon(noSuchName, glyph).availableSizes(), style->standardIcon(glyph).availableSizes());
        EXPECT_FALSE(platform::themeIcon(noSuchName, glyph).isNull());
    }
}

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

    CountingStyle style;
    QWidget widget;
    widget.setStyle(&style);
    const QIcon themed = platform::themeIcon(QStringLiteral("boomprobe-test-glyph"), QStyle::SP_DialogOkButton, &widget);
    EXPECT_EQ(themed.name(), QStringLiteral("boomprobe-test-glyph"));
    EXPECT_EQ(imageOf(themed, 16, QIcon::Normal).pixel(8, 8), QColor(12, 34, 56).rgb());

    // A name the theme lacks falls back to the style.
    const QIcon fallback = platform::themeIcon(noSuchName, QStyle::SP_DialogOkButton, &widget);
    EXPECT_TRUE(fallback.name().isEmpty());
    EXPECT_FALSE(fallback.pixmap(16).isNull());
    EXPECT_EQ(style.singleImages, 1);
}

TEST(ThemeIcon, OutlivesTheWidgetItWasMadeFor)
{
    CountingStyle style;
    auto widget = std::make_unique<QWidget>();
    widget->setStyle(&style);
    const QIcon icon = platform::themeIcon(noSuchName, QStyle::SP_DialogCloseButton, widget.get());
    widget.reset();

    // Drawn after the widget is gone, it takes the application's style.
    EXPECT_EQ(imageOf(icon, 16, QIcon::Normal),
              imageOf(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton), 16, QIcon::Normal));
    EXPECT_EQ(style.singleImages + style.wholeIcons, 0);
}

}  // namespace
