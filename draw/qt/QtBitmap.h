#pragma once

#include "draw/GraCanvas.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>

// A picture of the QPainter canvas. Its size comes from the file's header,
// so a picture that is drawn only as a frame, or not at all, is never
// decoded; the pixels are read on the first draw.
class TQtBitmap : public TGraBitmap {
public:
    TQtBitmap(QString file, QSize size) : file_(std::move(file)), size_(size) {}
    explicit TQtBitmap(QImage image) : size_(image.size()), image_(std::move(image)) {}
    int Width() const override { return size_.width(); }
    int Height() const override { return size_.height(); }
    // The decoded picture; empty when the file no longer decodes.
    const QImage* Image() const;

private:
    QString file_;
    QSize size_;
    mutable std::optional<QImage> image_;
};

// Nothing for a path that is no regular file, a file no reader accepts
// (its content decides the format, not its name), or a picture larger than
// kQtImageAllocMB.
std::unique_ptr<TGraBitmap> LoadQtBitmap(const std::filesystem::path& file);
