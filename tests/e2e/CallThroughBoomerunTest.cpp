// Boomprobe's "Make the Call" with the real Boomerun beside it: the call
// string starts Boomerun, which after the pause starts the program to call
// back, here the recorder.

#include "test_caller/ui/UnitTest.h"

#include "StartRecord.h"
#include "TempDirectory.h"
#include "TimingSlack.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

using testing_support::TempDirectory;

long long monotonicNs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

TEST(CallThroughBoomerun, StartsTheProgramToCallBackAfterThePause)
{
    // The recorder is Boomerun's child and is orphaned when Boomerun ends;
    // orphans come to this process so that both can be waited for.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    TempDirectory dir;
    const std::string callBack = dir.installProgram(RECORDER_PATH, "call back/recorder");

    // Boomprobe as if started from the folder Boomerun was built into.
    const std::string boomerun = BOOMERUN_PATH;
    const std::string ownPath = std::filesystem::path(boomerun).parent_path().string() + "/Boomprobe";
    auto form = std::make_unique<TFormTest>(ownPath, [] {});
    form->show();

    auto* callBackField = form->findChild<QLineEdit*>(QStringLiteral("CallBackProgSee"));
    callBackField->setText(QString::fromLocal8Bit(callBack.c_str()));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("ButNewReCall")), Qt::LeftButton);
    form->findChild<QSpinBox*>(QStringLiteral("PausePick"))->setValue(2);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("PauseAccept")), Qt::LeftButton);
    ASSERT_EQ(form->findChild<QLabel*>(QStringLiteral("CallSee"))->text().toLocal8Bit().toStdString(),
              "\"" + boomerun + "\" \"" + callBack + "\" 0 1 2");

    const long long called = monotonicNs();
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("ButCall")), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible()) << "Boomprobe closes once it has made the call";

    // Boomerun first, then the recorder it started.
    for (int process = 0; process < 2; ++process) {
        int status = 0;
        ASSERT_GT(::waitpid(-1, &status, 0), 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto records = testing_support::readStartRecords(testing_support::recordFileOf(callBack));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].arguments, std::vector<std::string>{callBack}) << "the program called back gets no parameters";

    const long long delayNs = records[0].monotonicNs - called;
    EXPECT_GE(delayNs, 2 * 400'000'000LL) << "never before the pause";
    EXPECT_LT(delayNs, 2 * 400'000'000LL + 3'000'000'000LL * testing_support::timingSlack());
    std::cout << "call to start of the program called back: " << delayNs / 1'000'000 << " ms (ideal 800 ms)\n";
}

}  // namespace
