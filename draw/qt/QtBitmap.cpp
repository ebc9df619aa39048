// Pictures through QImageReader: the format told by the content, the size
// from the header, and Qt's allocation limit set before every read.
#include "draw/qt/QtBitmap.h"

#include "draw/qt/QtCanvas.h"

#include <QFile>
#include <QImageReader>

#include <unistd.h>

namespace {

void PrepareReader(QImageReader& r) {
    QImageReader::setAllocationLimit(kQtImageAllocMB);
    r.setDecideFormatFromContent(true);
}

// The opened file from its start, as a device Qt reads; the file stays open
// for the next reading.
bool OpenFromStart(const TImageSourceFile& src, QFile& f) {
    return ::lseek(src.Fd(), 0, SEEK_SET) == 0 && f.open(src.Fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
}

}  // namespace

const QImage* TQtBitmap::Image() const {
    if (!image_) {
        image_ = QImage();
        QFile f;
        if (file_ && OpenFromStart(*file_, f)) {
            QImageReader r(&f);
            PrepareReader(r);
            image_ = r.read();
        }
        file_.reset();
    }
    if (image_->isNull()) return nullptr;
    return &*image_;
}

std::unique_ptr<TGraBitmap> LoadQtBitmap(const std::filesystem::path& file) {
    // A FIFO or device would block or never end the read: the file is judged
    // once open, and only that file is read.
    auto src = std::make_shared<TImageSourceFile>();
    if (!src->Open(file)) return nullptr;
    QFile f;
    if (!OpenFromStart(*src, f)) return nullptr;
    QImageReader r(&f);
    PrepareReader(r);
    if (!r.canRead()) return nullptr;
    const QSize size = r.size();
    if (!size.isValid()) {
        QImage image = r.read();
        if (image.isNull()) return nullptr;
        return std::make_unique<TQtBitmap>(std::move(image));
    }
    const qint64 bytes = static_cast<qint64>(size.width()) * size.height() * 4;
    if (size.isEmpty() || bytes > static_cast<qint64>(kQtImageAllocMB) * 1024 * 1024) return nullptr;
    return std::make_unique<TQtBitmap>(std::move(src), size);
}
