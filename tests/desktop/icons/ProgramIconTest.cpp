#include "desktop/icons/ProgramIcon.h"

#include "TempDirectory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using testing_support::TempDirectory;

// The test's built-in images: Boomerun's icon at 16 and 48 pixels.
const QString builtIn = QStringLiteral(":/test-program-icon");
const QString imageName = QStringLiteral("Boomerun.png");

class ProgramIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        searchPaths = QIcon::themeSearchPaths();
        themeName = QIcon::themeName();
    }

    void TearDown() override
    {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    }

    // A theme of its own, in a temporary folder, holding a red icon of the
    // given name at each of the given sizes.
    void useThemeWithIcon(const QString& name, const QList<int>& sizes = {32})
    {
        const QString root = QString::fromStdString(themeFolder.path());
        QStringList folders;
        QByteArray sections;
        for (const int pixels : sizes)
            folders.append(QStringLiteral("%1x%1/apps").arg(pixels));
        for (const int pixels : sizes)
            sections += QStringLiteral("\n[%1x%1/apps]\nSize=%1\nType=Fixed\n").arg(pixels).toUtf8();
        QFile index(root + QStringLiteral("/testtheme/index.theme"));
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("testtheme")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=testtheme\nDirectories=" + folders.join(QLatin1Char(',')).toUtf8() + "\n"
                    + sections);
        index.close();
        for (int i = 0; i < sizes.size(); ++i) {
            ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("testtheme/") + folders[i]));
            QImage image(sizes[i], sizes[i], QImage::Format_ARGB32);
            image.fill(Qt::red);
            ASSERT_TRUE(image.save(root + QStringLiteral("/testtheme/") + folders[i] + QLatin1Char('/') + name
                                   + QStringLiteral(".png")));
        }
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
    const QIcon icon = desktop::programIcon(QStringLiteral("example.test.NotInstalled"), builtIn, imageName);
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
    const QIcon icon = desktop::programIcon(id, builtIn, imageName);
    EXPECT_EQ(icon.name(), id);
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().pixelColor(16, 16), QColor(Qt::red));
}

// Images of the program's icon in a folder of the test's own: red at 16
// pixels, blue at 48, each with a white diagonal, so that a scaled image
// shows how it was scaled.
class BuiltInImages {
public:
    BuiltInImages()
    {
        write(16, Qt::red);
        write(48, Qt::blue);
    }

    QString directory() const { return QString::fromStdString(folder_.path()); }
    QString file(int pixels) const
    {
        return QString::fromStdString(folder_.file(std::to_string(pixels) + "/Boomerun.png"));
    }

    void write(int pixels, const QColor& colour) const
    {
        folder_.makeDirectory(std::to_string(pixels));
        QImage image(pixels, pixels, QImage::Format_ARGB32);
        image.fill(colour);
        for (int i = 0; i < pixels; ++i)
            image.setPixelColor(i, i, Qt::white);
        image.save(file(pixels));
    }

private:
    TempDirectory folder_;
};

struct DrawnSize {
    int asked;
    QIcon::Mode mode;
};

class BuiltInProgramIcon : public ProgramIconTest, public ::testing::WithParamInterface<DrawnSize> {};

// Each size is drawn from the image Qt's own icon of those images picks, scaled
// and greyed as that icon does.
TEST_P(BuiltInProgramIcon, DrawsAsAnIconOfTheSameImagesDoes)
{
    const DrawnSize& drawn = GetParam();
    QIcon::setThemeSearchPaths({});
    const BuiltInImages images;
    QIcon expected;
    expected.addFile(images.file(16), QSize(16, 16));
    expected.addFile(images.file(48), QSize(48, 48));

    const QIcon icon = desktop::programIcon(QStringLiteral("example.test.NotInstalled"), images.directory(),
                                             QStringLiteral("Boomerun.png"));
    const QSize size(drawn.asked, drawn.asked);
    EXPECT_EQ(icon.actualSize(size, drawn.mode), expected.actualSize(size, drawn.mode));
    EXPECT_EQ(icon.pixmap(size, drawn.mode).toImage(), expected.pixmap(size, drawn.mode).toImage());
    EXPECT_EQ(icon.availableSizes(drawn.mode), expected.availableSizes(drawn.mode));
}

INSTANTIATE_TEST_SUITE_P(ProgramIcon, BuiltInProgramIcon,
                         ::testing::Values(DrawnSize{16, QIcon::Normal}, DrawnSize{48, QIcon::Normal},
                                           DrawnSize{8, QIcon::Normal}, DrawnSize{20, QIcon::Normal},
                                           DrawnSize{32, QIcon::Normal}, DrawnSize{64, QIcon::Normal},
                                           DrawnSize{16, QIcon::Disabled}, DrawnSize{24, QIcon::Disabled},
                                           DrawnSize{48, QIcon::Active}));

// Making the icon reads none of its images, and drawing one size reads only
// the image that serves it: an image changed after the icon was made shows as
// changed when it is first drawn.
TEST_F(ProgramIconTest, EachImageIsReadWhenASizeItServesIsFirstDrawn)
{
    QIcon::setThemeSearchPaths({});
    const BuiltInImages images;
    const QIcon icon = desktop::programIcon(QStringLiteral("example.test.NotInstalled"), images.directory(),
                                             QStringLiteral("Boomerun.png"));
    images.write(16, Qt::green);
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 0), QColor(Qt::green));
    images.write(48, Qt::yellow);
    EXPECT_EQ(icon.pixmap(QSize(48, 48)).toImage().pixelColor(24, 0), QColor(Qt::yellow));
}

QList<QSize> sortedByWidth(QList<QSize> sizes)
{
    std::sort(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    return sizes;
}

// The window system is handed a copy of every size the icon lists, so the
// sizes listed stop at 128 pixels; a larger size is still drawn from the
// largest image, built in or the theme's.
TEST_F(ProgramIconTest, ListsSizesUpTo128PixelsAndDrawsLargerOnesFromTheLargestImage)
{
    QIcon::setThemeSearchPaths({});
    const BuiltInImages images;
    images.write(128, Qt::yellow);
    images.write(256, Qt::green);
    const QIcon icon = desktop::programIcon(QStringLiteral("example.test.NotInstalled"), images.directory(),
                                             QStringLiteral("Boomerun.png"));
    EXPECT_EQ(sortedByWidth(icon.availableSizes()), (QList<QSize>{QSize(16, 16), QSize(48, 48), QSize(128, 128)}));
    const QImage large = icon.pixmap(QSize(256, 256)).toImage();
    EXPECT_EQ(large.size(), QSize(256, 256));
    EXPECT_EQ(large.pixelColor(200, 10), QColor(Qt::green));
}

TEST_F(ProgramIconTest, TheThemeIconListsSizesUpTo128PixelsToo)
{
    const QString id = QStringLiteral("example.test.InstalledLarge");
    useThemeWithIcon(id, {32, 256});
    const QIcon icon = desktop::programIcon(id, builtIn, imageName);
    EXPECT_EQ(icon.name(), id);
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    // Drawn from the theme's 256-pixel image: a 32-pixel one is not enlarged.
    EXPECT_EQ(icon.pixmap(QSize(256, 256)).size(), QSize(256, 256));
}

}  // namespace
