// The window tests' main: the Qt application as the program makes it, on the
// offscreen platform, then every test.
#include <QApplication>

#include <gtest/gtest.h>

#include "platform/qt/testing_qt.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    auto app = platform::qt::CreateTestApplication(argc, argv);
    return RUN_ALL_TESTS();
}
