#pragma once

// Where the window tests leave their pictures: the build folder, or its
// "xvfb" folder when they ran on a real X server, so that the two runs keep
// their pictures apart.

#include <QDir>
#include <QGuiApplication>
#include <QString>

inline QString ScreenshotFile(const char* name)
{
    QString folder = QStringLiteral(BREVANTON_BINARY_DIR);
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        folder += QStringLiteral("/xvfb");
        QDir().mkpath(folder);
    }
    return folder + QStringLiteral("/") + QString::fromLatin1(name);
}
