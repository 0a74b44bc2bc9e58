#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Every test binary runs offscreen, with its own runtime folder, inside a
// QApplication so that widgets, clipboard and processes all work.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private home keeps the trash, settings and documents of the tests
    // away from the real user's.
    QTemporaryDir home;
    const QByteArray base = home.path().toLocal8Bit();
    QDir().mkpath(home.path() + QStringLiteral("/runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", base);
    qputenv("XDG_RUNTIME_DIR", base + "/runtime");
    qputenv("XDG_DATA_HOME", base + "/data");
    qputenv("XDG_CONFIG_HOME", base + "/config");
    qputenv("XDG_CACHE_HOME", base + "/cache");
    qunsetenv("USERPROFILE");
    qunsetenv("ORBIDE_HOME");
    // Whatever a test writes by a relative path (a trash with no folder of
    // its own, a stray log) lands in the private home, never in the checkout.
    QDir::setCurrent(home.path());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
