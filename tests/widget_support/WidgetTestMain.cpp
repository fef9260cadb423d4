// The main of the window tests: GoogleTest drives, Qt Test's input functions
// act on real widgets inside one QApplication.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does to register them) needs no windows.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Window Tests"));
    return RUN_ALL_TESTS();
}
