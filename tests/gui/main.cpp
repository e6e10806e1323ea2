// The window tests' main: the Qt application as the program makes it, on the
// offscreen platform, then every test.
#include <QApplication>

#include <gtest/gtest.h>

#include "platform/qt/testing_qt.h"
#include "tests/gui/support.h"

namespace {

// A test's watchers for windows end with it: a test that failed before its window
// opened leaves none to act in the next test.
class WatchersEndWithTheTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { StopWatchers(); }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    auto app = platform::qt::CreateTestApplication(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new WatchersEndWithTheTest);
    return RUN_ALL_TESTS();
}
