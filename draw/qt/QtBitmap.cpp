// Pictures through QImageReader: the format told by the content, the size
// from the header, and Qt's allocation limit set before every read.
#include "draw/qt/QtBitmap.h"

#include "draw/qt/QtCanvas.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <system_error>

namespace {

// The path's bytes as Qt's file name, whatever their encoding.
QString QtPath(const std::filesystem::path& p) { return QFile::decodeName(QByteArray(p.c_str())); }

void PrepareReader(QImageReader& r) {
    QImageReader::setAllocationLimit(kQtImageAllocMB);
    r.setDecideFormatFromContent(true);
}

}  // namespace

const QImage* TQtBitmap::Image() const {
    if (!image_) {
        QImageReader r(file_);
        PrepareReader(r);
        image_ = r.read();
    }
    if (image_->isNull()) return nullptr;
    return &*image_;
}

std::unique_ptr<TGraBitmap> LoadQtBitmap(const std::filesystem::path& file) {
    std::error_code ec;
    // A FIFO or device would block or never end the read.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec) || ec) return nullptr;
    const QString name = QtPath(file);
    QImageReader r(name);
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
    return std::make_unique<TQtBitmap>(name, size);
}
