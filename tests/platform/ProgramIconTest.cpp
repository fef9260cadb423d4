/*
 * Checks where programIcon() takes its icon from: the desktop's icon theme if it has one under the
 * given name, and otherwise the images built into the program. One test runs without theme
 * folders, the other with a small theme written to a temporary folder.
 */
#include "platform/ProgramIcon.h"

#include "TempDirectory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using testing_support::TempDirectory;

// The test's built-in images: Boomerun's icon at 16 and 48 pixels.
const QString builtIn = QStringLiteral(":/test-program-icon");
const QString imageName = QStringLiteral("Boomerun.png");

class ProgramIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt holds the theme settings for the whole process, so they are saved here and put back
        // in TearDown() to keep one test's theme out of the next.
        searchPaths = QIcon::themeSearchPaths();
        themeName = QIcon::themeName();
    }

    void TearDown() override
    {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    }

    // A theme of its own, in a temporary folder, holding one 32-pixel icon of
    // the given name.
    void useThemeWithIcon(const QString& name)
    {
        const QString root = QString::fromStdString(themeFolder.path());
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("testtheme/32x32/apps")));
        QFile index(root + QStringLiteral("/testtheme/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=testtheme\nDirectories=32x32/apps\n\n"
                    "[32x32/apps]\nSize=32\nType=Fixed\n");
        // Closing writes out what is still buffered, so the index is complete when Qt reads the
        // theme.
        index.close();
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(root + QStringLiteral("/testtheme/32x32/apps/") + name + QStringLiteral(".png")));
        // Set only once the index and the image exist, so Qt does not look at a half-made theme.
        QIcon::setThemeSearchPaths({root});
        QIcon::setThemeName(QStringLiteral("testtheme"));
    }

    TempDirectory themeFolder;
    QStringList searchPaths;
    QString themeName;
};

TEST_F(ProgramIconTest, WithoutATheme_TheBuiltInImagesServeEverySize)
{
    QIcon::setThemeSearchPaths({});
    const QIcon icon = platform::programIcon(QStringLiteral("example.test.NotInstalled"), builtIn, imageName);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(48, 48)}));
    const QImage drawn = icon.pixmap(QSize(48, 48)).toImage();
    EXPECT_EQ(drawn.size(), QSize(48, 48));
    // Not a blank image: the drawing was read.
    EXPECT_NE(drawn.pixelColor(24, 24), drawn.pixelColor(0, 0));
}

TEST_F(ProgramIconTest, TheInstalledThemeIconComesFirst)
{
    const QString id = QStringLiteral("example.test.Installed");
    useThemeWithIcon(id);
    const QIcon icon = platform::programIcon(id, builtIn, imageName);
    EXPECT_EQ(icon.name(), id);
    // The red fill comes from useThemeWithIcon(), so this pixel shows that the theme's image was
    // drawn.
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().pixelColor(16, 16), QColor(Qt::red));
}

}  // namespace
