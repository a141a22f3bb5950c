#include "app/Environment.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

// The application object of a test program: the core's tests run under a QCoreApplication (or a
// QGuiApplication where they paint), so nothing proves them right only with the windows linked.
#if defined(TOMBOLARIA_TEST_APP_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#elif defined(TOMBOLARIA_TEST_APP_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app::ensureRuntimeFolder();
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
