#pragma once

#include "draw/GraCanvas.h"
#include "platform/ImageSourceFile.h"

#include <QImage>
#include <QSize>

#include <filesystem>
#include <memory>
#include <optional>

// A picture of the QPainter canvas. Its size comes from the file's header,
// so a picture that is drawn only as a frame, or not at all, is never
// decoded; the pixels are read on the first draw, from the file that was
// opened and judged when the picture was loaded (never by its name again).
class TQtBitmap : public TGraBitmap {
public:
    TQtBitmap(std::shared_ptr<TImageSourceFile> file, QSize size) : file_(std::move(file)), size_(size) {}
    explicit TQtBitmap(QImage image) : size_(image.size()), image_(std::move(image)) {}
    int Width() const override { return size_.width(); }
    int Height() const override { return size_.height(); }
    // The decoded picture; empty when the file no longer decodes.
    const QImage* Image() const;

private:
    mutable std::shared_ptr<TImageSourceFile> file_;
    QSize size_;
    mutable std::optional<QImage> image_;
};

// Nothing for a path that TImageSourceFile refuses (no regular file, no
// picture of a kind the project reads, too many bytes), a file no reader
// accepts (its content decides the format, not its name), or a picture
// larger than kQtImageAllocMB.
std::unique_ptr<TGraBitmap> LoadQtBitmap(const std::filesystem::path& file);
