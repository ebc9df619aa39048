#pragma once

// Where the window tests leave their pictures: the build folder, or its
// "xvfb" folder when they ran on a real X server, so that the two runs keep
// their pictures apart. A screen other than the usual 1280x1024 gets a folder
// of its own, named for its pixels and scale ("xvfb-1920x1080-scale2"), and
// so does a headless screen other than the usual one.

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <cmath>

inline QString ScreenshotFile(const char* name)
{
    QString folder = QStringLiteral(BREVANTON_BINARY_DIR);
    const bool x = QGuiApplication::platformName() == QStringLiteral("xcb");
    const QString base = x ? QStringLiteral("/xvfb") : QStringLiteral("/offscreen");
    const QSize usual = x ? QSize(1280, 1024) : QSize(800, 800);
    QString own;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double scale = screen->devicePixelRatio();
        const QSize pixels = screen->size() * scale;
        if (pixels != usual || scale != 1.0) {
            own = QStringLiteral("-%1x%2").arg(pixels.width()).arg(pixels.height());
            if (scale != 1.0) own += QStringLiteral("-scale%1").arg(std::lround(scale));
        }
    }
    if (x || !own.isEmpty()) {
        folder += base + own;
        QDir().mkpath(folder);
    }
    return folder + QStringLiteral("/") + QString::fromLatin1(name);
}
